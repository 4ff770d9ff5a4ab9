/*
 * Turns a plan and the survey taken with it into the text of a template, gathered in one string
 * from top to bottom. writeDraft makes a DraftWriter, which writes the introduction with the root
 * element and then, for each level of the plan, its explanation, header line, record lines and
 * trailer line. A level's slot is its index in both the plan and the survey, so the two must
 * belong together. Segment text and the input's name go through commentText before a comment shows
 * them.
 */
#include "draft/draft_text.h"

#include <cstdio>
#include <map>
#include <vector>

#include "base/ascii.h"

namespace velmora {

namespace {

// Names a line template reads as directives by their first letters, in any letter case: on
// a record line HEA and TRA make it a header or trailer line, on a header line the others
// set delimiters, and the markup syntax reads the rest. A draft is meant to be edited, so
// its names stay clear of all of them.
const char* const kDirectiveNames[] = {"HEA",   "TRA",    "RID",    "SUB",   "SEP",
                                       "TER",   "RLS",    "HDTXT",  "TLTXT", "GROUP",
                                       "MATCH", "ALTTAG", "GRPTAG", "TLR"};

// The whole directive must stand at the front of the name: "Septum" is caught by SEP, while "HE"
// is not caught by HEA, because the name ends before the directive does.
bool beginsWithDirective(const std::string& name) {
  for (const char* directive : kDirectiveNames) {
    size_t i = 0;
    while (directive[i] != '\0' && i < name.size() && asciiUpper(name[i]) == directive[i]) ++i;
    if (directive[i] == '\0') return true;
  }
  return false;
}

// 0 reads as "none" because a release character of 0 means that there is none. Bytes without a
// visible form are given by their code, such as "byte 0x1D".
std::string describeByte(uint8_t byte) {
  switch (byte) {
    case 0:
      return "none";
    case ' ':
      return "a blank";
    case '\n':
      return "a line feed";
    case '\r':
      return "a carriage return";
    case '\t':
      return "a tab";
    default:
      break;
  }
  if (byte > ' ' && byte < 127) return std::string(1, static_cast<char>(byte));
  char code[16];
  std::snprintf(code, sizeof code, "byte 0x%02X", byte);
  return code;
}

std::string describeSet(const DelimiterSet& set, DraftFormat format) {
  std::string text = "element separator " + describeByte(set.separator) + ", component separator " +
                     describeByte(set.component) + ", segment terminator " +
                     describeByte(set.terminator);
  if (format == DraftFormat::kEdifact) text += ", release character " + describeByte(set.release);
  return text;
}

// Bytes of the input for a comment, cut short: a comment line longer than a line piece of
// the template reader would go on as a line that is no comment.
std::string shortComment(const std::string& bytes) {
  // Escaping comes before the cut, so the limit counts characters as written: 100 line feeds
  // become 200 characters, of which 160 stay, with " ..." after them.
  std::string text = commentText(bytes);
  if (text.size() > kShownOccurrence) text = text.substr(0, kShownOccurrence) + " ...";
  return text;
}

std::string shown(const Occurrence& occurrence) {
  return "line " + std::to_string(occurrence.line) + ": " + shortComment(occurrence.text);
}

// One setting of a header line with its leading comma, so that the results can simply be joined. A
// kept delimiter gives nothing and leaves the one in force; position 4 for SEP gives ", SEP=P4".
std::string setting(const char* name, const DelimiterSetting& value) {
  switch (value.kind) {
    case DelimiterSetting::kKeep:
      return "";
    case DelimiterSetting::kPosition:
      return std::string(", ") + name + "=P" + std::to_string(value.value);
    case DelimiterSetting::kFixed:
      break;
  }
  // A fixed character in double quotes, or by its code where quotes cannot hold it.
  const char c = static_cast<char>(value.value);
  // A plus sign gives SEP="+", while a line feed falls through to SEP=10 and a double quote to
  // SEP=34.
  if (value.value > ' ' && value.value < 127 && c != '"') {
    return std::string(", ") + name + "=\"" + c + "\"";
  }
  return std::string(", ") + name + "=" + std::to_string(value.value);
}

// A record line, going on in continuation lines (each beginning with its own comma) past
// the line width.
std::string recordLine(const std::string& match, const std::string& tag,
                       const std::vector<std::string>& pairs) {
  std::string out;
  std::string line = "RID=" + match + "<" + tag + ">";
  for (const std::string& pair : pairs) {
    // The 2 is the comma and blank that would join the pair to the line. Pairs are not split, so
    // one too long for the width still goes whole onto a line of its own.
    if (line.size() + 2 + pair.size() > kDraftLineWidth) {
      out += line + ",\n";
      line = "   ," + pair;
    } else {
      line += ", " + pair;
    }
  }
  return out + line + "\n";
}

// Appends one pair per drafted position to pairs and returns a comment line, which is empty when
// nothing was left out. BEG with 3 positions gives BEG01=F1 to BEG03=F3; with 200 it gives 150
// pairs, the last BEG150=F150, and the note.
std::string elementPairs(const SegmentKind& kind, std::vector<std::string>& pairs) {
  const std::string name = draftName(kind.id);
  const size_t drafted = kind.positions < kDraftedPositions ? kind.positions : kDraftedPositions;
  for (size_t position = 1; position <= drafted; ++position) {
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", position);
    pairs.push_back(name + number + "=F" + std::to_string(position));
  }
  if (drafted == kind.positions) return "";
  return "#   (" + kind.id + " has up to " + std::to_string(kind.positions) +
         " elements; the first " + std::to_string(drafted) + " are drafted)\n";
}

// Why a match text carries a separator: the first identifier it would otherwise take too.
std::string separatorNote(const std::string& id, const std::string& match,
                          const std::map<std::string, uint8_t>& identifiers) {
  if (match == id) {
    if (!isPrefixOfAnother(id, identifiers)) return "";
    // The identifiers that begin with id sort directly after it, so the next key is one of them:
    // among N1, N10 and N2, upper_bound of N1 finds N10.
    auto other = identifiers.upper_bound(id);
    return "#   (" + id + " is also the beginning of " + other->first +
           ", but its separator cannot stand in a match text: the record line of " + id +
           " takes those segments too)\n";
  }
  // A match text that differs from the identifier requires a longer identifier in the map, because
  // the next key is read here without a test for the end.
  auto other = identifiers.upper_bound(id);
  return "#   (the match text " + match + " keeps " + id + " from taking the segments of " +
         other->first + ")\n";
}

// Holds the plan and the survey by reference, so both must outlive it. Its text only grows, so one
// writer serves one call of write.
class DraftWriter {
 public:
  DraftWriter(const DraftPlan& plan, const Survey& survey) : plan_(plan), survey_(survey) {
    identifiers_ = survey.identifiers;
    // Envelope identifiers take part in the prefix tests even where the survey met none of them.
    // emplace leaves an entry from the survey as it is, with its separator; an added one gets 0.
    for (const EnvelopeKind& kind : envelopeKinds(plan.format)) {
      identifiers_.emplace(kind.id, 0);
      // An empty trailer identifier marks a kind without a trailer. As a map key it would count as
      // the beginning of every other identifier.
      if (*kind.trailerId != '\0') identifiers_.emplace(kind.trailerId, 0);
    }
  }

