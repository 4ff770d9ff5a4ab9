#include "engine/input_window.h"

#include <cstdint>
#include <cstring>

namespace velmora {

const ActiveDelimiters kDefaultDelimiters = {
    {'\'', '*', ' '},
    {'\'', ':', ' '},
    {'V', 10, ' '},
};

InputWindow::InputWindow(ByteSource& source, size_t capacity)
    : source_(source), capacity_(capacity == 0 ? 1 : capacity), buffer_(capacity_, ' ') {
  current = buffer_.data();
  keywordValue.reserve(kElementBufferSize);
  keywordScratch.reserve(capacity_ + 2);
  elementBuffer_[0] = '\0';
}

void InputWindow::reset() {
  std::memset(buffer_.data(), ' ', capacity_);
  current = buffer_.data();
  remaining = 0;
  endOfInput = false;
}

long InputWindow::refillWindow() {
  const long capacity = static_cast<long>(capacity_);
  if (remaining < 0) remaining = 0;
  if (remaining > capacity) remaining = capacity;
  uint8_t* start = buffer_.data();
  if (remaining > 0 && remaining != capacity) {
    std::memmove(start, current, static_cast<size_t>(remaining));
  }
  std::memset(start + remaining, ' ', static_cast<size_t>(capacity - remaining));
  current = start;
  size_t room = static_cast<size_t>(capacity - remaining);
  size_t got = room == 0 ? 0 : source_.read(start + remaining, room);
  if (got > room) got = room;  // a source that claims more than it was given room for
  if (got == 0 && room != 0) endOfInput = true;
  remaining += static_cast<long>(got);
  return remaining;
}

long InputWindow::clampedLength(const uint8_t* segment, long length) const {
  uintptr_t at = reinterpret_cast<uintptr_t>(segment);
  uintptr_t begin = reinterpret_cast<uintptr_t>(dataBegin());
  uintptr_t end = reinterpret_cast<uintptr_t>(dataEnd());
  if (at < begin || at > end) return length;  // not inside the window: nothing to cut to
  long held = static_cast<long>(end - at);
  return length > held ? held : length;
}

long InputWindow::segmentLength(const uint8_t* data, long len, SegmentMode mode) {
  if (len < 0) len = 0;
  // Never scan past the buffer, whatever length the caller brings.
  len = clampedLength(data, len);
  const long capacity = static_cast<long>(capacity_);
  const bool full = len >= capacity;
  const DelimiterEntry& terminator = delimiters.segmentTerminator;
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
  if (length == 0 || length > len) {
    // A segment that does not end within a full window: too long to ever be held whole.
    if (mode == SegmentMode::kPeek) return capacity + 1;
    current = const_cast<uint8_t*>(data) + len;
    remaining = 0;
    return 0;
  }
  if (mode == SegmentMode::kConsume) {
    current = const_cast<uint8_t*>(data) + length;
    remaining = len - length;
  }
  return length;
}

const char* InputWindow::extractElement(const uint8_t* text, long len, uint8_t separator,
                                        unsigned n, size_t* size) {
  elementBuffer_[0] = '\0';
  if (size != nullptr) *size = 0;
  if (len <= 0) return elementBuffer_;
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
  if (position >= end) return elementBuffer_;

  const size_t limit = kElementBufferSize - 1;
  size_t used = 0;
  size_t i = position;
  while (i < end && used < limit) {
    uint8_t byte = text[i];
    if (byte == separator) {
      if (release && i > position && text[i - 1] == releaseCharacter) {
        elementBuffer_[used - 1] = static_cast<char>(separator);
        ++i;
        continue;
      }
      break;
    }
    elementBuffer_[used++] = static_cast<char>(byte);
    ++i;
  }

  const DelimiterEntry& terminator = delimiters.segmentTerminator;
  if (i >= end && used > 0 && (terminator.kind == '\'' || terminator.kind == '"') &&
      static_cast<uint8_t>(elementBuffer_[used - 1]) == terminator.code) {
    --used;
  }
  while (used > 1 && static_cast<uint8_t>(elementBuffer_[used - 1]) < 32) --used;
  elementBuffer_[used] = '\0';
  if (size != nullptr) *size = used;
  return elementBuffer_;
}

}  // namespace velmora
