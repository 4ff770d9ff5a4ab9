// Whether a text can stand as an element or attribute name of the XML velmora writes.
#pragma once

#include <string>

namespace velmora {

// True when `text` is an XML name: a letter, '_' or ':' first, then letters, digits, '-',
// '.', '_' and ':'. Bytes of 128 and above count as letters (names in UTF-8 are taken on
// trust); every other ASCII byte, a blank among them, makes no name.
bool isXmlName(const std::string& text);

}  // namespace velmora
