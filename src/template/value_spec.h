// Value texts and delimiter texts of a template, turned once into a kind letter and a few
// encoded bytes. What each kind yields against input data is decided by field evaluation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "template/template_table.h"

namespace velmora {

class EventLog;

constexpr size_t kValueSpecSize = 1000;  // the bytes buffer every caller gives

// Kind letters.
constexpr uint8_t kKindText = '"';
constexpr uint8_t kKindPosition = '(';
constexpr uint8_t kKindComponent = 'S';
constexpr uint8_t kKindElement = 'F';
constexpr uint8_t kKindKeyword = 'K';
constexpr uint8_t kKindChar = '\'';
constexpr uint8_t kKindCode = 'V';
constexpr uint8_t kKindAt = 'P';
constexpr uint8_t kKindLead = 'L';
constexpr uint8_t kKindFixed = 'X';
constexpr uint8_t kKindAfter = '+';
constexpr uint8_t kKindBefore = '-';
constexpr uint8_t kKindCounted = 'C';
constexpr uint8_t kKindGroup = 'G';

struct ValueSpec {
  uint8_t kind = 0;
  // Texts (kinds '"' and 'K') without their terminator; numbers as one byte each:
  // '(' and 'S' hold offset/element and length/component, 'F' holds the element number.
  std::string bytes;
};

// Parses a value text as the scanners return it (a line template's quoted value still has its
// quotes). False for a position without a length, after logging the warning "Length for the
// positioned parameter is zero\n" at level W while the log is enabled. Texts are cut to
// maxLength - 1 characters, so they always fit with a terminator.
bool parseValueSpec(const std::string& text, ValueSpec& spec, EventLog& log,
                    size_t maxLength = kValueSpecSize);

// Reads a RLS text of a template of `kind` into `spec` when it names a character of the
// header segment, read when the level is entered (kinds P, F, L, + and -), and gives true.
// Otherwise it is a fixed character, the template's release character from the start, and
// the result is false. A markup template takes a one-character value (and one that does not
// look like such a form) as the character itself.
bool readReleaseSpec(const std::string& text, TemplateKind kind, DelimiterSpec& spec);

// Parses a delimiter text into `spec`. Upper-cases the first character of `text`, as the
// scan reads its letter in any case. Every text gives some kind; an empty one (or one that
// begins with a blank) gives kind 0 and leaves the code bytes as they were.
void parseDelimiterSpec(std::string& text, DelimiterSpec& spec);

}  // namespace velmora
