// A clock and a thread identifier that never change, so that tests can compare event log
// lines exactly.
#pragma once

#include <cstdint>
#include <ctime>

#include "base/event_log.h"

namespace velmora {

// The local time year-month-day hour:minute:second (year with four digits, month from 1).
inline std::tm pinnedTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

inline LogSources pinnedLogSources(std::tm time, uint64_t threadId) {
  return LogSources{[time] { return time; }, [threadId] { return threadId; }};
}

}  // namespace velmora
