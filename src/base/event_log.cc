#include "base/event_log.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace velmora {

LogSources systemLogSources() {
  LogSources sources;
  sources.localTime = [] {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  };
  sources.threadId = [] { return static_cast<uint64_t>(::syscall(SYS_gettid)); };
  return sources;
}

EventLog::EventLog(Console& console, LogSources sources)
    : console_(console), sources_(std::move(sources)) {}

char* EventLog::makeStamp(char* buffer) {
  std::tm local = sources_.localTime();
  std::strftime(buffer, kStampSize, "%y%m%d%H%M%S  ", &local);
  if (++stampSequence_ > 99) stampSequence_ = 1;
  // The number goes over the two trailing blanks; one digit ends the text right after it.
  if (stampSequence_ >= 10) {
    buffer[12] = static_cast<char>('0' + stampSequence_ / 10);
    buffer[13] = static_cast<char>('0' + stampSequence_ % 10);
    buffer[14] = '\0';
  } else {
    buffer[12] = static_cast<char>('0' + stampSequence_);
    buffer[13] = '\0';
  }
  return buffer;
}

void EventLog::logEvent(const char* message, size_t length, char level) {
  constexpr size_t kThreadColumn = 15;
  char line[kMessageStartColumn + kMessageWidth + 2];
  std::memset(line, ' ', kMessageWidth);
  line[0] = level;

  char stamp[kStampSize];
  makeStamp(stamp);
  std::memcpy(line + 2, stamp, 12);

  // Digits past column 20 are overwritten by the message below.
  char digits[24];
  int count = std::snprintf(digits, sizeof digits, "%llu",
                            static_cast<unsigned long long>(sources_.threadId()));
  std::memcpy(line + kThreadColumn, digits, static_cast<size_t>(count));

  size_t n = length > kMessageWidth ? kMessageWidth : length;
  size_t copied = 0;
  while (copied < n && message[copied] != '\0') {
    line[kMessageStartColumn + copied] = message[copied];
    ++copied;
  }
  size_t end;
  if (copied < n) {
    end = kMessageStartColumn + copied;  // the text ended early: no line feed
  } else {
    line[kMessageStartColumn + n] = '\n';
    end = kMessageStartColumn + n + 1;
  }
  // The console may hold the bytes until the flush, so a failed flush is a failed write too.
  bool written = console_.write(line, end);
  if (!console_.flush()) written = false;
  if (!written) logEnabled_ = false;
}

}  // namespace velmora
