#include "engine/document_walker.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "base/number_text.h"
#include "engine/field_eval.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

// The first bytes of `text`, as many as `prefix` has, equal `prefix`; a zero byte in
// either ends the comparison, as the stored texts end there.
bool beginsWith(const std::string& text, const std::string& prefix) {
  return std::strncmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Whether two terminators cut the same segments: a fixed length against a fixed length, or a
// character against a character.
bool sameTerminator(const DelimiterEntry& a, const DelimiterEntry& b) {
  return (a.kind == 'X') == (b.kind == 'X') && a.code == b.code;
}

// The character a header's setting gives: the first byte of a text (0 for the empty text), or
// the character or length itself.
uint8_t firstByte(const Value& value) {
  if (value.kind != kKindText) return value.byte;
  return value.size > 0 ? static_cast<uint8_t>(value.text[0]) : 0;
}

}  // namespace

DocumentWalker::DocumentWalker(const TemplateTable& table, InputWindow& window, XmlWriter& writer,
                               Console& console)
    : table_(table),
      window_(window),
      writer_(writer),
      delimiterContext_(table.templateKind, console) {
  openGroup_.fill(-1);
  compileTemplate();
}

void DocumentWalker::compileTemplate() {
  const size_t capacity = window_.capacity();
  const int last = table_.currentSlot < kHeaderSlots ? table_.currentSlot : kHeaderSlots - 1;
  compiled_.resize(static_cast<size_t>(last) + 1);
  bool anyScanFront = false;
  for (int slot = 0; slot <= last; ++slot) {
    const HeaderRule& rule = header(slot);
    CompiledHeader& compiled = compiled_[static_cast<size_t>(slot)];
    compiled.match = compileMatch(rule.match, capacity);
    compiled.trailer = compileMatch(rule.trailerMatch, capacity);
    // The slot being filled when the template ended holds a definition only if one was
    // begun there; an empty slot would match any segment and open a level without a tag.
    compiled.inScan = slot != table_.currentSlot || rule.begun;
    compiled.attributes = compileFields(rule.attributeRules, /*asAttributes=*/true);
    compiled.records.reserve(rule.recordRules.size());
    for (const RecordRule& record : rule.recordRules) {
      CompiledRecord entry;
      entry.match = compileMatch(record.match, capacity);
      entry.repeatsFirst = beginsWith(record.match, rule.recordRules[0].match);
      const size_t common = std::min(record.match.size(), rule.match.size());
      entry.agreesWithHeader =
          common > 0 && record.match.compare(0, common, rule.match, 0, common) == 0;
      RecordProgram& lines = entry.lines;
      lines.hasWrapper = !record.match.empty();
      const std::string& tag = record.altTag ? *record.altTag : record.match;
      const std::string wrapper = tag.substr(0, kWrapperTagLimit);
      lines.wrapperStart = Fragment("<" + wrapper);
      lines.wrapperLine = Fragment("<" + wrapper + ">\n");
      lines.wrapperEnd = Fragment("</" + wrapper + ">\n");
      lines.attributes = compileFields(record.attributeRules, /*asAttributes=*/true);
      lines.elements = compileFields(record.elementRules, /*asAttributes=*/false);
      compiled.records.push_back(std::move(entry));
    }
    if (compiled.inScan && !compiled.match.neverMatches) {
      const MatchText& match = compiled.match;
      if (match.offset != 0 || match.length == 0) {
        anyScanFront = true;
      } else {
        scanFronts_[static_cast<uint8_t>(match.text[0])] = true;
        scanLongest_ = std::max(scanLongest_, match.length);
      }
    }
    // Counted per first byte, then placed: each list in template order.
    compiled.firsts.assign(257, 0);
    for (const CompiledRecord& entry : compiled.records) {
      const MatchText& match = entry.match;
      if (match.neverMatches || match.offset != 0 || match.length == 0) continue;
      ++compiled.firsts[static_cast<uint8_t>(match.text[0]) + 1u];
    }
    for (size_t byte = 1; byte <= 256; ++byte) compiled.firsts[byte] += compiled.firsts[byte - 1];
    compiled.candidates.resize(compiled.firsts[256]);
    std::vector<uint32_t> placed(compiled.firsts.begin(), compiled.firsts.end() - 1);
    for (size_t i = 0; i < compiled.records.size(); ++i) {
      const MatchText& match = compiled.records[i].match;
      if (match.neverMatches) continue;
      if (match.offset != 0 || match.length == 0) {
        compiled.anyFront.push_back(static_cast<uint32_t>(i));
      } else {
        compiled.candidates[placed[static_cast<uint8_t>(match.text[0])]++] =
            static_cast<uint32_t>(i);
      }
    }
  }
  scanByFront_ = !anyScanFront;
}

