// The byte seams of the conversion: the input interchange comes from a ByteSource, the XML
// goes to a ByteSink. Files and memory both serve, so tests and fuzzers run the same engine.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace velmora {

// A failed read or write is kept as the errno of the first failure, so the end of the input
// and a damaged one, or a complete output and a cut one, can be told apart once the walk is
// over; nothing is allocated for it.
class FirstFailure {
 public:
  // The errno of the read or write that failed; 0 while none has.
  int error() const { return error_; }

 protected:
  void fail(int code) {
    if (error_ == 0) error_ = code != 0 ? code : EIO;
  }

 private:
  int error_ = 0;
};

class ByteSource : public FirstFailure {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes; 0 at the end of the input, and for good after a read error.
  virtual size_t read(uint8_t* buffer, size_t size) = 0;
};

class ByteSink : public FirstFailure {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes; after a failed write the sink takes nothing more.
  virtual void write(const char* data, size_t size) = 0;
  // Writes the first `used` bytes of `buffer`, which the caller fills again afterwards. A sink
  // that writes later may keep the buffer itself and leave another of at least its size in
  // its place, which saves it a copy.
  virtual void hand(std::vector<char>& buffer, size_t used) { write(buffer.data(), used); }
};

// Reads an open file byte for byte; the caller owns the file.
class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  size_t read(uint8_t* buffer, size_t size) override {
    if (size == 0 || error() != 0) return 0;
    size_t got = std::fread(buffer, 1, size, file_);
    if (got < size && std::ferror(file_)) {
      fail(errno);
      return 0;  // bytes of a read that failed half way are not trusted
    }
    return got;
  }

 private:
  std::FILE* file_;
};

// Reads from memory, at most `chunk` bytes per read (0: no limit), so tests can deliver
// input in pieces as a pipe would.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string text, size_t chunk = 0)
      : text_(std::move(text)), chunk_(chunk) {}
  size_t read(uint8_t* buffer, size_t size) override {
    size_t left = text_.size() - position_;
    size_t count = size < left ? size : left;
    if (chunk_ != 0 && count > chunk_) count = chunk_;
    for (size_t i = 0; i < count; ++i) buffer[i] = static_cast<uint8_t>(text_[position_ + i]);
    position_ += count;
    return count;
  }

 private:
  std::string text_;
  size_t chunk_;
  size_t position_ = 0;
};

// Writes to an open file descriptor, every byte or a failure; the caller owns and closes it.
// The XML writer buffers, so the bytes go straight to the system and a failure shows at once.
class FileSink : public ByteSink {
 public:
  explicit FileSink(int descriptor) : descriptor_(descriptor) {}
  void write(const char* data, size_t size) override {
    while (size > 0 && error() == 0) {
      ssize_t n = ::write(descriptor_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fail(n < 0 ? errno : ENOSPC);  // a write that takes nothing has no room
        return;
      }
      data += n;
      size -= static_cast<size_t>(n);
      written_ += static_cast<uint64_t>(n);
    }
    if (writeBackStep_ != 0 && written_ - writtenBack_ >= writeBackStep_) startWriteBack();
  }

  // Has the system start writing to disk every `step` bytes written (0: never), rather than
  // when it would of itself. A file that replaces another is written out whole when it is
  // renamed over it (ext4 does so, so that a crash leaves one of the two): begun as the
  // file is written, that work is spread over the conversion instead of following it.
  void startWriteBackEvery(uint64_t step) { writeBackStep_ = step; }

 private:
  // A hint: the bytes are the system's already, and what it makes of the hint changes none.
  void startWriteBack() {
    const off_t from = static_cast<off_t>(writtenBack_);
    const off_t length = static_cast<off_t>(written_ - writtenBack_);
#if defined(__linux__)
    ::sync_file_range(descriptor_, from, length, SYNC_FILE_RANGE_WRITE);
#else
    // The written bytes are never read back: their pages may go once they are on disk.
    ::posix_fadvise(descriptor_, from, length, POSIX_FADV_DONTNEED);
#endif
    writtenBack_ = written_;
  }

  int descriptor_;
  uint64_t written_ = 0;
  uint64_t writtenBack_ = 0;
  uint64_t writeBackStep_ = 0;
};

class StringSink : public ByteSink {
 public:
  void write(const char* data, size_t size) override { text.append(data, size); }
  std::string text;
};

}  // namespace velmora
