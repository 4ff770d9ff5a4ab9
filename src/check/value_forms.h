// Value texts and delimiter texts of a template that velmora reads otherwise than they look:
// a literal that looks like a value form (Q7), a form followed by text it ignores (F1.2), an
// unquoted punctuation delimiter that is a character code (SEP=*), and the like.
#pragma once

#include <string>
#include <vector>

#include "check/findings.h"

namespace velmora {

struct TextFinding {
  Severity severity;
  std::string message;
};
using TextFindings = std::vector<TextFinding>;

// What the value text `value` of the element or attribute `name` comes to, where that is
// probably not what was meant. `lineSyntax`: the template is in the line syntax (quoted
// values keep their quotes).
TextFindings valueFindings(const std::string& name, const std::string& value, bool lineSyntax);

// The same for the delimiter setting `word` (SUB, SEP or TER) written as `written` (empty:
// as the word) with the text `value`.
TextFindings delimiterFindings(const std::string& word, const std::string& written,
                               const std::string& value, bool lineSyntax);

}  // namespace velmora
