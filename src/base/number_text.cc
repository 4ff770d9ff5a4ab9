#include "base/number_text.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/ascii.h"

namespace velmora {

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

long readInteger(const char* text) { return readInteger(text, static_cast<size_t>(-1)); }

long readInteger(const char* text, size_t size) {
  // A zero byte is neither blank, sign nor digit, so it ends the scan like the bound does.
  size_t i = 0;
  while (i < size && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const unsigned long long limit = static_cast<unsigned long long>(LONG_MAX) + 1;
  unsigned long long magnitude = 0;
  for (; i < size && isAsciiDigit(text[i]); ++i) {
    if (magnitude > limit) continue;  // saturated: strtol clamps such numbers
    unsigned digit = static_cast<unsigned>(text[i] - '0');
    magnitude = magnitude > limit / 10 ? limit + 1 : magnitude * 10 + digit;
  }
  if (!negative) {
    return magnitude > static_cast<unsigned long long>(LONG_MAX) ? LONG_MAX
                                                                 : static_cast<long>(magnitude);
  }
  if (magnitude >= limit) return LONG_MIN;
  return -static_cast<long>(magnitude);
}

DecimalScan scanDecimal(const char* text, bool allowDExponent) {
  DecimalScan scan;
  const char* p = text;
  while (isSpace(*p)) ++p;
  const char* numberStart = p;
  if (*p == '+' || *p == '-') ++p;
  size_t digits = 0;
  while (isAsciiDigit(*p)) ++p, ++digits;
  if (*p == '.') {
    ++p;
    while (isAsciiDigit(*p)) ++p, ++digits;
  }
  if (digits == 0) return scan;
  const char* end = p;
  char e = *p;
  if (e == 'E' || e == 'e' || (allowDExponent && (e == 'D' || e == 'd'))) {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (isAsciiDigit(*q)) {
      while (isAsciiDigit(*q)) ++q;
      end = q;
    }
  }
  scan.length = static_cast<size_t>(end - text);
  // strtod knows no D exponent, and hex or "inf" must not sneak in: hand it exactly the
  // characters matched above, with the exponent letter normalised.
  size_t size = static_cast<size_t>(end - numberStart);
  char small[128];
  std::string large;
  char* number = small;
  if (size >= sizeof small) {
    large.assign(size + 1, '\0');
    number = &large[0];
  }
  for (size_t i = 0; i < size; ++i) {
    char c = numberStart[i];
    number[i] = (c == 'D' || c == 'd') ? 'e' : c;
  }
  number[size] = '\0';
  scan.value = std::strtod(number, nullptr);
  return scan;
}

uint8_t truncatedByte(double value) {
  if (!std::isfinite(value)) return 0;
  double whole = std::trunc(value);
  double reduced = std::fmod(whole, 256.0);
  if (reduced < 0) reduced += 256.0;
  return static_cast<uint8_t>(reduced);
}

}  // namespace velmora
