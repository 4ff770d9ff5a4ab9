#include "template/template_loader.h"

#include <new>

#include "base/exit_status.h"
#include "template/field_rules.h"
#include "template/line_reader.h"
#include "template/markup_reader.h"

namespace velmora {

LoadedTemplate loadTemplate(TemplateKind kind, TemplateSource& source, Console& console,
                            EventLog& log, TemplateDiagnostics* diagnostics) {
  LoadedTemplate loaded;
  loaded.table = std::make_unique<TemplateTable>();
  TemplateTable& table = *loaded.table;
  table.templateKind = kind;
  table.templateSeen = false;
  TemplateContext context{table, console, log, diagnostics};
  try {
    if (kind == TemplateKind::kMarkup) {
      readMarkupTemplate(context, source);
    } else {
      readLineTemplate(context, source);
    }
  } catch (const RunStop& stop) {
    loaded.stopStatus = stop.status;
  } catch (const std::bad_alloc&) {
    // Only a template can make a run ask for memory without bound; the conversion itself
    // runs in fixed storage.
    console.print("Fail to allocate memory for template parsing\n");
    loaded.stopStatus = kExitGroupMemory;
  }
  if (diagnostics != nullptr && loaded.stopStatus != 0) {
    diagnostics->stopStatus = loaded.stopStatus;
    // The line reader stops in the entry it was reading; the markup reader names its line.
    if (diagnostics->stopLine == 0 && !diagnostics->entries.empty()) {
      diagnostics->stopLine = diagnostics->entries.back().line;
    }
  }
  return loaded;
}

LoadedTemplate loadTemplateText(TemplateKind kind, const std::string& text,
                                const LogSources& logSources) {
  StringConsole console;
  EventLog log(console, logSources);
  TemplateSource source = TemplateSource::fromText(text);
  LoadedTemplate loaded = loadTemplate(kind, source, console, log);
  loaded.printed = std::move(console.text);
  return loaded;
}

}  // namespace velmora
