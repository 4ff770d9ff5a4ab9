/*
 * Turns raw template texts into small values that checks can compare, and into quoted text for
 * messages. The functions share no mutable state and need no order between calls. Letter case is
 * levelled by raising the caller's text only, so the words it is held against must already be in
 * capitals. Misspelt names are judged by edit distance, while header texts are scanned tag by tag
 * with a stack of open elements.
 */
#include "check/template_text.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "base/number_text.h"
#include "base/text_format.h"
#include "template/line_reader.h"
#include "template/pair_scan.h"

namespace velmora::check {

std::string upper(std::string text) {
  for (char& c : text) c = asciiUpper(c);
  return text;
}

// A text shorter than the prefix compares unequal, so no length check is needed; an empty prefix
// fits every text.
bool beginsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool beginsWithUpper(const std::string& text, const char* word) {
  return beginsWith(upper(text.substr(0, std::strlen(word))), word);
}

// The limit counts bytes of the source text, not of the result: an escape such as \x1b takes four
// characters but uses up one.
std::string shown(const std::string& text, size_t limit) {
  std::string out = "'";
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    // Where char is signed, bytes from 128 up would be negative and fall under the c < 32 test;
    // the cast lets them pass through unchanged.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 32 || c == 127) {
      out += formatText("\\x%02x", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > limit) out += "...";
  return out + "'";
}

std::string trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// '@12!ABC' gives offset 12 and text 'ABC'. '@12ABC' also gives offset 12, but keeps the whole
// '@12ABC' as text and sets offsetWithoutBang. With no digits, as in '@!AB', the offset is 0.
Compared comparedText(const std::string& match) {
  Compared compared;
  compared.text = match;
  if (!match.empty() && match[0] == '@') {
    DecimalScan number = scanDecimal(match.c_str() + 1);
    compared.offset = number.length > 0 ? static_cast<long>(number.value) : 0;
    if (match.size() > 1 + number.length && match[1 + number.length] == '!') {
      compared.text = match.substr(1 + number.length + 1);
    } else {
      compared.offsetWithoutBang = true;
    }
  }
  return compared;
}

// At equal offsets, a shorter text that begins the longer one matches wherever the longer does:
// '@3!AB' takes what '@3!ABC' would. An empty earlier text is ruled out first, since it is a
// prefix of everything.
bool takesFirst(const Compared& earlier, const Compared& later) {
  return !earlier.text.empty() && earlier.offset == later.offset &&
         beginsWith(later.text, earlier.text);
}

// Cuts at the first '<' and the last '>', so 'A<b>c>' gives match 'A' and tag 'b>c', and anything
// after the last '>' is dropped. Without such a pair the whole value becomes the match; a lone '>'
// does not set openWithoutClose.
MatchAndTag splitMatch(const std::string& value) {
  MatchAndTag split;
  size_t open = value.find('<');
  size_t close = value.rfind('>');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    split.match = value;
    split.openWithoutClose = open != std::string::npos;
    return split;
  }
  split.match = value.substr(0, open);
  split.tag = value.substr(open + 1, close - open - 1);
  return split;
}

std::vector<std::string> pairNames(const std::string& text, TemplateKind kind) {
  std::vector<std::string> names;
  std::string copy = text;
  // nextPair takes a writable pointer, hence the copy, which must outlive rest. For an empty text
  // this points at the terminator and the loop never runs.
  char* rest = &copy[0];
  std::string name;
  std::string value;
  while (rest != nullptr && *rest != '\0') {
    rest = nextPair(rest, std::strlen(rest), kind, name, kPairNameLimit, value, kRecordValueLimit);
    // A null return ends the scan, and the name from that last call is not kept.
    if (rest != nullptr) names.push_back(name);
  }
  return names;
}

// Walks backwards from each '=', over spaces and then over name characters. 'SEP=+ TER =x' gives
// SEP and TER; the second '=' of '==' has no word before it and adds nothing.
std::vector<std::string> swallowedNames(const std::string& text) {
  std::vector<std::string> names;
  for (size_t equals = text.find('='); equals != std::string::npos;
       equals = text.find('=', equals + 1)) {
    size_t end = equals;
    while (end > 0 && text[end - 1] == ' ') --end;
    size_t begin = end;
    while (begin > 0 && (isAsciiAlnum(text[begin - 1]) || text[begin - 1] == '_' ||
                         text[begin - 1] == '-' || text[begin - 1] == '.')) {
      --begin;
    }
    if (begin < end) names.push_back(text.substr(begin, end - begin));
  }
  return names;
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += shown(names[i]);
  }
  return out;
}

