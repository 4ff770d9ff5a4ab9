/*
 * Runs a template over an input with the conversion's own walker and reports what became of the
 * segments. Bytes pass from CountingSource through the InputWindow to the DocumentWalker, whose
 * XML goes by way of the XmlWriter to a sink that keeps just its shape. The walker tells
 * CoverageObserver what took a segment, and the observer gathers the calls for one segment before
 * counting it in a table row. Some findings are raised during the walk; those that need the whole
 * input wait for report(), where a wrong delimiter or terminator already found holds back findings
 * that would merely follow from it.
 */
#include "check/coverage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "base/ascii.h"
#include "base/text_format.h"
#include "engine/document_walker.h"
#include "engine/input_window.h"
#include "engine/xml_writer.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::string shownByte(uint8_t byte) {
  if (byte == '\n') return "'\\n' (line feed)";
  if (byte == '\r') return "'\\r' (carriage return)";
  if (byte == 0) return "the zero byte";
  if (byte < 32 || byte >= 127) return formatText("the byte %d", byte);
  return formatText("'%c'", byte);
}

// A segment's identifier for the table: its leading letters and digits.
std::string segmentId(const SegmentView& segment) {
  // At most 12 characters are kept, so longer identifiers that agree in those share a name in the
  // table. ISA*00 gives ISA, because the scan stops at the asterisk.
  std::string id;
  for (long i = 0; i < segment.size && id.size() < 12; ++i) {
    char c = static_cast<char>(segment.data[i]);
    if (!isAsciiAlnum(c)) break;
    id += c;
  }
  // A segment that starts with neither letter nor digit would have a blank name; its first byte
  // stands in, * as itself and 0x1d as \x1d.
  if (id.empty() && segment.size > 0) {
    uint8_t c = segment.data[0];
    id = c >= 33 && c <= 126 ? std::string(1, static_cast<char>(c)) : formatText("\\x%02x", c);
  }
  return id;
}

