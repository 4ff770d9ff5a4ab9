// XML 1.0 names: what a template may write as a tag, an element or an attribute name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "template/template_table.h"

namespace velmora {

// Whether `text` (UTF-8) is a Name of XML 1.0: a NameStartChar (a letter, '_', ':' or one
// of the Unicode ranges of letters) followed by NameChars (also digits, '-', '.', U+00B7
// and the combining ranges). The empty text is none.
bool isXmlName(const std::string& text);

// A name the template would write, and the rule it comes from.
struct WrittenName {
  enum class Role { kHeaderTag, kGroupTag, kHeaderAttribute, kRecordTag, kRecordAttribute, kField };
  std::string name;
  Role role = Role::kHeaderTag;
  int slot = 0;
  int record = -1;           // the record rule in the slot's list (record roles and fields)
  std::vector<size_t> path;  // a field: its index in the element rules, then in its attributes
};

// The first name the template would write that is not an XML name, in template order:
// header tags (or match texts standing for them), group tags, attribute and element names,
// record wrapper tags (the alternative tag, or the match text standing for it).
std::optional<WrittenName> firstInvalidName(const TemplateTable& table);

}  // namespace velmora
