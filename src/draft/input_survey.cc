/*
 * Walks an input segment by segment and notes which identifiers, delimiters, element counts and
 * first occurrences each level of a plan holds. SurveyWalk::run repeats four steps: enter a header
 * level, take its records, look for a trailer, and skip what nobody took. They share the front of
 * the window, the delimiters in force and the stack of open levels. A segment must be noted before
 * it is consumed, since notes read the bytes at the front. recogniseFormat stands apart and looks
 * for the first envelope segment without a plan.
 */
#include "draft/input_survey.h"

#include <cstring>
#include <optional>

#include "base/ascii.h"
#include "engine/document_walker.h"
#include "engine/input_window.h"
#include "engine/segment_view.h"

namespace velmora {

namespace {

bool beginsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Two entries whose kind is not 'X' are equal when their codes are, whatever set them: a fixed
// terminator and one read from a position can be the same.
bool sameTerminator(const DelimiterEntry& a, const DelimiterEntry& b) {
  return (a.kind == 'X') == (b.kind == 'X') && a.code == b.code;
}

// Element separators in `view` that separate elements: not released, and not the
// terminator at its end. This is how many elements follow the identifier.
size_t countSeparators(const SegmentView& view, bool whole) {
  long end = view.size;
  const DelimiterEntry& terminator = view.delimiters.segmentTerminator;
  // The closing terminator is left out so that it is not counted where it is the same character as
  // the separator.
  if (whole && end > 0 && terminator.kind != 'X' && view.data[end - 1] == terminator.code) --end;
  const uint8_t separator = view.delimiters.elementSeparator.code;
  const uint8_t release = view.releaseCharacter;
  size_t count = 0;
  bool escaped = false;
  for (long i = 0; i < end; ++i) {
    const uint8_t byte = view.data[i];
    // The byte after a release character is data whatever it is. With ? as release, FTX+A?+B
    // counts one separator, not two.
    if (escaped) {
      escaped = false;
    } else if (release != 0 && release != separator && byte == release) {
      escaped = true;
    } else if (byte == separator) {
      ++count;
    }
  }
  return count;
}

// One entry of the stack of open levels, with the delimiters and release character that were in
// force before its header was entered.
struct OpenLevel {
  size_t slot = 0;
  ActiveDelimiters saved = kDefaultDelimiters;
  uint8_t savedRelease = 0;
};

// The walk of velmora's document walker, over the drafted template's header levels: the
// same window, the same order of header scan, records, trailer check and skip, and the same
// delimiters in force at each byte. Where the walker writes a record, the survey notes the
// segment in the level it would be written in.
class SurveyWalk {
 public:
  // The survey gets one entry per level of the plan, in the same order, so a slot is good for
  // both. The header identifiers are filled in now and stay even if the level is not met.
  SurveyWalk(ByteSource& input, const DraftPlan& plan) : plan_(plan), window_(input) {
    survey_.levels.resize(plan.levels.size());
    for (size_t i = 0; i < plan.levels.size(); ++i) {
      survey_.levels[i].header.id = envelopeKinds(plan.format)[plan.levels[i].kind].id;
    }
  }

  Survey run();

 private:
  bool refill() { return window_.refillWindow() > 0; }
  bool refillBringsBytes();
  long peek() {
    return window_.segmentLength(window_.current, window_.remaining, SegmentMode::kPeek);
  }
  // Moves the front to `to`, counting the line feeds passed.
  void advanceTo(const uint8_t* to);
  long consume();
  long matchText(const std::string& text, std::optional<size_t> enterSlot);
  long enterLevel(size_t slot);
  void apply(const DelimiterSetting& setting, DelimiterEntry& entry);
  void applyRelease(const DelimiterSetting& setting);
  bool frontMatchesEnvelope() const;
  std::string frontIdentifier(long length, bool& regular) const;
  void note(Occurrence& occurrence, long length) const;
  void noteRecord(SegmentKind& kind, long length);
  // Notes the identifier of the segment at the front. Header and trailer segments count too:
  // a match text that took a longer identifier for its own shows here, and the next survey
  // gives it the separator.
  void noteIdentifier(long length);

