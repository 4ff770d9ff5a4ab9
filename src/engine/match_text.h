// A match text read once, when the walk is prepared: the offset of an "@n!" prefix and the
// text that is compared there, so that trying a rule on a segment costs a compare and no
// parsing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

struct MatchText {
  long offset = 0;            // where in the segment the compare begins
  const char* text = "";      // the compared text; it lives in the template table
  size_t length = 0;          // its length
  bool neverMatches = false;  // a negative offset, or one at or past the window's end
  // A text compared at the front (offset 0, not empty, not neverMatches): its first byte and,
  // when it has two, its first two bytes as they lie in memory, to settle most tries at once.
  bool atFront = false;
  uint16_t firstTwo = 0;
};

// Reads `match` ("@3!N1" compares N1 at offset 3; "@3N1" compares the whole text, "@"
// included, at offset 3; no "@": the whole text at offset 0). `match` must outlive the
// result. An offset of `windowCapacity` or more, or a negative one, never matches.
MatchText compileMatch(const std::string& match, size_t windowCapacity);

}  // namespace velmora
