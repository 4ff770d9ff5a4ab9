/*
 * Checks the names a template would write against the XML 1.0 name rules and reports the first
 * that fails. The name test decodes UTF-8 one character at a time and looks up each code point in
 * the allowed ranges. The table walk goes slot by slot, through the header's own names first and
 * then its records, and returns at the first failure, so the order of the checks is the order of
 * reporting.
 */
#include "template/xml_names.h"

#include <cstddef>
#include <cstdint>

#include "base/ascii.h"

namespace velmora {

namespace {

// The code point of the UTF-8 sequence at `at`, and its length; 0 for a byte that begins
// no well-formed sequence.
uint32_t decode(const std::string& text, size_t at, size_t& length) {
  // Reads 0 past the end, which is no continuation byte, so a sequence cut off by the end of the
  // text is rejected below.
  const auto byte = [&](size_t i) -> uint32_t {
    return at + i < text.size() ? static_cast<uint8_t>(text[at + i]) : 0;
  };
  const uint32_t lead = byte(0);
  // A length of 0 is the failure signal; the returned code alone can't be, since a zero byte
  // decodes to 0 with length 1.
  length = 0;
  size_t need = 0;
  uint32_t code = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  // C0 and C1 are left out because they could only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) need = 2, code = lead & 0x1F;
  if (lead >= 0xE0 && lead <= 0xEF) need = 3, code = lead & 0x0F;
  if (lead >= 0xF0 && lead <= 0xF4) need = 4, code = lead & 0x07;
  if (need == 0) return 0;
  for (size_t i = 1; i < need; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Indexed by sequence length: the smallest code that needs that many bytes. E0 80 80 decodes to
  // 0, below 0x800, and is refused as overlong.
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[need] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  length = need;
  return code;
}

// The gaps between the ranges matter: 0xD7 and 0xF7, the multiplication and division signs, are
// not letters.
bool isNameStart(uint32_t c) {
  if (c < 0x80) return isAsciiLetter(static_cast<char>(c)) || c == '_' || c == ':';
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(uint32_t c) {
  if (isNameStart(c)) return true;
  if (c < 0x80) return isAsciiDigit(static_cast<char>(c)) || c == '-' || c == '.';
  return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

bool isXmlName(const std::string& text) {
  if (text.empty()) return false;
  for (size_t at = 0; at < text.size();) {
    size_t length = 0;
    const uint32_t c = decode(text, at, length);
    // The length test must come before the step forward, as a length of 0 would keep the loop in
    // place. Only the first character has to be a name start, so a1 passes and 1a fails.
    if (length == 0 || !(at == 0 ? isNameStart(c) : isNameChar(c))) return false;
    at += length;
  }
  return true;
}

namespace {

// A record's wrapper tag keeps at most this many characters when it is written.
constexpr size_t kWrapperLimit = 99;

std::optional<WrittenName> invalid(const std::string& name, WrittenName::Role role, int slot,
                                   int record, std::vector<size_t> path) {
  if (isXmlName(name)) return std::nullopt;
  return WrittenName{name, role, slot, record, std::move(path)};
}

// Goes depth first: a rule's own name is tested before its attributes. The path grows by one index
// a level, so {2, 0} is the first attribute of the third element rule.
std::optional<WrittenName> invalidField(const FieldRules& rules, int slot, int record,
                                        std::vector<size_t> path) {
  for (size_t i = 0; i < rules.size(); ++i) {
    std::vector<size_t> at = path;
    at.push_back(i);
    if (auto found = invalid(rules[i].name, WrittenName::Role::kField, slot, record, at)) {
      return found;
    }
    if (auto found = invalidField(rules[i].attributeRules, slot, record, at)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<WrittenName> firstInvalidName(const TemplateTable& table) {
  using Role = WrittenName::Role;
  // Once the table is full currentSlot is 400, so the walk is held to the last real slot, 399.
  const int last = table.currentSlot < kHeaderSlots ? table.currentSlot : kHeaderSlots - 1;
  for (int slot = 0; slot <= last; ++slot) {
    const HeaderRule& header = table.headerRules[static_cast<size_t>(slot)];
    // The slot after the last finished one takes part only when a definition was begun
    // there; its records still serve the segments before any header.
    const bool inScan = slot != table.currentSlot || header.begun;
    if (inScan) {
      // An empty tag falls back to the match text here, whereas a record's alternative tag is used
      // whenever it is set, even when empty, and an empty name is invalid.
      const std::string& tag = header.tag.empty() ? header.match : header.tag;
      if (auto found = invalid(tag, Role::kHeaderTag, slot, -1, {})) return found;
      if (header.groupTag) {
        if (auto found = invalid(*header.groupTag, Role::kGroupTag, slot, -1, {})) return found;
      }
      for (size_t i = 0; i < header.attributeRules.size(); ++i) {
        if (auto found =
                invalid(header.attributeRules[i].name, Role::kHeaderAttribute, slot, -1, {i})) {
          return found;
        }
      }
    }
    for (size_t r = 0; r < header.recordRules.size(); ++r) {
      const RecordRule& record = header.recordRules[r];
      const int index = static_cast<int>(r);
      // An empty match text writes no wrapper; otherwise the alternative tag or the match.
      if (!record.match.empty()) {
        const std::string& tag = record.altTag ? *record.altTag : record.match;
        // Only the part that gets written is tested, so a bad character after the first 99 bytes
        // does not count.
        if (auto found = invalid(tag.substr(0, kWrapperLimit), Role::kRecordTag, slot, index, {})) {
          return found;
        }
      }
      for (size_t i = 0; i < record.attributeRules.size(); ++i) {
        if (auto found =
                invalid(record.attributeRules[i].name, Role::kRecordAttribute, slot, index, {i})) {
          return found;
        }
      }
      if (auto found = invalidField(record.elementRules, slot, index, {})) return found;
    }
  }
  return std::nullopt;
}

}  // namespace velmora
