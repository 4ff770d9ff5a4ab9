// Attribute texts (a line-template header line, a markup tag) turned into field rule lists.
#pragma once

#include <string>

#include "template/template_diagnostics.h"
#include "template/template_table.h"

namespace velmora {

class Console;
class EventLog;

// What the template readers share while they fill one table; `diagnostics`, when given,
// receives the readers' notes on every entry.
struct TemplateContext {
  TemplateTable& table;
  Console& console;
  EventLog& log;
  TemplateDiagnostics* diagnostics = nullptr;
};

constexpr size_t kPairNameLimit = 99;  // names and values of an attribute text
constexpr size_t kPairValueLimit = 99;

// One rule per pair of `text`, in text order, the first word of the text skipped. With
// `isHeader` in a markup template, the header directives (MATCH, TLR, ALTTAG, GRPTAG, SUB,
// RLS, SEP, TER) go into the slot at currentSlot instead. Prints "Fail to process '%s' and
// it is ignored\n" for a value that cannot be parsed and leaves that pair out. With `notes`,
// every pair read is noted there with what became of it.
FieldRules buildFieldRules(TemplateContext& context, const std::string& text, bool isHeader,
                           std::vector<RuleNote>* notes = nullptr);

// Appends the rule of one name=value pair to `rules`; for a value that cannot be parsed,
// prints "Fail to process '%s' and it is ignored\n" with the name and appends nothing.
bool appendValueRule(TemplateContext& context, const std::string& name, const std::string& value,
                     FieldRules& rules);

}  // namespace velmora
