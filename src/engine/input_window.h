// The input side of the conversion: one fixed window over the input interchange, the
// delimiters in force, and the cutting of segments and elements.
//
// Positions into the window (current, a segment start) stay valid until the next
// refillWindow, which moves the unread rest to the start of the buffer. The text returned by
// extractElement lives in the window's element buffer and stays valid until the next call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "template/template_table.h"

namespace velmora {

constexpr size_t kWindowSize = 2000;
constexpr size_t kElementBufferSize = 4000;

// One delimiter: a kind letter, the character (or, for a fixed-length terminator of kind 'X',
// the segment length as a signed byte) and a byte that is carried along but never read.
struct DelimiterEntry {
  uint8_t kind;
  uint8_t code;
  uint8_t spare;
};

struct ActiveDelimiters {
  DelimiterEntry elementSeparator, componentSeparator, segmentTerminator;
};

// '*' between elements, ':' between components, a line feed after each segment.
extern const ActiveDelimiters kDefaultDelimiters;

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

  // Element `n` of `text[0..len)` counted by `separator` (0 is the text before the first
  // one), with releaseCharacter honoured, a printable terminator dropped from the last
  // element and trailing control bytes removed (never the first byte). Returns the element
  // buffer, zero-terminated; its length goes to `*size` when given. Elements longer than the
  // buffer are cut.
  const char* extractElement(const uint8_t* text, long len, uint8_t separator, unsigned n,
                             size_t* size = nullptr);

  size_t capacity() const { return capacity_; }
  const uint8_t* dataBegin() const { return buffer_.data(); }
  // One past the last byte of the buffer.
  const uint8_t* dataEnd() const { return buffer_.data() + capacity_; }

  // The bytes a peeked `length` may cover from `segment`: a length longer than the buffer
  // holds from there (the capacity + 1 of an overlong segment) is cut to the buffer's end.
  long clampedLength(const uint8_t* segment, long length) const;

  uint8_t* current;  // the window front
  long remaining = 0;
  bool endOfInput = false;
  ActiveDelimiters delimiters = kDefaultDelimiters;
  uint8_t releaseCharacter = 0;                     // the template's; 0: none
  TemplateKind templateKind = TemplateKind::kNone;  // the template's; keyword values are
                                                    // scanned with its quoting rules

  // Work storage of keyword look-ups in field evaluation, sized once so that evaluating a
  // segment allocates nothing.
  std::string keywordValue;
  std::string keywordScratch;

 private:
  ByteSource& source_;
  size_t capacity_;
  std::vector<uint8_t> buffer_;
  char elementBuffer_[kElementBufferSize];
};

}  // namespace velmora