const std::string& DocumentWalker::levelTag(int slot) const {
  const HeaderRule& rule = header(slot);
  return rule.tag.empty() ? rule.match : rule.tag;
}

bool DocumentWalker::refill() { return window_.refillWindow() > 0; }

long DocumentWalker::matchRule(const MatchText& match, int headerSlot, bool enter) {
  if (match.neverMatches) return -1;
  const long offset = match.offset;
  const char* compared = match.text;
  size_t length = match.length;
  // Once a real header has been entered, an empty match text stands for a zero byte.
  if (length == 0 && !wildcardEmptyMatch_) length = 1;

  long remaining = window_.remaining;
  bool fullWindow = remaining >= static_cast<long>(window_.capacity());
  if (static_cast<long>(length) >= remaining) return fullWindow ? -1 : 0;
  // The compare may look past the unread data into the window's blank tail, never past the
  // buffer: a text that would reach beyond it cannot match. Lengths are compared, so no
  // pointer past the buffer is ever formed.
  const long held = static_cast<long>(window_.dataEnd() - window_.current);
  if (offset + static_cast<long>(length) > held) return -1;
  const uint8_t* at = window_.current + offset;
  // Most rules differ from the segment in their first byte; that byte alone settles them.
  if (length > 0 && at[0] != static_cast<uint8_t>(compared[0])) return -1;
  // Segment names are a few bytes long: a loop compares them faster than a call would.
  if (length <= 8) {
    for (size_t i = 1; i < length; ++i) {
      if (at[i] != static_cast<uint8_t>(compared[i])) return -1;
    }
  } else if (std::memcmp(at, compared, length) != 0) {
    return -1;
  }

  if (enter) return enterLevel(static_cast<size_t>(offset), length, headerSlot);
  long measured = remaining - offset;
  // What segmentLength peeks, without its cut to the window: these bytes are unread ones.
  long segment = measured > 0 ? peekSegmentLength(
                                    at, measured, window_.delimiters.segmentTerminator,
                                    static_cast<long>(window_.capacity()), window_.releaseCharacter)
                              : 0;
  if (segment != 0) return segment;
  return fullWindow ? -1 : 0;
}

void DocumentWalker::applyDelimiter(const DelimiterSpec& spec, DelimiterEntry& entry) {
  if (spec.kind == 0) return;
  if (spec.kind == kKindChar || spec.kind == kKindText) {
    entry.kind = kKindChar;
    entry.code = spec.code[0];
    return;
  }
  // The subject runs from the header segment to the end of the unread data; element-based
  // kinds count by the separators in force at this point of the entry.
  const SegmentView subject = window_.view(window_.current, window_.remaining);
  std::optional<Value> value =
      evaluateSpec(spec.kind, spec.code, kDelimiterCodeSize, subject, delimiterContext_, 1);
  if (value) {
    entry.code = firstByte(*value);
    entry.kind = value->kind;
  } else {
    entry.kind = spec.kind;
  }
}

