// A sink that hands what it is given to a thread of its own, which writes it to the sink
// behind. A conversion spends about a fifth of its time in the system taking the XML; with the
// writes on another thread, that time overlaps the conversion instead of adding to it.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/byte_io.h"

namespace velmora {

class BackgroundSink : public ByteSink {
 public:
  // Buffers that may wait for the thread at once; the writer fills one while the thread empties
  // the others.
  static constexpr size_t kSlots = 4;

  // `target` must outlive this sink. Signals are never taken on the thread: the one that made
  // the sink keeps handling them alone.
  explicit BackgroundSink(ByteSink& target);
  ~BackgroundSink() override;
  BackgroundSink(const BackgroundSink&) = delete;
  BackgroundSink& operator=(const BackgroundSink&) = delete;

  // Copies the bytes and returns; a failure of the target shows in error() from the next
  // write() or finish() on, and the bytes after it are dropped.
  void write(const char* data, size_t size) override;
  // Keeps `buffer` in a slot and leaves that slot's last buffer in its place: no copy.
  void hand(std::vector<char>& buffer, size_t used) override;

  // Returns once every byte given has reached the target (or the target failed) and the
  // thread has ended; error() then tells the outcome. Called again, it does nothing.
  void finish();

 private:
  void drain();
  // Waits for a free slot and gives it, or nullptr once a write has failed. Holds `lock`.
  std::vector<char>* freeSlot(std::unique_lock<std::mutex>& lock);
  // Gives the slot freeSlot() gave to the thread, `used` bytes of it to write.
  void fill(std::unique_lock<std::mutex>& lock, size_t used);
  // Takes the thread's failure, if there is one, as this sink's own. Holds mutex_.
  void takeFailure();

  ByteSink& target_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::array<std::vector<char>, kSlots> slots_;
  std::array<size_t, kSlots> used_{};  // the bytes of each slot to write
  size_t first_ = 0;                   // the slot the thread writes next
  size_t waiting_ = 0;                 // slots filled and not yet written
  bool closing_ = false;
  int threadError_ = 0;
  std::thread thread_;
};

}  // namespace velmora
