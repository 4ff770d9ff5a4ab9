// The line syntax of templates: one name=value line per header, trailer and record kind.
#pragma once

#include "template/field_rules.h"
#include "template/template_source.h"

namespace velmora {

constexpr size_t kLinePieceSize = 2500;     // a physical line is read in pieces of 2499
constexpr size_t kLogicalLineLimit = 5499;  // a line with its continuations
constexpr size_t kHeaMaxLength = 400;       // longest directive value looked up on a line
constexpr size_t kRecordValueLimit = 2999;  // values of a record line

// Reads the whole template into context.table. Ends the run (RunStop) with status 94 for a
// 401st header and 96 when a group's saved text cannot be allocated.
void readLineTemplate(TemplateContext& context, TemplateSource& source);

}  // namespace velmora
