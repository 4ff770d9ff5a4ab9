/*
 * Turns template texts into a kind letter and a few encoded bytes, stored in the caller's spec. In
 * both parsers the first character picks the form; a value text that fits no form is kept as plain
 * text, while such a delimiter text is read as one or two numbers. The release reader runs the
 * delimiter parser and passes on only results that point into the header segment.
 */
#include "template/value_spec.h"

#include <cstring>

#include "base/ascii.h"
#include "base/event_log.h"
#include "base/number_text.h"

namespace velmora {

namespace {

// Ends at `stop`, the terminator or `limit`, whichever comes first, so a text without a closing
// quote is taken to its end.
std::string cutCopy(const char* text, size_t limit, char stop) {
  size_t n = 0;
  while (n < limit && text[n] != '\0' && text[n] != stop) ++n;
  return std::string(text, n);
}

}  // namespace

bool parseValueSpec(const std::string& text, ValueSpec& spec, EventLog& log, size_t maxLength) {
  const char* t = text.c_str();
  const size_t textLimit = maxLength - 1;
  switch (t[0]) {
    case '"':
      spec.kind = kKindText;
      spec.bytes = cutCopy(t + 1, textLimit, '"');
      return true;
    case '(': {
      uint8_t offset = readByte(t + 1);
      const char* comma = std::strchr(t, ',');
      // Without a comma there is no length to read, and the spec stays as it came.
      if (comma == nullptr) {
        if (log.logEnabled()) {
          static const char kWarning[] = "Length for the positioned parameter is zero\n";
          log.logEvent(kWarning, sizeof kWarning - 1, 'W');
        }
        return false;
      }
      const char* p = comma + 1;
      while (*p == ' ') ++p;
      DecimalScan number = scanDecimal(p);
      uint8_t length = number.length > 0 ? truncatedByte(number.value) : 0;
      char after = p[number.length];
      // The character right after the length decides: (2,3S) gives a component and (2,3) a
      // position, both with the bytes 2 and 3.
      spec.kind = (after == 'S' || after == 's') ? kKindComponent : kKindPosition;
      spec.bytes.assign({static_cast<char>(offset), static_cast<char>(length)});
      return true;
    }
    case 'F':
    case 'f':
      // A digit must follow, so a text such as Foo leaves the switch and is kept whole, F
      // included.
      if (t[1] >= '0' && t[1] <= '9') {
        spec.kind = kKindElement;
        spec.bytes.assign(1, static_cast<char>(readByte(t + 1)));
        return true;
      }
      break;
    case 'K':
    case 'k':
      spec.kind = kKindKeyword;
      spec.bytes = cutCopy(t + 1, textLimit, '\0');
      return true;
    default:
      break;
  }
  spec.kind = kKindText;
  spec.bytes = cutCopy(t, textLimit, '\0');
  return true;
}

bool readReleaseSpec(const std::string& text, TemplateKind kind, DelimiterSpec& spec) {
  std::string copy = text;
  if (kind != TemplateKind::kLine) {
    // P4 passes as a form here, while a lone P is the character itself.
    const bool looksLikeAForm = text.size() >= 2 && (isAsciiDigit(text[1]) ||
                                                     text.find_first_of("+-") != std::string::npos);
    if (!looksLikeAForm) return false;
  }
  // Parsing into a local keeps the caller's spec unchanged when the result is false.
  DelimiterSpec read;
  parseDelimiterSpec(copy, read);
  if (!namesHeaderByte(read.kind)) return false;
  spec = read;
  return true;
}

void parseDelimiterSpec(std::string& text, DelimiterSpec& spec) {
  if (!text.empty()) text[0] = asciiUpper(text[0]);
  const char* t = text.c_str();
  switch (t[0]) {
    case '\0':
    case ' ':
      spec.kind = 0;
      return;
    case '"':
    case '\'':
      spec.kind = kKindChar;
      spec.code[0] = static_cast<uint8_t>(t[1]);
      return;
    case 'F':
    case 'L':
    case 'P':
    case 'X':
      spec.kind = static_cast<uint8_t>(t[0]);
      spec.code[0] = readByte(t + 1);
      return;
    case 'K': {
      // The keyword ends at the first sign; it keeps at most 13 characters so that it fits
      // the code bytes with its terminator. Without a sign the distance is 0.
      const char* keyword = t + 1;
      const char* sign = std::strpbrk(keyword, "+-");
      size_t keywordSize =
          sign != nullptr ? static_cast<size_t>(sign - keyword) : std::strlen(keyword);
      // Byte 0 holds the distance and the last byte stays 0, which leaves 13 of the 15: KISA+3
      // stores 3, then ISA, with kind '+'.
      constexpr size_t kKeywordLimit = kDelimiterCodeSize - 2;
      if (keywordSize > kKeywordLimit) keywordSize = kKeywordLimit;
      std::memset(spec.code + 1, 0, kDelimiterCodeSize - 1);
      std::memcpy(spec.code + 1, keyword, keywordSize);
      spec.code[0] = sign != nullptr ? readByte(sign + 1) : 0;
      spec.kind = (sign != nullptr && *sign == '+') ? kKindAfter : kKindBefore;
      return;
    }
    default:
      break;
  }
  // With a comma the first character is skipped as a bracket, so (2,3) gives 2 and 3; a bare 10
  // gives the one code 10.
  const char* comma = std::strchr(t, ',');
  if (comma != nullptr) {
    spec.kind = kKindCounted;
    spec.code[0] = readByte(t + 1);
    const char* p = comma + 1;
    while (*p == ' ') ++p;
    spec.code[1] = readByte(p);
  } else {
    spec.kind = kKindCode;
    spec.code[0] = readByte(t);
  }
}

}  // namespace velmora
