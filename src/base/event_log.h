// The event log: fixed-column lines with a level letter, a local time stamp and the
// calling thread's identifier, written to the run's Console and flushed one by one.
// makeStamp gives the 12-digit time stamp with a sequence number that the log lines and
// the mailbox request share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>

#include "base/console.h"

namespace velmora {

// Where the log takes the time and the thread identifier from; tests pin both.
struct LogSources {
  std::function<std::tm()> localTime;
  std::function<uint64_t()> threadId;
};

// The real sources: the local time now and the identifier the kernel gives this thread.
LogSources systemLogSources();

class EventLog {
 public:
  static constexpr size_t kMessageWidth = 200;       // longest message a line shows
  static constexpr size_t kMessageStartColumn = 21;  // the first column of the message
  static constexpr size_t kStampSize = 15;           // room a makeStamp buffer needs

  EventLog(Console& console, LogSources sources);

  // Writes one line of `length` characters of `message` (cut to 200) at `level`, then
  // flushes; a failed write clears logEnabled for good.
  void logEvent(const char* message, size_t length, char level);

  // Fills `buffer` (at least kStampSize bytes) with yymmddHHMMSS and the next sequence
  // number 1..99, and returns it.
  char* makeStamp(char* buffer);

  bool logEnabled() const { return logEnabled_; }

 private:
  Console& console_;
  LogSources sources_;
  bool logEnabled_ = true;
  int stampSequence_ = 0;
};

}  // namespace velmora
