/*
 * Collects console text in a fixed buffer and sends it to standard output when room runs out, on
 * flush, or on destruction. Text too large for the buffer goes out directly after a flush, which
 * keeps the order. The printf-style formatter builds strings for callers to print.
 */
#include "run/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace velmora {

bool Console::print(const char* text) { return write(text, std::strlen(text)); }

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string result;
  if (needed < 0) {
    va_end(copy);
    return result;
  }
  if (static_cast<size_t>(needed) < sizeof small) {
    result.assign(small, static_cast<size_t>(needed));
  } else {
    // One byte more for the terminator vsnprintf writes, trimmed afterwards: 256 characters need
    // 257 bytes.
    result.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(&result[0], result.size(), format, copy);
    result.resize(static_cast<size_t>(needed));
  }
  va_end(copy);
  return result;
}

StdoutConsole::~StdoutConsole() { flush(); }

bool StdoutConsole::write(const char* data, size_t size) {
  if (size > kBufferSize - used_) {
    if (!flush()) return false;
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
      // The rest is dropped; if it were kept, the next flush would start over and repeat bytes
      // already written.
      used_ = 0;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  used_ = 0;
  return true;
}

}  // namespace velmora
