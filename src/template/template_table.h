// The loaded template: up to 400 header definitions, each with the delimiters of its level,
// the attributes of its start tag and its record definitions, plus the texts written around
// the XML body and the loading state both template readers share.
//
// One table belongs to one run. Rules are owned by the lists that hold them; lists keep
// template order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/template_kind.h"

namespace velmora {

constexpr int kHeaderSlots = 400;
constexpr size_t kMatchLimit = 29;        // a header's match and trailer match texts
constexpr size_t kTagLimit = 100;         // a header's tag
constexpr size_t kHeaderTextLimit = 998;  // the walker adds a line feed to fill 999 of 1000
constexpr size_t kTrailerTextLimit = 999;
constexpr size_t kDelimiterCodeSize = 15;

// A delimiter setting: a kind letter (0: the header leaves this delimiter alone) and the
// encoded bytes of its text.
struct DelimiterSpec {
  uint8_t code[kDelimiterCodeSize] = {};
  uint8_t kind = 0;
};

// One element or attribute rule, or a group marker (kind 'G', bytes "GG" open, "gg" close).
struct FieldRule {
  std::string name;
  uint8_t kind = 0;
  // The value's stored bytes. Numbers are kept whole even when one of them is 0, so a
  // value such as (0,3) keeps its offset and length.
  std::string bytes;
  std::vector<FieldRule> attributeRules;

  // The i-th stored byte, 0 past the end: what a reader of the two number bytes sees.
  uint8_t byteAt(size_t i) const { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0; }
};

using FieldRules = std::vector<FieldRule>;

// One record kind of a header.
struct RecordRule {
  std::string match;
  std::optional<std::string> altTag;
  FieldRules attributeRules;
  FieldRules elementRules;
};

// One header kind.
struct HeaderRule {
  bool begun = false;  // a reader has begun a definition in this slot
  std::string match;
  std::string tag;
  std::optional<std::string> groupTag;
  std::string trailerMatch;
  DelimiterSpec componentSpec;
  DelimiterSpec separatorSpec;
  DelimiterSpec terminatorSpec;
  // A release character read from the header segment (a position or keyword form), taken
  // when the level is entered; kind 0 when the header names none that way.
  DelimiterSpec releaseSpec;
  FieldRules attributeRules;
  std::vector<RecordRule> recordRules;
};

// Whether a delimiter setting of kind `kind` names a character of the header segment (a
// position, an element's first byte or lead character, a character near a keyword): such a
// release character can only be known when the header level is entered.
constexpr bool namesHeaderByte(uint8_t kind) {
  return kind == 'P' || kind == 'F' || kind == 'L' || kind == '+' || kind == '-';
}

// Keeps the first `limit` bytes of `text`: how the fixed fields of the table take longer texts.
inline std::string cutText(const std::string& text, size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

class TemplateTable {
 public:
  TemplateTable();

  // Begins a header definition in the slot at currentSlot. Throws RunStop (status 94) after
  // printing "Out of array subscription\n" when all slots are used; nothing changes then.
  // `console` receives that message.
  HeaderRule& beginHeader(class Console& console);

  // Appends a record rule to the header definition begun last (or, before any, to the slot
  // at currentSlot). Gives none when that slot lies beyond the table.
  RecordRule* appendRecord();

  // Finishes the header definition at currentSlot; the slot count never passes 400.
  void finishHeader();

  // The slot at currentSlot, or none when every slot is finished.
  HeaderRule* openSlot();

  // The slot whose list the record appended last joined; -1 when none has since a header
  // definition began.
  int recordSlot() const { return recordSlot_; }

  TemplateKind templateKind = TemplateKind::kNone;
  std::vector<HeaderRule> headerRules;  // kHeaderSlots slots
  int currentSlot = 0;
  std::string headerText;
  std::string trailerText;
  uint8_t releaseCharacter = 0;
  bool templateSeen = false;

 private:
  int recordSlot_ = -1;  // the slot whose list the next record joins; -1: the one at currentSlot
};

}  // namespace velmora
