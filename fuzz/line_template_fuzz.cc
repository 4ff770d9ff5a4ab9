// Line-syntax templates of any bytes: read, then listed, as -T does.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "run/console.h"
#include "run/event_log.h"
#include "run/exit_status.h"
#include "template/field_rules.h"
#include "template/line_reader.h"
#include "template/listing.h"
#include "template/template_source.h"
#include "template/template_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  TemplateTable table;
  table.templateKind = TemplateKind::kLine;
  StringConsole console;
  EventLog log(console, fuzz::pinnedLogSources());
  TemplateContext context{table, console, log};
  TemplateSource source = TemplateSource::fromText(fuzz::bytesText(data, size));
  try {
    readLineTemplate(context, source);
  } catch (const RunStop&) {
    // Too many headers ends a run; the run lists nothing then, but what was filled must
    // still be sound to walk, so list it anyway.
  }
  listTemplate(table, console);
  return 0;
}
