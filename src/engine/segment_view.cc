/*
 * Finds the elements of a segment and gives their text. elementBounds steps over separators that
 * are not released, finishElement trims the stretch found and takes out release characters, and
 * extractElement chains both and stores a zero-terminated copy. The view from finishElement points
 * into the segment text when nothing had to be taken out and into the caller's buffer otherwise,
 * so both must stay unchanged while it is used.
 */
#include "engine/segment_view.h"

#include <cstring>

#include "base/ascii.h"

namespace velmora {

const ActiveDelimiters kDefaultDelimiters = {
    {'\'', '*', ' '},
    {'\'', ':', ' '},
    {'V', '\n', ' '},
};

namespace {

// Whether the byte at `at` is released: an odd run of release characters right before it,
// counted back no further than `from`, where the scan began with nothing released.
bool released(const uint8_t* text, size_t from, size_t at, uint8_t releaseCharacter) {
  size_t run = 0;
  while (at - run > from && text[at - run - 1] == releaseCharacter) ++run;
  return (run & 1) != 0;
}

}  // namespace

size_t findUnreleasedPast(const uint8_t* text, size_t from, size_t end, uint8_t wanted,
                          uint8_t releaseCharacter) {
  size_t i = from;
  while (i < end) {
    const uint8_t* found = findByte(text + i, end - i, wanted);
    if (found == nullptr) return end;
    const size_t at = static_cast<size_t>(found - text);
    // A release character that is itself the wanted byte counts as a plain delimiter and releases
    // nothing.
    if (releaseCharacter == 0 || releaseCharacter == wanted ||
        !released(text, from, at, releaseCharacter)) {
      return at;
    }
    i = at + 1;
  }
  return end;
}

bool elementBounds(const uint8_t* text, size_t end, uint8_t separator, unsigned n,
                   uint8_t releaseCharacter, size_t& start, size_t& stop) {
  // Skip n separators; a separator that ends the text leaves nothing behind it.
  size_t position = 0;
  for (unsigned counted = 0; counted < n && position < end; ++counted) {
    // The search gives `end` when no separator is left, so the step past it is cut back. In
    // N1*AB*C, n = 1 gives the range 3 to 5, while n = 3 reaches the end and fails; N1**C with n =
    // 1 succeeds with an empty range.
    position = findUnreleased(text, position, end, separator, releaseCharacter) + 1;
    if (position > end) position = end;
  }
  if (position >= end) return false;
  start = position;
  stop = findUnreleased(text, position, end, separator, releaseCharacter);
  return true;
}

TextView finishElement(const SegmentView& rules, const uint8_t* text, size_t start, size_t stop,
                       size_t end, bool resolve, char* out, size_t outSize, bool mayHoldRelease) {
  const uint8_t release = rules.releaseCharacter;
  const DelimiterEntry& terminator = rules.delimiters.segmentTerminator;
  // A printable terminator at the end of the text ends the segment, not the element.
  if (stop == end && stop > start && (terminator.kind == '\'' || terminator.kind == '"') &&
      text[end - 1] == terminator.code &&
      (release == 0 || release == terminator.code || !released(text, 0, end - 1, release))) {
    --stop;
  }

  // One byte is kept for the zero that extractElement adds; `outSize` must be at least 1, or this
  // wraps around.
  const size_t limit = outSize - 1;
  TextView element;
  if (!resolve || release == 0 || !mayHoldRelease ||
      findByte(text + start, stop - start, release) == nullptr) {
    // Nothing to take out: the element is its bytes in the text.
    element.data = reinterpret_cast<const char*>(text) + start;
    element.size = stop - start < limit ? stop - start : limit;
  } else {
    const uint8_t elementSeparator = rules.delimiters.elementSeparator.code;
    const uint8_t componentSeparator = rules.delimiters.componentSeparator.code;
    size_t used = 0;
    for (size_t i = start; i < stop && used < limit; ++i) {
      uint8_t byte = text[i];
      if (byte == release && i + 1 < stop) {
        const uint8_t next = text[i + 1];
        // With ? as release character and * as separator, A?*B becomes A*B, but A?BC keeps its ?
        // when B is no delimiter.
        if (next == release || next == elementSeparator || next == componentSeparator ||
            (terminator.kind != 'X' && next == terminator.code)) {
          byte = next;
          ++i;
        } else {
          out[used++] = static_cast<char>(byte);
          if (used >= limit) break;
          byte = next;
          ++i;
        }
      }
      out[used++] = static_cast<char>(byte);
    }
    element.data = out;
    element.size = used;
  }
  // The first byte stays even if it is a control byte, so this trimming never empties an element.
  while (element.size > 1 && isControlByte(static_cast<uint8_t>(element.data[element.size - 1]))) {
    --element.size;
  }
  return element;
}

size_t extractElement(const SegmentView& rules, const uint8_t* text, long len, uint8_t separator,
                      unsigned n, bool resolve, char* out, size_t outSize) {
  out[0] = '\0';
  if (len <= 0) return 0;
  const size_t end = static_cast<size_t>(len);
  size_t start = 0;
  size_t stop = 0;
  if (!elementBounds(text, end, separator, n, rules.releaseCharacter, start, stop)) return 0;
  TextView element = finishElement(rules, text, start, stop, end, resolve, out, outSize);
  if (element.data != out) std::memcpy(out, element.data, element.size);
  out[element.size] = '\0';
  return element.size;
}

}  // namespace velmora