std::string beginning(const SegmentView& segment, size_t limit = 24) {
  // The limit counts characters of the result and is tested before a byte is added, so an escape
  // can run past it: 23 characters and then 0x1d give 27.
  std::string text;
  for (long i = 0; i < segment.size && text.size() < limit; ++i) {
    uint8_t c = segment.data[i];
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c < 32 || c >= 127) {
      text += formatText("\\x%02x", c);
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// Keeps the shape of the XML the conversion writes and nothing else: how many top-level
// elements, and the first end tag that does not close the element open.
class XmlShapeSink : public ByteSink {
 public:
  // A tag may be split over several writes; the scan state lives in the members, so the cut makes
  // no difference.
  void write(const char* data, size_t size) override {
    for (size_t i = 0; i < size; ++i) take(data[i]);
  }

  int topLevel = 0;
  std::vector<std::string> topNames;  // the first two
  std::string mismatch;               // "</a> where <b> is open", the first one
  long mismatchLine = 0;

 private:
  // Outside a tag just '<' matters; inside, characters gather in tag_ without the enclosing
  // brackets. Line feeds are counted before either case, so those inside tags count as well.
  void take(char c) {
    if (c == '\n') ++line_;
    if (!inTag_) {
      if (c == '<') {
        inTag_ = true;
        tag_.clear();
      }
      return;
    }
    // Comments and declarations end only at their own closers.
    if (c == '>') {
      // A comment needs at least the five characters !---- before its '>', so the dashes that open
      // it cannot also close it: <!--> stays open.
      const bool comment = tag_.compare(0, 3, "!--") == 0;
      const bool declaration = !tag_.empty() && tag_[0] == '?';
      if ((comment && (tag_.size() < 5 || tag_.compare(tag_.size() - 2, 2, "--") != 0)) ||
          (declaration && tag_.back() != '?')) {
        tag_ += c;
        return;
      }
      inTag_ = false;
      // Comments, declarations and tags such as <!DOCTYPE x> open no element. finishTag reads the
      // first and last character of tag_, so an empty tag must not reach it.
      if (!comment && !declaration && !tag_.empty() && tag_[0] != '!') finishTag();
      return;
    }
    if (tag_.size() < 4096) tag_ += c;
  }

  void finishTag() {
    if (tag_[0] == '/') {
      // With no blank in the tag, npos - 1 is still a count beyond the end, which substr cuts: /a
      // gives a.
      std::string name = tag_.substr(1, tag_.find_first_of(" \t\n") - 1);
      if (open_.empty() || open_.back() != name) {
        if (mismatch.empty()) {
          mismatch = open_.empty() ? "</" + name + "> where no element is open"
                                   : "</" + name + "> where <" + open_.back() + "> is open";
          // line_ counts the line feeds passed, hence the 1 added to number lines from 1; the line
          // is the one where the tag ends.
          mismatchLine = line_ + 1;
        }
        // The open element is dropped although the name differs, which keeps the depth in step:
        // after <a><b></a> the element a is still open, and another </a> fits it.
        if (!open_.empty()) open_.pop_back();
        return;
      }
      open_.pop_back();
      return;
    }
    std::string name = tag_.substr(0, tag_.find_first_of(" \t\n/"));
    if (open_.empty()) {
      ++topLevel;
      if (topNames.size() < 2) topNames.push_back(name);
    }
    // A tag that ends in a slash has no end tag to come, so it is not left open, yet with nothing
    // open it has counted as a top-level element.
    if (tag_.back() != '/') open_.push_back(name);
  }

  bool inTag_ = false;
  std::string tag_;
  std::vector<std::string> open_;
  long line_ = 0;
};

// Turns the walker's calls into rows and findings. One segment can cause several calls, such as a
// header entered and then a record written; begin() gathers them in pending_, and finish() counts
// the segment. headerEntered and trailerMatched leave it pending, while recordWritten and
// segmentSkipped finish it. The table, lines, names and findings are held by reference and must
// outlive the observer.
class CoverageObserver : public WalkObserver {
 public:
  CoverageObserver(const TemplateTable& table, const RuleLines& lines, const CoverageNames& names,
                   Findings& findings)
      : table_(table), lines_(lines), names_(names), findings_(findings) {
    checkedDelimiters_.assign(kHeaderSlots, false);
    opened_.assign(kHeaderSlots, 0);
    recordsIn_.assign(kHeaderSlots, 0);
    recordsWithSeparator_.assign(kHeaderSlots, 0);
    separatorOf_.assign(kHeaderSlots, 0);
  }

  void headerEntered(int slot, const SegmentView& segment, const SegmentView& unread,
                     uint64_t offset, int depth) override {
    begin(segment, offset);
    checkRelease(segment, offset);
    pending_.header = slot;
    ++opened_[static_cast<size_t>(slot)];
    // Levels are cut to the parents of the new one before it is added, so a level that closed
    // without a call here goes too: at depth 2 with three remembered, one stays and the new one
    // makes two.
    levels_.resize(static_cast<size_t>(depth > 0 ? depth - 1 : 0));
    // segments_ grows in finish(), so the segment in hand has the number segments_ + 1.
    levels_.push_back(Level{slot, offset, segments_ + 1});
    deepest_ = std::max(deepest_, depth);
    anyTaken_ = true;
    checkDelimiters(slot, segment, unread, offset);
    checkPrefix(table_.headerRules[static_cast<size_t>(slot)].match, segment, offset, slot, -1);
    if (isOverlong(segment)) reportOverlong(segment, offset);
  }

  void recordWritten(int slot, size_t rule, const SegmentView& segment, uint64_t offset) override {
    begin(segment, offset);
    pending_.recordSlot = slot;
    pending_.rule = static_cast<int>(rule);
    anyTaken_ = true;
    // A segment that has just opened a header went through the length and prefix tests in
    // headerEntered; testing it again here would report it twice.
    if (pending_.header < 0 && isOverlong(segment)) reportOverlong(segment, offset);
    if (pending_.header < 0) {
      const RecordRule& record = table_.headerRules[static_cast<size_t>(slot)].recordRules[rule];
      checkPrefix(record.match, segment, offset, slot, static_cast<int>(rule));
    }
    const size_t index = static_cast<size_t>(slot);
    ++recordsIn_[index];
    // The separator of the last record stands for the slot when report() finds that none of its
    // records held the separator in force.
    separatorOf_[index] = segment.delimiters.elementSeparator.code;
    if (std::find(segment.data, segment.data + segment.size,
                  segment.delimiters.elementSeparator.code) != segment.data + segment.size) {
      ++recordsWithSeparator_[index];
    }
    finish();
  }

  void trailerMatched(int slot, const SegmentView& segment, uint64_t offset, int depth) override {
    begin(segment, offset);
    pending_.trailer = slot;
    // depth is what remains open after the trailer, so closed levels drop off the end. The segment
    // stays pending until a record or skip call finishes it.
    levels_.resize(static_cast<size_t>(depth));
  }

  void segmentSkipped(int currentHeader, int depth, const SegmentView& segment, uint64_t offset,
                      bool overlong) override {
    begin(segment, offset);
    pending_.skippedIn = depth > 0 ? currentHeader : -1;
    pending_.overlong = overlong;
    // A header segment that was too long has been reported when it was entered.
    if (overlong && pending_.header < 0) reportOverlong(segment, offset);
    finish();
  }

  // After the walk: the levels still open, the table and the findings that need the whole.
  void report(DocumentWalker& walker, InputWindow& window, uint64_t inputSize, Console& out,
              const XmlShapeSink& shape, const std::optional<std::string>& missingTrailer);

 private:
  // What is known so far of the segment in hand. The offset tells segments apart, and UINT64_MAX
  // means that none is in hand.
  struct Pending {
    uint64_t offset = UINT64_MAX;
    std::string id;
    int header = -1;
    int recordSlot = -1;
    int rule = -1;
    int trailer = -1;
    int skippedIn = -2;  // -2: not skipped; -1: outside any level; else the header in force
    bool overlong = false;
  };
  struct Level {
    int slot;
    uint64_t offset;
    long segment;
  };
  struct Row {
    std::string id;
    std::string takenBy;
    long count;
  };
  // The fields that takenBy reads, plus the identifier. A new one has to join operator< as well,
  // or segments with different outcomes would share the row text of the first; finish() fills the
  // key in this order.
  struct RowKey {
    std::string id;
    int header, recordSlot, rule, trailer, skippedIn;
    bool overlong;
    bool operator<(const RowKey& other) const {
      return std::tie(id, header, recordSlot, rule, trailer, skippedIn, overlong) <
             std::tie(other.id, other.header, other.recordSlot, other.rule, other.trailer,
                      other.skippedIn, other.overlong);
    }
  };

  std::string headerText(int slot) const {
    return formatText("%s (line %d)", quoted(headerName(table_, slot)).c_str(),
                      lines_.header[static_cast<size_t>(slot)]);
  }

  void begin(const SegmentView& segment, uint64_t offset) {
    // A second call for the same offset keeps what the first has gathered; another offset starts
    // afresh.
    if (pending_.offset == offset) return;
    pending_ = Pending{};
    pending_.offset = offset;
    pending_.id = segmentId(segment);
  }

  // What took a segment, as the table names it.
  std::string takenBy(const Pending& taken) const {
    std::vector<std::string> parts;
    if (taken.header >= 0) parts.push_back("opens header " + headerText(taken.header));
    if (taken.recordSlot >= 0) {
      const HeaderRule& header = table_.headerRules[static_cast<size_t>(taken.recordSlot)];
      const RecordRule& record = header.recordRules[static_cast<size_t>(taken.rule)];
      // A header segment written as the header's own first record has no wrapper to name.
      std::string name = taken.header >= 0 ? "" : recordName(record);
      std::string part = "record ";
      if (!name.empty()) part += quoted(name) + " ";
      if (taken.header < 0) part += "of " + quoted(headerName(table_, taken.recordSlot)) + " ";
      parts.push_back(
          part + formatText("(line %d)",
                            lines_.recordLine(taken.recordSlot, static_cast<size_t>(taken.rule))));
    }
    if (taken.trailer >= 0) {
      parts.push_back(formatText("closes %s (trailer, line %d)",
                                 quoted(headerName(table_, taken.trailer)).c_str(),
                                 lines_.trailer[static_cast<size_t>(taken.trailer)]));
    }
    // The reason for a skip is given just when nothing took the segment: a header segment that no
    // record rule wrote reads as opening its header.
    if (parts.empty()) {
      if (taken.overlong) {
        parts.push_back("dropped: longer than the window");
      } else if (taken.skippedIn >= 0) {
        parts.push_back("skipped: no rule of " + quoted(headerName(table_, taken.skippedIn)) +
                        " takes it");
      } else {
        parts.push_back("skipped: outside any level, no header takes it");
      }
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
    return text;
  }

  // Counts the segment just consumed in its row; rows are kept per identifier and per what
  // took the segment, the text of a row made once.
  void finish() {
    const RowKey key{pending_.id,      pending_.header,    pending_.recordSlot, pending_.rule,
                     pending_.trailer, pending_.skippedIn, pending_.overlong};
    auto found = rowIndex_.find(key);
    if (found == rowIndex_.end()) {
      rowIndex_[key] = rows_.size();
      rows_.push_back(Row{pending_.id, takenBy(pending_), 1});
    } else {
      ++rows_[found->second].count;
    }
    if (firstId_.empty()) firstId_ = pending_.id;
    ++segments_;
    pending_ = Pending{};
  }

  // A segment that does not end within a full window: the view holds the whole window and
  // no terminator at its end.
  static bool isOverlong(const SegmentView& segment) {
    // Fixed-length segments have no terminator to miss. The size test comes before the last byte
    // is read, and a segment that exactly fills the window is not overlong when that byte is its
    // terminator.
    const DelimiterEntry& terminator = segment.delimiters.segmentTerminator;
    return terminator.kind != kKindFixed && segment.size >= segment.windowCapacity &&
           segment.data[segment.size - 1] != terminator.code;
  }

  void reportOverlong(const SegmentView& segment, uint64_t offset) {
    // After three reports the rest are dropped, as one wrong terminator can yield many. report()
    // reads the counter too: any value above 0 holds back the findings that follow from broken
    // segments.
    if (overlongReports_++ >= 3) return;
    findings_.error(
        names_.inputFile, 0,
        formatText("the segment at byte %llu (segment %ld, %s...) does not end within the "
                   "%ld-byte window: no segment terminator %s comes in %ld bytes, so velmora "
                   "drops what the window holds of it and reads the rest as new segments; the "
                   "terminator in force is probably wrong",
                   static_cast<unsigned long long>(offset), segments_ + 1,
                   beginning(segment).c_str(), segment.windowCapacity,
                   shownByte(segment.delimiters.segmentTerminator.code).c_str(),
                   segment.windowCapacity));
  }

  // An EDIFACT service string names its release character at its seventh byte; a template
  // that sets none splits the elements where the data releases a separator.
  void checkRelease(const SegmentView& segment, uint64_t offset) {
    if (releaseChecked_ || table_.releaseCharacter != 0) return;
    // The service string is nine bytes long, UNA:+.? ' for instance, where index 6 holds the
    // question mark. The length is tested first so that neither memcmp nor the index reads past
    // the segment.
    if (segment.size < 9 || std::memcmp(segment.data, "UNA", 3) != 0) return;
    releaseChecked_ = true;
    const uint8_t release = segment.data[6];
    // A blank in this place means that no release character is in use, so there is nothing to warn
    // about.
    if (release == ' ' || !isSegmentStart(release)) return;
    findings_.warning(names_.inputFile, 0,
                      formatText("the service string at byte %llu names %s as the release "
                                 "character, and the template sets none: a separator that the "
                                 "data releases with it still splits the element; set it with "
                                 "RLS=\"%c\" on the header line (RLS=\"%c\" in the markup "
                                 "syntax)",
                                 static_cast<unsigned long long>(offset),
                                 shownByte(release).c_str(), release, release));
  }

  // Delimiters a header reads out of its segment that no interchange would use.
  void checkDelimiters(int slot, const SegmentView& segment, const SegmentView& unread,
                       uint64_t offset) {
    // A header that opens hundreds of times would repeat the same findings, so its first entry is
    // the one examined.
    if (checkedDelimiters_[static_cast<size_t>(slot)]) return;
    checkedDelimiters_[static_cast<size_t>(slot)] = true;
    const HeaderRule& header = table_.headerRules[static_cast<size_t>(slot)];
    const ActiveDelimiters& d = segment.delimiters;
    // A fixed-length segment has no terminator character, so the loops below leave out the third
    // role.
    const bool fixed = d.segmentTerminator.kind == kKindFixed;
    // One delimiter: its name in messages, its keyword in the template, the header's setting for
    // it (kind 0 when the header sets none) and the byte now in force.
    struct Role {
      const char* name;
      const char* word;
      const DelimiterSpec* spec;
      uint8_t code;
    };
    // The loops depend on this order: a letter, digit, blank or zero byte at index 1, the
    // component separator, gives a warning instead of an error, and index 2 is the terminator.
    const Role roles[] = {
        {"element separator", "SEP", &header.separatorSpec, d.elementSeparator.code},
        {"component separator", "SUB", &header.componentSpec, d.componentSeparator.code},
        {"segment terminator", "TER", &header.terminatorSpec, d.segmentTerminator.code}};
    const std::string where =
        formatText("the header %s, entered at byte %llu (segment %ld)", headerText(slot).c_str(),
                   static_cast<unsigned long long>(offset), segments_ + 1);
    auto setBy = [&](const Role& role) {
      return role.spec->kind != 0
                 ? formatText("%s of line %d", role.word, lines_.header[static_cast<size_t>(slot)])
                 : std::string("kept from before the header");
    };
    // What a header keeps from before it was reported where it was set.
    bool reported = false;
    for (size_t i = 0; i < 3; ++i) {
      const Role& role = roles[i];
      if ((i == 2 && fixed) || role.spec->kind == 0) continue;
      if (isAsciiAlnum(static_cast<char>(role.code)) || role.code == ' ' || role.code == 0) {
        reported = true;
        // Letters and digits are data: a separator or terminator among them cuts the data.
        auto add = i == 1 ? &Findings::warning : &Findings::error;
        (findings_.*add)(names_.inputFile, 0,
                         formatText("%s makes the %s %s (%s): that cannot be right for this "
                                    "input, which begins %s",
                                    where.c_str(), role.name, shownByte(role.code).c_str(),
                                    setBy(role).c_str(), quoted(beginning(unread)).c_str()));
        // Holds back the findings in report() that a wrong delimiter would cause by itself:
        // overlong identifiers and records without separators.
        delimiterReported_ = true;
      }
    }
    // Compares the pairs 0-1, 0-2 and 1-2. A pair counts when this header sets at least one of the
    // two, so a new SEP that equals a SUB kept from before is caught.
    for (size_t i = 0; i < 3; ++i) {
      for (size_t j = i + 1; j < 3; ++j) {
        if (j == 2 && fixed) continue;
        if (roles[i].code != roles[j].code) continue;
        if (roles[i].spec->kind == 0 && roles[j].spec->kind == 0) continue;
        reported = true;
        findings_.error(names_.inputFile, 0,
                        formatText("%s makes the %s and the %s the same character, %s (%s; "
                                   "%s): the delimiters are wrong or swapped",
                                   where.c_str(), roles[i].name, roles[j].name,
                                   shownByte(roles[i].code).c_str(), setBy(roles[i]).c_str(),
                                   setBy(roles[j]).c_str()));
        delimiterReported_ = true;
      }
    }
    // Positions count bytes: non-breaking spaces or UTF-8 text in a fixed-width header
    // segment shift every place after them.
    if (reported) {
      // The farthest position a delimiter is read from. It stays 0 when none is read by position,
      // and then no byte is counted and no note is given.
      int farthest = 0;
      for (const Role& role : roles) {
        if (role.spec->kind == kKindAt) farthest = std::max(farthest, int{role.spec->code[0]});
      }
      long above = 0;
      // Counts bytes, not characters: a two-byte UTF-8 character adds 2, though it shifts what
      // follows by one place.
      for (long i = 0; i < unread.size && i < farthest; ++i) above += unread.data[i] >= 0x80;
      if (above > 0) {
        findings_.note(names_.inputFile, 0,
                       formatText("the header segment holds %ld byte%s above 127 before position "
                                  "%d (non-breaking spaces or UTF-8 text, say): P positions count "
                                  "bytes, so every place after them is shifted",
                                  above, above == 1 ? "" : "s", farthest));
      }
    }
  }

  // A match text that is a whole identifier takes longer identifiers too: ST takes STC.
  // `rule` -1 stands for the header of `slot` itself.
  void checkPrefix(const std::string& match, const SegmentView& segment, uint64_t offset, int slot,
                   int rule) {
    // Leaves out match texts that are empty or begin with '@', identifiers that equal the text and
    // those that do not begin with it. pending_.id has to be set already, so the callers run
    // begin() first.
    if (match.empty() || match[0] == '@' || pending_.id == match ||
        pending_.id.compare(0, match.size(), match) != 0) {
      return;
    }
    for (char c : match) {
      if (!isAsciiAlnum(c)) return;
    }
    // One entry for a rule and an identifier: the first segment gives the offset and number, and
    // later ones raise the count, so ST taking five STC segments makes one finding with the count
    // 5.
    auto key = std::make_tuple(slot, rule, pending_.id);
    auto found = prefixIndex_.find(key);
    if (found != prefixIndex_.end()) {
      ++prefixTakes_[found->second].count;
      return;
    }
    const std::string name = rule < 0
                                 ? "the header " + headerText(slot)
                                 : formatText("the record rule of line %d",
                                              lines_.recordLine(slot, static_cast<size_t>(rule)));
    prefixIndex_[key] = prefixTakes_.size();
    prefixTakes_.push_back(PrefixTake{name, match, pending_.id, offset, segments_ + 1, 1,
                                      segment.delimiters.elementSeparator.code});
  }

  // A prefix match kept until report(), since it means little if the delimiters turn out to be
  // wrong. The separator serves to build the suggested match text, ST* from ST and *.
  struct PrefixTake {
    std::string rule;  // as the finding names it
    std::string match;
    std::string id;
    uint64_t offset;
    long segment;
    long count;
    uint8_t separator;
  };

  const TemplateTable& table_;
  const RuleLines& lines_;
  const CoverageNames& names_;
  Findings& findings_;
  Pending pending_;
  std::vector<PrefixTake> prefixTakes_;
  std::map<std::tuple<int, int, std::string>, size_t> prefixIndex_;
  std::vector<Row> rows_;
  std::map<RowKey, size_t> rowIndex_;
  // The open levels, outermost first; the last is the one a missing trailer is reported for.
  std::vector<Level> levels_;
  std::vector<bool> checkedDelimiters_;
  std::vector<long> opened_;
  std::vector<long> recordsIn_;
  std::vector<long> recordsWithSeparator_;
  std::vector<uint8_t> separatorOf_;
  std::string firstId_;
  long segments_ = 0;
  int deepest_ = 0;
  int overlongReports_ = 0;
  // Set by a header or a record, not by a trailer; while it is false, report() can say that the
  // template takes nothing.
  bool anyTaken_ = false;
  bool delimiterReported_ = false;
  bool releaseChecked_ = false;  // later findings would only repeat its consequences
};

// The standard an input or a template seems to follow, from segment identifiers.
const char* standardOf(const std::string& id) {
  // Whole identifiers are compared, so STC does not pass for X12 by way of ST; null means that no
  // standard is recognised.
  if (id == "ISA" || id == "GS" || id == "ST") return "X12";
  if (id == "UNA" || id == "UNB" || id == "UNH") return "UN/EDIFACT";
  if (id == "MSH" || id == "FHS" || id == "BHS") return "HL7";
  if (id == "STX") return "TRADACOMS";
  return nullptr;
}

// Needs the walk and finishDocument() behind it and the source drained, as it uses the walker's
// final depth, the window's rest and the full size. Findings come first, from the bytes left over
// to the shape of the XML; the table is printed to out last.
void CoverageObserver::report(DocumentWalker& walker, InputWindow& window, uint64_t inputSize,
                              Console& out, const XmlShapeSink& shape,
                              const std::optional<std::string>& missingTrailer) {
  const std::string& input = names_.inputFile;
  // Bytes the walk never took: a last segment without its terminator.
  long unread = window.remaining;
  const uint8_t* front = window.current;
  // Bytes at which no segment can begin are passed over, so they alone cause no warning; what is
  // left also decides below whether the input counts as holding no segment.
  while (unread > 0 && !isSegmentStart(*front)) {
    ++front;
    --unread;
  }
  if (unread > 0) {
    findings_.warning(input, 0,
                      formatText("the last %ld bytes, from byte %llu (%s...), hold no whole "
                                 "segment: no segment terminator (%s) ends them, so velmora "
                                 "never reads them",
                                 unread, static_cast<unsigned long long>(window.inputOffset(front)),
                                 beginning(window.view(front, unread)).c_str(),
                                 shownByte(window.delimiters.segmentTerminator.code).c_str()));
  }
  if (segments_ == 0 && unread == 0) {
    findings_.warning(input, 0, "the input holds no segment");
  } else if (!anyTaken_) {
    std::string message = formatText(
        "the template takes nothing from this input: no header and no record rule "
        "matches any of its %ld segments",
        segments_);
    std::vector<std::string> matches;
    const char* templateStandard = nullptr;
    for (int slot = 0; slot < slotsInPlay(table_); ++slot) {
      const std::string& match = table_.headerRules[static_cast<size_t>(slot)].match;
      // At most four match texts are listed, and the first of them with a known standard speaks
      // for the template.
      if (match.empty() || matches.size() >= 4) continue;
      matches.push_back(quoted(match));
      if (templateStandard == nullptr) templateStandard = standardOf(match);
    }
    const char* inputStandard = standardOf(firstId_);
    if (!firstId_.empty()) {
      message += formatText("; the input begins with the segment %s", quoted(firstId_).c_str());
      if (inputStandard != nullptr) message += formatText(" (%s)", inputStandard);
    }
    if (!matches.empty()) {
      std::string list;
      for (size_t i = 0; i < matches.size(); ++i) list += (i > 0 ? ", " : "") + matches[i];
      message += formatText(" while the template's headers match %s", list.c_str());
      if (templateStandard != nullptr) message += formatText(" (%s)", templateStandard);
    }
    // Both standards must be known. One is made a std::string so that characters are compared, not
    // pointers. Headers that match ISA and an input that begins with UNA give X12 against
    // UN/EDIFACT.
    if (inputStandard != nullptr && templateStandard != nullptr &&
        std::string(inputStandard) != templateStandard) {
      message += formatText(": this is a template for %s, and the input is %s", templateStandard,
                            inputStandard);
    }
    findings_.error(input, 0, message);
  }
  // After a wrong terminator or delimiter the identifiers are no identifiers any more.
  for (const PrefixTake& take : prefixTakes_) {
    if (overlongReports_ > 0 || delimiterReported_) break;
    findings_.warning(
        input, 0,
        formatText("%s takes %ld %s segment%s (the first at byte %llu, segment %ld): its match "
                   "text %s is the beginning of their identifier; to take %s segments only, end "
                   "the match text with the element separator (%s%c)",
                   take.rule.c_str(), take.count, take.id.c_str(), take.count == 1 ? "" : "s",
                   static_cast<unsigned long long>(take.offset), take.segment,
                   quoted(take.match).c_str(), take.match.c_str(), take.match.c_str(),
                   static_cast<char>(take.separator)));
  }
  // A delimiter or a terminator already reported explains records without separators.
  for (int slot = 0; slot < kHeaderSlots && !delimiterReported_ && overlongReports_ == 0; ++slot) {
    const size_t index = static_cast<size_t>(slot);
    // One record that holds the separator clears the whole slot, and a slot without records has
    // nothing to judge.
    if (recordsIn_[index] == 0 || recordsWithSeparator_[index] != 0) continue;
    findings_.error(
        input, 0,
        formatText("the element separator in force in %s is %s, and %s written "
                   "there holds it: every element value past the identifier comes "
                   "out empty, so the separator is probably wrong",
                   quoted(headerName(table_, slot)).c_str(), shownByte(separatorOf_[index]).c_str(),
                   recordsIn_[index] == 1
                       ? "the one record"
                       : formatText("none of the %ld records", recordsIn_[index]).c_str()));
    // The header that would have set the separator may never have matched.
    for (int other = 0; other < slotsInPlay(table_); ++other) {
      const HeaderRule& setter = table_.headerRules[static_cast<size_t>(other)];
      // Looks for a header rule that sets the separator but opened no level, as the separator in
      // force must then come from elsewhere.
      if (setter.begun && setter.separatorSpec.kind != 0 &&
          opened_[static_cast<size_t>(other)] == 0) {
        findings_.note(input, 0,
                       formatText("the header %s sets the element separator, and it never "
                                  "matched this input",
                                  headerText(other).c_str()));
      }
    }
  }
  if (missingTrailer) {
    // levels_ changes on header and trailer calls alone, so it is brought to the walker's final
    // depth before its last entry is named as the open level.
    levels_.resize(static_cast<size_t>(walker.depth()));
    std::string message =
        formatText("the input ends at byte %llu, after segment %ld, with the level %s still open",
                   static_cast<unsigned long long>(inputSize), segments_,
                   levels_.empty() ? "" : headerText(levels_.back().slot).c_str());
    if (!levels_.empty()) {
      message += formatText(" (opened by segment %ld at byte %llu)", levels_.back().segment,
                            static_cast<unsigned long long>(levels_.back().offset));
    }
    const int slot = levels_.empty() ? -1 : levels_.back().slot;
    // The strings behind these c_str() calls are temporaries; they last until the end of the
    // statement, after formatText is done with them.
    message += formatText(
        ": its trailer %s%s was expected there; velmora prints \"Error: Missing trailer [%s] from "
        "input data\" and exits with status 99",
        quoted(*missingTrailer).c_str(),
        slot >= 0 ? formatText(" (line %d)", lines_.trailer[static_cast<size_t>(slot)]).c_str()
                  : "",
        missingTrailer->c_str());
    findings_.error(input, 0, message);
  }
  // topNames grows with topLevel up to two entries, so both names exist when the count is above 1.
  if (shape.topLevel > 1) {
    findings_.error(
        input, 0,
        formatText("the XML has %d top-level elements (<%s>, <%s>, ...): that is no "
                   "well-formed document; open a root element in HDTXT and close it "
                   "in TLTXT",
                   shape.topLevel, shape.topNames[0].c_str(), shape.topNames[1].c_str()));
  }
  // With a level left open, the trailer text closes the wrong element: that is the missing
  // trailer again, not a finding of its own.
  if (!shape.mismatch.empty() && !missingTrailer) {
    findings_.error(input, 0,
                    formatText("the XML closes %s, at line %ld of the output: it is "
                               "not well-formed",
                               shape.mismatch.c_str(), shape.mismatchLine));
  }

  // The table: segment kinds in the order they first came.
  out.print(formatText("Coverage of %s: %ld segment%s in %llu byte%s\n", input.c_str(), segments_,
                       segments_ == 1 ? "" : "s", static_cast<unsigned long long>(inputSize),
                       inputSize == 1 ? "" : "s"));
  size_t idWidth = 7;
  for (const Row& row : rows_) idWidth = std::max(idWidth, row.id.size());
  out.print(
      formatText("  %-*s  %6s  %s\n", static_cast<int>(idWidth), "segment", "count", "taken by"));
  for (const Row& row : rows_) {
    out.print(formatText("  %-*s  %6ld  %s\n", static_cast<int>(idWidth), row.id.c_str(), row.count,
                         row.takenBy.c_str()));
  }
  // A first pass finds the opened slots and the widest text, so the second can align the counts.
  // The order is that of the slots, not of the input.
  std::vector<int> openedSlots;
  size_t nameWidth = 0;
  for (int slot = 0; slot < kHeaderSlots; ++slot) {
    if (opened_[static_cast<size_t>(slot)] == 0) continue;
    openedSlots.push_back(slot);
    nameWidth = std::max(nameWidth, headerText(slot).size());
  }
  if (openedSlots.empty()) {
    out.print("Header levels opened: none\n");
  } else {
    out.print(formatText("Header levels opened (deepest nesting %d):\n", deepest_));
    for (int slot : openedSlots) {
      out.print(formatText("  %-*s  %6ld\n", static_cast<int>(nameWidth), headerText(slot).c_str(),
                           opened_[static_cast<size_t>(slot)]));
    }
  }
}

// Counts the bytes the walk reads, for the size of the input.
class CountingSource : public ByteSource {
 public:
  // Passes reads through and adds up what they return; inner is held by reference and must outlive
  // this object.
  explicit CountingSource(ByteSource& inner) : inner_(inner) {}
  size_t read(uint8_t* buffer, size_t size) override {
    size_t got = inner_.read(buffer, size);
    total += got;
    return got;
  }
  uint64_t total = 0;

 private:
  ByteSource& inner_;
};

}  // namespace

void checkInput(const TemplateTable& table, const RuleLines& lines, const CoverageNames& names,
                ByteSource& input, Findings& findings, Console& out, size_t windowCapacity) {
  CountingSource counted(input);
  StringConsole quiet;  // keyword look-ups in the data may print; the check shows none of it
  XmlShapeSink shape;
  InputWindow window(counted, windowCapacity);
  std::optional<std::string> missingTrailer;
  CoverageObserver observer(table, lines, names, findings);
  {
    XmlWriter writer(shape, table.templateKind, quiet, /*omitEmpty=*/false);
    DocumentWalker walker(table, window, writer, quiet);
    // The observer has to be in place before the walk, as it learns of segments from the walker's
    // calls alone.
    walker.setObserver(&observer);
    walker.walkDocument();
    missingTrailer = walker.finishDocument();
    // Drain what the window may not have asked for yet, so the size is the whole input's.
    uint8_t rest[4096];
    // Reading through counted, not input, adds these bytes to the total; a read of 0 ends the
    // loop.
    while (counted.read(rest, sizeof rest) > 0) {
    }
    // Stays inside the block because the walker, which it asks for the depth, lives there.
    observer.report(walker, window, counted.total, out, shape, missingTrailer);
  }
}

}  // namespace velmora