  void headerScan(bool& needRefill, bool& ended);
  bool recordLoop(bool& recordWritten);
  bool trailerCheck(std::optional<SegmentCut>& cut, bool& trailerTaken);
  long skipSegment(const std::optional<SegmentCut>& cut, bool trailerTaken);

  const DraftPlan& plan_;
  InputWindow window_;
  Survey survey_;
  // Outermost level first, innermost at the back.
  std::vector<OpenLevel> open_;
  // Slot of the innermost open level. It keeps its last value when all levels have closed, so
  // open_ has to be tested before it is relied on.
  size_t currentSlot_ = 0;
  long lineFeeds_ = 0;
};

// Moves the front without regard to segments. current and remaining must change together, as both
// describe the front of the window.
void SurveyWalk::advanceTo(const uint8_t* to) {
  for (const uint8_t* p = window_.current; p < to; ++p) {
    if (*p == '\n') ++lineFeeds_;
  }
  window_.remaining -= to - window_.current;
  window_.current = const_cast<uint8_t*>(to);
}

long SurveyWalk::consume() {
  const uint8_t* from = window_.current;
  long length = window_.segmentLength(window_.current, window_.remaining, SegmentMode::kConsume);
  // Consuming moves the front, so the bytes between the old front and the new one are the ones
  // passed. They are counted at once, before another refill can change the window.
  for (const uint8_t* p = from; p < window_.current; ++p) {
    if (*p == '\n') ++lineFeeds_;
  }
  return length;
}

// Tells whether a refill added to the bytes already held, which refill() cannot tell. When nothing
// came, endOfInput is cleared again, so the next step that needs bytes asks once more before the
// input is taken as ended.
bool SurveyWalk::refillBringsBytes() {
  const long before = window_.remaining;
  if (window_.refillWindow() > before) return true;
  window_.endOfInput = false;
  return false;
}

// Returns the length of the segment at the front when it begins with text, -1 when it does not,
// and 0 when more bytes are needed to decide. With enterSlot a match also enters that level, which
// changes the delimiters.
long SurveyWalk::matchText(const std::string& text, std::optional<size_t> enterSlot) {
  const long length = static_cast<long>(text.size());
  const long remaining = window_.remaining;
  const bool full = remaining >= static_cast<long>(window_.capacity());
  // At least one byte must follow the text, so ISA with 3 bytes remaining is undecided. In a full
  // window no more bytes can come, and the answer is no.
  if (length >= remaining) return full ? -1 : 0;
  if (length > window_.dataEnd() - window_.current) return -1;
  if (std::memcmp(window_.current, text.data(), text.size()) != 0) return -1;
  if (enterSlot) return enterLevel(*enterSlot);
  long segment = peek();
  // The text matches but the end of the segment is not in the window. Waiting helps only while the
  // window has room.
  if (segment != 0) return segment;
  return full ? -1 : 0;
}

void SurveyWalk::apply(const DelimiterSetting& setting, DelimiterEntry& entry) {
  if (setting.kind == DelimiterSetting::kKeep) return;
  if (setting.kind == DelimiterSetting::kFixed) {
    entry.kind = '\'';
    entry.code = setting.value;
    return;
  }
  // A position past the bytes held leaves the character as it was, as velmora does.
  const SegmentView subject = window_.view(window_.current, window_.remaining);
  if (setting.value > subject.size) {
    entry.kind = 'P';
    return;
  }
  entry.kind = '"';
  entry.code = subject.at(setting.value - 1);
}

void SurveyWalk::applyRelease(const DelimiterSetting& setting) {
  // A fixed release character is in force from the start; only a position is read here.
  if (setting.kind != DelimiterSetting::kPosition) return;
  const SegmentView subject = window_.view(window_.current, window_.remaining);
  if (setting.value > subject.size) return;
  const uint8_t byte = subject.at(setting.value - 1);
  // A blank in the position means no release character, which the window holds as 0.
  window_.releaseCharacter = byte == ' ' ? 0 : byte;
}

// Tries the level's delimiters on the header at the front and keeps them only if the segment can
// be measured with them. Otherwise the former ones are put back, so the next level is tried under
// unchanged conditions. Returns as matchText does.
long SurveyWalk::enterLevel(size_t slot) {
  const LevelPlan& level = plan_.levels[slot];
  const ActiveDelimiters before = window_.delimiters;
  apply(level.terminator, window_.delimiters.segmentTerminator);
  apply(level.separator, window_.delimiters.elementSeparator);
  apply(level.component, window_.delimiters.componentSeparator);
  const uint8_t releaseBefore = window_.releaseCharacter;
  applyRelease(level.release);

  const bool full = window_.remaining >= static_cast<long>(window_.capacity());
  long segment = window_.remaining > 0 ? peek() : 0;
  // A level without a trailer, such as UNA, is closed by the next header. The new level then takes
  // its place on the stack, so the nesting limit does not stand in the way.
  const bool closesInnermost = !open_.empty() && plan_.levels[currentSlot_].trailerMatch.empty();
  const bool stackFull = open_.size() >= static_cast<size_t>(kNestingLimit) && !closesInnermost;
  if (segment == 0 || stackFull) {
    window_.delimiters = before;
    window_.releaseCharacter = releaseBefore;
    // 0 asks for more bytes and is given only if they could help: not in a full window and not
    // when the stack is full.
    return segment == 0 && !full && !stackFull ? 0 : -1;
  }

  bool afterUna = false;
  if (closesInnermost) {
    // This has to be read before the pop, since the level about to go is what shows that a UNA
    // came before.
    afterUna = plan_.format == DraftFormat::kEdifact && plan_.levels[open_.back().slot].kind == 0;
    open_.pop_back();
  }
  open_.push_back(OpenLevel{slot, before, releaseBefore});

  const size_t kind = level.kind;
  const ActiveDelimiters& now = window_.delimiters;
  if (plan_.format == DraftFormat::kEdifact && kind == 0) {
    if (now.segmentTerminator.code != kEdifactTerminator ||
        window_.releaseCharacter != kEdifactRelease) {
      survey_.unaDeclaresOthers = true;
    }
  }
  // An interchange is counted at ISA in X12 and at UNB in EDIFACT, so a UNA followed by a UNB
  // counts once. The delimiters are recorded after the header has set them.
  const bool outermost = plan_.format == DraftFormat::kX12 ? kind == 0 : kind == 1;
  if (plan_.format == DraftFormat::kEdifact && kind == 1) {
    ++(afterUna ? survey_.unbAfterUna : survey_.unbWithoutUna);
  }
  if (outermost) {
    ++survey_.interchanges;
    survey_.delimiterSets.insert(
        DelimiterSet{now.elementSeparator.code, now.componentSeparator.code,
                     now.segmentTerminator.code, window_.releaseCharacter});
  }
  survey_.levels[slot].entered = true;
  noteIdentifier(segment);
  return segment;
}

// Compares text only and enters nothing, so it can be asked at any time. The empty trailer text of
// a level without one is passed over, because it would match every segment.
bool SurveyWalk::frontMatchesEnvelope() const {
  const long held = window_.dataEnd() - window_.current;
  auto front = [&](const std::string& text) {
    return !text.empty() && static_cast<long>(text.size()) < window_.remaining &&
           static_cast<long>(text.size()) <= held &&
           std::memcmp(window_.current, text.data(), text.size()) == 0;
  };
  for (const LevelPlan& level : plan_.levels) {
    if (front(level.match) || front(level.trailerMatch)) return true;
  }
  return false;
}

// Returns the letters and digits at the front and sets regular when a delimiter or the end of the
// segment follows them. BEG*00 is regular; a wrapped line such as "Main street" is not, with a
// blank after its first word.
std::string SurveyWalk::frontIdentifier(long length, bool& regular) const {
  const SegmentView view = window_.view(window_.current, length);
  long n = 0;
  while (n < view.size && isAsciiAlnum(static_cast<char>(view.data[n]))) ++n;
  regular = n > 0 && n <= static_cast<long>(kLongestIdentifier);
  if (regular && n < view.size) {
    const uint8_t next = view.data[n];
    const ActiveDelimiters& d = view.delimiters;
    regular = next == d.elementSeparator.code || next == d.componentSeparator.code ||
              (d.segmentTerminator.kind != 'X' && next == d.segmentTerminator.code);
    // A segment of its identifier alone may end in control bytes before its terminator (a
    // carriage return before a line feed).
    for (long i = n; !regular && i < view.size && isControlByte(view.data[i]); ++i) {
      // The run of control bytes counts only if it reaches the last byte of the segment.
      regular = i + 1 == view.size;
    }
  }
  return std::string(reinterpret_cast<const char*>(view.data), static_cast<size_t>(n));
}

// Keeps the first occurrence and ignores later ones. The line number is right only while the
// segment is still at the front, because consume() counts its line feeds.
void SurveyWalk::note(Occurrence& occurrence, long length) const {
  if (occurrence.seen) return;
  const SegmentView view = window_.view(window_.current, length);
  occurrence.seen = true;
  occurrence.line = lineFeeds_ + 1;
  size_t kept = static_cast<size_t>(view.size) < kOccurrenceLimit ? static_cast<size_t>(view.size)
                                                                  : kOccurrenceLimit;
  occurrence.text.assign(reinterpret_cast<const char*>(view.data), kept);
  occurrence.separator = view.delimiters.elementSeparator.code;
}

void SurveyWalk::noteRecord(SegmentKind& kind, long length) {
  const SegmentView view = window_.view(window_.current, length);
  // A length greater than the bytes remaining is not a whole segment, so its last byte is not
  // tested for being the terminator.
  const bool whole = length <= window_.remaining;
  const size_t positions = countSeparators(view, whole);
  // The largest count wins: a segment seen with 3 elements and later with 5 is drafted with 5.
  if (positions > kind.positions) kind.positions = positions;
  note(kind.first, length);
}

void SurveyWalk::noteIdentifier(long length) {
  bool regular = false;
  std::string id = frontIdentifier(length, regular);
  // emplace keeps the separator of the first segment with this identifier.
  if (regular) survey_.identifiers.emplace(id, window_.delimiters.elementSeparator.code);
}

// Skips to the next segment start and tries the levels in plan order; the first that can be
// entered becomes the current one. Finding none is no failure, since the segment may be a record
// or a trailer.
void SurveyWalk::headerScan(bool& needRefill, bool& ended) {
  needRefill = false;
  for (;;) {
    long blanks = 0;
    while (blanks < window_.remaining && !isSegmentStart(window_.current[blanks])) ++blanks;
    advanceTo(window_.current + blanks);
    if (window_.remaining == 0) {
      if (window_.endOfInput || !refill()) {
        ended = true;
        return;
      }
      continue;
    }
    bool retry = false;
    for (size_t slot = 0; slot < plan_.levels.size() && !retry; ++slot) {
      long r = matchText(plan_.levels[slot].match, slot);
      if (r == 0) {
        // After new bytes the scan starts over from the first level, so that an earlier one is not
        // passed over for want of bytes.
        if (!window_.endOfInput && refillBringsBytes()) {
          retry = true;
          continue;
        }
        needRefill = true;
        return;
      }
      if (r > 0) {
        currentSlot_ = slot;
        return;
      }
    }
    if (!retry) return;
  }
}

// Takes records of the current level until something else is at the front. Returns false only when
// bytes are needed and none come; recordWritten tells run() whether the front has moved.
bool SurveyWalk::recordLoop(bool& recordWritten) {
  recordWritten = false;
  for (;;) {
    if (window_.remaining > 0 && !isSegmentStart(*window_.current)) return true;
    long length = window_.remaining > 0 ? peek() : 0;
    if (length == 0) {
      if (window_.endOfInput) return true;
      if (!refill()) return false;
      continue;
    }
    const LevelPlan& current = plan_.levels[currentSlot_];
    LevelSurvey& level = survey_.levels[currentSlot_];
    if (!open_.empty() && matchText(current.match, std::nullopt) > 0) {
      // The level's own header segment is its first record kind; met again after other
      // records it goes back to the header scan.
      if (recordWritten) return true;
      noteRecord(level.header, length);
      consume();
      recordWritten = true;
      continue;
    }
    // Header and trailer segments are left at the front for the header scan and the trailer check.
    // A segment outside all levels is left for skipSegment to count.
    if (open_.empty() || frontMatchesEnvelope()) return true;
    bool regular = false;
    std::string id = frontIdentifier(length, regular);
    if (!regular) return true;
    noteIdentifier(length);
    SegmentKind* kind = nullptr;
    // A plain search over a vector keeps the kinds in order of first appearance, which is the
    // order of the drafted lines.
    for (SegmentKind& known : level.records) {
      if (known.id == id) kind = &known;
    }
    if (kind == nullptr) {
      level.records.push_back(SegmentKind{id, 0, Occurrence{}});
      kind = &level.records.back();
    }
    noteRecord(*kind, length);
    consume();
    recordWritten = true;
  }
}

// Looks for the trailer of the innermost open level that has one and closes the levels it ends.
// The trailer itself stays at the front. Returns false only when the input gives no more bytes.
bool SurveyWalk::trailerCheck(std::optional<SegmentCut>& cut, bool& trailerTaken) {
  cut.reset();
  trailerTaken = false;
  if (open_.empty()) return true;
  size_t owner = 0;
  const std::string* trailer = nullptr;
  for (size_t i = open_.size(); i-- > 0 && trailer == nullptr;) {
    const std::string& match = plan_.levels[open_[i].slot].trailerMatch;
    if (!match.empty()) {
      trailer = &match;
      owner = open_[i].slot;
    }
  }
  if (trailer == nullptr) return true;

  long t;
  for (;;) {
    t = matchText(*trailer, std::nullopt);
    if (t != 0 || window_.endOfInput) break;
    if (!refill()) return false;
  }
  if (t <= 0) return true;
  trailerTaken = true;
  note(survey_.levels[owner].trailer, t);
  noteIdentifier(t);

  const std::string text = *trailer;
  std::optional<OpenLevel> lastClosed;
  // Closes from the inside out and stops at a level with a different trailer. With ISA, GS and ST
  // open, SE closes ST and stops at GS, whose trailer is GE. lastClosed ends up as the outermost
  // level closed.
  while (!open_.empty()) {
    const std::string& match = plan_.levels[open_.back().slot].trailerMatch;
    if (!match.empty() && !beginsWith(match, text)) break;
    lastClosed = open_.back();
    open_.pop_back();
  }
  // With an outer level still open, its delimiters come back into force. When the stack is empty
  // the last ones stay until a header sets others.
  if (!open_.empty() && lastClosed) {
    currentSlot_ = open_.back().slot;
    const SegmentCut inner{window_.delimiters, window_.releaseCharacter};
    window_.delimiters = lastClosed->saved;
    window_.releaseCharacter = lastClosed->savedRelease;
    // The trailer still at the front was written with the inner delimiters. If these end a segment
    // differently, cut carries them to skipSegment, which would otherwise measure the trailer
    // wrongly.
    if (!sameTerminator(inner.delimiters.segmentTerminator, window_.delimiters.segmentTerminator) ||
        inner.releaseCharacter != window_.releaseCharacter) {
      cut = inner;
    }
  }
  return true;
}

// Passes over one segment, measured with the delimiters in cut if there are any, and then restores
// those in force. Returns 0 when no whole segment could be consumed.
long SurveyWalk::skipSegment(const std::optional<SegmentCut>& cut, bool trailerTaken) {
  const SegmentCut inForce{window_.delimiters, window_.releaseCharacter};
  if (cut) {
    window_.delimiters = cut->delimiters;
    window_.releaseCharacter = cut->releaseCharacter;
  }
  const long length = window_.remaining > 0 ? peek() : 0;
  // Envelope segments are not counted as unused. A trailer taken just after records can still be
  // at the front a round later, when trailerTaken is false again, and the text comparison catches
  // it.
  if (length > 0 && !trailerTaken && isSegmentStart(*window_.current) && !frontMatchesEnvelope()) {
    bool regular = false;
    frontIdentifier(length, regular);
    // Skipped identifiers count too, since a short match text could take these segments as well.
    noteIdentifier(length);
    Unused* unused = open_.empty() ? &survey_.outside : !regular ? &survey_.irregular : nullptr;
    if (unused != nullptr) {
      ++unused->count;
      note(unused->first, length);
    }
  }
  long skipped = consume();
  window_.delimiters = inForce.delimiters;
  window_.releaseCharacter = inForce.releaseCharacter;
  return skipped;
}

Survey SurveyWalk::run() {
  window_.reset();
  window_.delimiters = kDefaultDelimiters;
  // A fixed release character is set here once for the whole walk, as applyRelease reads only
  // positions.
  window_.releaseCharacter = plan_.fixedRelease();
  bool needRefill = true;
  bool recordWritten = false;
  for (;;) {
    if (needRefill) {
      // At the end of input the walk goes on while bytes remain, so the last segments are still
      // noted.
      if (window_.endOfInput) {
        if (window_.remaining <= 0) break;
      } else if (!refill()) {
        break;
      }
    }
    bool ended = false;
    headerScan(needRefill, ended);
    if (ended) break;
    if (!recordLoop(recordWritten)) break;
    std::optional<SegmentCut> cut;
    bool trailerTaken = false;
    if (!trailerCheck(cut, trailerTaken)) break;
    // Without a record the front has not moved, so a segment must be skipped or the loop would
    // stand still. With a cut the trailer has to go now, while its delimiters are known.
    if (!recordWritten || cut) {
      if (skipSegment(cut, trailerTaken) == 0) {
        // Nothing could be skipped: either more bytes come or the walk ends.
        if (window_.endOfInput || !refill()) break;
      }
    }
  }
  // survey_ is a member, so without the move it would be copied. It is left emptied, which is why
  // a walk is run once.
  return std::move(survey_);
}

}  // namespace

Survey surveyInput(ByteSource& input, const DraftPlan& plan) {
  SurveyWalk walk(input, plan);
  return walk.run();
}

// Passes over segments under the default delimiters until one begins with ISA, UNA or UNB. Other
// text before the first envelope segment therefore does not hide it.
DraftFormat recogniseFormat(ByteSource& input) {
  InputWindow window(input);
  window.delimiters = kDefaultDelimiters;
  window.releaseCharacter = 0;
  for (;;) {
    if (window.remaining == 0 && (window.endOfInput || window.refillWindow() == 0)) {
      return DraftFormat::kNone;
    }
    while (window.remaining > 0 && !isSegmentStart(*window.current)) {
      ++window.current;
      --window.remaining;
    }
    if (window.remaining == 0) continue;
    // An identifier is compared only with a byte after it, so 4 bytes are needed. At the end of
    // input fewer remain as they are, and a lone ISA is not recognised.
    if (window.remaining < 4 && !window.endOfInput) {
      window.refillWindow();
      continue;
    }
    auto begins = [&window](const char* id) {
      return window.remaining > 3 && std::memcmp(window.current, id, 3) == 0;
    };
    if (begins("ISA")) return DraftFormat::kX12;
    if (begins("UNA") || begins("UNB")) return DraftFormat::kEdifact;
    if (window.segmentLength(window.current, window.remaining, SegmentMode::kConsume) == 0) {
      if (window.endOfInput) return DraftFormat::kNone;
      // Not held whole yet (or too long to be, and dropped): read on.
      if (window.remaining > 0) window.refillWindow();
    }
  }
}

}  // namespace velmora
