// Loading a template: the one way the run, the tools, the tests, the fuzz targets and the
// benchmark turn template text into a table.
#pragma once

#include <memory>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "base/template_kind.h"
#include "template/template_diagnostics.h"
#include "template/template_source.h"
#include "template/template_table.h"

namespace velmora {

// A template read into a fresh table.
struct LoadedTemplate {
  std::unique_ptr<TemplateTable> table;
  // 0 when the readers read the template to its end; otherwise the status with which they
  // ended the run (94 too many headers, 96 out of memory, 99 a malformed markup template),
  // their message printed. The table then holds what was read until then.
  int stopStatus = 0;
  // What the readers printed and logged, for the loads from text; empty otherwise.
  std::string printed;
};

// Reads the template of `kind` from `source` with the reader of its kind. The readers'
// messages go to `console` and their log lines to `log` as they happen. With `diagnostics`,
// the readers also note where each rule came from and why (a stop among them).
LoadedTemplate loadTemplate(TemplateKind kind, TemplateSource& source, Console& console,
                            EventLog& log, TemplateDiagnostics* diagnostics = nullptr);

// Reads a template held in memory; what the readers print and log is collected in
// `printed`, log lines stamped by `logSources`.
LoadedTemplate loadTemplateText(TemplateKind kind, const std::string& text,
                                const LogSources& logSources);

}  // namespace velmora