  std::string write(const std::string& inputName);

 private:
  void intro(const std::string& inputName);
  void levelComment(const LevelPlan& level);
  void level(size_t slot);
  void record(const SegmentKind& kind, bool header, const std::string& headerMatch);

  const DraftPlan& plan_;
  const Survey& survey_;
  std::map<std::string, uint8_t> identifiers_;
  std::string out_;
};

void DraftWriter::intro(const std::string& inputName) {
  const bool x12 = plan_.format == DraftFormat::kX12;
  // The escaped form also goes into the sample command below, so a line feed in a file name cannot
  // end the comment there.
  const std::string name = shortComment(inputName);
  out_ += "# A starter template in velmora's line syntax, drafted by velmora-draft from\n";
  out_ += "#   " + name + "\n";
  out_ += "# Convert with: velmora -tTEMPLATE -oOUTPUT.xml " + name + "\n";
  out_ += std::string("# ") + (x12 ? "X12" : "EDIFACT") + ", " +
          std::to_string(survey_.interchanges) +
          (survey_.interchanges == 1 ? " interchange" : " interchanges") +
          (survey_.delimiterSets.empty() ? "." : ", read with:") + "\n";
  for (const DelimiterSet& set : survey_.delimiterSets) {
    out_ += "#   " + describeSet(set, plan_.format) + "\n";
  }
  if (survey_.interchanges == 0) {
    out_ += std::string("# No ") + (x12 ? "ISA" : "UNB") +
            " segment of this file ends where its delimiters say, so none opens an\n"
            "#   interchange: the segments are drafted in the levels velmora finds them in.\n";
  }
  out_ +=
      "# One record line per segment identifier of each level, in the order the identifiers\n"
      "# first appear, with one element per position seen: BEG03 is the 3rd element of BEG.\n"
      "# The comment above each line shows the segment's first occurrence. Rename the tags and\n"
      "# elements after what they mean and drop what you do not need; a header segment's own\n"
      "# elements are the first children of its level.\n";
  if (survey_.outside.count > 0) {
    out_ += "# Not drafted: " + std::to_string(survey_.outside.count) +
            " segments outside the interchanges; the first, " + shown(survey_.outside.first) + "\n";
  }
  if (survey_.irregular.count > 0) {
    out_ += "# Not drafted: " + std::to_string(survey_.irregular.count) +
            " segments that begin with no identifier followed by a delimiter (lines wrapped\n"
            "#   inside a segment, for example); the first, " +
            shown(survey_.irregular.first) + "\n";
  }
  // HDTXT opens the root element and TLTXT closes it, so the two names must be changed together.
  if (x12) {
    out_ += "HDTXT=<?xml version=\"1.0\"?><X12Interchanges>\nTLTXT=</X12Interchanges>\n";
  } else {
    out_ += "HDTXT=<?xml version=\"1.0\"?><EdifactInterchanges>\nTLTXT=</EdifactInterchanges>\n";
  }
}

void DraftWriter::levelComment(const LevelPlan& level) {
  // level.kind, not the slot, is the index into the envelope kinds of the format. The tests on it
  // below therefore hold wherever the level stands in the plan.
  const EnvelopeKind& kind = envelopeKinds(plan_.format)[level.kind];
  out_ += std::string("# ") + kind.id + " " + kind.headerName;
  if (plan_.format == DraftFormat::kX12 && level.kind == 0) {
    out_ +=
        ": the element separator is its 4th byte, the component separator its\n"
        "#   105th and the segment terminator its 106th, so the ISA must have the fixed 106 "
        "bytes.\n";
    return;
  }
  // The remaining levels set no delimiters worth explaining, so the sentence just ends. Every path
  // through this method has to finish its line, or the next output would become part of the
  // comment.
  if (plan_.format != DraftFormat::kEdifact || level.kind > 1) {
    out_ += ".\n";
    return;
  }
  if (level.kind == 0) {
    out_ +=
        ": its own characters set the component separator (4th byte), the\n"
        "#   element separator (5th), the release character (7th, a blank for none) and the\n"
        "#   segment terminator (9th) of the interchange that follows.\n"
        "#   UNA01 component separator, UNA02 element separator, UNA03 decimal mark,\n"
        "#   UNA04 release character, UNA05 repetition separator, UNA06 segment terminator\n";
    return;
  }
  switch (plan_.unaUse) {
    case UnaUse::kAll:
      out_ += ": the UNA before it has set the delimiters.\n";
      return;
    case UnaUse::kNone:
      out_ +=
          ": without a UNA the default delimiters apply: + between elements,\n"
          "#   : between components, ' after each segment, and ? as release character.\n";
      return;
    case UnaUse::kMixed:
      out_ +=
          ": some interchanges of this file have a UNA and some do not, so the\n"
          "#   separators are read from the UNB itself (the element separator is its 4th byte,\n"
          "#   the component separator its 9th, after a syntax identifier of 4 letters), the\n"
          "#   terminator is ' and the release character ?.\n";
      // The survey sets this flag when it enters a UNA whose terminator or release character
      // differs from the EDIFACT defaults. It matters in the mixed case, where an interchange
      // without a UNA can follow such a one.
      if (survey_.unaDeclaresOthers) {
        out_ +=
            "# Warning: a UNA of this file declares another segment terminator or release\n"
            "#   character, which holds on in the interchanges without UNA after it.\n";
      }
      return;
  }
}

// Writes one RID line with the comments that belong to it. A header record takes the match text
// its HEA line already has; for other records headerMatch is unused and the text is worked out
// here.
void DraftWriter::record(const SegmentKind& kind, bool header, const std::string& headerMatch) {
  std::vector<std::string> pairs;
  std::string note;
  std::string match = headerMatch;
  if (header && plan_.format == DraftFormat::kEdifact && kind.id == "UNA") {
    // The UNA holds characters, not elements.
    for (int i = 1; i <= 6; ++i) {
      // Each pair takes one byte by its offset from 0: UNA01=(3,1) is the 4th byte, right after
      // the letters UNA, and UNA06=(8,1) is the 9th.
      pairs.push_back("UNA0" + std::to_string(i) + "=(" + std::to_string(i + 2) + ",1)");
    }
  } else {
    note = elementPairs(kind, pairs);
  }
  if (!header) {
    // The separator is the one in force where the segment was first met. The identifiers decide
    // whether the match text needs it, so the map must be complete before any record is written.
    match = matchTextFor(kind.id, kind.first.separator, identifiers_);
    out_ += "# " + shown(kind.first) + "\n";
    out_ += separatorNote(kind.id, match, identifiers_);
  }
  out_ += note;
  out_ += recordLine(match, draftName(kind.id), pairs);
}

// Writes one level as a block. The HEA line comes before the record lines that belong to it, and
// the TRA line closes the block.
void DraftWriter::level(size_t slot) {
  const LevelPlan& level = plan_.levels[slot];
  const LevelSurvey& found = survey_.levels[slot];
  const EnvelopeKind& kind = envelopeKinds(plan_.format)[level.kind];
  out_ += "\n";
  levelComment(level);
  if (found.header.first.seen) out_ += "# " + shown(found.header.first) + "\n";
  out_ += separatorNote(kind.id, level.match, identifiers_);
  out_ += "HEA=" + level.match + "<" + kind.tag + ">" + setting("SEP", level.separator) +
          setting("SUB", level.component) + setting("TER", level.terminator) +
          setting("RLS", level.release) + "\n";
  // The header segment is also the level's first record, under the same match text, which is how
  // its own elements get into the output.
  record(found.header, true, level.match);
  for (const SegmentKind& records : found.records) record(records, false, "");
  // A level without a trailer, such as UNA, ends here and gets no TRA line.
  if (level.trailerMatch.empty()) return;
  out_ += std::string("# ") + kind.trailerId + " " + kind.trailerName;
  if (found.trailer.seen) {
    out_ += ", " + shown(found.trailer) + "\n";
  } else {
    out_ +=
        ": not found in this file, so a conversion of it ends with a missing\n"
        "#   trailer (status 99)\n";
  }
  out_ += separatorNote(kind.trailerId, level.trailerMatch, identifiers_);
  out_ += "TRA=" + level.trailerMatch + "\n";
}

std::string DraftWriter::write(const std::string& inputName) {
  intro(inputName);
  for (size_t slot = 0; slot < plan_.levels.size(); ++slot) level(slot);
  return out_;
}

}  // namespace

// An identifier such as 850 becomes X_850 and SEPA becomes X_SEPA, while BEG stays as it is. An
// empty one gives "X_".
std::string draftName(const std::string& id) {
  if (!id.empty() && isAsciiLetter(id[0]) && !beginsWithDirective(id)) return id;
  return "X_" + id;
}

std::string commentText(const std::string& bytes) {
  std::string text;
  // The unsigned type matters: a byte such as 0xE9 must fail the test for printable characters and
  // come out as \xE9, not as a negative number with extra digits. A backslash in the data is kept
  // as it is, so the text is for reading and cannot be turned back into the bytes without doubt.
  for (unsigned char c : bytes) {
    if (c >= ' ' && c < 127) {
      text += static_cast<char>(c);
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      text += code;
    }
  }
  return text;
}

std::string writeDraft(const DraftPlan& plan, const Survey& survey, const std::string& inputName) {
  DraftWriter writer(plan, survey);
  return writer.write(inputName);
}

}  // namespace velmora
