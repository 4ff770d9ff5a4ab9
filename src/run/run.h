// One run of velmora: the command line in, an exit status out. main is a thin shell around
// this, so whole runs can also be driven in-process.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "engine/segment_view.h"
#include "mailbox/mailbox_connection.h"

namespace velmora {

// What a run talks to besides its files.
struct RunIo {
  Console& console;       // standard output: every message, listing and log line
  LogSources logSources;  // clock and thread identifier of the log lines
  // The input window's size; other than 2000 only in tests, which read the same input
  // through small windows.
  size_t windowCapacity = kWindowSize;
  // How long each step of a mailbox submission may take; shorter only in tests.
  std::chrono::milliseconds mailboxTimeLimit = kMailboxTimeLimit;
};

constexpr const char* kBannerLine = "velmora Version 1.3\n";
constexpr const char* kNoticeLine = "Converts EDI interchanges to XML as a template describes.\n";

// `arguments` is the whole command line, the program name as invoked first.
int run(const std::vector<std::string>& arguments, RunIo& io);

}  // namespace velmora
