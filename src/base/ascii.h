// Byte classes of ASCII that templates and interchanges are read by. Only the ASCII letters
// change case and only ASCII digits are digits: bytes of 128 and above are data to every test
// here, whatever the locale says.
#pragma once

#include <cstdint>

namespace velmora {

constexpr bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isAsciiLetter(char c) { return isAsciiUpper(c) || isAsciiLower(c); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiAlnum(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }
constexpr char asciiUpper(char c) { return isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The printable bytes, which alone can begin a segment; blanks, control bytes, 127 and bytes
// of 128 and above in front of a segment are passed over.
constexpr uint8_t kFirstSegmentByte = 33;
constexpr uint8_t kLastSegmentByte = 126;
constexpr bool isSegmentStart(uint8_t byte) {
  return byte >= kFirstSegmentByte && byte <= kLastSegmentByte;
}

// The C0 control bytes, 0 to 31: trailing ones are cut from elements (a carriage return
// before a line feed, say).
constexpr uint8_t kFirstPrintableByte = 32;
constexpr bool isControlByte(uint8_t byte) { return byte < kFirstPrintableByte; }

// A blank or control byte, 0 to 32: what a template line that holds nothing else is made of.
constexpr bool isBlankOrControl(uint8_t byte) { return byte <= kFirstPrintableByte; }

}  // namespace velmora
