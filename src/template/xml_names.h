// XML 1.0 names: what a template may write as a tag, an element or an attribute name.
#pragma once

#include <string>

namespace velmora {

// Whether `text` (UTF-8) is a Name of XML 1.0: a NameStartChar (a letter, '_', ':' or one
// of the Unicode ranges of letters) followed by NameChars (also digits, '-', '.', U+00B7
// and the combining ranges). The empty text is none.
bool isXmlName(const std::string& text);

}  // namespace velmora
