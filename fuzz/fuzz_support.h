// What the fuzz targets share: a log whose time and thread never change, so a run depends on
// its input bytes alone and a saved input replays the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "run/event_log.h"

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

}  // namespace fuzz
}  // namespace velmora
