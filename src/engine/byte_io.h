// The byte seams of the conversion: the input interchange comes from a ByteSource, the XML
// goes to a ByteSink. Files and memory both serve, so tests and fuzzers run the same engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace velmora {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes; 0 at the end of the input or on a read error.
  virtual size_t read(uint8_t* buffer, size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const char* data, size_t size) = 0;
};

// Reads an open file byte for byte; the caller owns the file.
class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  size_t read(uint8_t* buffer, size_t size) override {
    return size == 0 ? 0 : std::fread(buffer, 1, size, file_);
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

// Writes to an open file; the caller owns and closes it.
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void write(const char* data, size_t size) override { std::fwrite(data, 1, size, file_); }

 private:
  std::FILE* file_;
};

class StringSink : public ByteSink {
 public:
  void write(const char* data, size_t size) override { text.append(data, size); }
  std::string text;
};

}  // namespace velmora
