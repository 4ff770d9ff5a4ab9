// What a drafted template says about the envelope of its input: the formats velmora-draft
// knows, their header levels, and how each header sets the delimiters. The survey of the input
// walks by the same plan, so what it finds is what velmora will find with the draft.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora {

enum class DraftFormat { kNone, kX12, kEdifact };

// How a header line sets one delimiter (or the release character): not at all, to a fixed
// character, or to the byte at a position of the header segment (counted from 1).
struct DelimiterSetting {
  enum Kind { kKeep, kFixed, kPosition };
  Kind kind = kKeep;
  uint8_t value = 0;  // the character, or the position

  bool operator==(const DelimiterSetting& other) const {
    return kind == other.kind && value == other.value;
  }
};

// One envelope level a format may have: the segment that opens it and the one that closes it.
struct EnvelopeKind {
  const char* id;          // "ISA"
  const char* trailerId;   // "IEA"; empty for a level that the next header closes (UNA)
  const char* tag;         // the level's element in the XML
  const char* headerName;  // "interchange header", for the comments
  const char* trailerName;
};

// The envelope levels of a format, outermost first: the template lists them in this order.
const std::vector<EnvelopeKind>& envelopeKinds(DraftFormat format);

// A header level as the draft writes it.
struct LevelPlan {
  size_t kind = 0;           // index into envelopeKinds(format)
  std::string match;         // the header's match text
  std::string trailerMatch;  // empty for a level without trailer
  DelimiterSetting separator, component, terminator, release;

  bool operator==(const LevelPlan& other) const {
    return kind == other.kind && match == other.match && trailerMatch == other.trailerMatch &&
           separator == other.separator && component == other.component &&
           terminator == other.terminator && release == other.release;
  }
};

// How an EDIFACT file's UNB headers must set the delimiters: every interchange has a UNA
// (which sets them), none has one (the defaults apply), or some have one and some not.
enum class UnaUse { kAll, kNone, kMixed };

struct DraftPlan {
  DraftFormat format = DraftFormat::kNone;
  std::vector<LevelPlan> levels;  // in template order
  UnaUse unaUse = UnaUse::kNone;  // EDIFACT only

  // The release character in force from the first byte on: a fixed RLS of any header.
  uint8_t fixedRelease() const;
  bool operator==(const DraftPlan& other) const {
    return format == other.format && levels == other.levels && unaUse == other.unaUse;
  }
  bool operator!=(const DraftPlan& other) const { return !(*this == other); }
};

struct Survey;

// The plan to begin a survey with: every level of the format, bare identifiers as match
// texts, and for EDIFACT the default delimiters on the UNB.
DraftPlan initialPlan(DraftFormat format);

// The plan that the survey of `walked` calls for: the levels that were entered, match texts
// that take exactly their own identifier, and for EDIFACT the UNB settings that the file's
// UNAs allow.
DraftPlan planFromSurvey(const DraftPlan& walked, const Survey& survey);

// The match text for `id` among `identifiers`: the identifier alone, or followed by
// `separator` when it is the beginning of another identifier and that separator can stand in
// a match text.
std::string matchTextFor(const std::string& id, uint8_t separator,
                         const std::map<std::string, uint8_t>& identifiers);

// Whether `id` is the beginning of another identifier of `identifiers`.
bool isPrefixOfAnother(const std::string& id, const std::map<std::string, uint8_t>& identifiers);

// Whether `byte` can follow an identifier in a match text of a line template: printable, and
// nothing that ends or splits the value there (a comma, a blank, angle brackets, quotes,
// brackets, an equals sign).
bool usableInMatchText(uint8_t byte);

// The EDIFACT default delimiters, which apply without a UNA.
constexpr uint8_t kEdifactElementSeparator = '+';
constexpr uint8_t kEdifactComponentSeparator = ':';
constexpr uint8_t kEdifactTerminator = '\'';
constexpr uint8_t kEdifactRelease = '?';

}  // namespace velmora
