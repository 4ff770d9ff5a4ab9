// What the fuzz targets share: a log whose time and thread never change, so a run depends on
// its input bytes alone and a saved input replays the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "base/exit_status.h"
#include "template/field_rules.h"
#include "template/line_reader.h"
#include "template/markup_reader.h"
#include "template/template_source.h"
#include "template/template_table.h"

namespace velmora {
namespace fuzz {

inline LogSources pinnedLogSources() {
  return LogSources{[] {
                      std::tm time{};
                      time.tm_year = 126;
                      time.tm_mon = 11;
                      time.tm_mday = 22;
                      return time;
                    },
                    [] { return uint64_t{1}; }};
}

// The input as text; libFuzzer may hand over a null pointer for the empty input.
inline std::string bytesText(const uint8_t* data, size_t size) {
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

// Reads `text` into `table` with the reader of `kind`, its messages to `console`. False when
// the reader ended the run (too many headers, a malformed markup template); what it filled
// until then stays in the table.
inline bool loadTemplate(TemplateTable& table, TemplateKind kind, const std::string& text,
                         Console& console) {
  table.templateKind = kind;
  EventLog log(console, pinnedLogSources());
  TemplateContext context{table, console, log};
  TemplateSource source = TemplateSource::fromText(text);
  try {
    if (kind == TemplateKind::kMarkup) {
      readMarkupTemplate(context, source);
    } else {
      readLineTemplate(context, source);
    }
  } catch (const RunStop&) {
    return false;
  }
  return true;
}

}  // namespace fuzz
}  // namespace velmora
