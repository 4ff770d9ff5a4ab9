// Value and delimiter settings evaluated against the bytes of one segment view.
//
// Evaluation reads only what the view shows; bytes named outside it (before its start, past
// its end) read as spaces, as the window's unread tail holds. It never moves the window. The
// result lives in the EvaluationContext and stays valid until the next evaluation with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/ascii.h"
#include "base/template_kind.h"
#include "engine/segment_view.h"

namespace velmora {

class Console;

// Texts of one evaluation hold at most this many characters (the writer's cap).
constexpr size_t kValueTextLimit = 1000;
// Scratch texts of evaluation (an element for 'L' and 'S') hold at most this many characters.
constexpr size_t kScratchTextLimit = 999;
// Elements are cut to this many bytes, a terminator behind them.
constexpr size_t kElementBufferSize = 4000;

// The outcome of an evaluation. Texts (kind '"') are `text[0..size)`, never holding a zero
// byte and not terminated: a view into the segment, the template or the context, valid
// until the next evaluation with the same context or the window's next refill. A character
// (kind '\'') or a fixed segment length (kind 'X') is `byte`, and so is a setting that passes
// through unchanged (an absent keyword of '+' or '-' keeps its kind and its distance byte).
struct Value {
  uint8_t kind = 0;
  const char* text = "";
  size_t size = 0;
  uint8_t byte = 0;
};

// Scratch storage of evaluations, sized once, so that evaluating a segment allocates nothing.
// Whoever evaluates owns one: the XML writer for values, the walker for header delimiters.
class EvaluationContext {
 public:
  // `templateKind` decides how quoted keyword values are read; `console` receives the
  // "Missing ')'" message of a keyword look-up in the data.
  EvaluationContext(TemplateKind templateKind, Console& console);
  EvaluationContext(const EvaluationContext&) = delete;
  EvaluationContext& operator=(const EvaluationContext&) = delete;

  // Element `n` of `segment`, counted by `separator` (at most kElementBufferSize - 1 bytes);
  // valid until the next call or refill. The one place elements are cut out of a segment:
  // the boundaries of a numbered view's elements are found once, in one scan, and every
  // value taken from the segment after that looks them up. With `resolve` its release
  // characters are taken out; without, it keeps them, so that its components can still be
  // told apart.
  TextView element(const SegmentView& segment, uint8_t separator, unsigned n, bool resolve);

  // The value of an element rule (F) for element `n`, as evaluateSpec gives it with the cap of
  // kValueTextLimit, taken straight from the index: a segment without zero bytes and release
  // characters needs none of the general steps. False when the segment may hold either (or
  // is no numbered view); evaluateSpec decides those.
  bool plainElementValue(const SegmentView& segment, unsigned n, TextView& value);
  // The same for a component rule (S): component `m` of element `n`.
  bool plainComponentValue(const SegmentView& segment, unsigned n, unsigned m, TextView& value);

  // What the index of `segment` says of it, indexing it by its element separator first.
  // kNone: it is no numbered view, or it may hold a zero byte or its release character, and
  // its values take the general way. kPlain: it holds neither, and until this context
  // evaluates anything else, indexedElement and indexedComponent give its values as
  // plainElementValue and plainComponentValue would. kClean: besides, it holds only bytes
  // that XML takes as they are, so its values need no escaping.
  enum class Indexed : uint8_t { kNone, kPlain, kClean };
  Indexed indexSegment(const SegmentView& segment) {
    if (!indexPlain(segment)) return Indexed::kNone;
    return index_.onlyPlainBytes ? Indexed::kClean : Indexed::kPlain;
  }
  TextView indexedElement(const SegmentView& segment, unsigned n);
  TextView indexedComponent(const SegmentView& segment, unsigned n, unsigned m);
  // The same for a segment the index found kClean, shorter: such a segment holds no control
  // byte, so none is trimmed off a value's end. Every value given, empty or not, lies in the
  // segment's bytes.
  TextView cleanElement(const SegmentView& segment, unsigned n);
  TextView cleanComponent(const SegmentView& segment, unsigned n, unsigned m);

