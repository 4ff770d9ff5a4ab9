#include "template/pair_scan.h"

#include <cstring>

#include "base/ascii.h"
#include "base/console.h"
#include "base/text_format.h"

namespace velmora {

namespace {

// Assigns text[begin, end) cut to `limit`, then drops trailing characters of `blanks`, never
// the first one.
void assignTrimmed(std::string& target, const char* begin, size_t size, size_t limit,
                   const char* blanks) {
  if (size > limit) size = limit;
  while (size > 1 && std::strchr(blanks, begin[size - 1]) != nullptr && begin[size - 1] != '\0') {
    --size;
  }
  target.assign(begin, size);
}

}  // namespace

char* upcaseN(char* text, size_t n) {
  if (text == nullptr) return nullptr;
  for (size_t i = 0; i < n && text[i] != '\0'; ++i) text[i] = asciiUpper(text[i]);
  return text;
}

char* nextPair(char* text, size_t length, TemplateKind kind, std::string& name, size_t nameLimit,
               std::string& value, size_t valueLimit, PairExtent* extent) {
  // The text ends at `length` or at a terminator, whichever comes first.
  size_t end = 0;
  while (end < length && text[end] != '\0') ++end;

  size_t start = 0;
  while (start < end && !isAsciiAlnum(text[start])) ++start;
  if (start >= end) return nullptr;

  size_t equals = start;
  while (equals < end && text[equals] != '=' && text[equals] != '\n') ++equals;
  if (equals >= end || text[equals] != '=') return nullptr;

  size_t nameEnd = equals;
  while (nameEnd > start + 1 && text[nameEnd - 1] == ' ') --nameEnd;
  name.assign(text + start, nameEnd - start > nameLimit ? nameLimit : nameEnd - start);

  size_t v = equals + 1;
  while (v < end && text[v] == ' ') ++v;

  const char* valueBegin = text + v;
  size_t valueSize = 0;
  char* next = text + end;
  char first = v < end ? text[v] : '\0';
  ValueEnd valueEnd = ValueEnd::kPlain;
  if (first == '"') {
    size_t close = v + 1;
    while (close < end && text[close] != '"') ++close;
    if (close < end) {
      valueEnd = ValueEnd::kClosed;
      if (kind == TemplateKind::kLine) {
        valueSize = close - v + 1;
      } else {
        valueBegin = text + v + 1;
        valueSize = close - v - 1;
      }
      if (close + 1 < end) {
        text[close + 1] = '\0';
        next = text + close + 2;
      }
    } else {
      // No closing quote: the rest of the text is the value, as for an unclosed bracket.
      valueEnd = ValueEnd::kUnclosedQuote;
      if (kind != TemplateKind::kLine) ++valueBegin;
      valueSize = static_cast<size_t>(text + end - valueBegin);
    }
  } else if (first == '(' || first == '[') {
    char close = first == '(' ? ')' : ']';
    int level = 0;
    size_t j = v;
    for (; j < end; ++j) {
      if (text[j] == first) {
        ++level;
      } else if (text[j] == close && --level == 0) {
        break;
      }
    }
    if (j < end) {
      valueEnd = ValueEnd::kClosed;
      valueSize = j - v + 1;
      if (j + 1 < end) {
        text[j + 1] = '\0';
        next = text + j + 2;
      }
    } else {
      valueEnd = first == '(' ? ValueEnd::kUnclosedParenthesis : ValueEnd::kUnclosedBracket;
      valueSize = end - v;
    }
  } else {
    size_t j = v;
    while (j < end && text[j] != ',' && text[j] != '\n') ++j;
    valueSize = j - v;
    next = text + j;
  }
  if (extent != nullptr) {
    extent->nameOffset = start;
    extent->valueOffset = v;
    extent->valueEndOffset = static_cast<size_t>(valueBegin - text) + valueSize;
    extent->end = valueEnd;
  }
  assignTrimmed(value, valueBegin, valueSize, valueLimit, " \n\t");
  return next;
}

bool findAttribute(const char* text, size_t length, const char* name, size_t maxLength,
                   TemplateKind kind, Console& console, std::string& out, std::string& scratch,
                   size_t* foundAt) {
  if (length == 0) {
    out.clear();
    if (foundAt != nullptr) *foundAt = 0;
    return true;
  }
  size_t textSize = 0;
  while (textSize < length && text[textSize] != '\0') ++textSize;
  scratch.assign(text, textSize);
  scratch.push_back(',');
  char* copy = &scratch[0];
  const size_t size = scratch.size();
  const size_t nameSize = std::strlen(name);

  // The search tries candidate names from a cursor that only moves forward. Each try needs
  // the first '=' at or after the cursor and the start of the name before it; both are kept
  // from try to try instead of being scanned for again, so a text costs time linear in its
  // length (times the name's length for the compares), whatever its blanks and '=' signs.
  size_t cursor = 0;
  size_t equals = 0;
  bool haveEquals = false;
  size_t nameStart = 0;       // where the step back from `equals` ends when nothing bounds it
  size_t separatorScan = 0;   // every byte below this has been looked at for a separator
  size_t afterSeparator = 0;  // the byte after the last ',' or ' ' below separatorScan
  for (;;) {
    if (cursor < size && copy[cursor] == '=') ++cursor;
    if (!haveEquals || equals < cursor) {
      equals = cursor;
      while (equals < size && copy[equals] != '=') ++equals;
      if (equals >= size) return false;
      haveEquals = true;
      // Back over the blanks before the '=', then over the name up to a ',' or a ' '. The
      // blanks end where the previous '=' stood at the latest, so the separator scan only
      // ever moves forward.
      size_t wordEnd = equals;
      while (wordEnd > 0 && copy[wordEnd - 1] == ' ') --wordEnd;
      for (; separatorScan < wordEnd; ++separatorScan) {
        if (copy[separatorScan] == ',' || copy[separatorScan] == ' ') {
          afterSeparator = separatorScan + 1;
        }
      }
      nameStart = afterSeparator;
    }
    // The step back never goes before the cursor.
    const size_t start = nameStart > cursor ? nameStart : cursor;

    upcaseN(copy + start, nameSize);
    if (size - start >= nameSize && std::memcmp(copy + start, name, nameSize) == 0) {
      if (foundAt != nullptr) *foundAt = start;
      break;
    }

    size_t k = start;
    while (k < size && copy[k] != ',' && copy[k] != ' ') ++k;
    if (k >= size) return false;
    cursor = k + 1;
  }

  size_t v = equals + 1;
  while (v < size && copy[v] == ' ') ++v;
  const char* valueBegin = copy + v;
  size_t valueSize = 0;
  char first = v < size ? copy[v] : '\0';
  if (first == '(') {
    size_t close = v;
    while (close < size && copy[close] != ')') ++close;
    if (close < size) {
      valueSize = close - v + 1;
    } else {
      console.print(formatText("Missing ')' on '%s'\n", copy + v));
      valueBegin = copy + v + 1;
      valueSize = size - v - 1;
    }
  } else if (first == '"') {
    size_t close = v + 1;
    while (close < size && copy[close] != '"') ++close;
    if (close >= size) {
      valueSize = size - v;
    } else if (kind == TemplateKind::kLine) {
      valueSize = close - v;  // the opening quote stays, the closing one goes
    } else {
      valueBegin = copy + v + 1;
      valueSize = close - v - 1;
    }
  } else {
    size_t j = v;
    while (j < size && copy[j] != ',' && copy[j] != ' ' && copy[j] != '\n') ++j;
    valueSize = j - v;
  }
  while (valueSize > 1 && (valueBegin[valueSize - 1] == ' ' || valueBegin[valueSize - 1] == '\n')) {
    --valueSize;
  }
  out.assign(valueBegin, valueSize > maxLength ? maxLength : valueSize);
  return true;
}

bool noteDirective(const std::string& text, const char* word, size_t maxLength, TemplateKind kind,
                   DirectiveNote& note) {
  StringConsole quiet;
  std::string value;
  std::string scratch;
  size_t at = 0;
  if (!findAttribute(text.c_str(), text.size(), word, maxLength, kind, quiet, value, scratch,
                     &at)) {
    return false;
  }
  note.word = word;
  note.offset = at;
  size_t nameEnd = text.find('=', at);
  if (nameEnd == std::string::npos) nameEnd = text.size();
  while (nameEnd > at + 1 && text[nameEnd - 1] == ' ') --nameEnd;
  note.name = text.substr(at, nameEnd - at);
  note.value = value;
  note.missingParenthesis = !quiet.text.empty();
  return true;
}

}  // namespace velmora
