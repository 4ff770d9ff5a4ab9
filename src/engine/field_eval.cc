#include "engine/field_eval.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/ascii.h"
#include "base/number_text.h"
#include "template/pair_scan.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

// The stored bytes of a setting; bytes past them read as zero, the way a reader of the two
// number bytes of a short spec sees them.
class Spec {
 public:
  Spec(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  uint8_t at(size_t i) const { return i < size_ ? bytes_[i] : 0; }
  // The text from byte `from` up to the first zero byte or the end, at most `limit` bytes.
  size_t textLength(size_t from, size_t limit) const {
    size_t n = 0;
    while (from + n < size_ && n < limit && bytes_[from + n] != 0) ++n;
    return n;
  }
  const uint8_t* data() const { return bytes_; }

 private:
  const uint8_t* bytes_;
  size_t size_;
};

// A text result of at most `cap` characters: `text` cut at its first zero byte and its
// trailing blanks trimmed, never its first character. The result views `text`.
Value textValue(const char* text, size_t size, size_t cap, bool mayHoldZero = true) {
  size_t n = size < cap ? size : cap;
  const uint8_t* zero =
      mayHoldZero ? findByte(reinterpret_cast<const uint8_t*>(text), n, 0) : nullptr;
  if (zero != nullptr) n = static_cast<size_t>(reinterpret_cast<const char*>(zero) - text);
  while (n > 1 && text[n - 1] == ' ') --n;
  Value value;
  value.kind = kKindText;
  value.text = text;
  value.size = n;
  return value;
}

Value byteValue(uint8_t kind, uint8_t byte) {
  Value value;
  value.kind = kind;
  value.byte = byte;
  return value;
}

// `length` bytes from offset `start` of the segment, leading blanks skipped (never the last).
std::optional<Value> positionValue(const Spec& spec, const SegmentView& segment, size_t cap) {
  long start = spec.at(0);
  long length = spec.at(1);
  if (start + length > segment.size) return std::nullopt;
  while (length > 1 && segment.at(start) == ' ') ++start, --length;
  if (length == 0) return textValue("", 0, cap);
  return textValue(reinterpret_cast<const char*>(segment.data) + start, static_cast<size_t>(length),
                   cap);
}

// The byte `distance` places after (kind '+') or before (kind '-') the first occurrence of
// the keyword; an absent keyword leaves the setting as it was.
Value keywordCharacter(uint8_t kind, const Spec& spec, const SegmentView& segment) {
  const long distance = spec.at(0);
  const size_t keySize = spec.textLength(1, kValueTextLimit - 1);
  const uint8_t* key = spec.data() + 1;
  const long last = segment.size - static_cast<long>(keySize);
  for (long j = 0; j <= last; ++j) {
    if (std::memcmp(segment.data + j, key, keySize) != 0) continue;
    const long at =
        kind == kKindAfter ? j + static_cast<long>(keySize) + distance : j - distance - 1;
    return byteValue(kKindChar, segment.at(at));
  }
  return byteValue(kind, spec.at(0));
}

// A fixed segment length: the decimal number written in `width` bytes at `offset`.
std::optional<Value> countedLength(const Spec& spec, const SegmentView& segment) {
  const long offset = spec.at(0);
  const long width = spec.at(1);
  if (offset > segment.size) return std::nullopt;
  // A width is one stored byte, so the digits never need more room than this.
  char digits[UINT8_MAX + 1];
  long n = 0;
  for (; n < width; ++n) {
    uint8_t byte = segment.at(offset + n);
    if (byte == 0) break;
    digits[n] = static_cast<char>(byte);
  }
  return byteValue(kKindFixed, static_cast<uint8_t>(readInteger(digits, static_cast<size_t>(n))));
}

// Element n.
Value elementValue(const Spec& spec, const SegmentView& segment, EvaluationContext& context,
                   size_t cap) {
  TextView element = context.element(segment, segment.delimiters.elementSeparator.code, spec.at(0),
                                     /*resolve=*/true);
  return textValue(element.data, element.size, cap);
}

// Component m of element n: the element as written, cut to kScratchTextLimit characters
// with its release characters still in, so that released component separators are told
// from the others; then the component, resolved.
Value componentValue(const Spec& spec, const SegmentView& segment, EvaluationContext& context,
                     size_t cap) {
  TextView element = context.element(segment, segment.delimiters.elementSeparator.code, spec.at(0),
                                     /*resolve=*/false);
  const size_t size = element.size < kScratchTextLimit ? element.size : kScratchTextLimit;
  const uint8_t* text = reinterpret_cast<const uint8_t*>(element.data);
  size_t start = 0;
  size_t stop = 0;
  if (!elementBounds(text, size, segment.delimiters.componentSeparator.code, spec.at(1),
                     segment.releaseCharacter, start, stop)) {
    return textValue("", 0, cap);
  }
  TextView component =
      finishElement(segment, text, start, stop, size, /*resolve=*/true, context.component,
                    sizeof context.component, context.mayHoldRelease(segment));
  return textValue(component.data, component.size, cap, context.mayHoldZero(segment));
}

// The byte after the number at the start of element n (its first byte without a number).
Value leadCharacter(const Spec& spec, const SegmentView& segment, EvaluationContext& context) {
  TextView element = context.element(segment, segment.delimiters.elementSeparator.code, spec.at(0),
                                     /*resolve=*/true);
  const size_t size = element.size < kScratchTextLimit ? element.size : kScratchTextLimit;
  std::memcpy(context.scratch, element.data, size);
  context.scratch[size] = '\0';
  DecimalScan number = scanDecimal(context.scratch);
  return byteValue(kKindChar, static_cast<uint8_t>(context.scratch[number.length]));
}

// The value of the name=value pair of the keyword's name in the segment.
std::optional<Value> keywordValue(const Spec& spec, const SegmentView& segment,
                                  EvaluationContext& context, size_t cap) {
  long length = peekSegmentLength(segment.data, segment.size, segment.delimiters.segmentTerminator,
                                  segment.windowCapacity);
  if (length == 0) return std::nullopt;
  if (length > segment.size) length = segment.size;
  // The name is a zero-terminated text in the stored bytes.
  char name[kValueTextLimit + 1];
  const size_t nameSize = spec.textLength(0, kValueTextLimit);
  std::memcpy(name, spec.data(), nameSize);
  name[nameSize] = '\0';
  if (!findAttribute(reinterpret_cast<const char*>(segment.data), static_cast<size_t>(length), name,
                     kValueTextLimit, context.templateKind(), context.console(),
                     context.keywordValue, context.keywordScratch)) {
    return std::nullopt;
  }
  return textValue(context.keywordValue.data(), context.keywordValue.size(), cap);
}

// `cap` bytes from position p (counted from 1) on.
std::optional<Value> textAt(const Spec& spec, const SegmentView& segment,
                            EvaluationContext& context, size_t cap) {
  const long position = spec.at(0);
  if (position > segment.size) return std::nullopt;
  size_t n = 0;
  for (; n < cap; ++n) {
    uint8_t byte = segment.at(position - 1 + static_cast<long>(n));
    if (byte == 0) break;
    context.text[n] = static_cast<char>(byte);
  }
  return textValue(context.text, n, cap);
}

// A literal text, a fixed length or a kind that carries its value already.
Value storedValue(uint8_t kind, const Spec& spec, size_t cap) {
  if (kind != kKindText) return byteValue(kind, spec.at(0));
  const size_t size = spec.textLength(0, kValueTextLimit);
  return textValue(reinterpret_cast<const char*>(spec.data()), size, cap);
}

constexpr uint64_t kOnes = 0x0101010101010101ULL;

// The bytes of `word` equal to those of `pattern`, each marked by its high bit, exactly: no
// borrow crosses bytes, so every mark counts, not only the lowest.
inline uint64_t equalBytes(uint64_t word, uint64_t pattern) {
  constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t x = word ^ pattern;
  return ~(((x & kLows) + kLows) | x | kLows);
}

}  // namespace

