// Reading numbers out of template and command-line text the way the C library reads them,
// with the grammar spelled out, so that no locale, hex form or "inf" changes the result.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// Like atoi/strtol: leading white space, an optional sign, digits up to the first other
// character; no digits give 0. Values beyond the range of long saturate as strtol does.
long readInteger(const char* text);

// The same, for a text of at most `size` bytes that need not be terminated.
long readInteger(const char* text, size_t size);

// The low byte of readInteger: how templates store their numbers (modulo 256).
inline uint8_t readByte(const char* text) { return static_cast<uint8_t>(readInteger(text)); }

struct DecimalScan {
  size_t length = 0;   // characters the number takes, leading white space included; 0: none
  double value = 0.0;  // its value (only meaningful when length > 0)
};

// A decimal floating-point number at the start of `text`: optional white space, an
// optional sign, digits with an optional point and fraction (at least one digit), and an
// optional exponent of E or e (and D or d when `allowDExponent`), an optional sign and at
// least one digit. An exponent letter without digits behind it is not part of the number.
DecimalScan scanDecimal(const char* text, bool allowDExponent = false);

// The integer part of a decimal value reduced modulo 256, for values of any size.
uint8_t truncatedByte(double value);

}  // namespace velmora
