#include <csignal>
#include <string>
#include <vector>

#include "base/console.h"
#include "check/check_run.h"

int main(int argc, char** argv) {
  // A reader that has gone away must not end the check with a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv, argv + argc);
  velmora::StdoutConsole console;
  int status = velmora::runCheck(arguments, console);
  console.flush();
  return status;
}