EvaluationContext::EvaluationContext(TemplateKind templateKind, Console& console)
    : templateKind_(templateKind), console_(console) {
  text[0] = '\0';
  scratch[0] = '\0';
  elementBuffer_[0] = '\0';
  component[0] = '\0';
  keywordValue.reserve(kElementBufferSize);
  keywordScratch.reserve(kElementBufferSize);
}

void EvaluationContext::indexElements(const SegmentView& segment, uint8_t separator) {
  const uint8_t* bytes = segment.data;
  const size_t end = segment.size > 0 ? static_cast<size_t>(segment.size) : 0;
  index_.serial = segment.serial;
  index_.separator = separator;
  index_.starts[0] = 0;
  index_.count = 1;
  const uint8_t release = segment.releaseCharacter;
  const bool releasing = release != 0 && release != separator;
  bool zero = false;
  bool released = release != 0 && !releasing;
  // The byte a release character releases is no separator (and releases nothing itself).
  size_t skipUntil = 0;
  const auto take = [&](size_t at) {
    if (at < skipUntil) return;
    const uint8_t byte = bytes[at];
    if (releasing && byte == release) {
      released = true;
      skipUntil = at + 2;
    } else if (byte == separator && index_.count < kIndexedStarts) {
      index_.starts[index_.count++] = static_cast<uint32_t>(at + 1);
    }
  };
  // Whether some byte of the segment is one the XML writer does more with than copy it.
  bool special = false;
  size_t i = 0;
  if (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    // Eight bytes at a time, each byte equal to the one sought marked by its high bit. A word
    // without a release character, and with no byte released from the word before, has every
    // separator count.
    const uint64_t separators = kOnes * separator;
    const uint64_t releases = kOnes * release;
    uint64_t zeros = 0;
    uint64_t specials = 0;
    // Made twice, with and without a release character to mind: the common segment has none.
    const auto scanAll = [&](auto withRelease) {
      constexpr bool kReleasing = decltype(withRelease)::value;
      const auto scan = [&](uint64_t word, size_t at, uint64_t keep) {
        zeros |= equalBytes(word, 0) & keep;
        // Every byte of the word is the segment's, seen before or not. Only whether one is
        // special counts: a byte below 0x20 borrows when 0x20 is taken off, a byte of 0x80 or
        // more has its high bit, and a byte equal to one sought is a zero after the xor.
        constexpr uint64_t kHighs = 0x8080808080808080ULL;
        const auto holds = [word](uint64_t sought) {
          const uint64_t x = word ^ sought;
          return (x - kOnes) & ~x;
        };
        specials |= ((word - kOnes * 0x20) | word | holds(kOnes * '&') | holds(kOnes * '<') |
                     holds(kOnes * '>') | holds(kOnes * '"')) &
                    kHighs;
        const uint64_t found = equalBytes(word, separators) & keep;
        const uint64_t releasers = kReleasing ? equalBytes(word, releases) & keep : 0;
        if (!kReleasing || (releasers == 0 && skipUntil <= at)) {
          for (uint64_t left = found; left != 0; left &= left - 1) {
            if (index_.count == kIndexedStarts) return;
            index_.starts[index_.count++] =
                static_cast<uint32_t>(at + static_cast<size_t>(__builtin_ctzll(left)) / 8 + 1);
          }
          return;
        }
        for (uint64_t left = found | releasers; left != 0; left &= left - 1) {
          take(at + static_cast<size_t>(__builtin_ctzll(left)) / 8);
        }
      };
#if defined(__SSE2__)
      // Sixteen bytes at a time where the processor compares them in one step; what is left
      // of a segment of sixteen bytes or more is the block that ends with it, and a shorter
      // segment is one block.
      if (end > 0) {
        const __m128i separatorBytes = _mm_set1_epi8(static_cast<char>(separator));
        const __m128i releaseBytes = _mm_set1_epi8(static_cast<char>(release));
        const __m128i blankBytes = _mm_set1_epi8(' ');
        // The double quote (0x22) and '&' (0x26) differ only in bit 2, '<' (0x3C) and '>'
        // (0x3E) only in bit 1: with that bit set, one compare finds either of a pair.
        const __m128i bit2 = _mm_set1_epi8(0x04);
        const __m128i quoteOrAmpersand = _mm_set1_epi8(0x26);
        const __m128i bit1 = _mm_set1_epi8(0x02);
        const __m128i angleBracket = _mm_set1_epi8(0x3E);
        // The blocks of a segment of sixteen bytes or more lie inside it, the last one too, so
        // what they tell of zero and special bytes is the segment's whatever they overlap: it
        // is gathered unmasked and looked at once.
        __m128i zeroMarks = _mm_setzero_si128();
        __m128i oddMarks = _mm_setzero_si128();
        const auto block = [&](size_t at, uint32_t keep) {
          const __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
          zeroMarks = _mm_or_si128(zeroMarks, _mm_cmpeq_epi8(data, _mm_setzero_si128()));
          // Read as signed, the bytes of 0x80 and more are below the blank with the control
          // bytes.
          oddMarks = _mm_or_si128(
              oddMarks,
              _mm_or_si128(_mm_cmplt_epi8(data, blankBytes),
                           _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(data, bit2), quoteOrAmpersand),
                                        _mm_cmpeq_epi8(_mm_or_si128(data, bit1), angleBracket))));
          const auto marks = [&](__m128i sought) {
            return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(data, sought))) & keep;
          };
          const uint32_t found = marks(separatorBytes);
          const uint32_t releasers = kReleasing ? marks(releaseBytes) : 0;
          if (!kReleasing || (releasers == 0 && skipUntil <= at)) {
            // A block holds at most sixteen separators: where the index has room for them all,
            // none needs the check.
            if (index_.count + 16 <= kIndexedStarts) {
              for (uint32_t left = found; left != 0; left &= left - 1) {
                index_.starts[index_.count++] =
                    static_cast<uint32_t>(at + static_cast<size_t>(__builtin_ctz(left)) + 1);
              }
              return;
            }
            for (uint32_t left = found; left != 0; left &= left - 1) {
              if (index_.count == kIndexedStarts) return;
              index_.starts[index_.count++] =
                  static_cast<uint32_t>(at + static_cast<size_t>(__builtin_ctz(left)) + 1);
            }
            return;
          }
          for (uint32_t left = found | releasers; left != 0; left &= left - 1) {
            take(at + static_cast<size_t>(__builtin_ctz(left)));
          }
        };
        for (; i + 16 <= end; i += 16) block(i, 0xFFFFu);
        // A segment shorter than a block is read as one, into the bytes behind it: a numbered
        // view lies in a window, which keeps kViewReadSlack blanks behind its data. Only its
        // own bytes count then.
        const uint32_t inside = end >= 16 ? 0xFFFFu : (1u << end) - 1u;
        if (i < end) {
          block(end >= 16 ? end - 16 : 0,
                end >= 16 ? (0xFFFFu << (16 - (end - i))) & 0xFFFFu : inside);
          i = end;
        }
        if ((static_cast<uint32_t>(_mm_movemask_epi8(zeroMarks)) & inside) != 0) zeros = 1;
        if ((static_cast<uint32_t>(_mm_movemask_epi8(oddMarks)) & inside) != 0) specials = 1;
      }
