// printf-style formatting of the program's messages into a std::string.
#pragma once

#include <string>

namespace velmora {

// printf into a std::string; %s arguments of any length are kept whole.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace velmora
