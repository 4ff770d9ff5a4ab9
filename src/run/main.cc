#include <string>
#include <vector>

#include "run/console.h"
#include "run/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  velmora::StdoutConsole console;
  velmora::RunIo io{console, velmora::systemLogSources()};
  int status = velmora::run(arguments, io);
  console.flush();
  return status;
}
