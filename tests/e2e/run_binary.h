// Runs the built velmora in a temporary folder and captures what it printed.
#pragma once

#include <string>
#include <vector>

namespace velmora_test {

struct RunResult {
  int status = -1;
  std::string output;  // standard output
  int pid = 0;         // the child's process id: the thread id column of its log lines
};

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

// Runs the binary with `arguments` (the program name first) in `directory`. With
// `closedOutput`, standard output is a pipe nobody reads any more; a `memoryLimit` (bytes of
// address space) other than 0 caps what the run may allocate.
RunResult runVelmora(const std::string& directory, const std::vector<std::string>& arguments,
                     bool closedOutput = false, size_t memoryLimit = 0);

// The same for the built velmora-check, with `standardInput` (at most a pipe's buffer) as its
// standard input.
RunResult runVelmoraCheck(const std::string& directory, const std::vector<std::string>& arguments,
                          const std::string& standardInput = "");

// Compares `actual` with `expected`, in which {STAMP} stands for twelve digits and {TID} for
// the thread id column (the pid, left-aligned in six columns). Empty when they agree;
// otherwise a description of the first difference.
std::string compareLayout(const std::string& expected, const std::string& actual, int pid);

// The event log line the run writes for `message` at `level`, as a layout for compareLayout.
std::string logLine(char level, const std::string& message);

// `text` with every `from` replaced by `to`.
std::string replaceAll(std::string text, const std::string& from, const std::string& to);

// True when xmllint reads the file as well-formed XML.
bool wellFormed(const std::string& path);

// The text of a file of the source tree.
std::string sourceFile(const std::string& relative);

}  // namespace velmora_test
