// Template texts read the way velmora's readers and walker read them, for the checks: match
// texts, "match<tag>" values, pair names, directive words and the tags of header texts.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/template_kind.h"

// Small and generic names: they live apart from the rest of velmora.
namespace velmora::check {

std::string upper(std::string text);
bool beginsWith(const std::string& text, const std::string& prefix);
// `text` begins with `word` (given in capitals) in any letter case.
bool beginsWithUpper(const std::string& text, const char* word);
// A text as a message shows it: quoted, its control characters as escapes, long texts cut.
std::string shown(const std::string& text, size_t limit = 60);
std::string trimmed(const std::string& text);

// The text of a match as the walker compares it: an offset (from "@n!") and the bytes.
struct Compared {
  long offset = 0;
  std::string text;
  bool offsetWithoutBang = false;  // "@n" without '!': the '@' and the number are compared too
};

Compared comparedText(const std::string& match);
// True when every segment `later` matches, `earlier` matches too.
bool takesFirst(const Compared& earlier, const Compared& later);

// "match<tag>" as the readers split it.
struct MatchAndTag {
  std::string match;
  std::string tag;
  bool openWithoutClose = false;  // a '<' that no later '>' closes
};

MatchAndTag splitMatch(const std::string& value);

// The names of the pairs a text holds, as nextPair reads them.
std::vector<std::string> pairNames(const std::string& text, TemplateKind kind);
// The names of the pairs a run-away value took in: every word right before an '='.
std::vector<std::string> swallowedNames(const std::string& text);
// 'a', 'b' and 'c', for a message.
std::string joinNames(const std::vector<std::string>& names);

// The directive a misspelt name was probably meant to be, or none.
const char* nearestWord(const std::string& name, std::initializer_list<const char*> words);
// The number of edits (insertions, deletions, substitutions, swaps of neighbours) that turn
// `a` into `b`: how near a misspelt directive is to the real one.
size_t editDistance(const std::string& a, const std::string& b);
// Directive names written out longer than their word, as people write them on purpose.
bool isDirectiveSpelling(const std::string& name, const std::string& word);
// What a line-syntax directive makes of its line ("a header line"), and what a delimiter
// directive sets ("element separator").
const char* lineDirectiveRole(const std::string& word);
const char* delimiterRole(const std::string& word);

// The tag balance of a header or trailer text: the elements it leaves open, in order, and
// the end tags it holds for elements it did not open.
struct TagBalance {
  std::vector<std::string> open;
  std::vector<std::string> strayClose;
};

TagBalance balanceOf(const std::string& text);

}  // namespace velmora::check
