// The walk over the input interchange: header levels entered and closed, records written,
// everything else skipped, in one forward pass through the input window.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/console.h"
#include "engine/byte_io.h"
#include "engine/field_eval.h"
#include "engine/field_program.h"
#include "engine/input_window.h"
#include "engine/match_text.h"
#include "engine/xml_writer.h"
#include "template/template_table.h"

namespace velmora {

constexpr int kNestingLimit = 100;       // header levels open at once
constexpr size_t kWrapperTagLimit = 99;  // a record's wrapper tag

// One open header level and the delimiters (and release character) to come back to when a
// trailer closes it.
struct NestingEntry {
  int headerIndex = 0;
  ActiveDelimiters savedDelimiters = kDefaultDelimiters;
  uint8_t savedRelease = 0;  // the release character in force before the level was entered
};

// What a segment is cut by: the delimiters and the release character in force.
struct SegmentCut {
  ActiveDelimiters delimiters;
  uint8_t releaseCharacter;
};

// Told what the walk does with each segment, for the tools that report on a conversion.
// Offsets count bytes from the start of the input; a view stays valid during the call only.
class WalkObserver {
 public:
  virtual ~WalkObserver() = default;
  // A level of header `slot` was opened on `segment`; `depth` levels are open now. `unread`
  // is what the header's delimiter settings were read from: the data from the header on.
  virtual void headerEntered(int slot, const SegmentView& segment, const SegmentView& unread,
                             uint64_t offset, int depth) = 0;
  // Record rule number `rule` of header `slot` wrote `segment`, which the walk then consumes.
  virtual void recordWritten(int slot, size_t rule, const SegmentView& segment,
                             uint64_t offset) = 0;
  // The trailer match of header `slot` took `segment`; `depth` levels are still open.
  virtual void trailerMatched(int slot, const SegmentView& segment, uint64_t offset, int depth) = 0;
  // The walk passes over `segment`, which no record rule of `currentHeader` took (it may
  // have opened a level or closed some). `overlong`: it does not end within a full window,
  // and the bytes the window holds of it are dropped.
  virtual void segmentSkipped(int currentHeader, int depth, const SegmentView& segment,
                              uint64_t offset, bool overlong) = 0;
};

class DocumentWalker {
 public:
  DocumentWalker(const TemplateTable& table, InputWindow& window, XmlWriter& writer,
                 Console& console);

  // Reports every step of the walk to `observer` (none: no reports, at no cost but a test).
  void setObserver(WalkObserver* observer) { observer_ = observer; }

  // Writes the header text and the body; ends early once a write to the output has failed.
  void walkDocument();

  // Closes what may still be closed, writes the trailer text and flushes the output. Gives
  // the trailer match of the innermost level that is still open, or none when all closed.
  std::optional<std::string> finishDocument();

  // Tests `text` against the segment at the window front: above 0 the segment's length
  // (the match is whole), 0 more data is needed, -1 no match. With `enter`, a match opens
  // the level of header `headerSlot`.
  long matchRule(const MatchText& match, int headerSlot, bool enter);

  int depth() const { return depth_; }
  int currentHeader() const { return currentHeader_; }