void DocumentWalker::applyRelease(const DelimiterSpec& spec) {
  if (spec.kind == 0) return;
  const SegmentView subject = window_.view(window_.current, window_.remaining);
  std::optional<Value> value =
      evaluateSpec(spec.kind, spec.code, kDelimiterCodeSize, subject, delimiterContext_, 1);
  if (!value) return;
  uint8_t byte = firstByte(*value);
  // A blank where the header names its release character means the data has none.
  window_.releaseCharacter = byte == ' ' ? 0 : byte;
}

long DocumentWalker::enterLevel(size_t offset, size_t comparedLength, int headerSlot) {
  const HeaderRule& rule = header(headerSlot);
  ActiveDelimiters before = window_.delimiters;
  applyDelimiter(rule.terminatorSpec, window_.delimiters.segmentTerminator);
  applyDelimiter(rule.separatorSpec, window_.delimiters.elementSeparator);
  applyDelimiter(rule.componentSpec, window_.delimiters.componentSeparator);
  const uint8_t releaseBefore = window_.releaseCharacter;
  applyRelease(rule.releaseSpec);

  long remaining = window_.remaining;
  bool fullWindow = remaining >= static_cast<long>(window_.capacity());
  long measured = remaining - static_cast<long>(offset);
  long segment = measured > 0
                     ? window_.segmentLength(window_.current + offset, measured, SegmentMode::kPeek)
                     : 0;
  bool closesInnermost = depth_ > 0 && header(currentHeader_).trailerMatch.empty();
  // A 101st level has nowhere to go: the header is refused as if it had not matched.
  bool stackFull = depth_ >= kNestingLimit && !closesInnermost;
  if (segment == 0 || stackFull) {
    window_.delimiters = before;
    window_.releaseCharacter = releaseBefore;
    return segment == 0 && !fullWindow && !stackFull ? 0 : -1;
  }

  if (closesInnermost) closeInnermostLevel();

  int& group = openGroup_[static_cast<size_t>(depth_)];
  if (group != headerSlot) {
    if (group >= 0) closeGroupAt(depth_);
    if (rule.groupTag) {
      writer_.openElement(*rule.groupTag);
      group = headerSlot;
    }
  }

  NestingEntry& entry = nesting_[static_cast<size_t>(depth_)];
  entry.headerIndex = headerSlot;
  entry.savedDelimiters = before;
  entry.savedRelease = releaseBefore;
  ++depth_;
  findInnermostTrailer();
  openGroup_[static_cast<size_t>(depth_)] = -1;
  anyHeaderEntered_ = true;
  if (wildcardEmptyMatch_ && comparedLength != 0) wildcardEmptyMatch_ = false;
  return segment;
}

void DocumentWalker::findInnermostTrailer() {
  innermostTrailer_ = -1;
  for (int level = depth_ - 1; level >= 0; --level) {
    const int slot = nesting_[static_cast<size_t>(level)].headerIndex;
    if (!header(slot).trailerMatch.empty()) {
      innermostTrailer_ = slot;
      return;
    }
  }
}

void DocumentWalker::closeGroupAt(int contextDepth) {
  int& group = openGroup_[static_cast<size_t>(contextDepth)];
  if (group < 0) return;
  const std::optional<std::string>& tag = header(group).groupTag;
  if (tag) writer_.closeElement(*tag);
  group = -1;
}

void DocumentWalker::closeInnermostLevel() {
  closeGroupAt(depth_);
  --depth_;
  findInnermostTrailer();
  writer_.closeElement(levelTag(nesting_[static_cast<size_t>(depth_)].headerIndex));
}

