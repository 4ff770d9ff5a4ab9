// One run of velmora-draft: the command line in, the drafted template on standard output and
// an exit status out. main is a thin shell around this.
#pragma once

#include <string>
#include <vector>

#include "base/console.h"

namespace velmora {

// The version of velmora the drafter writes templates for.
constexpr const char* kDraftVersionLine = "velmora-draft Version 1.3\n";

// The drafter's own exit statuses; an input that cannot be opened or read and a template that
// cannot be written take velmora's (92 and 93).
constexpr int kDraftUnrecognised = 1;  // the input is neither X12 nor EDIFACT
constexpr int kDraftUsage = 2;         // no input, more than one, or an unknown option

// Standard error, unbuffered: the drafter's messages, kept apart from the template that goes
// to standard output.
class StderrConsole : public Console {
 public:
  bool write(const char* data, size_t size) override;
  bool flush() override { return true; }
};

// `arguments` is the whole command line, the program name first. The template goes to
// `out`, messages to `err`.
int runDraft(const std::vector<std::string>& arguments, Console& out, Console& err);

}  // namespace velmora
