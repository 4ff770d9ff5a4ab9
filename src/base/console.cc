/*
 * Gathers small writes in a fixed buffer and hands them to the standard output descriptor when the
 * next write does not fit, on flush, or at destruction.
 */
#include "base/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmora {

bool Console::print(const char* text) { return write(text, std::strlen(text)); }

StdoutConsole::~StdoutConsole() { flush(); }

bool StdoutConsole::write(const char* data, size_t size) {
  // Subtracting keeps the test free of overflow, as used_ never exceeds kBufferSize; with 8000
  // bytes held, 192 still fit and 193 force a flush.
  if (size > kBufferSize - used_) {
    if (!flush()) return false;
    // Too big to buffer, so it goes out directly, after the flush above to keep the order.
    if (size >= kBufferSize) {
      used_ = 0;
      while (size > 0) {
        ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
      }
      return true;
    }
  }
  std::memcpy(buffer_ + used_, data, size);
  used_ += size;
  return true;
}

bool StdoutConsole::flush() {
  size_t done = 0;
  while (done < used_) {
    ssize_t n = ::write(STDOUT_FILENO, buffer_ + done, used_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The unwritten rest is dropped, so a later flush does not send it again.
      used_ = 0;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  used_ = 0;
  return true;
}

}  // namespace velmora