bool DocumentWalker::headerScan(bool& needRefill, bool& headerJustEntered, bool& ended) {
  headerJustEntered = false;
  needRefill = false;
  for (;;) {
    // Bytes that cannot begin a segment never form a record: the whole run of them goes,
    // across refills, before any rule looks at the front. Left in a full window, they would
    // reach the record rules, where an empty match text takes them for a record.
    long blanks = 0;
    while (blanks < window_.remaining && !isSegmentStart(window_.current[blanks])) ++blanks;
    window_.current += blanks;
    window_.remaining -= blanks;
    if (window_.remaining == 0) {
      if (window_.endOfInput || !refill()) {
        ended = true;
        return false;
      }
      continue;
    }

    // Every slot would find the text it compares too short to need more data and its first
    // byte unlike the segment's: none matches, as trying them one by one would find.
    if (scanByFront_ && window_.remaining > static_cast<long>(scanLongest_) &&
        !scanFronts_[*window_.current]) {
      return true;
    }
    const int lastSlot = static_cast<int>(compiled_.size()) - 1;
    bool retry = false;
    for (int slot = 0; slot <= lastSlot && !retry; ++slot) {
      const CompiledHeader& compiled = compiled_[static_cast<size_t>(slot)];
      if (!compiled.inScan) continue;
      long r = missesFront(compiled.match) ? -1 : matchRule(compiled.match, slot, /*enter=*/true);
      if (r == 0) {
        // A header segment cut by the end of the window is read whole before anything else
        // looks at it: left to the record rules and the skip of this pass, it would be
        // written as a record or dropped, and the same input would convert differently
        // depending on where its reads happen to end.
        if (!window_.endOfInput && refillBringsBytes()) {
          retry = true;
          continue;
        }
        needRefill = true;
        return true;
      }
      if (r > 0) {
        currentHeader_ = slot;
        writer_.openElement(levelTag(slot), compiled.attributes, window_.view(window_.current, r));
        if (observer_ != nullptr) {
          observer_->headerEntered(slot, window_.view(window_.current, r),
                                   window_.view(window_.current, window_.remaining),
                                   window_.inputOffset(window_.current), depth_);
        }
        headerJustEntered = true;
        return true;
      }
    }
    if (!retry) return true;
  }
}

bool DocumentWalker::refillBringsBytes() {
  const long before = window_.remaining;
  if (window_.refillWindow() > before) return true;
  // This refill is the header scan's own, made only to read a cut header whole. Finding the
  // end of the input here must not end the walk a pass early: the rules of this pass (and
  // the next pass's refill) would not have read yet, and they still see the rest of the
  // window. Their own refills meet the end again and make it visible.
  window_.endOfInput = false;
  return false;
}

