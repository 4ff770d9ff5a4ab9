// The template half of velmora-check: every place where a loaded template will not do what
// it looks like it does, found from the table and the readers' notes.
#pragma once

#include <string>
#include <vector>

#include "check/findings.h"
#include "template/template_diagnostics.h"
#include "template/template_table.h"

namespace velmora {

// The source lines of the table's rules, as the readers' notes give them; 0 where a rule has
// none (a header slot that no header line or tag began, say).
struct RuleLines {
  std::vector<int> header;               // per slot: the line that began it
  std::vector<int> trailer;              // per slot: the trailer line, or the TLR pair
  std::vector<std::vector<int>> record;  // per slot, per record rule
  std::vector<const EntryNote*> headerEntry;
  std::vector<std::vector<const EntryNote*>> recordEntry;

  int recordLine(int slot, size_t rule) const;
};

RuleLines mapRuleLines(const TemplateTable& table, const TemplateDiagnostics& notes);

// The slots the walk tries: the finished ones, and the one being filled when the template
// ended if a definition was begun there.
int slotsInPlay(const TemplateTable& table);

// The tag a header level is written with, and the wrapper a record is written with (empty:
// none), as the walker chooses them.
std::string headerName(const TemplateTable& table, int slot);
std::string recordName(const RecordRule& record);

// Checks the template loaded from `file` and adds what it finds.
void checkTemplate(const TemplateTable& table, const TemplateDiagnostics& notes,
                   const RuleLines& lines, const std::string& file, Findings& findings);

}  // namespace velmora