  // Whether a text taken from `segment` may hold a zero byte, or its release character: once
  // its elements are indexed the whole segment is known, and values from a segment without
  // either need not be searched for them.
  bool mayHoldZero(const SegmentView& segment) const;
  bool mayHoldRelease(const SegmentView& segment) const;

  TemplateKind templateKind() const { return templateKind_; }
  Console& console() { return console_; }

  // Result storage: a text of up to kValueTextLimit characters.
  char text[kValueTextLimit + 1];
  char scratch[kScratchTextLimit + 1];
  char component[kElementBufferSize];
  std::string keywordValue;
  std::string keywordScratch;

 private:
  // Where the elements of the segment numbered `serial` begin, counted by `separator`:
  // starts[i] is the first byte of element i. Element numbers are one byte, so 257 starts
  // tell every element that can be asked for.
  static constexpr size_t kIndexedStarts = 257;
  struct ElementIndex {
    uint64_t serial = 0;
    uint8_t separator = 0;
    size_t count = 0;
    uint32_t starts[kIndexedStarts];
    bool mayHoldZero = true;     // the segment holds a zero byte
    bool mayHoldRelease = true;  // the segment holds its release character
    // Every byte of the segment is printable ASCII other than & < > and the double quote:
    // written as it is, in element content and in attributes alike.
    bool onlyPlainBytes = false;
  };
  void indexElements(const SegmentView& segment, uint8_t separator);
  // Indexes `segment` by `separator` unless the index is of it already.
  void indexFor(const SegmentView& segment, uint8_t separator);
  // Where element `n` of the indexed segment lies: text[start, stop). False when the segment
  // has no element `n`.
  bool indexedBounds(const SegmentView& segment, uint8_t separator, unsigned n,
                     uint8_t releaseCharacter, size_t& start, size_t& stop) const;
  // Indexes `segment` by its element separator; true when it is a numbered view that holds
  // neither a zero byte nor a release character.
  bool indexPlain(const SegmentView& segment);
  // Element `n` of such a segment, as element() cuts it.
  TextView plainElement(const SegmentView& segment, unsigned n);
  // Finds the components of element `n` of such a segment.
  void indexComponents(const SegmentView& segment, unsigned n);
  // The same for a segment the index found kClean, in place.
  void indexCleanComponents(const SegmentView& segment, unsigned n);
  // Where element `n` of a kClean segment lies, as plainElement cuts it but for the cut to
  // the element buffer: text[start, stop). False when the segment has no element `n`.
  bool cleanBounds(const SegmentView& segment, unsigned n, size_t& start, size_t& stop) const;
  // Finds where the components of the element cut into components_ begin, by `separator`.
  void findComponentStarts(uint8_t separator);
  // Whether components_ holds the components of element `n` of `segment`.
  bool componentsAreOf(const SegmentView& segment, unsigned n) const {
    return components_.serial == segment.serial && components_.element == n &&
           components_.separator == segment.delimiters.componentSeparator.code;
  }

  // Where the components of one element of the indexed segment begin, in its text as a
  // component rule cuts it: starts[i] is the first byte of component i. Component rules come
  // in runs over the same element, which is then cut out and scanned once.
  struct ComponentIndex {
    uint64_t serial = 0;
    unsigned element = 0;
    uint8_t separator = 0;
    const uint8_t* bytes = nullptr;  // the element's text, in the segment
    size_t size = 0;
    size_t count = 0;
    uint16_t starts[kIndexedStarts];
  };

