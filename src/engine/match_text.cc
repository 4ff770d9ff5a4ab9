#include "engine/match_text.h"

#include <cstring>

#include "base/number_text.h"

namespace velmora {

namespace {

MatchText withFront(MatchText compiled) {
  compiled.atFront = compiled.offset == 0 && compiled.length > 0 && !compiled.neverMatches;
  if (compiled.atFront) {
    std::memcpy(&compiled.firstTwo, compiled.text, compiled.length >= 2 ? 2 : 1);
  }
  return compiled;
}

MatchText readMatch(const std::string& match, size_t windowCapacity) {
  MatchText compiled;
  compiled.text = match.c_str();
  // A zero byte ends a stored text, as it ends the template line it came from.
  compiled.length = std::strlen(compiled.text);
  if (match.empty() || match[0] != '@') return compiled;
  DecimalScan number = scanDecimal(match.c_str() + 1);
  double value = number.length > 0 ? number.value : 0.0;
  // A negative offset would compare bytes already consumed: such a text never matches.
  if (value < 0 || value >= static_cast<double>(windowCapacity)) {
    compiled.neverMatches = true;
    return compiled;
  }
  compiled.offset = static_cast<long>(value);
  if (match[1 + number.length] == '!') {
    compiled.text = match.c_str() + 1 + number.length + 1;
    compiled.length = std::strlen(compiled.text);
  }
  return compiled;
}

}  // namespace

MatchText compileMatch(const std::string& match, size_t windowCapacity) {
  return withFront(readMatch(match, windowCapacity));
}

}  // namespace velmora
