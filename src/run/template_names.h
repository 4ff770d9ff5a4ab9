// The refusal of a template that would write a name XML cannot hold.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "base/template_kind.h"
#include "template/template_table.h"

namespace velmora {

// The message for the first name `table` would write that is not an XML name, with the
// line of `templateFile` it comes from ("Name [REF*DP] from template line 3 is not an XML
// name\n"); none when every name is one. The template is read again, quietly, to find the
// line: only a template being refused pays for that.
std::optional<std::string> invalidNameMessage(const TemplateTable& table, TemplateKind kind,
                                              std::FILE* templateFile);

}  // namespace velmora