#endif
      uint64_t word;
      for (; i + 8 <= end; i += 8) {
        std::memcpy(&word, bytes + i, 8);
        scan(word, i, ~uint64_t{0});
      }
      if (i < end && end >= 8) {
        // The last bytes: the word that ends with them, its bytes seen already masked off.
        std::memcpy(&word, bytes + end - 8, 8);
        scan(word, end - 8, ~uint64_t{0} << (8 * (8 - (end - i))));
        i = end;
      }
    };
    if (releasing) {
      scanAll(std::true_type{});
    } else {
      scanAll(std::false_type{});
    }
    zero = zeros != 0;
    special = specials != 0;
  }
  for (; i < end; ++i) {
    const uint8_t byte = bytes[i];
    zero = zero || byte == 0;
    special = special || byte < ' ' || byte >= 0x80 || byte == '&' || byte == '<' || byte == '>' ||
              byte == '"';
    if (byte == separator || (releasing && byte == release)) take(i);
  }
  index_.mayHoldZero = zero;
  index_.mayHoldRelease = released;
  index_.onlyPlainBytes = !special;
}

TextView EvaluationContext::element(const SegmentView& segment, uint8_t separator, unsigned n,
                                    bool resolve) {
  if (segment.size <= 0) return TextView();
  const uint8_t* bytes = segment.data;
  const size_t end = static_cast<size_t>(segment.size);
  size_t start = 0;
  size_t stop = 0;
  if (segment.serial == 0) {
    if (!elementBounds(bytes, end, separator, n, segment.releaseCharacter, start, stop)) {
      return TextView();
    }
  } else {
    indexFor(segment, separator);
    if (!indexedBounds(segment, separator, n, segment.releaseCharacter, start, stop)) {
      return TextView();
    }
  }
  return finishElement(segment, bytes, start, stop, end, resolve, elementBuffer_,
                       sizeof elementBuffer_, segment.serial == 0 || index_.mayHoldRelease);
}

