#include "run/background_sink.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/byte_io.h"

namespace velmora {
namespace {

// Takes `room` bytes, then fails the way a full disk does.
class FullAfter : public ByteSink {
 public:
  explicit FullAfter(size_t room) : room_(room) {}
  void write(const char* data, size_t size) override {
    if (error() != 0) return;
    if (size > room_) {
      text.append(data, room_);
      room_ = 0;
      fail(ENOSPC);
      return;
    }
    text.append(data, size);
    room_ -= size;
  }
  std::string text;

 private:
  size_t room_;
};

// More writes than there are slots, of sizes from none to larger than any before, so slots
// are reused, grow and wait for the thread.
std::string writeMany(ByteSink& sink) {
  std::string sent;
  for (size_t i = 0; i < 200; ++i) {
    std::string piece((i * 7919) % 70000, static_cast<char>('a' + i % 26));
    sink.write(piece.data(), piece.size());
    sent += piece;
  }
  return sent;
}

TEST(BackgroundSink, DeliversEveryByteInOrder) {
  StringSink target;
  std::string sent;
  {
    BackgroundSink sink(target);
    sent = writeMany(sink);
    sink.finish();
    EXPECT_EQ(sink.error(), 0);
    sink.finish();  // a second finish is harmless
  }
  EXPECT_EQ(target.text, sent);
}

TEST(BackgroundSink, TheTargetsFailureShowsAndStopsTheBytes) {
  FullAfter target(100000);
  BackgroundSink sink(target);
  const std::string sent = writeMany(sink);
  sink.finish();
  EXPECT_EQ(sink.error(), ENOSPC);
  EXPECT_EQ(target.text, sent.substr(0, 100000));
  // Nothing after the failure is written, and it stays failed.
  sink.write("more", 4);
  EXPECT_EQ(target.text.size(), 100000u);
  EXPECT_EQ(sink.error(), ENOSPC);
}

TEST(BackgroundSink, AFailureShowsToTheWriterBeforeTheEnd) {
  FullAfter target(0);
  BackgroundSink sink(target);
  // The writer learns of the failure once the thread has met it, so a long run stops early.
  for (int i = 0; i < 10000 && sink.error() == 0; ++i) sink.write("x", 1);
  EXPECT_EQ(sink.error(), ENOSPC);
}

}  // namespace
}  // namespace velmora
