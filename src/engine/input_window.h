// The input side of the conversion: one fixed window over the input interchange, the
// delimiters in force, and the segment boundaries.
//
// Positions into the window (current, a segment start) and the views made of them stay valid
// until the next refillWindow, which moves the unread rest to the start of the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/byte_io.h"
#include "engine/segment_view.h"

namespace velmora {

enum class SegmentMode { kPeek, kConsume };

// The window over the input. The bytes behind the unread data, up to the end of the buffer,
// are always spaces.
class InputWindow {
 public:
  // `capacity` is the window size; tests use tiny windows to reach the refill paths. A window
  // is full when `remaining` reaches the capacity; a peek at a segment that does not end
  // within a full window reports capacity + 1.
  explicit InputWindow(ByteSource& source, size_t capacity = kWindowSize);
  InputWindow(const InputWindow&) = delete;
  InputWindow& operator=(const InputWindow&) = delete;

  // Empties the window and clears endOfInput; the delimiters and settings stay.
  void reset();

  // Moves the unread rest to the start of the buffer and reads more behind it; sets and
  // returns `remaining`. A read that delivers nothing into a window with room sets endOfInput.
  long refillWindow();

  // The length of the segment at `data` (terminator included) by delimiters.segmentTerminator,
  // or 0 when `data[0..len)` does not hold a whole segment yet. A consume moves `current`
  // past the segment; `data` and `len` must then be `current` and `remaining`. A segment that
  // does not end within a full window peeks as capacity + 1 and is dropped whole by a consume
  // (which then returns 0).
  long segmentLength(const uint8_t* data, long len, SegmentMode mode);

  // Moves the front past a segment of `length` bytes a peek at the front measured.
  void consume(long length) {
    current += length;
    remaining -= length;
  }

  // The `length` bytes at `segment` (cut to the buffer's end, so the capacity + 1 of an
  // overlong segment covers what the window holds) with the delimiters and release character
  // in force now.
  SegmentView view(const uint8_t* segment, long length) const;

  size_t capacity() const { return capacity_; }
  const uint8_t* dataBegin() const { return buffer_.data(); }
  // One past the last byte of the buffer.
  const uint8_t* dataEnd() const { return buffer_.data() + capacity_; }

  // The bytes a peeked `length` may cover from `segment`: a length longer than the buffer
  // holds from there (the capacity + 1 of an overlong segment) is cut to the buffer's end.
  long clampedLength(const uint8_t* segment, long length) const;

  // The offset in the whole input of the byte at `position` of the buffer.
  uint64_t inputOffset(const uint8_t* position) const {
    return bufferOffset_ + static_cast<uint64_t>(position - buffer_.data());
  }

  uint8_t* current;  // the window front
  long remaining = 0;
  bool endOfInput = false;
  ActiveDelimiters delimiters = kDefaultDelimiters;
  uint8_t releaseCharacter = 0;  // the template's; 0: none

 private:
  ByteSource& source_;
  size_t capacity_;
  std::vector<uint8_t> buffer_;  // the window's bytes, then kViewReadSlack blanks
  mutable uint64_t views_ = 0;   // views made so far, for their serial numbers
  uint64_t bufferOffset_ = 0;    // the input offset of the buffer's first byte
};

}  // namespace velmora
