/*
 * Re-reads template texts the way their forms are read, to find what gets dropped, wrapped modulo
 * 256 or taken as plain text, and words a finding for it, often with the spelling that was
 * probably wanted. The first character of a value decides which form it is judged as. Delimiter
 * texts take another path: they are parsed first, and the kind and code that come out are judged.
 * Both functions only collect findings and return them, so an empty list means that nothing was
 * noticed.
 */
#include "check/value_forms.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "base/number_text.h"
#include "base/text_format.h"
#include "check/template_text.h"
#include "template/template_table.h"
#include "template/value_spec.h"

namespace velmora {

using namespace check;  // the helpers that read template texts

// The definite forms are tested before the look-alikes, and their branches return, so F7 and K7 do
// not come to the general test for a letter and a number. One text can bring several findings:
// (300,2.5) gives one for the dropped fraction and one for the offset, which is kept as 44.
TextFindings valueFindings(const std::string& name, const std::string& value, bool lineSyntax) {
  TextFindings out;
  if (value.empty()) return out;
  const std::string what = "the value " + shown(value) + " of " + shown(name);
  const char first = value[0];
  const char* forms =
      "values are F<n> (element n), (o,w) (w characters from offset o), (e,cS) (component c of "
      "element e), K<name> (a keyword) or a literal text";
  // Reports a number that does not fit a byte, with the value it wraps to: 300 becomes 300 - 256 =
  // 44, and -1 becomes 255.
  auto modulo = [&](long number) {
    if (number > 255 || number < 0) {
      out.push_back(TextFinding{
          Severity::kWarning,
          formatText("%s holds the number %ld, which is kept modulo 256 (as %d)", what.c_str(),
                     number, static_cast<int>(static_cast<uint8_t>(number)))});
    }
  };
  if (first == '"') return out;
  if (first == '(') {
    const char* t = value.c_str();
    long offset = readInteger(t + 1);
    const char* comma = std::strchr(t, ',');
    if (comma == nullptr) return out;  // refused, reported with its message
    // Finds the end of the first number, of which readInteger gave only the value. In (3x,5) the
    // scan stops at index 2, the comma is at index 3, and the x between them is reported. Neither
    // loop can pass the comma, which is no blank, sign or digit, so the length computed below
    // cannot wrap below zero.
    size_t afterFirst = 1;
    while (afterFirst < value.size() &&
           (value[afterFirst] == ' ' || value[afterFirst] == '-' || value[afterFirst] == '+')) {
      ++afterFirst;
    }
    while (afterFirst < value.size() && isAsciiDigit(value[afterFirst])) ++afterFirst;
    std::string between =
        trimmed(value.substr(afterFirst, static_cast<size_t>(comma - t) - afterFirst));
    if (!between.empty()) {
      out.push_back(TextFinding{
          Severity::kWarning, formatText("%s: %s between the first number and the comma is ignored",
                                         what.c_str(), shown(between).c_str())});
    }
    const char* p = comma + 1;
    while (*p == ' ') ++p;
    DecimalScan number = scanDecimal(p);
    const char* after = p + number.length;
    // The S counts only directly after the number. In (2,3S) it is stepped over and the closing
    // parenthesis is the rest; in (2,3 S) the blank comes first, so 3 is a width.
    const bool component = *after == 'S' || *after == 's';
    if (component) ++after;
    std::string rest = value.substr(static_cast<size_t>(after - t));
    const double length = number.length > 0 ? number.value : 0.0;
    // velmora keeps the whole part modulo 256, and 0 of what is no finite number; a width
    // too large for a long integer must be read that way too, never converted to one.
    const uint8_t width = truncatedByte(length);
    // Infinity is kept out because it has its own message below. For (0,2.5) the whole part 2
    // differs from 2.5, and the width is 2.
    if (number.length > 0 && std::isfinite(length) && length != std::trunc(length)) {
      out.push_back(TextFinding{Severity::kWarning,
                                formatText("%s: the fraction of %.*s is ignored", what.c_str(),
                                           static_cast<int>(number.length), p)});
    }
    const std::string restTrimmed = trimmed(rest);
    // Must come before the general message about ignored text, which would hide that a component
    // was probably wanted. For (2,3 S) the proposal is (2,3S).
    if (!component && !restTrimmed.empty() && (restTrimmed[0] == 'S' || restTrimmed[0] == 's')) {
      out.push_back(
          TextFinding{Severity::kWarning,
                      formatText("%s: the blank before 'S' stops the number, so this is %g "
                                 "characters from offset %ld, not component %g of element %ld; "
                                 "write (%ld,%gS)",
                                 what.c_str(), length, offset, length, offset, offset, length)});
    } else if (!restTrimmed.empty() && restTrimmed != ")") {
      out.push_back(
          TextFinding{Severity::kWarning, formatText("%s: %s after the numbers is ignored",
                                                     what.c_str(), shown(restTrimmed).c_str())});
    }
    modulo(offset);
    // Must be tested before the range, because the whole part of infinity is also above 255 and
    // would be reported as wrapped.
    if (!std::isfinite(length)) {
      out.push_back(TextFinding{Severity::kWarning,
                                formatText("%s holds the number %.*s, too large to read: it is 0",
                                           what.c_str(), static_cast<int>(number.length), p)});
    } else if (std::trunc(length) > 255 || std::trunc(length) < 0) {
      out.push_back(TextFinding{
          Severity::kWarning,
          formatText("%s holds the number %.*s, which is kept modulo 256 (as %d)", what.c_str(),
                     static_cast<int>(number.length), p, static_cast<int>(width))});
    }
    // Tests the wrapped width, not the written number: (3,0), (3,0.5) and (3,256) come to 0
    // characters alike, the last two with another finding before this one. In a component form the
    // number is no width, so 0 is not reported here.
    if (!component && number.length > 0 && width == 0) {
      out.push_back(
          TextFinding{Severity::kWarning,
                      formatText("%s takes no characters: it is always empty", what.c_str())});
    }
    return out;
  }
  if (first == 'F' || first == 'f') {
    if (value.size() > 1 && isAsciiDigit(value[1])) {
      long number = readInteger(value.c_str() + 1);
      // For F1.2 the digits end at index 2 and the rest is .2, whose own digits go into the
      // proposal (1,2S).
      size_t end = 1;
      while (end < value.size() && isAsciiDigit(value[end])) ++end;
      std::string rest = value.substr(end);
      if (!rest.empty()) {
        if ((rest[0] == '.' || rest[0] == ',') && rest.size() > 1 && isAsciiDigit(rest[1])) {
          out.push_back(TextFinding{
              Severity::kWarning,
              formatText("%s is element %ld: F takes one element number, and %s is "
                         "ignored; for component %s of element %ld write (%ld,%sS)",
                         what.c_str(), number, shown(rest).c_str(), rest.substr(1).c_str(), number,
                         number, rest.substr(1).c_str())});
        } else {
          out.push_back(TextFinding{Severity::kWarning,
                                    formatText("%s is element %ld: %s after the number is ignored",
                                               what.c_str(), number, shown(rest).c_str())});
        }
      }
      modulo(number);
      return out;
    }
    // A word such as Fax, with three or more characters and a letter after the F, passes as meant
    // for text. F alone, Fx and F 2 are reported.
    if (value.size() <= 2 || !isAsciiLetter(value[1])) {
      out.push_back(
          TextFinding{Severity::kWarning,
                      formatText("%s is written as the literal text %s: F must be followed at "
                                 "once by the element number (F2) to take an element",
                                 what.c_str(), shown(value).c_str())});
    }
    return out;
  }
  if (first == 'K' || first == 'k') {
    // All that follows the K is the name, so ordinary words fall in here too: Kilo asks for ilo,
    // which differs from ILO and is reported, while KDATE passes.
    const std::string keyword = value.substr(1);
    if (keyword.empty()) {
      out.push_back(TextFinding{
          Severity::kWarning,
          formatText("%s is a keyword value without a name: it is always empty", what.c_str())});
    } else if (upper(keyword) != keyword) {
      out.push_back(
          TextFinding{Severity::kWarning,
                      formatText("%s looks the keyword %s up in the segment, but only names in "
                                 "capitals can be found there: it is always empty (for the text "
                                 "%s, quote it)",
                                 what.c_str(), shown(keyword).c_str(), shown(value).c_str())});
    }
    return out;
  }
  if (first == '[') {
    out.push_back(
        TextFinding{Severity::kWarning,
                    formatText("%s is the literal text %s%s", what.c_str(), shown(value).c_str(),
                               lineSyntax ? ""
                                          : "; in the markup syntax a group is an element with "
                                            "GROUP=\"1\"")});
    return out;
  }
  // A letter and a number, like F7 with another letter.
  if (isAsciiLetter(first) && value.size() > 1 && isAsciiDigit(value[1])) {
    // Positions count from 1 and offsets from 0, so P5 gives the proposal (4,1); P0 is held at
    // offset 0 instead of going to -1.
    if (first == 'P' || first == 'p') {
      long position = readInteger(value.c_str() + 1);
      out.push_back(TextFinding{
          Severity::kWarning,
          formatText("%s is written as the literal text %s: P<n> is a delimiter form "
                     "(the character at position n); for that character as a value "
                     "write (%ld,1)",
                     what.c_str(), shown(value).c_str(), position > 0 ? position - 1 : 0)});
    } else {
      out.push_back(
          TextFinding{Severity::kWarning,
                      formatText("%s is written as the literal text %s: %s; quote it if the text "
                                 "is meant",
                                 what.c_str(), shown(value).c_str(), forms)});
    }
    return out;
  }
  // A position that lost its parenthesis.
  if (isAsciiDigit(first)) {
    // Only a comma with a digit right after it counts. The text 3,5) is cut before its
    // parenthesis, so that the proposal reads (3,5); without a parenthesis substr takes the whole
    // text.
    size_t comma = value.find(',');
    if (comma != std::string::npos && comma + 1 < value.size() && isAsciiDigit(value[comma + 1])) {
      out.push_back(
          TextFinding{Severity::kWarning,
                      formatText("%s is written as the literal text %s: a position is written in "
                                 "parentheses, (%s)",
                                 what.c_str(), shown(value).c_str(),
                                 value.substr(0, value.find(')')).c_str())});
    }
  }
  return out;
}

// Text that sets nothing and character codes are settled first and return; each test after them
// looks at one kind. Messages mostly name the setting as written, while rules that depend on the
// delimiter compare word.
TextFindings delimiterFindings(const std::string& word, const std::string& written,
                               const std::string& value, bool lineSyntax) {
  TextFindings out;
  const std::string name = written.empty() ? word : written;
  std::string text = value;
  DelimiterSpec spec;
  parseDelimiterSpec(text, spec);
  const char* role = delimiterRole(word);
  if (spec.kind == 0) {
    out.push_back(TextFinding{Severity::kWarning,
                              formatText("%s=%s gives no %s: the header leaves it as it was",
                                         name.c_str(), shown(value).c_str(), role)});
    return out;
  }
  if (spec.kind == kKindCode) {
    const std::string number = trimmed(value);
    const bool isNumber =
        !number.empty() &&
        (isAsciiDigit(number[0]) ||
         ((number[0] == '-' || number[0] == '+') && number.size() > 1 && isAsciiDigit(number[1])));
    if (!isNumber) {
      // The proposal follows the syntax: for SEP=* the line syntax gets SEP="*" or SEP=42, the
      // markup syntax SEP="'*'" or SEP="42". The unsigned cast keeps the code of a byte above 127
      // from coming out negative.
      const char c = value[0];
      const std::string quoted = lineSyntax ? formatText("%s=\"%c\"", word.c_str(), c)
                                            : formatText("%s=\"'%c'\"", word.c_str(), c);
      out.push_back(
          TextFinding{Severity::kError,
                      formatText("%s=%s is read as a character code, and %s is no number: the %s "
                                 "becomes the zero byte; write %s (or its code, %s=%s%d%s)",
                                 name.c_str(), value.c_str(), shown(value).c_str(), role,
                                 quoted.c_str(), word.c_str(), lineSyntax ? "" : "\"",
                                 static_cast<unsigned char>(c), lineSyntax ? "" : "\"")});
    } else if (spec.code[0] == 0) {
      out.push_back(TextFinding{Severity::kWarning, formatText("%s=%s makes the %s the zero byte",
                                                               name.c_str(), value.c_str(), role)});
    }
    return out;
  }
  if (spec.kind == kKindChar && spec.code[0] == 0) {
    out.push_back(TextFinding{Severity::kWarning,
                              formatText("%s=%s names no character: the %s becomes the zero byte",
                                         name.c_str(), value.c_str(), role)});
  }
  if (spec.kind == kKindAt && spec.code[0] == 0) {
    out.push_back(
        TextFinding{Severity::kWarning,
                    formatText("%s=%s: positions count from 1, so P0 names no character of the "
                               "header segment (it reads as a blank)",
                               name.c_str(), value.c_str())});
  }
  if (spec.kind == kKindCounted && word != "TER") {
    out.push_back(
        TextFinding{Severity::kWarning,
                    formatText("%s=%s is the form of a fixed segment length (the number written "
                               "at a place of the header segment), meant for TER; as the %s it "
                               "gives the byte whose code is that number",
                               name.c_str(), value.c_str(), role)});
  }
  // The length is judged as a signed byte: 127 is the highest that stays positive, while 200
  // becomes -56 and is reported with that number. Zero needs its own test because it is not
  // negative.
  if (spec.kind == kKindFixed && word == "TER" &&
      (spec.code[0] == 0 || static_cast<int8_t>(spec.code[0]) < 0)) {
    out.push_back(
        TextFinding{Severity::kWarning,
                    formatText("TER=%s asks for segments of %d bytes: fixed lengths run from 1 to "
                               "127, and this one counts as 1",
                               value.c_str(), static_cast<int8_t>(spec.code[0]))});
  }
  return out;
}

}  // namespace velmora
