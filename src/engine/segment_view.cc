#include "engine/segment_view.h"

#include <cstring>

#include "base/ascii.h"

namespace velmora {

const ActiveDelimiters kDefaultDelimiters = {
    {'\'', '*', ' '},
    {'\'', ':', ' '},
    {'V', '\n', ' '},
};

long peekSegmentLength(const uint8_t* data, long len, const DelimiterEntry& terminator,
                       long capacity) {
  if (len < 0) len = 0;
  const bool full = len >= capacity;
  long length = 0;
  if (terminator.kind == 'X') {
    // A fixed length below 1 would never move the walk forward, so it counts as 1.
    length = static_cast<int8_t>(terminator.code);
    if (length < 1) length = 1;
    if (length > len && !full) return 0;
  } else {
    const void* found =
        len == 0 ? nullptr : std::memchr(data, terminator.code, static_cast<size_t>(len));
    if (found == nullptr && !full) return 0;
    if (found != nullptr) length = static_cast<const uint8_t*>(found) - data + 1;
  }
  // A segment that does not end within a full window: too long to ever be held whole.
  if (length == 0 || length > len) return capacity + 1;
  return length;
}

size_t extractElement(const uint8_t* text, long len, uint8_t separator, unsigned n,
                      uint8_t releaseCharacter, const DelimiterEntry& terminator, char* out,
                      size_t outSize) {
  out[0] = '\0';
  if (len <= 0) return 0;
  const size_t end = static_cast<size_t>(len);
  const bool release = releaseCharacter != 0;

  size_t position = 0;
  for (unsigned counted = 0; counted < n && position < end; ++counted) {
    size_t i = position;
    for (; i < end; ++i) {
      if (text[i] != separator) continue;
      if (release && i > 0 && text[i - 1] == releaseCharacter) continue;
      break;
    }
    position = i + 1;
    if (i >= end) position = end;
  }
  if (position >= end) return 0;

  const size_t limit = outSize - 1;
  size_t used = 0;
  size_t i = position;
  while (i < end && used < limit) {
    uint8_t byte = text[i];
    if (byte == separator) {
      if (release && i > position && text[i - 1] == releaseCharacter) {
        out[used - 1] = static_cast<char>(separator);
        ++i;
        continue;
      }
      break;
    }
    out[used++] = static_cast<char>(byte);
    ++i;
  }

  if (i >= end && used > 0 && (terminator.kind == '\'' || terminator.kind == '"') &&
      static_cast<uint8_t>(out[used - 1]) == terminator.code) {
    --used;
  }
  while (used > 1 && isControlByte(static_cast<uint8_t>(out[used - 1]))) --used;
  out[used] = '\0';
  return used;
}

}  // namespace velmora