bool DocumentWalker::recordLoop(bool& headerJustEntered, bool& recordWritten) {
  recordWritten = false;
  const CompiledHeader& current = compiled_[static_cast<size_t>(currentHeader_)];
  // In locals: what the writer stores could alias any of them as far as the compiler knows.
  const CompiledRecord* const compiled = current.records.data();
  const size_t ruleCount = current.records.size();
  const uint32_t* const candidates = current.candidates.data();
  const uint32_t* const firsts = current.firsts.data();
  const bool anyFront = !current.anyFront.empty();
  size_t i = 0;
  // Where the last candidate was found, in the list of the segment's first byte.
  const uint32_t* cursor = nullptr;
  uint8_t cursorFront = 0;
  while (i < ruleCount) {
    if (window_.remaining > 0) {
      // Bytes that cannot begin a segment never form a record, whatever the match text (an
      // empty one takes any segment): the blank between two segments waits for the next
      // header scan to pass over it.
      const uint8_t front = *window_.current;
      if (!isSegmentStart(front)) {
        headerJustEntered = false;
        break;
      }
      // The rules before the next one that can take a segment beginning with this byte
      // would not match it: go straight to that one, as if they had been tried.
      const uint32_t* first = candidates + firsts[front];
      const uint32_t* last = candidates + firsts[front + 1];
      // A new segment starts with the first rule: the first of each list is the one. Later
      // tries of the same segment go on from the last one found, as the rule number only grows.
      if (i == 0 || front != cursorFront) {
        cursor = i == 0 ? first : std::lower_bound(first, last, static_cast<uint32_t>(i));
        cursorFront = front;
      }
      while (cursor != last && *cursor < i) ++cursor;
      const uint32_t* next = cursor;
      size_t candidate = next == last ? ruleCount : *next;
      if (anyFront) {
        const auto any = i == 0 ? current.anyFront.begin()
                                : std::lower_bound(current.anyFront.begin(), current.anyFront.end(),
                                                   static_cast<uint32_t>(i));
        if (any != current.anyFront.end() && *any < candidate) candidate = *any;
      }
      if (candidate != i) {
        headerJustEntered = false;
        i = candidate;
        if (i >= ruleCount) break;
      }
    }
    const CompiledRecord& rule = compiled[i];
    const MatchText& match = rule.match;
    long r = missesFront(match) ? -1
             : match.atFront && window_.remaining > static_cast<long>(match.length)
                 ? matchesAtFront(match)
                 : matchRule(match, currentHeader_, /*enter=*/false);
    if (r == 0 && !window_.endOfInput) {
      if (!refill()) return false;
      continue;
    }
    if (r <= 0) {
      headerJustEntered = false;
      ++i;
      continue;
    }
    // A recurring first record kind hands the segment back to the header scan.
    if (recordWritten && rule.repeatsFirst) break;

    // A header's own segment, matched by its first record kind right after the entry, is
    // written without a wrapper.
    const SegmentView segment = window_.view(window_.current, r);
    writer_.writeRecord(segment, rule.lines, !(headerJustEntered && rule.agreesWithHeader));
    if (observer_ != nullptr) {
      observer_->recordWritten(currentHeader_, i, segment, window_.inputOffset(window_.current));
    }
    // A match at the front measured the segment already; one at an offset measured it from
    // there, and an overlong one is dropped as the window holds it.
    if (rule.match.offset == 0 && r <= window_.remaining) {
      window_.consume(r);
    } else {
      window_.segmentLength(window_.current, window_.remaining, SegmentMode::kConsume);
    }
    recordWritten = true;
    i = 0;
  }
  return true;
}

bool DocumentWalker::trailerCheck(std::optional<SegmentCut>& trailerCut) {
  trailerCut.reset();
  if (innermostTrailer_ < 0) return true;
  const int trailerSlot = innermostTrailer_;
  const std::string* trailer = &header(trailerSlot).trailerMatch;
  const MatchText& trailerMatch = compiled_[static_cast<size_t>(trailerSlot)].trailer;
  if (missesFront(trailerMatch)) return true;

  long t;
  for (;;) {
    t = matchRule(trailerMatch, currentHeader_, /*enter=*/false);
    if (t != 0 || window_.endOfInput) break;
    if (!refill()) return false;
  }
  if (t <= 0) return true;

  // The text belongs to the table, which outlives every level closed below.
  const std::string& text = *trailer;
  const NestingEntry* lastClosed = nullptr;
  while (depth_ > 0) {
    const NestingEntry& entry = nesting_[static_cast<size_t>(depth_ - 1)];
    const std::string& match = header(entry.headerIndex).trailerMatch;
    if (!match.empty() && !beginsWith(match, text)) break;
    closeInnermostLevel();
    lastClosed = &entry;
  }
  if (depth_ > 0 && lastClosed != nullptr) {
    currentHeader_ = nesting_[static_cast<size_t>(depth_ - 1)].headerIndex;
    const SegmentCut inner{window_.delimiters, window_.releaseCharacter};
    window_.delimiters = lastClosed->savedDelimiters;
    window_.releaseCharacter = lastClosed->savedRelease;
    // The trailer segment belongs to the level it closed and ends at that level's terminator.
    // Cut by the enclosing level's terminator it would swallow the segments after it, so it
    // goes now, by its own, whether or not records were written in this pass.
    if (!sameTerminator(inner.delimiters.segmentTerminator, window_.delimiters.segmentTerminator) ||
        inner.releaseCharacter != window_.releaseCharacter) {
      trailerCut = inner;
    }
  }
  if (observer_ != nullptr) {
    observer_->trailerMatched(trailerSlot, window_.view(window_.current, t),
                              window_.inputOffset(window_.current), depth_);
  }
  return true;
}

