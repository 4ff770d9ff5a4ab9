// Markup-syntax templates of any bytes: read, then listed, as -M does.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "run/console.h"
#include "run/event_log.h"
#include "run/exit_status.h"
#include "template/field_rules.h"
#include "template/listing.h"
#include "template/markup_reader.h"
#include "template/template_source.h"
#include "template/template_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  TemplateTable table;
  table.templateKind = TemplateKind::kMarkup;
  StringConsole console;
  EventLog log(console, fuzz::pinnedLogSources());
  TemplateContext context{table, console, log};
  TemplateSource source = TemplateSource::fromText(fuzz::bytesText(data, size));
  try {
    readMarkupTemplate(context, source);
  } catch (const RunStop&) {
    // A malformed template ends the run with its status; the table keeps what was read, and
    // listing it must still be safe.
  }
  listTemplate(table, console);
  return 0;
}
