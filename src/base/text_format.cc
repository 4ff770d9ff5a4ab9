/*
 * Prints into a stack buffer first; a result of 256 characters or more is printed again into a
 * string of the measured size.
 */
#include "base/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace velmora {

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so the second needs a copy made beforehand.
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
    // The extra byte takes the terminating zero and is cut off afterwards.
    result.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(&result[0], result.size(), format, copy);
    result.resize(static_cast<size_t>(needed));
  }
  va_end(copy);
  return result;
}

}  // namespace velmora