// Returns one of the caller's own pointers, or null when no word is near enough. The words must be
// in capitals, as only the name is raised.
const char* nearestWord(const std::string& name, std::initializer_list<const char*> words) {
  const std::string key = upper(name);
  const char* best = nullptr;
  size_t bestDistance = 0;
  for (const char* word : words) {
    const size_t length = std::strlen(word);
    // Three-letter words allow one slip; longer ones two.
    const size_t allowed = length <= 3 ? 1 : 2;
    size_t distance = editDistance(key, word);
    // Names are read by their beginning: 'HAEDER' is as near to HEA as 'HAE'.
    if (key.size() > length + 1) {
      distance = std::min(distance, editDistance(key.substr(0, length), word));
    }
    // The strict comparison keeps the earlier word on a tie, so the order of the list decides
    // between equally near words.
    if (distance <= allowed && (best == nullptr || distance < bestDistance)) {
      best = word;
      bestDistance = distance;
    }
  }
  return best;
}

// The name must both begin with the word and stand in the table: 'Separator' passes for SEP,
// 'SEPARATE' does not, and 'SUBSEP' passes for SUB but not for SEP.
bool isDirectiveSpelling(const std::string& name, const std::string& word) {
  static const char* const kSpellings[] = {
      "SUB", "SUBSEP",    "SUBSEPARATOR", "SUBELEMENT", "SUBELEMENTSEPARATOR",
      "SEP", "SEPARATOR", "TER",          "TERM",       "TERMINATOR",
      "RLS", "MATCH",     "TLR",          "ALTTAG",     "GRPTAG"};
  const std::string key = upper(name);
  if (!beginsWith(key, word)) return false;
  for (const char* spelling : kSpellings) {
    if (key == spelling) return true;
  }
  return false;
}

const char* lineDirectiveRole(const std::string& word) {
  if (word == "HEA") return "a header line";
  if (word == "TRA") return "a trailer line";
  if (word == "RID") return "a record line";
  if (word == "HDTXT") return "the header text";
  if (word == "TLTXT") return "the trailer text";
  return "a directive";
}

const char* delimiterRole(const std::string& word) {
  if (word == "SUB") return "component separator";
  if (word == "SEP") return "element separator";
  if (word == "TER") return "segment terminator";
  if (word == "RLS") return "release character";
  return "delimiter";
}

// An end tag closes only the innermost open element, with names compared case-sensitively. In
// '<a><b></a>' the '</a>' meets b on top, so it goes to strayClose and both a and b stay open.
TagBalance balanceOf(const std::string& text) {
  TagBalance balance;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    // Comments are tested before other '<!' markup because they may hold a '>' that would end the
    // skip too early. An unclosed comment swallows the rest of the text.
    if (text.compare(at, 4, "<!--") == 0) {
      size_t end = text.find("-->", at + 4);
      at = end == std::string::npos ? text.size() : end + 3;
      continue;
    }
    size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    if (text[at + 1] == '?' || text[at + 1] == '!') {
      at = end + 1;
      continue;
    }
    const bool closing = text[at + 1] == '/';
    size_t nameBegin = at + (closing ? 2 : 1);
    // The search always succeeds, because the '>' found above lies at or after nameBegin.
    size_t nameEnd = text.find_first_of(" \t\r\n/>", nameBegin);
    std::string name = text.substr(nameBegin, nameEnd - nameBegin);
    if (closing) {
      if (!balance.open.empty() && balance.open.back() == name) {
        balance.open.pop_back();
      } else {
        balance.strayClose.push_back(name);
      }
    } else if (text[end - 1] != '/') {
      // Self-closing tags such as '<br/>' never reach the stack, as they need no end tag.
      balance.open.push_back(name);
    }
    at = end + 1;
  }
  return balance;
}

size_t editDistance(const std::string& a, const std::string& b) {
  // Optimal string alignment: a swap of two neighbours counts as one edit.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  // d[i][j] is the cost of turning the first i characters of a into the first j of b; against an
  // empty text that is i deletions or j insertions.
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // For 'HAE' and 'HEA' the swap builds on d[1][1] = 0, so d[3][3] becomes 1 instead of the 2
      // that two substitutions cost. The i > 1 and j > 1 tests keep the indexes from wrapping
      // below zero.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace velmora::check
