// Standard output of a run. Every message, listing line and log line of the program goes
// through one Console, so they keep the order in which they were produced.
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

class Console {
 public:
  virtual ~Console() = default;
  // Writes `size` bytes; false when the bytes could not be written.
  virtual bool write(const char* data, size_t size) = 0;
  // Pushes buffered bytes out; false when that failed.
  virtual bool flush() = 0;

  bool print(const std::string& text) { return write(text.data(), text.size()); }
  bool print(const char* text);
};

// The process's standard output, buffered; flushed on request and when destroyed.
class StdoutConsole : public Console {
 public:
  StdoutConsole() = default;
  StdoutConsole(const StdoutConsole&) = delete;
  StdoutConsole& operator=(const StdoutConsole&) = delete;
  ~StdoutConsole() override;
  bool write(const char* data, size_t size) override;
  bool flush() override;

 private:
  static constexpr size_t kBufferSize = 8192;
  char buffer_[kBufferSize];
  size_t used_ = 0;
};

// Collects everything in memory; tests compare its text.
class StringConsole : public Console {
 public:
  bool write(const char* data, size_t size) override {
    if (failWrites) return false;
    text.append(data, size);
    return true;
  }
  bool flush() override { return !failWrites; }

  std::string text;
  bool failWrites = false;
};

}  // namespace velmora
