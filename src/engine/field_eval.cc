#include "engine/field_eval.h"

#include <cstring>
#include <string>

#include "run/console.h"
#include "template/number_text.h"
#include "template/pair_scan.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

constexpr size_t kTextLimit = kValueBufferSize - 1;

// The subject as evaluation sees it: bytes outside it read as spaces.
class Subject {
 public:
  explicit Subject(const InputWindow& window)
      : data_(window.current),
        size_(window.clampedLength(window.current, window.remaining < 0 ? 0 : window.remaining)) {}

  long size() const { return size_; }
  const uint8_t* data() const { return data_; }
  uint8_t at(long offset) const { return offset >= 0 && offset < size_ ? data_[offset] : ' '; }

  // Offset of the first occurrence of the `length` bytes of `key` that lies wholly inside
  // the subject, or -1.
  long find(const uint8_t* key, size_t length) const {
    const long last = size_ - static_cast<long>(length);
    for (long j = 0; j <= last; ++j) {
      if (std::memcmp(data_ + j, key, length) == 0) return j;
    }
    return -1;
  }

 private:
  const uint8_t* data_;
  long size_;
};

size_t boundedLength(const uint8_t* text, size_t limit) {
  size_t n = 0;
  while (n < limit && text[n] != 0) ++n;
  return n;
}

// `bytes` becomes the first `cap` characters of `text` (up to its first zero byte).
void takeText(uint8_t* bytes, const char* text, size_t cap) {
  size_t n = boundedLength(reinterpret_cast<const uint8_t*>(text), cap);
  std::memmove(bytes, text, n);
  bytes[n] = 0;
}

void trimText(uint8_t* bytes, size_t cap) {
  size_t n = boundedLength(bytes, cap);
  while (n > 1 && bytes[n - 1] == ' ') --n;
  bytes[n] = 0;
}

// Element `n` copied into `scratch` (at most kScratchTextLimit characters); gives its length.
size_t elementText(InputWindow& window, const Subject& subject, long dataLength, uint8_t separator,
                   unsigned n, char* scratch) {
  size_t size = 0;
  const char* element = window.extractElement(subject.data(), dataLength, separator, n, &size);
  if (size > kScratchTextLimit) size = kScratchTextLimit;
  std::memcpy(scratch, element, size);
  scratch[size] = '\0';
  return size;
}

}  // namespace

int evaluateSpec(InputWindow& window, uint8_t& kind, uint8_t* bytes, uint8_t separator,
                 uint8_t componentSeparator, size_t cap, long dataLength, Console& console) {
  if (cap > kTextLimit) cap = kTextLimit;
  const Subject subject(window);
  // The element kinds count within the subject too, however long the caller says it is.
  if (dataLength < 0) dataLength = 0;
  if (dataLength > subject.size()) dataLength = subject.size();

  switch (kind) {
    case kKindChar:
    case kKindCode:
      kind = kKindChar;
      return 1;

    case kKindPosition: {
      long start = bytes[0];
      long length = bytes[1];
      if (start + length > subject.size()) return 0;
      while (length > 1 && subject.at(start) == ' ') ++start, --length;
      long n = 0;
      for (; n < length; ++n) {
        uint8_t byte = subject.at(start + n);
        if (byte == 0) break;
        bytes[n] = byte;
      }
      bytes[n] = 0;
      kind = kKindText;
      break;
    }

    case kKindAfter:
    case kKindBefore: {
      const long distance = bytes[0];
      const size_t keySize = boundedLength(bytes + 1, kTextLimit - 1);
      const long j = subject.find(bytes + 1, keySize);
      if (j < 0) return 1;  // an absent keyword leaves the delimiter as it was
      bytes[0] = kind == kKindAfter ? subject.at(j + static_cast<long>(keySize) + distance)
                                    : subject.at(j - distance - 1);
      kind = kKindChar;
      return 1;
    }

    case kKindCounted: {
      const long offset = bytes[0];
      const long width = bytes[1];
      if (offset > subject.size()) return 0;
      char digits[256];
      long n = 0;
      for (; n < width; ++n) {
        uint8_t byte = subject.at(offset + n);
        if (byte == 0) break;
        digits[n] = static_cast<char>(byte);
      }
      bytes[0] = static_cast<uint8_t>(readInteger(digits, static_cast<size_t>(n)));
      kind = kKindFixed;
      return 1;
    }

    case kKindElement: {
      const char* element = window.extractElement(subject.data(), dataLength, separator, bytes[0]);
      takeText(bytes, element, cap);
      kind = kKindText;
      break;
    }

    case kKindKeyword: {
      long length = window.segmentLength(subject.data(), subject.size(), SegmentMode::kPeek);
      if (length == 0) return 0;
      length = window.clampedLength(subject.data(), length);
      if (length > subject.size()) length = subject.size();
      // The name stays in `bytes` until the look-up is over.
      if (!findAttribute(reinterpret_cast<const char*>(subject.data()), static_cast<size_t>(length),
                         reinterpret_cast<const char*>(bytes), kTextLimit, window.templateKind,
                         console, window.keywordValue, window.keywordScratch)) {
        return 0;
      }
      takeText(bytes, window.keywordValue.c_str(), cap);
      kind = kKindText;
      break;
    }

    case kKindLead: {
      char element[kScratchTextLimit + 1];
      elementText(window, subject, dataLength, separator, bytes[0], element);
      DecimalScan number = scanDecimal(element);
      bytes[0] = static_cast<uint8_t>(element[number.length]);
      kind = kKindChar;
      return 1;
    }

    case kKindAt: {
      const long position = bytes[0];
      if (position > subject.size()) return 0;
      size_t n = 0;
      for (; n < cap; ++n) {
        uint8_t byte = subject.at(position - 1 + static_cast<long>(n));
        if (byte == 0) break;
        bytes[n] = byte;
      }
      bytes[n] = 0;
      kind = kKindText;
      break;
    }

    case kKindComponent: {
      const unsigned component = bytes[1];
      char element[kScratchTextLimit + 1];
      size_t size = elementText(window, subject, dataLength, separator, bytes[0], element);
      const char* text =
          window.extractElement(reinterpret_cast<const uint8_t*>(element), static_cast<long>(size),
                                componentSeparator, component);
      takeText(bytes, text, cap);
      kind = kKindText;
      break;
    }

    default:
      // Literal texts, fixed lengths and unknown kinds carry their value already.
      break;
  }

  if (kind == kKindText) trimText(bytes, cap);
  return 1;
}

}  // namespace velmora
