// Spec bytes and delimiter entries written the way the template readers store them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/segment_view.h"

namespace velmora {

// The two number bytes of a position or component value, such as (5,3).
inline std::string numbers(uint8_t a, uint8_t b) {
  return std::string({static_cast<char>(a), static_cast<char>(b)});
}

// The bytes of a K...+d or K...-d delimiter setting: the distance, then the keyword.
inline std::string keyword(uint8_t distance, const std::string& key) {
  return std::string(1, static_cast<char>(distance)) + key;
}

// A segment terminator given as a literal character, and one of a fixed segment length.
inline DelimiterEntry terminatorChar(char c) { return {'\'', static_cast<uint8_t>(c), ' '}; }
inline DelimiterEntry fixedLength(int length) { return {'X', static_cast<uint8_t>(length), ' '}; }

}  // namespace velmora
