/*
 * Gives each end-to-end test a scratch folder, runs a built program there in a child process, and
 * compares the text it printed with a layout. The child gets one pipe as standard input and
 * another as standard output, and the parent feeds the first, drains the second and only then
 * waits for the exit status. That status, the output and the child's pid come back together,
 * because the pid is needed again to check the thread id column of log lines.
 */
#include "e2e/run_binary.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmora_test {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/velmora-e2e-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  // FTW_DEPTH visits a folder after its contents, so it is empty when removed; FTW_PHYS removes
  // symbolic links themselves instead of following them.
  nftw(
      path_.c_str(),
      [](const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(file(name), std::ios::binary);
  out << content;
}

// A file that can't be opened reads as an empty string.
std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempDir::exists(const std::string& name) const {
  struct stat info;
  return stat(file(name).c_str(), &info) == 0;
}

namespace {

RunResult runBinary(const char* binary, const std::string& directory,
                    const std::vector<std::string>& arguments, bool closedOutput,
                    size_t memoryLimit, const std::string& standardInput = "") {
  int pipeEnds[2];
  int inputEnds[2];
  if (pipe(pipeEnds) != 0 || pipe(inputEnds) != 0) throw std::runtime_error("pipe failed");
  // Closed before the fork so that neither process holds a read end; a write by the child then
  // fails at once instead of filling the pipe.
  if (closedOutput) close(pipeEnds[0]);
  pid_t child = fork();
  if (child == 0) {
    dup2(inputEnds[0], STDIN_FILENO);
    close(inputEnds[0]);
    // If the child kept this write end, it would never see the end of its own standard input.
    close(inputEnds[1]);
    dup2(pipeEnds[1], STDOUT_FILENO);
    if (!closedOutput) close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (chdir(directory.c_str()) != 0) _exit(127);
    // Set after the fork, so the cap binds the child and not the test process.
    if (memoryLimit != 0) {
      struct rlimit limit = {memoryLimit, memoryLimit};
      setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(binary, argv.data());
    // _exit skips the exit handlers and stream buffers inherited from the test process.
    _exit(127);
  }
  // While the parent holds this end, the read loop below can't reach end of file.
  close(pipeEnds[1]);
  close(inputEnds[0]);
  // Written whole before any output is read, so input beyond the pipe's capacity could block here.
  if (!standardInput.empty() &&
      write(inputEnds[1], standardInput.data(), standardInput.size()) < 0) {
    throw std::runtime_error("write to standard input failed");
  }
  close(inputEnds[1]);
  RunResult result;
  result.pid = child;
  char buffer[4096];
  ssize_t n;
  if (!closedOutput) {
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
    close(pipeEnds[0]);
  }
  int status = 0;
  // Waiting comes after draining, since a child blocked on a full pipe would never exit.
  waitpid(child, &status, 0);
  // Death by signal 9 gives 137, as a shell reports it.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace

RunResult runVelmora(const std::string& directory, const std::vector<std::string>& arguments,
                     bool closedOutput, size_t memoryLimit) {
  return runBinary(VELMORA_BINARY, directory, arguments, closedOutput, memoryLimit);
}

RunResult runVelmoraCheck(const std::string& directory, const std::vector<std::string>& arguments,
                          const std::string& standardInput) {
  return runBinary(VELMORA_CHECK_BINARY, directory, arguments, false, 0, standardInput);
}

std::string compareLayout(const std::string& expected, const std::string& actual, int pid) {
  char tid[16];
  // Pads and cuts to six characters: 42 becomes "42" and four spaces, 1234567 becomes "123456".
  std::snprintf(tid, sizeof tid, "%-6.6s", std::to_string(pid).c_str());
  size_t e = 0;
  size_t a = 0;
  while (e < expected.size()) {
    // The offsets advance separately: this placeholder takes 7 characters of expected but 12 of
    // actual.
    if (expected.compare(e, 7, "{STAMP}") == 0) {
      for (int i = 0; i < 12; ++i, ++a) {
        if (a >= actual.size() || actual[a] < '0' || actual[a] > '9') {
          return "no 12-digit stamp at output offset " + std::to_string(a) + " in:\n" + actual;
        }
      }
      e += 7;
      continue;
    }
    if (expected.compare(e, 5, "{TID}") == 0) {
      if (actual.compare(a, 6, tid) != 0) {
        return "thread id column differs at output offset " + std::to_string(a) + " in:\n" + actual;
      }
      a += 6;
      e += 5;
      continue;
    }
    if (a >= actual.size() || actual[a] != expected[e]) {
      return "output differs at offset " + std::to_string(a) + "\nexpected:\n" + expected +
             "\nactual:\n" + actual;
    }
    ++a;
    ++e;
  }
  if (a != actual.size()) return "output has more than expected:\n" + actual;
  return "";
}

std::string logLine(char level, const std::string& message) {
  // No space follows {TID}, because the column brings its own padding.
  return std::string(1, level) + " {STAMP} {TID}" + message + "\n";
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // Searching resumes after the inserted text, so replacing a with ab turns "aa" into "abab" and
  // ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool wellFormed(const std::string& path) {
  std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
  // Also false when xmllint is not installed, as the shell then exits with 127.
  return std::system(command.c_str()) == 0;
}

std::string sourceFile(const std::string& relative) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace velmora_test