  TemplateKind templateKind_;
  Console& console_;
  ElementIndex index_;
  ComponentIndex components_;
  char elementBuffer_[kElementBufferSize];
};

// Evaluates the setting of kind `kind` with its stored bytes `spec[0..specSize)` on
// `segment`: none when the segment lacks what the setting needs (a position or offset past
// it, a keyword that is absent or without a whole segment). Element kinds count elements by
// the view's element separator and components by its component separator; `cap` (at most
// kValueTextLimit) bounds text results.
std::optional<Value> evaluateSpec(uint8_t kind, const uint8_t* spec, size_t specSize,
                                  const SegmentView& segment, EvaluationContext& context,
                                  size_t cap);

// The plain path of a value is taken once for most values of a conversion: it is inline, so
// that the writer's loop over a record's fields runs it without calls.

namespace plain_value {

// Whether the last byte of text[0, end) is a printable terminator, which a value leaves out.
inline bool endsWithTerminator(const uint8_t* text, size_t end, const DelimiterEntry& terminator) {
  return (terminator.kind == '\'' || terminator.kind == '"') && text[end - 1] == terminator.code;
}

// What finishElement does to text[start, stop) of text[0, end) when the text holds no release
// character: the printable terminator that ends the text goes, then the cut to `limit` bytes
// and the trailing control bytes.
inline TextView finishPlain(const uint8_t* text, size_t start, size_t stop, size_t end,
                            const DelimiterEntry& terminator, size_t limit) {
  if (stop == end && stop > start && endsWithTerminator(text, end, terminator)) --stop;
  size_t size = stop - start < limit ? stop - start : limit;
  const char* first = reinterpret_cast<const char*>(text) + start;
  while (size > 1 && isControlByte(static_cast<uint8_t>(first[size - 1]))) --size;
  return TextView{first, size};
}

// What textValue does to a text without zero bytes: the cut to the writer's cap and the
// trailing blanks.
inline TextView plainText(TextView text) {
  if (text.size > kValueTextLimit) text.size = kValueTextLimit;
  while (text.size > 1 && text.data[text.size - 1] == ' ') --text.size;
  return text;
}

}  // namespace plain_value

inline void EvaluationContext::indexFor(const SegmentView& segment, uint8_t separator) {
  if (index_.serial != segment.serial || index_.separator != separator) {
    indexElements(segment, separator);
  }
}

inline bool EvaluationContext::indexedBounds(const SegmentView& segment, uint8_t separator,
                                             unsigned n, uint8_t releaseCharacter, size_t& start,
                                             size_t& stop) const {
  const size_t end = static_cast<size_t>(segment.size);
  if (n >= index_.count || index_.starts[n] >= end) return false;
  start = index_.starts[n];
  // The last start indexed leaves its element to end at the next separator, if there is one:
  // there is none when every separator fitted in the index and (without a release character
  // to mind) every separator was indexed.
  if (n + 1 < index_.count) {
    stop = index_.starts[n + 1] - 1;
  } else if (releaseCharacter == 0 && index_.count < kIndexedStarts) {
    stop = end;
  } else {
    stop = findUnreleased(segment.data, start, end, separator, releaseCharacter);
  }
  return true;
}

inline bool EvaluationContext::indexPlain(const SegmentView& segment) {
  if (segment.size <= 0 || segment.serial == 0) return false;
  indexFor(segment, segment.delimiters.elementSeparator.code);
  return !index_.mayHoldZero && !index_.mayHoldRelease;
}

inline TextView EvaluationContext::plainElement(const SegmentView& segment, unsigned n) {
  size_t start = 0;
  size_t stop = 0;
  if (!indexedBounds(segment, segment.delimiters.elementSeparator.code, n, 0, start, stop)) {
    return TextView();
  }
  return plain_value::finishPlain(segment.data, start, stop, static_cast<size_t>(segment.size),
                                  segment.delimiters.segmentTerminator, sizeof elementBuffer_ - 1);
}

inline bool EvaluationContext::plainElementValue(const SegmentView& segment, unsigned n,
                                                 TextView& value) {
  if (!indexPlain(segment)) return false;
  value = indexedElement(segment, n);
  return true;
}

inline TextView EvaluationContext::indexedElement(const SegmentView& segment, unsigned n) {
  return plain_value::plainText(plainElement(segment, n));
}

inline TextView EvaluationContext::indexedComponent(const SegmentView& segment, unsigned n,
                                                    unsigned m) {
  const ComponentIndex& index = components_;
  if (!componentsAreOf(segment, n)) indexComponents(segment, n);
  const size_t size = index.size;
  // As elementBounds cuts it: a separator that ends the text leaves no component behind it.
  // Component numbers are one byte, so a component past the last start indexed is never asked.
  if (m >= index.count || index.starts[m] >= size) return TextView();
  const size_t start = index.starts[m];
  const size_t stop = m + 1 < index.count ? index.starts[m + 1] - 1u : size;
  return plain_value::plainText(plain_value::finishPlain(
      index.bytes, start, stop, size, segment.delimiters.segmentTerminator, sizeof component - 1));
}

inline bool EvaluationContext::cleanBounds(const SegmentView& segment, unsigned n, size_t& start,
                                           size_t& stop) const {
  if (!indexedBounds(segment, segment.delimiters.elementSeparator.code, n, 0, start, stop)) {
    return false;
  }
  const size_t end = static_cast<size_t>(segment.size);
  if (stop == end &&
      plain_value::endsWithTerminator(segment.data, end, segment.delimiters.segmentTerminator)) {
    --stop;
  }
  return true;
}

inline TextView EvaluationContext::cleanElement(const SegmentView& segment, unsigned n) {
  size_t start = 0;
  size_t stop = 0;
  // An empty value lies in the segment too, like every value of it.
  if (!cleanBounds(segment, n, start, stop)) {
    return TextView{reinterpret_cast<const char*>(segment.data), 0};
  }
  return plain_value::plainText(
      TextView{reinterpret_cast<const char*>(segment.data) + start, stop - start});
}

inline void EvaluationContext::findComponentStarts(uint8_t separator) {
  ComponentIndex& index = components_;
  index.starts[0] = 0;
  index.count = 1;
  // Separators past the last start indexed name components that are never asked for.
#if defined(__SSE2__)
  // The element lies in a numbered view, in a window, which keeps kViewReadSlack bytes behind
  // its data: it is compared sixteen bytes at a time, what the last block holds past the
  // element masked off.
  const __m128i sought = _mm_set1_epi8(static_cast<char>(separator));
  for (size_t at = 0; at < index.size; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(index.bytes + at));
    uint32_t found = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, sought)));
    if (index.size - at < 16) found &= (1u << (index.size - at)) - 1u;
    for (; found != 0 && index.count < kIndexedStarts; found &= found - 1) {
      index.starts[index.count++] =
          static_cast<uint16_t>(at + static_cast<size_t>(__builtin_ctz(found)) + 1);
    }
  }
#else
  for (size_t at = 0; at < index.size && index.count < kIndexedStarts; ++at) {
    if (index.bytes[at] == separator) index.starts[index.count++] = static_cast<uint16_t>(at + 1);
  }
#endif
}

inline TextView EvaluationContext::cleanComponent(const SegmentView& segment, unsigned n,
                                                  unsigned m) {
  const ComponentIndex& index = components_;
  if (!componentsAreOf(segment, n)) indexCleanComponents(segment, n);
  const size_t size = index.size;
  if (m >= index.count || index.starts[m] >= size) {
    return TextView{reinterpret_cast<const char*>(segment.data), 0};
  }
  const size_t start = index.starts[m];
  size_t stop = size;
  if (m + 1 < index.count) {
    stop = index.starts[m + 1] - 1u;
  } else if (plain_value::endsWithTerminator(index.bytes, size,
                                             segment.delimiters.segmentTerminator)) {
    --stop;
  }
  return plain_value::plainText(
      TextView{reinterpret_cast<const char*>(index.bytes) + start, stop - start});
}

}  // namespace velmora
