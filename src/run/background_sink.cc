#include "run/background_sink.h"

#include <pthread.h>

#include <csignal>

namespace velmora {

BackgroundSink::BackgroundSink(ByteSink& target) : target_(target) {
  // A thread starts with the signal mask of its maker: every signal held back while it is made
  // keeps it off the thread for good.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &previous);
  thread_ = std::thread([this] { drain(); });
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

BackgroundSink::~BackgroundSink() { finish(); }

std::vector<char>* BackgroundSink::freeSlot(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return waiting_ < kSlots || threadError_ != 0; });
  takeFailure();
  if (error() != 0) return nullptr;
  return &slots_[(first_ + waiting_) % kSlots];
}

void BackgroundSink::fill(std::unique_lock<std::mutex>& lock, size_t used) {
  used_[(first_ + waiting_) % kSlots] = used;
  ++waiting_;
  lock.unlock();
  changed_.notify_all();
}

void BackgroundSink::write(const char* data, size_t size) {
  if (size == 0 || error() != 0) return;
  std::unique_lock<std::mutex> lock(mutex_);
  std::vector<char>* slot = freeSlot(lock);
  if (slot == nullptr) return;
  // A slot keeps its storage from one use to the next: it grows only for a longer write.
  slot->assign(data, data + size);
  fill(lock, size);
}

void BackgroundSink::hand(std::vector<char>& buffer, size_t used) {
  if (used == 0 || error() != 0) return;
  std::unique_lock<std::mutex> lock(mutex_);
  std::vector<char>* slot = freeSlot(lock);
  if (slot == nullptr) return;
  const size_t size = buffer.size();
  slot->swap(buffer);
  // A slot's storage is made on its first use; afterwards the buffers only change places.
  if (buffer.size() < size) buffer.resize(size);
  fill(lock, used);
}

void BackgroundSink::finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) return;
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  takeFailure();
}

void BackgroundSink::drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ > 0 || closing_; });
    if (waiting_ == 0) return;  // closing, and all is written
    std::vector<char>& slot = slots_[first_];
    // The slot is the thread's alone until it is handed back, so the write runs unlocked.
    lock.unlock();
    if (threadError_ == 0) target_.write(slot.data(), used_[first_]);
    const int error = target_.error();
    lock.lock();
    if (error != 0) threadError_ = error;
    first_ = (first_ + 1) % kSlots;
    --waiting_;
    changed_.notify_all();
  }
}

void BackgroundSink::takeFailure() {
  if (threadError_ != 0) fail(threadError_);
}

}  // namespace velmora