bool EvaluationContext::plainComponentValue(const SegmentView& segment, unsigned n, unsigned m,
                                            TextView& value) {
  if (!indexPlain(segment)) return false;
  value = indexedComponent(segment, n, m);
  return true;
}

void EvaluationContext::indexComponents(const SegmentView& segment, unsigned n) {
  const uint8_t separator = segment.delimiters.componentSeparator.code;
  ComponentIndex& index = components_;
  const TextView element = plainElement(segment, n);
  index.serial = segment.serial;
  index.element = n;
  index.separator = separator;
  index.bytes = reinterpret_cast<const uint8_t*>(element.data);
  index.size = element.size < kScratchTextLimit ? element.size : kScratchTextLimit;
  findComponentStarts(separator);
}

void EvaluationContext::indexCleanComponents(const SegmentView& segment, unsigned n) {
  ComponentIndex& index = components_;
  const uint8_t separator = segment.delimiters.componentSeparator.code;
  index.serial = segment.serial;
  index.element = n;
  index.separator = separator;
  size_t start = 0;
  size_t stop = 0;
  if (!cleanBounds(segment, n, start, stop)) stop = start;
  index.bytes = segment.data + start;
  // As indexComponents takes it: cut to the element buffer, then to the scratch text.
  const size_t size = stop - start < kElementBufferSize - 1 ? stop - start : kElementBufferSize - 1;
  index.size = size < kScratchTextLimit ? size : kScratchTextLimit;
  findComponentStarts(separator);
}

