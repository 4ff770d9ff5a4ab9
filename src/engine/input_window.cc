/*
 * Keeps a fixed buffer over the input and measures segments in it. refillWindow makes room by
 * moving the unread bytes to the start, segmentLength measures or consumes at the front, and view
 * wraps a measured stretch with the delimiters in force. These calls share `current` and
 * `remaining`, which must change together.
 */
#include "engine/input_window.h"

#include <cstdint>
#include <cstring>

namespace velmora {

InputWindow::InputWindow(ByteSource& source, size_t capacity)
    : source_(source),
      capacity_(capacity == 0 ? 1 : capacity),
      buffer_(capacity_ + kViewReadSlack, ' ') {
  current = buffer_.data();
}

void InputWindow::reset() {
  std::memset(buffer_.data(), ' ', capacity_);
  current = buffer_.data();
  remaining = 0;
  endOfInput = false;
  bufferOffset_ = 0;
}

long InputWindow::refillWindow() {
  const long capacity = static_cast<long>(capacity_);
  if (remaining < 0) remaining = 0;
  if (remaining > capacity) remaining = capacity;
  uint8_t* start = buffer_.data();
  // Counted before `current` goes back to the start, so that inputOffset stays right for the bytes
  // that move.
  bufferOffset_ += static_cast<uint64_t>(current - start);
  if (remaining > 0 && remaining != capacity) {
    std::memmove(start, current, static_cast<size_t>(remaining));
  }
  // Blanks go in before the read, so a short read leaves spaces behind the data and not stale
  // bytes.
  std::memset(start + remaining, ' ', static_cast<size_t>(capacity - remaining));
  current = start;
  size_t room = static_cast<size_t>(capacity - remaining);
  size_t got = room == 0 ? 0 : source_.read(start + remaining, room);
  if (got > room) got = room;  // a source that claims more than it was given room for
  // A full window reads nothing for want of room, which says nothing about the end of the input.
  if (got == 0 && room != 0) endOfInput = true;
  remaining += static_cast<long>(got);
  return remaining;
}

long InputWindow::clampedLength(const uint8_t* segment, long length) const {
  uintptr_t at = reinterpret_cast<uintptr_t>(segment);
  uintptr_t begin = reinterpret_cast<uintptr_t>(dataBegin());
  uintptr_t end = reinterpret_cast<uintptr_t>(dataEnd());
  if (at < begin || at > end) return length;  // not inside the window: nothing to cut to
  // In a 10-byte window, a segment at offset 4 with a length of 11 is cut to 6.
  long held = static_cast<long>(end - at);
  return length > held ? held : length;
}

long InputWindow::segmentLength(const uint8_t* data, long len, SegmentMode mode) {
  if (len < 0) len = 0;
  // Never scan past the buffer, whatever length the caller brings.
  len = clampedLength(data, len);
  const long capacity = static_cast<long>(capacity_);
  long length =
      peekSegmentLength(data, len, delimiters.segmentTerminator, capacity, releaseCharacter);
  if (mode == SegmentMode::kPeek || length == 0) return length;
  if (length > len) {
    // Too long to ever be held whole: the window's bytes of it are dropped.
    current = const_cast<uint8_t*>(data) + len;
    remaining = 0;
    return 0;
  }
  current = const_cast<uint8_t*>(data) + length;
  // Right only when `len` was the whole of `remaining`; a shorter `len` would lose the bytes
  // behind it.
  remaining = len - length;
  return length;
}

SegmentView InputWindow::view(const uint8_t* segment, long length) const {
  SegmentView view;
  view.data = segment;
  view.size = segment == nullptr || length < 0 ? 0 : clampedLength(segment, length);
  view.delimiters = delimiters;
  view.releaseCharacter = releaseCharacter;
  view.windowCapacity = static_cast<long>(capacity_);
  view.serial = ++views_;
  return view;
}

}  // namespace velmora
