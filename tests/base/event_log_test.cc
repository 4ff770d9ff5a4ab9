/*
 * Tests the log's line layout, its stamp sequence and its reaction to failed writes, mostly with a
 * pinned clock and thread id so that whole lines can be compared. Most tests write into an
 * in-memory console; one records the order of writes and flushes, and two send the real standard
 * output to a temporary file or a full device. Log lines and stamps draw on one sequence per log,
 * so the number of earlier calls decides the digits a stamp ends with.
 */
#include "base/event_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/text_format.h"
#include "support/pinned_log.h"

namespace velmora {
namespace {

// 2024-03-07 09:05:02, which every line below shows as 240307090502.
std::tm pinnedTime() { return velmora::pinnedTime(2024, 3, 7, 9, 5, 2); }

// The log asks for the thread id through a lambda that reads the member at call time, so a test
// can change threadId between lines without building a new log.
class EventLogTest : public ::testing::Test {
 protected:
  EventLogTest() : log(console, LogSources{pinnedTime, [this] { return threadId; }}) {}

  StringConsole console;
  uint64_t threadId = 4321;
  EventLog log;
};

// A line is the level, a blank, twelve time digits, a blank, the id padded or cut to six columns,
// and the text from column 21, counting from 0. At most 200 bytes of text are shown.
TEST_F(EventLogTest, LinesHaveFixedColumns) {
  struct Case {
    const char* name;
    uint64_t threadId;
    std::string message;
    size_t length;
    char level;
    std::string line;
  };
  const std::string long250(250, 'm');
  const Case cases[] = {
      {"four-digit id padded to column 20", 4321, "abc", 3, 'E', "E 240307090502 4321  abc\n"},
      {"one-digit id", 7, "x", 1, 'I', "I 240307090502 7     x\n"},
      {"six-digit id fills the column", 123456, "x", 1, 'W', "W 240307090502 123456x\n"},
      {"eight-digit id shows its first six", 12345678, "hello", 5, 'E',
       "E 240307090502 123456hello\n"},
      {"empty message", 12345678, "", 0, 'I', "I 240307090502 123456\n"},
      // The text ends before `length`: the line ends there, without a line feed, and the
      // digits past column 20 do not show up in its place.
      {"text shorter than length", 1234567, "", 3, 'E', "E 240307090502 123456"},
      {"short text, no line feed", 4321, "abc", 10, 'E', "E 240307090502 4321  abc"},
      {"own line feed, full length", 4321, "abc\n", 4, 'E', "E 240307090502 4321  abc\n\n"},
      {"own line feed, length past it", 4321, "abc\n", 5, 'E', "E 240307090502 4321  abc\n"},
      {"length shorter than text", 4321, "abcdef", 2, 'I', "I 240307090502 4321  ab\n"},
      {"cut to 200", 4321, long250, 250, 'W',
       "W 240307090502 4321  " + std::string(200, 'm') + "\n"},
      {"exactly 200", 4321, long250, 200, 'W',
       "W 240307090502 4321  " + std::string(200, 'm') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.text.clear();
    // Has to be set before the call, because the log reads the id while it builds the line.
    threadId = c.threadId;
    log.logEvent(c.message.c_str(), c.length, c.level);
    EXPECT_EQ(console.text, c.line);
    EXPECT_TRUE(log.logEnabled());
  }
}

// Records the order of writes and flushes, so a line left in a buffer shows.
class RecordingConsole : public Console {
 public:
  bool write(const char* data, size_t size) override {
    events.push_back("write:" + std::string(data, size));
    return true;
  }
  bool flush() override {
    events.push_back("flush");
    return true;
  }
  std::vector<std::string> events;
};

// The log must flush after each line and not only at the end, so the expected events alternate
// between write and flush.
TEST(EventLog, FlushesEveryLine) {
  RecordingConsole console;
  EventLog log(console, LogSources{pinnedTime, [] { return uint64_t{1}; }});
  log.logEvent("one", 3, 'I');
  log.logEvent("two", 3, 'E');
  const std::vector<std::string> expected = {"write:I 240307090502 1     one\n", "flush",
                                             "write:E 240307090502 1     two\n", "flush"};
  EXPECT_EQ(console.events, expected);
}

// The flag only ever goes from true to false: one failed write clears it and a later success does
// not bring it back.
TEST_F(EventLogTest, FailedWriteClearsLogEnabledForGood) {
  console.failWrites = true;
  log.logEvent("lost", 4, 'E');
  EXPECT_FALSE(log.logEnabled());

  // logEvent itself still tries every later line; success does not enable the log again.
  console.failWrites = false;
  log.logEvent("kept", 4, 'E');
  // Only the second line is there, so the failed write left nothing behind.
  EXPECT_EQ(console.text, "E 240307090502 4321  kept\n");
  EXPECT_FALSE(log.logEnabled());
}

TEST_F(EventLogTest, StampSequenceRunsFromOneToNinetyNineAndWraps) {
  char stamp[EventLog::kStampSize];
  std::vector<std::string> stamps;
  // Two full rounds of 99 and three more: entry i carries the number i % 99 + 1, so entry 98 ends
  // in 99, entry 99 in 1 and entry 200 in 3. The number is not padded, which makes a stamp 13 or
  // 14 characters long.
  for (int i = 0; i < 201; ++i) stamps.push_back(log.makeStamp(stamp));
  EXPECT_EQ(stamps[0], "2403070905021");
  EXPECT_EQ(stamps[8], "2403070905029");
  EXPECT_EQ(stamps[9], "24030709050210");
  EXPECT_EQ(stamps[98], "24030709050299");
  EXPECT_EQ(stamps[99], "2403070905021");
  EXPECT_EQ(stamps[197], "24030709050299");
  EXPECT_EQ(stamps[198], "2403070905021");
  EXPECT_EQ(stamps[200], "2403070905023");
}

// The longest stamp is twelve time digits, two sequence digits and the terminator, 15 bytes in
// all.
TEST_F(EventLogTest, StampStaysWithinFifteenBytesAndReturnsTheBuffer) {
  char buffer[24];
  // The filler makes a write past kStampSize visible, since the bytes after it must still be '#'
  // at the end.
  std::memset(buffer, '#', sizeof buffer);
  for (int i = 0; i < 9; ++i) log.makeStamp(buffer);
  char* result = log.makeStamp(buffer);  // the tenth: two digits
  EXPECT_EQ(result, buffer);
  EXPECT_STREQ(buffer, "24030709050210");
  for (size_t i = EventLog::kStampSize; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
}

// The two lines take the numbers 1 and 2 although their text does not show them, so the stamp ends
// in 3.
TEST_F(EventLogTest, LogLinesAdvanceTheSharedSequence) {
  log.logEvent("a", 1, 'I');
  log.logEvent("b", 1, 'I');
  char stamp[EventLog::kStampSize];
  // A stamp taken after the log lines (as the mailbox request does) carries the next number.
  EXPECT_STREQ(log.makeStamp(stamp), "2403070905023");
}

TEST(EventLog, SystemSourcesGiveARealTimeAndThread) {
  StringConsole console;
  EventLog log(console, systemLogSources());
  log.logEvent("x", 1, 'I');
  // The size holds for any thread id because its column is fixed: 2 for the level and blank, 12
  // digits, a blank, 6 for the id, the x and the line feed make 23.
  ASSERT_EQ(console.text.size(), 23u);
  EXPECT_EQ(console.text.substr(0, 2), "I ");
  for (size_t i = 2; i < 14; ++i) EXPECT_TRUE(console.text[i] >= '0' && console.text[i] <= '9');
  EXPECT_EQ(console.text[14], ' ');
  // The id is left-aligned and starts with a nonzero digit; the columns after it may be digits or
  // blanks, so they are not checked.
  EXPECT_TRUE(console.text[15] >= '1' && console.text[15] <= '9');
  EXPECT_EQ(console.text.substr(21), "x\n");
}

// Points standard output at `path` while alive, so the real console can be checked.
class StdoutRedirect {
 public:
  explicit StdoutRedirect(const char* path, int flags) {
    // Text still buffered in stdio has to go to the old output before the descriptor is switched,
    // or it would end up in the new target.
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    int fd = ::open(path, flags, 0600);
    // Standard output holds its own reference to the target after dup2, so the opened descriptor
    // can be closed at once.
    ok_ = saved_ >= 0 && fd >= 0 && ::dup2(fd, STDOUT_FILENO) >= 0;
    if (fd >= 0) ::close(fd);
  }
  ~StdoutRedirect() {
    // A negative value means that saving failed, and then there is nothing to restore.
    if (saved_ >= 0) {
      ::dup2(saved_, STDOUT_FILENO);
      ::close(saved_);
    }
  }
  bool ok() const { return ok_; }

 private:
  int saved_ = -1;
  bool ok_ = false;
};

// A large write must not overtake small ones that are still waiting in a buffer, so sizes of 6,
// 20000, 8000 and 5 bytes are mixed and the file must hold them in call order.
TEST(StdoutConsole, KeepsTheOrderOfSmallAndLargeWrites) {
  char path[] = "/tmp/velmora_console_XXXXXX";
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const std::string large(20000, 'L');
  {
    // The inner block ends the redirection before the file is read and compared, so a failure
    // message reaches the real output. The console is declared after the redirect and therefore
    // destroyed before it.
    StdoutRedirect redirect(path, O_WRONLY | O_TRUNC);
    ASSERT_TRUE(redirect.ok());
    StdoutConsole console;
    EXPECT_TRUE(console.print("first\n"));
    EXPECT_TRUE(console.print(large));
    EXPECT_TRUE(console.print(std::string(8000, 's')));
    EXPECT_TRUE(console.print("last\n"));
    EXPECT_TRUE(console.flush());
  }
  std::FILE* file = std::fopen(path, "rb");
  ASSERT_NE(file, nullptr);
  std::string written;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) written.append(chunk, n);
  std::fclose(file);
  ::unlink(path);
  EXPECT_EQ(written, "first\n" + large + std::string(8000, 's') + "last\n");
}

TEST(StdoutConsole, FullDeviceClearsLogEnabled) {
  // The device is not present on every system, so the test is skipped where it can't be written.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  bool enabled;
  {
    StdoutRedirect redirect("/dev/full", O_WRONLY);
    ASSERT_TRUE(redirect.ok());
    StdoutConsole console;
    EventLog log(console, LogSources{pinnedTime, [] { return uint64_t{1}; }});
    // The line fits the console's buffer; only the flush meets the full device.
    log.logEvent("lost", 4, 'E');
    // The flag is copied out here and tested after the block, when standard output works again and
    // a failure can be reported.
    enabled = log.logEnabled();
  }
  EXPECT_FALSE(enabled);
}

// An argument of 1000 characters must come through uncut, so the result may not depend on a small
// fixed buffer.
TEST(FormatText, KeepsLongArgumentsWhole) {
  const std::string name(1000, 'p');
  EXPECT_EQ(formatText("Error opening input file [%s]\n", name.c_str()),
            "Error opening input file [" + name + "]\n");
  EXPECT_EQ(formatText("Socket (%i) write return error %s\n", 3, "x"),
            "Socket (3) write return error x\n");
}

}  // namespace
}  // namespace velmora
