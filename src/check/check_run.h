// One run of velmora-check: the command line in, an exit status out (0 nothing found, 1
// warnings only, 2 errors, the command line's own mistakes among them). main is a thin shell
// around this, so whole runs can be driven in-process.
#pragma once

#include <string>
#include <vector>

#include "base/console.h"

namespace velmora {

constexpr const char* kCheckVersionLine = "velmora-check Version 1.3\n";

// `arguments` is the whole command line, the program name first. Findings, the coverage
// table and the summary go to `console`.
int runCheck(const std::vector<std::string>& arguments, Console& console);

}  // namespace velmora
