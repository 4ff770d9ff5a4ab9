#include <csignal>
#include <string>
#include <vector>

#include "base/console.h"
#include "draft/draft_run.h"

int main(int argc, char** argv) {
  // A reader of the template that has gone away gives a failed write and its status, not a
  // signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv, argv + argc);
  velmora::StdoutConsole out;
  velmora::StderrConsole err;
  return velmora::runDraft(arguments, out, err);
}
