#include <csignal>
#include <string>
#include <vector>

#include "base/console.h"
#include "run/run.h"

int main(int argc, char** argv) {
  // A reader that has gone away must not end the run with a signal: a failed write to
  // standard output only turns the event log off, and the run keeps its exit status.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv, argv + argc);
  velmora::StdoutConsole console;
  velmora::RunIo io{console, velmora::systemLogSources()};
  int status = velmora::run(arguments, io);
  console.flush();
  return status;
}