bool EvaluationContext::mayHoldZero(const SegmentView& segment) const {
  return segment.serial == 0 || index_.serial != segment.serial || index_.mayHoldZero;
}

bool EvaluationContext::mayHoldRelease(const SegmentView& segment) const {
  return segment.serial == 0 || index_.serial != segment.serial || index_.mayHoldRelease;
}

std::optional<Value> evaluateSpec(uint8_t kind, const uint8_t* spec, size_t specSize,
                                  const SegmentView& segment, EvaluationContext& context,
                                  size_t cap) {
  if (cap > kValueTextLimit) cap = kValueTextLimit;
  const Spec stored(spec, specSize);
  switch (kind) {
    case kKindChar:
    case kKindCode:
      return byteValue(kKindChar, stored.at(0));
    case kKindPosition:
      return positionValue(stored, segment, cap);
    case kKindAfter:
    case kKindBefore:
      return keywordCharacter(kind, stored, segment);
    case kKindCounted:
      return countedLength(stored, segment);
    case kKindElement:
      return elementValue(stored, segment, context, cap);
    case kKindKeyword:
      return keywordValue(stored, segment, context, cap);
    case kKindLead:
      return leadCharacter(stored, segment, context);
    case kKindAt:
      return textAt(stored, segment, context, cap);
    case kKindComponent:
      return componentValue(stored, segment, context, cap);
    default:
      return storedValue(kind, stored, cap);
  }
}

}  // namespace velmora
