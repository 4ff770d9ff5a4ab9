// Scanning of name=value text, shared by both template readers and by keyword values
// evaluated on input data.
//
// nextPair works on a modifiable text: it writes terminators into it after quoted and
// bracketed values, so a caller keeps the text alive and unchanged between calls.
#pragma once

#include <cstddef>
#include <string>

#include "template/template_table.h"

namespace velmora {

class Console;

// Upper-cases the ASCII letters among the first n characters of `text` (fewer when it is
// shorter); gives back `text`, or none for none.
char* upcaseN(char* text, size_t n);

// Reads the next name=value pair from the first `length` characters of `text`. The name is
// cut to `nameLimit` characters and the value to `valueLimit`. Gives the position to go on
// from, or none when no further pair is found. Quoted values keep their quotes in a line
// template and lose them otherwise.
char* nextPair(char* text, size_t length, TemplateKind kind, std::string& name, size_t nameLimit,
               std::string& value, size_t valueLimit);

// Looks up the pair whose name begins with `name` (given in capitals; the text may write it in
// any case) in the first `length` characters of `text`, which a zero byte also ends. On a
// find, `out` holds its value cut to `maxLength` characters. Prints "Missing ')' on '%s'\n"
// to `console` for a parenthesis that is never closed. `scratch` holds the private copy, so a
// caller in a loop can keep reusing its storage.
bool findAttribute(const char* text, size_t length, const char* name, size_t maxLength,
                   TemplateKind kind, Console& console, std::string& out, std::string& scratch);

inline bool findAttribute(const char* text, size_t length, const char* name, size_t maxLength,
                          TemplateKind kind, Console& console, std::string& out) {
  std::string scratch;
  return findAttribute(text, length, name, maxLength, kind, console, out, scratch);
}

}  // namespace velmora
