// findAttribute as first written: every failed candidate scans forward to the next '=' and back
// again, which costs time quadratic in the text's length. It is kept as the oracle that the
// linear search must agree with, byte for byte, on every text.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "base/console.h"
#include "base/text_format.h"
#include "template/pair_scan.h"

namespace velmora {

inline bool referenceFindAttribute(const char* text, size_t length, const char* name,
                                   size_t maxLength, TemplateKind kind, Console& console,
                                   std::string& out, std::string& scratch) {
  if (length == 0) {
    out.clear();
    return true;
  }
  size_t textSize = 0;
  while (textSize < length && text[textSize] != '\0') ++textSize;
  scratch.assign(text, textSize);
  scratch.push_back(',');
  char* copy = &scratch[0];
  const size_t size = scratch.size();
  const size_t nameSize = std::strlen(name);

  size_t cursor = 0;
  size_t equals = 0;
  for (;;) {
    if (cursor < size && copy[cursor] == '=') ++cursor;
    equals = cursor;
    while (equals < size && copy[equals] != '=') ++equals;
    if (equals >= size) return false;

    size_t start = equals;
    while (start > cursor && copy[start - 1] == ' ') --start;
    while (start > cursor && copy[start - 1] != ',' && copy[start - 1] != ' ') --start;

    upcaseN(copy + start, nameSize);
    if (size - start >= nameSize && std::memcmp(copy + start, name, nameSize) == 0) break;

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

}  // namespace velmora