long DocumentWalker::skipSegment(const std::optional<SegmentCut>& cut) {
  if (!cut) {
    return window_.segmentLength(window_.current, window_.remaining, SegmentMode::kConsume);
  }
  const SegmentCut inForce{window_.delimiters, window_.releaseCharacter};
  window_.delimiters = cut->delimiters;
  window_.releaseCharacter = cut->releaseCharacter;
  long skipped = window_.segmentLength(window_.current, window_.remaining, SegmentMode::kConsume);
  window_.delimiters = inForce.delimiters;
  window_.releaseCharacter = inForce.releaseCharacter;
  return skipped;
}

void DocumentWalker::walkDocument() {
  window_.reset();
  window_.delimiters = kDefaultDelimiters;
  window_.releaseCharacter = table_.releaseCharacter;
  currentHeader_ = 0;
  anyHeaderEntered_ = false;
  depth_ = 0;
  findInnermostTrailer();
  openGroup_.fill(-1);
  writer_.resetIndent();
  writer_.writeRaw(table_.headerText.data(), table_.headerText.size());
  writer_.writeRaw("\n", 1);

  bool needRefill = true;
  bool headerJustEntered = false;
  bool recordWritten = false;
  for (;;) {
    // Once a write has failed nothing more reaches the output: the run discards it, so the
    // rest of the input is not worth reading.
    if (writer_.failed()) return;
    if (needRefill) {
      // Once the input has ended no refill brings more, but what the window still holds is
      // read to its end: a rule's refill that met the end during the last pass must not drop
      // the segments behind the one it looked at. Every pass consumes a segment or ends the
      // walk, so the walk still ends.
      if (window_.endOfInput) {
        if (window_.remaining <= 0) return;
      } else if (!refill()) {
        return;
      }
    }
    bool ended = false;
    headerScan(needRefill, headerJustEntered, ended);
    if (ended) return;
    if (!recordLoop(headerJustEntered, recordWritten)) return;
    std::optional<SegmentCut> trailerCut;
    if (!trailerCheck(trailerCut)) return;
    if (!recordWritten || trailerCut) {
      const uint8_t* front = window_.current;
      const long held = window_.remaining;
      long skipped = skipSegment(trailerCut);
      if (observer_ != nullptr && (skipped > 0 || window_.remaining != held)) {
        observer_->segmentSkipped(currentHeader_, depth_,
                                  window_.view(front, skipped > 0 ? skipped : held),
                                  window_.inputOffset(front), skipped == 0);
      }
      if (skipped == 0) {
        if (window_.endOfInput || !refill()) return;
      }
    }
  }
}

std::optional<std::string> DocumentWalker::finishDocument() {
  if (depth_ > 0 && header(currentHeader_).trailerMatch.empty()) closeInnermostLevel();
  if (anyHeaderEntered_) closeGroupAt(depth_);
  if (!table_.trailerText.empty()) {
    writer_.writeRaw(table_.trailerText.data(), table_.trailerText.size());
  }
  writer_.flush();
  if (depth_ == 0) return std::nullopt;
  return header(nesting_[static_cast<size_t>(depth_ - 1)].headerIndex).trailerMatch;
}

Conversion convertDocument(const TemplateTable& table, ByteSource& input, ByteSink& output,
                           bool omitEmpty, Console& console, size_t windowCapacity) {
  InputWindow window(input, windowCapacity);
  XmlWriter writer(output, table.templateKind, console, omitEmpty,
                   declaresOtherEncoding(table.headerText));
  DocumentWalker walker(table, window, writer, console);
  walker.walkDocument();
  Conversion conversion;
  conversion.missingTrailer = walker.finishDocument();
  conversion.leftOutControlBytes = writer.leftOutControlBytes();
  return conversion;
}

}  // namespace velmora
