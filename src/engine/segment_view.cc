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

// Whether the byte at `at` is released: an odd run of release characters right before it.
// A run never starts inside a pair, since the byte before it is no release character.
bool released(const uint8_t* text, size_t at, uint8_t releaseCharacter) {
  size_t run = 0;
  while (run < at && text[at - run - 1] == releaseCharacter) ++run;
  return (run & 1) != 0;
}

// The first byte equal to `wanted` in text[from, end) that is not released, or `end`.
size_t findUnreleased(const uint8_t* text, size_t from, size_t end, uint8_t wanted,
                      uint8_t releaseCharacter) {
  if (releaseCharacter == 0 || releaseCharacter == wanted) {
    const void* found = from < end ? std::memchr(text + from, wanted, end - from) : nullptr;
    return found == nullptr ? end : static_cast<size_t>(static_cast<const uint8_t*>(found) - text);
  }
  bool escaped = false;
  for (size_t i = from; i < end; ++i) {
    if (escaped) {
      escaped = false;
    } else if (text[i] == releaseCharacter) {
      escaped = true;
    } else if (text[i] == wanted) {
      return i;
    }
  }
  return end;
}

}  // namespace

long peekSegmentLength(const uint8_t* data, long len, const DelimiterEntry& terminator,
                       long capacity, uint8_t releaseCharacter) {
  if (len < 0) len = 0;
  const bool full = len >= capacity;
  long length = 0;
  if (terminator.kind == 'X') {
    // A fixed length below 1 would never move the walk forward, so it counts as 1.
    length = static_cast<int8_t>(terminator.code);
    if (length < 1) length = 1;
    if (length > len && !full) return 0;
  } else {
    const size_t end = static_cast<size_t>(len);
    const size_t found = findUnreleased(data, 0, end, terminator.code, releaseCharacter);
    if (found == end && !full) return 0;
    if (found != end) length = static_cast<long>(found) + 1;
  }
  // A segment that does not end within a full window: too long to ever be held whole.
  if (length == 0 || length > len) return capacity + 1;
  return length;
}

size_t extractElement(const SegmentView& rules, const uint8_t* text, long len, uint8_t separator,
                      unsigned n, bool resolve, char* out, size_t outSize) {
  out[0] = '\0';
  if (len <= 0) return 0;
  const size_t end = static_cast<size_t>(len);
  const uint8_t release = rules.releaseCharacter;
  const DelimiterEntry& terminator = rules.delimiters.segmentTerminator;

  // Skip n separators; a separator that ends the text leaves nothing behind it.
  size_t position = 0;
  for (unsigned counted = 0; counted < n && position < end; ++counted) {
    position = findUnreleased(text, position, end, separator, release) + 1;
    if (position > end) position = end;
  }
  if (position >= end) return 0;
  size_t stop = findUnreleased(text, position, end, separator, release);

  // A printable terminator at the end of the text ends the segment, not the element.
  if (stop == end && (terminator.kind == '\'' || terminator.kind == '"') &&
      text[end - 1] == terminator.code &&
      (release == 0 || release == terminator.code || !released(text, end - 1, release))) {
    --stop;
  }

  const size_t limit = outSize - 1;
  size_t used = 0;
  if (!resolve || release == 0) {
    used = stop - position < limit ? stop - position : limit;
    std::memcpy(out, text + position, used);
  } else {
    const uint8_t elementSeparator = rules.delimiters.elementSeparator.code;
    const uint8_t componentSeparator = rules.delimiters.componentSeparator.code;
    for (size_t i = position; i < stop && used < limit; ++i) {
      uint8_t byte = text[i];
      if (byte == release && i + 1 < stop) {
        const uint8_t next = text[i + 1];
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
  }
  while (used > 1 && isControlByte(static_cast<uint8_t>(out[used - 1]))) --used;
  out[used] = '\0';
  return used;
}

}  // namespace velmora
