#include "run/template_names.h"

#include "base/console.h"
#include "base/event_log.h"
#include "base/text_format.h"
#include "check/template_check.h"
#include "template/template_diagnostics.h"
#include "template/template_loader.h"
#include "template/template_source.h"
#include "template/xml_names.h"

namespace velmora {

namespace {

// The line of rule `index` among the pairs (or, for a markup RID, the children) of `entry`.
int lineOfRule(const TemplateDiagnostics& notes, const EntryNote& entry, size_t index,
               bool children) {
  for (const RuleNote& note : children ? entry.children : entry.pairs) {
    const bool rule = note.use == PairUse::kRule || note.use == PairUse::kGroupOpen ||
                      note.use == PairUse::kGroupClose;
    if (!rule || note.ruleIndex != static_cast<int>(index)) continue;
    return note.line != 0 ? note.line : notes.lineAt(entry, note.offset);
  }
  return entry.line;
}

int lineOf(const WrittenName& name, const TemplateTable& table, const TemplateDiagnostics& notes) {
  const RuleLines lines = mapRuleLines(table, notes);
  const size_t slot = static_cast<size_t>(name.slot);
  using Role = WrittenName::Role;
  switch (name.role) {
    case Role::kHeaderTag:
      // A level that a trailer line began, with no header line of its own, is that line's.
      return lines.header[slot] != 0 ? lines.header[slot] : lines.trailer[slot];
    case Role::kGroupTag:
      return lines.header[slot];
    case Role::kHeaderAttribute: {
      const EntryNote* entry = lines.headerEntry[slot];
      return entry != nullptr ? lineOfRule(notes, *entry, name.path[0], false) : lines.header[slot];
    }
    case Role::kRecordTag:
    case Role::kRecordAttribute:
    case Role::kField: {
      const size_t record = static_cast<size_t>(name.record);
      const EntryNote* entry = lines.recordEntry[slot][record];
      if (entry == nullptr || name.role == Role::kRecordTag)
        return lines.recordLine(name.slot, record);
      // A record line's elements and a RID tag's attributes are pairs of the entry's text; a
      // markup RID's elements are its children, each with a line of its own.
      const bool children =
          name.role == Role::kField && table.templateKind == TemplateKind::kMarkup;
      return lineOfRule(notes, *entry, name.path[0], children);
    }
  }
  return 0;
}

}  // namespace

std::optional<std::string> invalidNameMessage(const TemplateTable& table, TemplateKind kind,
                                              std::FILE* templateFile) {
  std::optional<WrittenName> name = firstInvalidName(table);
  if (!name) return std::nullopt;
  int line = 0;
  if (templateFile != nullptr && std::fseek(templateFile, 0, SEEK_SET) == 0) {
    // Read again with the readers' notes, printing and logging nowhere: what the readers had
    // to say was said the first time.
    StringConsole quiet;
    EventLog log(quiet, LogSources{[] { return std::tm{}; }, [] { return uint64_t{0}; }});
    TemplateDiagnostics notes;
    TemplateSource source = TemplateSource::fromFile(templateFile);
    LoadedTemplate again = loadTemplate(kind, source, quiet, log, &notes);
    line = lineOf(*name, *again.table, notes);
  }
  return formatText("Name [%s] from template line %d is not an XML name\n", name->name.c_str(),
                    line);
}

}  // namespace velmora
