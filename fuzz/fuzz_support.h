// What the fuzz targets share: a log whose time and thread never change, so a run depends on
// its input bytes alone and a saved input replays the same way, and the one template loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "base/event_log.h"
#include "support/pinned_log.h"
#include "template/template_loader.h"

namespace velmora {
namespace fuzz {

// The clock and thread of every log line the targets write.
inline LogSources fuzzLogSources() { return pinnedLogSources(pinnedTime(2026, 12, 22), 1); }

// The input as text; libFuzzer may hand over a null pointer for the empty input.
inline std::string bytesText(const uint8_t* data, size_t size) {
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

// Reads `text` with the reader of `kind`; a reader that ends the run leaves the table as far
// as it was filled, with stopStatus set.
inline LoadedTemplate loadTemplate(TemplateKind kind, const std::string& text) {
  return loadTemplateText(kind, text, fuzzLogSources());
}

}  // namespace fuzz
}  // namespace velmora