 private:
  const HeaderRule& header(int slot) const { return table_.headerRules[static_cast<size_t>(slot)]; }
  // Whether `match`, a text compared at the front, differs from the segment there in its first
  // two bytes while the window holds more than the text: matchRule would give -1 without
  // more. Most tries of a rule end so, and this settles them without the call.
  bool missesFront(const MatchText& match) const {
    if (!match.atFront || window_.remaining <= static_cast<long>(match.length)) return false;
    const uint8_t* at = window_.current;
    if (match.length == 1) return at[0] != static_cast<uint8_t>(match.text[0]);
    uint16_t pair;
    std::memcpy(&pair, at, 2);
    return pair != match.firstTwo;
  }
  // matchRule(match, slot, false) for a text compared at the front that missesFront let pass:
  // its first two bytes are the segment's and the window holds more than the text, so only
  // the rest of the text is compared before the segment is measured.
  long matchesAtFront(const MatchText& match) const {
    const uint8_t* at = window_.current;
    for (size_t i = 2; i < match.length; ++i) {
      if (at[i] != static_cast<uint8_t>(match.text[i])) return -1;
    }
    const long capacity = static_cast<long>(window_.capacity());
    const long segment =
        peekWindowSegmentLength(at, window_.remaining, window_.delimiters.segmentTerminator,
                                capacity, window_.releaseCharacter);
    if (segment != 0) return segment;
    return window_.remaining >= capacity ? -1 : 0;
  }
  const std::string& levelTag(int slot) const;
  bool headerScan(bool& needRefill, bool& headerJustEntered, bool& ended);
  bool recordLoop(bool& headerJustEntered, bool& recordWritten);
  // Closes levels on a trailer. When the closing brings back another segment terminator,
  // `trailerCut` gets the delimiters and release character the trailer segment was cut by,
  // when they are no longer in force, for the skip to drop it.
  bool trailerCheck(std::optional<SegmentCut>& trailerCut);
  // Consumes the segment at the front, by `delimiters` when given, else by those in force.
  long skipSegment(const std::optional<SegmentCut>& cut);
  long enterLevel(size_t offset, size_t comparedLength, int headerSlot);
  void applyDelimiter(const DelimiterSpec& spec, DelimiterEntry& entry);
  void applyRelease(const DelimiterSpec& spec);
  void closeInnermostLevel();
  // Finds the slot of the innermost open level with a trailer, for trailerCheck; called
  // whenever the levels change.
  void findInnermostTrailer();
  void closeGroupAt(int contextDepth);
  bool refill();
  bool refillBringsBytes();

  const TemplateTable& table_;
  InputWindow& window_;
  XmlWriter& writer_;
  WalkObserver* observer_ = nullptr;
  EvaluationContext delimiterContext_;  // header delimiters are evaluated here

  int currentHeader_ = 0;
  bool anyHeaderEntered_ = false;
  bool wildcardEmptyMatch_ = true;
  int depth_ = 0;
  int innermostTrailer_ = -1;  // the header slot whose trailer closes levels next; -1: none
  std::array<NestingEntry, kNestingLimit> nesting_{};
  // The header whose group element is open at each nesting depth (-1: none), so that a group
  // element always closes inside the level around it.
  std::array<int, kNestingLimit + 1> openGroup_{};
  // What the walk needs of each rule, worked out once before it starts, so that trying a
  // rule on a segment parses nothing.
  struct CompiledRecord {
    MatchText match;
    bool repeatsFirst;      // its match text begins with that of the header's first record
    bool agreesWithHeader;  // it and the header's match text begin alike (a header's own)
    // The wrapper (written when the match text is not empty) has the alternative tag or the
    // match, cut to 99 bytes.
    RecordProgram lines;
  };
  struct CompiledHeader {
    MatchText match;
    MatchText trailer;
    bool inScan;              // the slot takes part in the header scan
    FieldProgram attributes;  // of the header's start tag
    std::vector<CompiledRecord> records;
    // The record rules whose text must begin a segment with byte b, in template order:
    // candidates[firsts[b] .. firsts[b + 1]). The rules whose compared text begins elsewhere
    // than at the front, or is empty, may take a segment beginning with any byte: they are
    // kept once, in `anyFront`, not once for every byte, so the lists stay as long as the
    // template.
    std::vector<uint32_t> firsts;
    std::vector<uint32_t> candidates;
    std::vector<uint32_t> anyFront;
  };
  void compileTemplate();

  std::vector<CompiledHeader> compiled_;
  // The header scan at a glance: when every slot of the scan compares a text at the front,
  // a segment whose first byte begins none of them, with more unread bytes than the longest
  // text, matches no slot; the scan need not try them one by one.
  bool scanByFront_ = false;
  std::array<bool, 256> scanFronts_{};
  size_t scanLongest_ = 0;
};

// What a whole conversion ends with.
struct Conversion {
  // The trailer match of the innermost level still open at the end, or none when all closed.
  std::optional<std::string> missingTrailer;
  // Control bytes that XML cannot hold, left out of values.
  size_t leftOutControlBytes = 0;
};

// Converts the whole input: walk, then finish. Bytes of 128 and above pass as they are when
// the header text declares an encoding other than UTF-8. `windowCapacity` other than 2000
// serves tests only.
Conversion convertDocument(const TemplateTable& table, ByteSource& input, ByteSink& output,
                           bool omitEmpty, Console& console, size_t windowCapacity = kWindowSize);

}  // namespace velmora
