// The byte seams keep the first failure: a read error is not the end of the input, and a
// failed write is not a complete output.
#include "engine/byte_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "base/console.h"
#include "engine/document_walker.h"
#include "support/pinned_log.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

TEST(ByteIo, FileSourceTellsAReadErrorFromTheEnd) {
  struct Case {
    const char* name;
    const char* path;  // nullptr: a temporary file holding "AB*1\n"
    size_t bytes;
    int error;
  };
  // Reading a process's memory at offset 0 fails with EIO, as a damaged disk would.
  const Case cases[] = {{"end of a file", nullptr, 5, 0}, {"EIO", "/proc/self/mem", 0, EIO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* file = c.path != nullptr ? std::fopen(c.path, "rb") : std::tmpfile();
    ASSERT_NE(file, nullptr);
    if (c.path == nullptr) {
      std::fputs("AB*1\n", file);
      std::rewind(file);
    }
    FileSource source(file);
    uint8_t buffer[64];
    EXPECT_EQ(source.read(buffer, sizeof buffer), c.bytes);
    EXPECT_EQ(source.read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(source.error(), c.error);
    std::fclose(file);
  }
}

TEST(ByteIo, FileSinkKeepsTheFirstFailedWrite) {
  struct Case {
    const char* path;
    int error;
  };
  const Case cases[] = {{"/dev/null", 0}, {"/dev/full", ENOSPC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int descriptor = ::open(c.path, O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    FileSink sink(descriptor);
    sink.write("<a>\n", 4);
    sink.write("</a>\n", 5);
    EXPECT_EQ(sink.error(), c.error);
    ::close(descriptor);
  }
}

// Counts what the walk reads, so a test can see where it stopped.
class CountingSource : public ByteSource {
 public:
  explicit CountingSource(std::string text) : text_(std::move(text)) {}
  size_t read(uint8_t* buffer, size_t size) override {
    size_t count = std::min(size, text_.size() - position_);
    std::copy_n(text_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  size_t position() const { return position_; }

 private:
  std::string text_;
  size_t position_ = 0;
};

// A sink on a full disk: every write fails.
class FullSink : public ByteSink {
 public:
  void write(const char*, size_t) override {
    ++writes;
    fail(ENOSPC);
  }
  int writes = 0;
};

TEST(ByteIo, WalkEndsOnceTheOutputHasFailed) {
  LoadedTemplate loaded = loadTemplateText(TemplateKind::kLine, "RID=N1, V=F1\n",
                                           pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  ASSERT_EQ(loaded.stopStatus, 0);
  std::string input;
  while (input.size() < 1000000) input += "N1*value\n";
  CountingSource source(input);
  FullSink sink;
  StringConsole console;
  convertDocument(*loaded.table, source, sink, false, console);
  EXPECT_EQ(sink.error(), ENOSPC);
  // The writer's buffer fills within a few windows; the input is left long before its end.
  EXPECT_LT(source.position(), size_t{100000});
}

}  // namespace
}  // namespace velmora
