#include "engine/document_walker.h"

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

}  // namespace

DocumentWalker::DocumentWalker(const TemplateTable& table, InputWindow& window, XmlWriter& writer,
                               Console& console)
    : table_(table),
      window_(window),
      writer_(writer),
      delimiterContext_(table.templateKind, console) {
  openGroup_.fill(-1);
  wrapperTag_.reserve(kWrapperTagLimit);
}

const std::string& DocumentWalker::levelTag(int slot) const {
  const HeaderRule& rule = header(slot);
  return rule.tag.empty() ? rule.match : rule.tag;
}

bool DocumentWalker::refill() { return window_.refillWindow() > 0; }

long DocumentWalker::matchRule(const std::string& text, int headerSlot, bool enter) {
  const char* compared = text.c_str();
  long offset = 0;
  if (text[0] == '@') {
    DecimalScan number = scanDecimal(compared + 1);
    double value = number.length > 0 ? number.value : 0.0;
    // A negative offset would compare bytes already consumed: such a text never matches.
    if (value < 0 || value >= static_cast<double>(window_.capacity())) return -1;
    offset = static_cast<long>(value);
    if (compared[1 + number.length] == '!') compared += 1 + number.length + 1;
  }
  size_t length = std::strlen(compared);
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
  if (std::memcmp(at, compared, length) != 0) return -1;

  if (enter) return enterLevel(static_cast<size_t>(offset), length, headerSlot);
  long measured = remaining - offset;
  long segment = measured > 0 ? window_.segmentLength(at, measured, SegmentMode::kPeek) : 0;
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
    entry.code = value->kind == kKindText ? static_cast<uint8_t>(value->text[0]) : value->byte;
    entry.kind = value->kind;
  } else {
    entry.kind = spec.kind;
  }
}

long DocumentWalker::enterLevel(size_t offset, size_t comparedLength, int headerSlot) {
  const HeaderRule& rule = header(headerSlot);
  ActiveDelimiters before = window_.delimiters;
  applyDelimiter(rule.terminatorSpec, window_.delimiters.segmentTerminator);
  applyDelimiter(rule.separatorSpec, window_.delimiters.elementSeparator);
  applyDelimiter(rule.componentSpec, window_.delimiters.componentSeparator);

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
  ++depth_;
  openGroup_[static_cast<size_t>(depth_)] = -1;
  anyHeaderEntered_ = true;
  if (wildcardEmptyMatch_ && comparedLength != 0) wildcardEmptyMatch_ = false;
  return segment;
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

    int lastSlot = table_.currentSlot < kHeaderSlots ? table_.currentSlot : kHeaderSlots - 1;
    bool retry = false;
    for (int slot = 0; slot <= lastSlot && !retry; ++slot) {
      const HeaderRule& rule = header(slot);
      // The slot being filled when the template ended holds a definition only if one was
      // begun there; an empty slot would match any segment and open a level without a tag.
      if (slot == table_.currentSlot && !rule.begun) continue;
      long r = matchRule(rule.match, slot, /*enter=*/true);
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
        writer_.openElement(levelTag(slot), rule.attributeRules, window_.view(window_.current, r));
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
  const HeaderRule& current = header(currentHeader_);
  const std::vector<RecordRule>& rules = current.recordRules;
  size_t i = 0;
  while (i < rules.size()) {
    const RecordRule& rule = rules[i];
    long r = matchRule(rule.match, currentHeader_, /*enter=*/false);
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
    if (recordWritten && beginsWith(rule.match, rules[0].match)) break;

    const std::string* wrapper = &rule.match;
    if (headerJustEntered) {
      size_t common = std::min(rule.match.size(), current.match.size());
      if (common > 0 && rule.match.compare(0, common, current.match, 0, common) == 0) {
        wrapper = nullptr;
      }
    }
    if (wrapper != nullptr && wrapper->empty()) wrapper = nullptr;
    if (wrapper != nullptr && rule.altTag) wrapper = &*rule.altTag;
    if (wrapper != nullptr && wrapper->size() > kWrapperTagLimit) {
      wrapperTag_.assign(*wrapper, 0, kWrapperTagLimit);
      wrapper = &wrapperTag_;
    }

    const SegmentView segment = window_.view(window_.current, r);
    if (wrapper != nullptr) writer_.openElement(*wrapper, rule.attributeRules, segment);
    writer_.writeFields(segment, rule.elementRules, /*asAttributes=*/false);
    if (wrapper != nullptr) writer_.closeElement(*wrapper);
    if (observer_ != nullptr) {
      observer_->recordWritten(currentHeader_, i, segment, window_.inputOffset(window_.current));
    }
    window_.segmentLength(window_.current, window_.remaining, SegmentMode::kConsume);
    recordWritten = true;
    i = 0;
  }
  return true;
}

bool DocumentWalker::trailerCheck() {
  if (depth_ == 0) return true;
  const std::string* trailer = nullptr;
  int trailerSlot = -1;
  for (int level = depth_ - 1; level >= 0 && trailer == nullptr; --level) {
    trailerSlot = nesting_[static_cast<size_t>(level)].headerIndex;
    const std::string& match = header(trailerSlot).trailerMatch;
    if (!match.empty()) trailer = &match;
  }
  if (trailer == nullptr) return true;

  long t;
  for (;;) {
    t = matchRule(*trailer, currentHeader_, /*enter=*/false);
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
    window_.delimiters = lastClosed->savedDelimiters;
  }
  if (observer_ != nullptr) {
    observer_->trailerMatched(trailerSlot, window_.view(window_.current, t),
                              window_.inputOffset(window_.current), depth_);
  }
  return true;
}

void DocumentWalker::walkDocument() {
  window_.reset();
  window_.delimiters = kDefaultDelimiters;
  window_.releaseCharacter = table_.releaseCharacter;
  currentHeader_ = 0;
  anyHeaderEntered_ = false;
  depth_ = 0;
  openGroup_.fill(-1);
  writer_.resetIndent();
  writer_.writeRaw(table_.headerText.data(), table_.headerText.size());
  writer_.writeRaw("\n", 1);

  bool needRefill = true;
  bool headerJustEntered = false;
  bool recordWritten = false;
  for (;;) {
    if (needRefill) {
      if (window_.endOfInput || !refill()) return;
    }
    bool ended = false;
    headerScan(needRefill, headerJustEntered, ended);
    if (ended) return;
    if (!recordLoop(headerJustEntered, recordWritten)) return;
    if (!trailerCheck()) return;
    if (!recordWritten) {
      const uint8_t* front = window_.current;
      const long held = window_.remaining;
      long skipped =
          window_.segmentLength(window_.current, window_.remaining, SegmentMode::kConsume);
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

std::optional<std::string> convertDocument(const TemplateTable& table, ByteSource& input,
                                           ByteSink& output, bool omitEmpty, Console& console,
                                           size_t windowCapacity) {
  InputWindow window(input, windowCapacity);
  XmlWriter writer(output, table.templateKind, console, omitEmpty);
  DocumentWalker walker(table, window, writer, console);
  walker.walkDocument();
  return walker.finishDocument();
}

}  // namespace velmora
