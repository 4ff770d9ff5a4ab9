/*
 * Checks a name byte by byte, the first against a narrower set than the others.
 */
#include "check/xml_name.h"

#include "base/ascii.h"

namespace velmora {

namespace {

// Takes an unsigned char, since a signed one would hold UTF-8 bytes as negative numbers, below
// 0x80.
bool isNameStart(unsigned char c) {
  return isAsciiLetter(static_cast<char>(c)) || c == '_' || c == ':' || c >= 0x80;
}

bool isNameByte(unsigned char c) {
  return isNameStart(c) || isAsciiDigit(static_cast<char>(c)) || c == '-' || c == '.';
}

}  // namespace

bool isXmlName(const std::string& text) {
  if (text.empty() || !isNameStart(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text) {
    if (!isNameByte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace velmora
