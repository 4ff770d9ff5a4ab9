// What the engine reads one segment by: a read-only view of its bytes together with the
// delimiters and the release character in force where it stands, and the cutting of
// segments and elements out of such bytes.
//
// A view does not own its bytes; it stays valid until the window it points into is
// refilled. extractElement writes into storage of the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

constexpr size_t kWindowSize = 2000;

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

// Bytes past the end of a window's data that may be read (they are blanks, and no view shows
// them): values are copied out of a numbered view in blocks of this many bytes.
constexpr size_t kViewReadSlack = 16;

// The bytes an evaluation reads: a whole segment, terminator included, as a record or a
// header's attributes see it; or, for a header's delimiter settings, everything unread from
// the header segment on. Bytes named outside [0, size) read as spaces, as the window's
// unread tail holds.
struct SegmentView {
  const uint8_t* data = nullptr;
  long size = 0;
  ActiveDelimiters delimiters = kDefaultDelimiters;
  uint8_t releaseCharacter = 0;  // 0: none
  // How many unread bytes make the window full: a run that long without a terminator is a
  // segment longer than the window can ever hold.
  long windowCapacity = static_cast<long>(kWindowSize);
  // Tells the views of the window apart: each view the window makes of a segment gets a new
  // one, so what was worked out for a segment (its element boundaries) is never taken for
  // another's. 0: a view nobody numbered, worked out afresh each time. A numbered view lies in
  // a window, which has kViewReadSlack bytes behind its data that may be read.
  uint64_t serial = 0;

  uint8_t at(long offset) const { return offset >= 0 && offset < size ? data[offset] : ' '; }
};

// The first byte equal to `wanted` in p[0, size), or none.
inline const uint8_t* findByte(const uint8_t* p, size_t size, uint8_t wanted) {
  return size == 0 ? nullptr : static_cast<const uint8_t*>(std::memchr(p, wanted, size));
}

// A stretch of bytes that is not owned; it may hold no terminator.
struct TextView {
  const char* data = "";
  size_t size = 0;
};

// The search of findUnreleased where the first `wanted` found may be released: every one
// found is looked at.
size_t findUnreleasedPast(const uint8_t* text, size_t from, size_t end, uint8_t wanted,
                          uint8_t releaseCharacter);

// Whether text[at], the first byte equal to `wanted` from `from` on, is unreleased at a
// glance: there is no release character to mind, or none stands right before it.
inline bool plainlyUnreleased(const uint8_t* text, size_t from, size_t at, uint8_t wanted,
                              uint8_t releaseCharacter) {
  return releaseCharacter == 0 || releaseCharacter == wanted || at == from ||
         text[at - 1] != releaseCharacter;
}

// The first byte equal to `wanted` in text[from, end) that the release character (0: none)
// does not release, or `end`. Inline: it measures every segment, and the first byte found is
// nearly always the one.
inline size_t findUnreleased(const uint8_t* text, size_t from, size_t end, uint8_t wanted,
                             uint8_t releaseCharacter) {
  if (from >= end) return end;
  const uint8_t* found = findByte(text + from, end - from, wanted);
  if (found == nullptr) return end;
  const size_t at = static_cast<size_t>(found - text);
  if (plainlyUnreleased(text, from, at, wanted, releaseCharacter)) return at;
  return findUnreleasedPast(text, from, end, wanted, releaseCharacter);
}

// The length of the segment at `data` (terminator included) by `terminator`: 0 when
// `data[0..len)` does not hold it whole yet; capacity + 1 when it cannot end within a full
// window of `capacity` bytes. With a release character (not 0), a terminator it releases is
// data: a release character releases the byte after it, so of a run of them every second
// one is released, and a terminator after an odd run of them is no end.
inline long peekSegmentLength(const uint8_t* data, long len, const DelimiterEntry& terminator,
                              long capacity, uint8_t releaseCharacter = 0) {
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

// peekSegmentLength for data that lies in a window, which keeps kViewReadSlack readable bytes
// behind its data: a terminator within the first 64 bytes is found sixteen bytes at a time in
// place, without a search call, as most segments end that soon.
inline long peekWindowSegmentLength(const uint8_t* data, long len, const DelimiterEntry& terminator,
                                    long capacity, uint8_t releaseCharacter = 0) {
#if defined(__SSE2__)
  if (terminator.kind != 'X') {
    const __m128i sought = _mm_set1_epi8(static_cast<char>(terminator.code));
    for (long at = 0; at < len && at < 64; at += 16) {
      uint32_t found = static_cast<uint32_t>(_mm_movemask_epi8(
          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)), sought)));
      if (len - at < 16) found &= (1u << (len - at)) - 1u;
      if (found == 0) continue;
      const size_t position = static_cast<size_t>(at) + __builtin_ctz(found);
      // A release character right before it leaves the search to findUnreleased.
      if (plainlyUnreleased(data, 0, position, terminator.code, releaseCharacter)) {
        return static_cast<long>(position) + 1;
      }
      break;
    }
  }
#endif
  return peekSegmentLength(data, len, terminator, capacity, releaseCharacter);
}

// Where element `n` of text[0, end) lies, counted by `separator`: [start, stop). False when
// the text has no such element (fewer separators, or one that ends the text).
bool elementBounds(const uint8_t* text, size_t end, uint8_t separator, unsigned n,
                   uint8_t releaseCharacter, size_t& start, size_t& stop);

// The element text[start, stop) of a text of `end` bytes as extractElement gives it. It is a
// view into `text` where nothing is taken out, or the resolved element in `out` (at most
// `outSize` - 1 bytes, not terminated). `mayHoldRelease` false: the caller knows the text
// holds no release character, so none is looked for.
TextView finishElement(const SegmentView& rules, const uint8_t* text, size_t start, size_t stop,
                       size_t end, bool resolve, char* out, size_t outSize,
                       bool mayHoldRelease = true);

// Element `n` of `text[0..len)` counted by `separator` (0 is the text before the first one),
// with the delimiters and release character of `rules`: a separator the release character
// releases does not count; a printable terminator is dropped from the last element, unless
// released; with `resolve`, a release character before a separator, the terminator or
// another release character is taken out (one before any other byte stays); and trailing
// control bytes are removed (never the first byte). The element goes to `out`, cut to
// `outSize` - 1 bytes and zero-terminated; gives its length (which may count zero bytes of
// the data). Without `resolve` the element keeps its release characters, so that its
// components can still be told apart.
size_t extractElement(const SegmentView& rules, const uint8_t* text, long len, uint8_t separator,
                      unsigned n, bool resolve, char* out, size_t outSize);

}  // namespace velmora
