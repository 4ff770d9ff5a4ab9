// One run of velmora: the command line in, an exit status out. main is a thin shell around
// this, so whole runs can also be driven in-process.
#pragma once

#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"

namespace velmora {

// What a run talks to besides its files.
struct RunIo {
  Console& console;       // standard output: every message, listing and log line
  LogSources logSources;  // clock and thread identifier of the log lines
};

constexpr const char* kBannerLine = "velmora Version 1.3\n";
constexpr const char* kNoticeLine = "Converts EDI interchanges to XML as a template describes.\n";

// `arguments` is the whole command line, the program name as invoked first.
int run(const std::vector<std::string>& arguments, RunIo& io);

}  // namespace velmora
