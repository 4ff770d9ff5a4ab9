// Scanning of name=value text, shared by both template readers and by keyword values
// evaluated on input data.
//
// nextPair works on a modifiable text: it writes terminators into it after quoted and
// bracketed values, so a caller keeps the text alive and unchanged between calls.
#pragma once

#include <cstddef>
#include <string>

#include "template/template_diagnostics.h"
#include "template/template_table.h"

namespace velmora {

class Console;

// Upper-cases the ASCII letters among the first n characters of `text` (fewer when it is
// shorter); gives back `text`, or none for none.
char* upcaseN(char* text, size_t n);

// Where nextPair found a pair, as offsets into the text it was given: for the readers' notes.
struct PairExtent {
  size_t nameOffset = 0;
  size_t valueOffset = 0;
  size_t valueEndOffset = 0;  // one past the value's last byte, before trimming
  ValueEnd end = ValueEnd::kPlain;
};

// Reads the next name=value pair from the first `length` characters of `text`. The name is
// cut to `nameLimit` characters and the value to `valueLimit`. Gives the position to go on
// from, or none when no further pair is found. Quoted values keep their quotes in a line
// template and lose them otherwise. With `extent`, also tells where the pair stood.
char* nextPair(char* text, size_t length, TemplateKind kind, std::string& name, size_t nameLimit,
               std::string& value, size_t valueLimit, PairExtent* extent = nullptr);

// Looks up the pair whose name begins with `name` (given in capitals; the text may write it in
// any case) in the first `length` characters of `text`, which a zero byte also ends. On a
// find, `out` holds its value cut to `maxLength` characters. Prints "Missing ')' on '%s'\n"
// to `console` for a parenthesis that is never closed. `scratch` holds the private copy, so a
// caller in a loop can keep reusing its storage. With `foundAt`, a find also gives the offset
// in `text` of the name that answered.
bool findAttribute(const char* text, size_t length, const char* name, size_t maxLength,
                   TemplateKind kind, Console& console, std::string& out, std::string& scratch,
                   size_t* foundAt = nullptr);

// Looks `word` up in `text` as findAttribute does and notes which pair answered, its name as
// written and the value taken; what the look-up prints goes to a console of its own. False
// when no pair answers. For the readers' notes.
bool noteDirective(const std::string& text, const char* word, size_t maxLength, TemplateKind kind,
                   DirectiveNote& note);

inline bool findAttribute(const char* text, size_t length, const char* name, size_t maxLength,
                          TemplateKind kind, Console& console, std::string& out) {
  std::string scratch;
  return findAttribute(text, length, name, maxLength, kind, console, out, scratch);
}

}  // namespace velmora
