#include "engine/xml_writer.h"

#include <cstring>

#include "base/ascii.h"
#include "engine/field_eval.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

// Room for the deepest indent shown; written as a prefix of the needed length.
struct Tabs {
  char text[kIndentLimit + Fragment::kPadding];
  constexpr Tabs() : text() {
    for (char& c : text) c = '\t';
  }
};
constexpr Tabs kTabs;

// What becomes of each byte of a value.
enum ByteClass : uint8_t {
  kPlain,       // written as it is
  kEntity,      // written as a reference (& < > and tab everywhere; " CR LF in attributes)
  kContentRef,  // a reference in element content too: a carriage return
  kLeftOut,     // a C0 control byte that XML 1.0 has no form for
  kHigh,        // 128..255: part of a UTF-8 sequence, or a reference to its ISO-8859-1 reading
};

struct ByteClasses {
  ByteClass of[256];
  constexpr ByteClasses() : of() {
    for (int b = 0; b < 256; ++b) {
      ByteClass c = kPlain;
      if (b < 0x20) c = kLeftOut;
      if (b == '\t' || b == '\n') c = kEntity;
      if (b == '\r') c = kContentRef;
      if (b == '&' || b == '<' || b == '>' || b == '"') c = kEntity;
      if (b >= 0x80) c = kHigh;
      of[b] = c;
    }
  }
};
constexpr ByteClasses kClasses;

// The reference a byte of class kEntity or kContentRef is written as, or none when it goes
// out as it is in this place.
const char* reference(uint8_t byte, bool inAttribute) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\t':
      return "&#9;";
    case '\r':
      return "&#13;";
    // A parser turns a raw line feed in an attribute into a blank, and a quote would end it.
    case '\n':
      return inAttribute ? "&#10;" : nullptr;
    case '"':
      return inAttribute ? "&quot;" : nullptr;
    default:
      return nullptr;
  }
}

// The length of the well-formed UTF-8 sequence of an XML character at `text`, of at most
// `left` bytes, or 0. Overlong forms, surrogates, code points past U+10FFFF and the
// non-characters U+FFFE and U+FFFF are no such sequence.
size_t utf8Sequence(const uint8_t* text, size_t left) {
  const uint8_t lead = text[0];
  auto continuation = [&](size_t i) { return i < left && (text[i] & 0xC0) == 0x80; };
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    const uint8_t second = text[1];
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second >= 0xA0) return 0;
    if (lead == 0xEF && second == 0xBF && (text[2] == 0xBE || text[2] == 0xBF)) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    const uint8_t second = text[1];
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second >= 0x90) return 0;
    return 4;
  }
  return 0;
}

const char kHexDigits[] = "0123456789ABCDEF";

// The bytes of `text` that XML 1.0 has no form for.
size_t countUnwritable(TextView text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size; ++i) {
    if (kClasses.of[static_cast<uint8_t>(text.data[i])] == kLeftOut) ++count;
  }
  return count;
}

bool onlyControlBytes(TextView text) {
  for (size_t i = 0; i < text.size; ++i) {
    if (!isControlByte(static_cast<uint8_t>(text.data[i]))) return false;
  }
  return true;
}

}  // namespace

XmlWriter::XmlWriter(ByteSink& sink, TemplateKind templateKind, Console& console, bool omitEmpty,
                     bool passHighBytes)
    : sink_(sink),
      context_(templateKind, console),
      omitEmpty_(omitEmpty),
      passHighBytes_(passHighBytes) {}

bool declaresOtherEncoding(const std::string& headerText) {
  // The encoding pseudo-attribute of an XML declaration at the start of the text.
  size_t start = headerText.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || headerText.compare(start, 5, "<?xml") != 0) return false;
  const size_t end = headerText.find("?>", start);
  const size_t at = headerText.find("encoding", start);
  if (at == std::string::npos || (end != std::string::npos && at > end)) return false;
  size_t i = headerText.find_first_not_of(" \t\r\n", at + 8);
  if (i == std::string::npos || headerText[i] != '=') return false;
  i = headerText.find_first_not_of(" \t\r\n", i + 1);
  if (i == std::string::npos || (headerText[i] != '"' && headerText[i] != '\'')) return false;
  const size_t close = headerText.find(headerText[i], i + 1);
  if (close == std::string::npos) return false;
  std::string name = headerText.substr(i + 1, close - i - 1);
  for (char& c : name) c = asciiUpper(c);
  return name != "UTF-8" && name != "UTF8";
}

XmlWriter::~XmlWriter() { flush(); }

void XmlWriter::flush() {
  if (used_ > 0) sink_.hand(buffer_, used_);
  used_ = 0;
}

void XmlWriter::write(const char* data, size_t size) {
  if (size > kBufferSize - used_) {
    flush();
    if (size >= kBufferSize) {
      sink_.write(data, size);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, data, size);
  used_ += size;
}

char* XmlWriter::room(size_t size) {
  if (size > kBufferSize) return nullptr;
  if (size > kBufferSize - used_) flush();
  return buffer_.data() + used_;
}

void XmlWriter::writeRaw(const char* data, size_t size) { write(data, size); }

void XmlWriter::resetIndent() { depth_ = 0; }

void XmlWriter::writeIndent() { write(kTabs.text, depth_ < kIndentLimit ? depth_ : kIndentLimit); }

namespace {

// Short copies (names, tags) go faster as two overlapping words than through a library call
// or a loop.
inline char* put(char* out, const char* data, size_t size) {
  if (size >= 8) {
    if (size > 16) {
      std::memcpy(out, data, size);
    } else {
      std::memcpy(out, data, 8);
      std::memcpy(out + size - 8, data + size - 8, 8);
    }
  } else if (size >= 4) {
    std::memcpy(out, data, 4);
    std::memcpy(out + size - 4, data + size - 4, 4);
  } else {
    for (size_t i = 0; i < size; ++i) out[i] = data[i];
  }
  return out + size;
}

// `indent` tabs at `out`, in blocks: what the last block writes past them is overwritten by
// what follows, or lies in the buffer's spare bytes past its end.
inline char* putIndent(char* out, size_t indent) { return putPadded(out, kTabs.text, indent); }

// Whether none of the bytes of `word` (four or eight) needs more than a copy: all lie in
// 0x20..0x7F and none is '&', '<', '>' or (in an attribute) '"'.
template <typename Word>
inline bool plainWord(Word word, bool inAttribute) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101ULL);
  constexpr Word kHighs = static_cast<Word>(0x8080808080808080ULL);
  const auto has = [&](uint8_t byte) {
    const Word x = word ^ static_cast<Word>(kOnes * byte);
    return static_cast<Word>((x - kOnes) & ~x & kHighs);
  };
  // A byte below 0x20 borrows when 0x20 is taken off; a byte of 0x80 or more has its high bit.
  const Word low = (word - static_cast<Word>(kOnes * 0x20)) & ~word & kHighs;
  Word special = low | (word & kHighs) | has('&') | has('<') | has('>');
  if (inAttribute) special |= has('"');
  return special == 0;
}

// Copies `value` to `out` when none of its bytes needs more than a copy, in two words that
// may overlap, and gives the end of the copy; nullptr (and nothing copied) otherwise. Most
// values are this short and plain.
template <typename Word>
inline char* putPlainShort(char* out, TextView value, bool inAttribute) {
  Word first;
  Word last;
  std::memcpy(&first, value.data, sizeof first);
  std::memcpy(&last, value.data + value.size - sizeof last, sizeof last);
  if (!plainWord(first, inAttribute) || !plainWord(last, inAttribute)) return nullptr;
  std::memcpy(out, &first, sizeof first);
  std::memcpy(out + value.size - sizeof last, &last, sizeof last);
  return out + value.size;
}

}  // namespace

// Short plain values, the common case, take a few instructions here; the rest goes byte for
// byte, out of line.
inline char* XmlWriter::putEscaped(char* out, TextView value, bool inAttribute) {
  if (value.size >= 4) {
    char* done = value.size <= 8    ? putPlainShort<uint32_t>(out, value, inAttribute)
                 : value.size <= 16 ? putPlainShort<uint64_t>(out, value, inAttribute)
                                    : nullptr;
    if (done != nullptr) return done;
  } else if (value.size > 0) {
    // One to three bytes: the first, the middle and the last cover them all.
    const char a = value.data[0];
    const char b = value.data[value.size / 2];
    const char c = value.data[value.size - 1];
    if ((kClasses.of[static_cast<uint8_t>(a)] | kClasses.of[static_cast<uint8_t>(b)] |
         kClasses.of[static_cast<uint8_t>(c)]) == kPlain) {
      out[0] = a;
      out[value.size / 2] = b;
      out[value.size - 1] = c;
      return out + value.size;
    }
  } else {
    return out;
  }
  return putEscapedBytes(out, value, inAttribute);
}

char* XmlWriter::putEscapedBytes(char* out, TextView value, bool inAttribute) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(value.data);
  const uint8_t* const end = p + value.size;
  while (p < end) {
    // Runs of plain bytes go eight at a time.
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if (!plainWord(word, inAttribute)) break;
      std::memcpy(out, p, 8);
      out += 8;
      p += 8;
    }
    if (p >= end) break;
    const uint8_t byte = *p;
    const ByteClass c = kClasses.of[byte];
    if (c == kPlain) {
      *out++ = static_cast<char>(byte);
      ++p;
      continue;
    }
    if (c == kHigh) {
      const size_t sequence = passHighBytes_ ? 1 : utf8Sequence(p, static_cast<size_t>(end - p));
      if (sequence > 0) {
        out = put(out, reinterpret_cast<const char*>(p), sequence);
        p += sequence;
        continue;
      }
      // A byte that is no part of a UTF-8 sequence: its ISO-8859-1 reading, so none is lost.
      const char ref[] = {'&', '#', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 15], ';'};
      std::memcpy(out, ref, sizeof ref);
      out += sizeof ref;
      ++p;
      continue;
    }
    if (c == kLeftOut) {
      ++leftOutControlBytes_;
      ++p;
      continue;
    }
    const char* entity = reference(byte, inAttribute);
    if (entity == nullptr) {
      *out++ = static_cast<char>(byte);
    } else {
      const size_t length = std::char_traits<char>::length(entity);
      std::memcpy(out, entity, length);
      out += length;
    }
    ++p;
  }
  return out;
}

void XmlWriter::writeEscaped(TextView value, bool inAttribute) {
  // Every byte takes at most six in the output (&quot;, &#xE9;).
  char* out = room(value.size * kLongestReference);
  if (out != nullptr) {
    used_ = static_cast<size_t>(putEscaped(out, value, inAttribute) - buffer_.data());
    return;
  }
  // Larger than the buffer: in pieces, never cut inside a byte's form.
  constexpr size_t kPiece = kBufferSize / kLongestReference;
  size_t done = 0;
  while (done < value.size) {
    size_t piece = value.size - done < kPiece ? value.size - done : kPiece;
    // A UTF-8 sequence is not split between two pieces.
    while (done + piece < value.size && piece > 1 &&
           (static_cast<uint8_t>(value.data[done + piece]) & 0xC0) == 0x80) {
      --piece;
    }
    out = room(piece * kLongestReference);
    used_ = static_cast<size_t>(putEscaped(out, TextView{value.data + done, piece}, inAttribute) -
                                buffer_.data());
    done += piece;
  }
}

void XmlWriter::openElement(const std::string& tag, const FieldProgram& attributes,
                            const SegmentView& segment) {
  startTag(tag);
  if (!attributes.empty()) writeFields(segment, attributes, true);
  write(">\n", 2);
  ++depth_;
}

void XmlWriter::openElement(const std::string& tag, const FieldRules& attributeRules,
                            const SegmentView& segment) {
  openElement(tag, compileFields(attributeRules, /*asAttributes=*/true), segment);
}

void XmlWriter::openElement(const std::string& tag) {
  startTag(tag);
  write(">\n", 2);
  ++depth_;
}

void XmlWriter::openElement(const Fragment& startTag, const FieldProgram& attributes,
                            const SegmentView& segment) {
  putIndented(startTag);
  if (!attributes.empty()) writeFields(segment, attributes, true);
  write(">\n", 2);
  ++depth_;
}

void XmlWriter::closeElement(const Fragment& endLine) {
  if (depth_ > 0) --depth_;
  putIndented(endLine);
}

void XmlWriter::putIndented(const Fragment& text) {
  const size_t indent = depth_ < kIndentLimit ? depth_ : kIndentLimit;
  // Indent and text are copied in blocks of Fragment::kPadding bytes: room for the last of each.
  char* out = room(indent + text.size() + 2 * Fragment::kPadding);
  if (out == nullptr) {
    writeIndent();
    write(text.data(), text.size());
    return;
  }
  out = putIndent(out, indent);
  out = putFragment(out, text);
  used_ = static_cast<size_t>(out - buffer_.data());
}

void XmlWriter::startTag(const std::string& tag) {
  const size_t indent = depth_ < kIndentLimit ? depth_ : kIndentLimit;
  char* out = room(indent + 1 + tag.size());
  if (out == nullptr) {
    writeIndent();
    write("<", 1);
    write(tag);
    return;
  }
  out = putIndent(out, indent);
  *out++ = '<';
  out = put(out, tag.data(), tag.size());
  used_ = static_cast<size_t>(out - buffer_.data());
}

void XmlWriter::closeElement(const std::string& tag) {
  if (depth_ > 0) --depth_;
  const size_t indent = depth_ < kIndentLimit ? depth_ : kIndentLimit;
  char* out = room(indent + 4 + tag.size());
  if (out == nullptr) {
    writeIndent();
    write("</", 2);
    write(tag);
    write(">\n", 2);
    return;
  }
  out = putIndent(out, indent);
  *out++ = '<';
  *out++ = '/';
  out = put(out, tag.data(), tag.size());
  *out++ = '>';
  *out++ = '\n';
  used_ = static_cast<size_t>(out - buffer_.data());
}

TextView XmlWriter::evaluate(const FieldRule& rule, const SegmentView& segment) {
  std::optional<Value> value =
      evaluateSpec(rule.kind, reinterpret_cast<const uint8_t*>(rule.bytes.data()),
                   rule.bytes.size(), segment, context_, kValueTextLimit);
  // A segment that does not hold what the rule names gives the empty text.
  if (!value || value->kind != kKindText) return TextView();
  return TextView{value->text, value->size};
}

void XmlWriter::writeFields(const SegmentView& segment, const FieldRules& rules,
                            bool asAttributes) {
  writeFields(segment, compileFields(rules, asAttributes), asAttributes);
}

// Inline: it ends every value line, and a call to it costs about 4% of a conversion.
inline void XmlWriter::putValue(size_t indent, const FieldStep& step, TextView text,
                                bool inAttribute, bool plain) {
  // The common line is put together in the buffer in one go. Indent and fragments are copied
  // in blocks of Fragment::kPadding bytes: room for the last block of each too.
  char* out = room(indent + step.open.size() + step.close.size() + 3 * Fragment::kPadding +
                   text.size * kLongestReference);
  if (out == nullptr) {
    write(kTabs.text, indent);
    write(step.open.data(), step.open.size());
    writeEscaped(text, inAttribute);
    write(step.close.data(), step.close.size());
    return;
  }
  out = putIndent(out, indent);
  out = putFragment(out, step.open);
  out = plain ? put(out, text.data, text.size) : putEscaped(out, text, inAttribute);
  out = putFragment(out, step.close);
  used_ = static_cast<size_t>(out - buffer_.data());
}

void XmlWriter::writeRecord(const SegmentView& segment, const RecordProgram& record, bool wrapped) {
  wrapped = wrapped && record.hasWrapper;
  // With -e a value may take its line away, so the text between values is not the same from
  // one segment to the next; nor does a layout serve whose text outgrows the buffer. Those
  // records go line by line (writeFields takes the clean ones its shorter way).
  if (!omitEmpty_ && record.elements.lean && (!wrapped || record.attributes.empty()) &&
      context_.indexSegment(segment) == EvaluationContext::Indexed::kClean) {
    const RecordLayout& layout = layoutFor(record, wrapped);
    if (layout.longestRun + kValueTextLimit + RecordLayout::kRunBlock + Fragment::kPadding <=
        kBufferSize) {
      writeLaidOut(segment, layout);
      return;
    }
  }
  if (wrapped) openElement(record.wrapperStart, record.attributes, segment);
  writeFields(segment, record.elements, /*asAttributes=*/false);
  if (wrapped) closeElement(record.wrapperEnd);
}

const RecordLayout& XmlWriter::layoutFor(const RecordProgram& record, bool wrapped) {
  RecordLayout& layout = record.layouts[wrapped ? 1 : 0];
  if (layout.made && layout.depth == depth_) return layout;
  // The lines of the wrapper and of writeCleanFields, with every value left empty, cut where the
  // values go.
  layout.text.clear();
  layout.runs.clear();
  size_t depth = depth_;
  size_t runStart = 0;
  const auto line = [&](const Fragment& text) {
    layout.text.insert(layout.text.end(), kTabs.text,
                       kTabs.text + (depth < kIndentLimit ? depth : kIndentLimit));
    layout.text.insert(layout.text.end(), text.data(), text.data() + text.size());
  };
  if (wrapped) {
    line(record.wrapperLine);
    ++depth;
  }
  for (const FieldStep& step : record.elements.steps) {
    if (step.op == FieldStep::Op::kGroupOpen) {
      line(step.open);
      ++depth;
    } else if (step.op == FieldStep::Op::kGroupClose) {
      if (depth > 0) --depth;
      line(step.close);
    } else {
      line(step.open);
      layout.runs.push_back({runStart, layout.text.size() - runStart, &step});
      runStart = layout.text.size();
      layout.text.insert(layout.text.end(), step.close.data(),
                         step.close.data() + step.close.size());
    }
  }
  if (wrapped) {
    if (depth > 0) --depth;
    line(record.wrapperEnd);
  }
  layout.runs.push_back({runStart, layout.text.size() - runStart, nullptr});
  layout.text.resize(layout.text.size() + RecordLayout::kRunBlock, '\0');
  layout.longestRun = 0;
  for (const RecordLayout::Run& run : layout.runs) {
    if (run.size > layout.longestRun) layout.longestRun = run.size;
  }
  layout.depth = depth_;
  layout.depthAfter = depth;
  layout.made = true;
  return layout;
}

void XmlWriter::writeLaidOut(const SegmentView& segment, const RecordLayout& layout) {
  // As in writeCleanFields, the buffer's end stays in locals.
  char* base = buffer_.data();
  char* out = base + used_;
  const char* text = layout.text.data();
  for (const RecordLayout::Run& run : layout.runs) {
    const FieldStep* step = run.value;
    TextView value;
    if (step != nullptr) {
      value = step->quick == FieldStep::Quick::kElement
                  ? context_.cleanElement(segment, step->element)
                  : context_.cleanComponent(segment, step->element, step->component);
    }
    // The run and the value are copied in blocks: room for the last block of each.
    if (run.size + value.size + RecordLayout::kRunBlock + Fragment::kPadding >
        kBufferSize - static_cast<size_t>(out - base)) {
      used_ = static_cast<size_t>(out - base);
      flush();
      base = buffer_.data();
      out = base;
    }
    // Most runs, an end tag, an indent and a start tag, take one block of this size.
    std::memcpy(out, text + run.offset, RecordLayout::kRunBlock);
    for (size_t i = RecordLayout::kRunBlock; i < run.size; i += RecordLayout::kRunBlock) {
      std::memcpy(out + i, text + run.offset + i, RecordLayout::kRunBlock);
    }
    out += run.size;
    // The value lies in a numbered view, in a window, which keeps blanks behind its data.
    if (step != nullptr) out = putPadded(out, value.data, value.size);
  }
  used_ = static_cast<size_t>(out - base);
  depth_ = layout.depthAfter;
}

void XmlWriter::writeCleanFields(const SegmentView& segment, const FieldProgram& program) {
  // The buffer's end and the depth stay in locals: a store through `out` could change any
  // member as far as the compiler knows, which would have it load them again for every line.
  char* base = buffer_.data();
  char* out = base + used_;
  size_t indent = depth_ < kIndentLimit ? depth_ : kIndentLimit;
  for (const FieldStep& step : program.steps) {
    if (step.op != FieldStep::Op::kValue) {
      // A group's tag line, with the lines after its start one level deeper.
      used_ = static_cast<size_t>(out - base);
      if (step.op == FieldStep::Op::kGroupOpen) {
        putIndented(step.open);
        ++depth_;
      } else {
        closeElement(step.close);
      }
      base = buffer_.data();
      out = base + used_;
      indent = depth_ < kIndentLimit ? depth_ : kIndentLimit;
      continue;
    }
    const TextView text = step.quick == FieldStep::Quick::kElement
                              ? context_.cleanElement(segment, step.element)
                              : context_.cleanComponent(segment, step.element, step.component);
    if (omitEmpty_ && text.size == 0) continue;
    const size_t line = indent + step.lineRoom + text.size;
    if (line > kBufferSize - static_cast<size_t>(out - base)) {
      used_ = static_cast<size_t>(out - base);
      if (line > kBufferSize) {
        putValue(indent, step, text, false, true);
        base = buffer_.data();
        out = base + used_;
        continue;
      }
      flush();
      base = buffer_.data();
      out = base;
    }
    out = putIndent(out, indent);
    out = putFragment(out, step.open);
    // The value lies in a numbered view, in a window: it is copied in blocks too, which may
    // read into the blanks behind the window's data.
    out = putPadded(out, text.data, text.size);
    out = putFragment(out, step.close);
  }
  used_ = static_cast<size_t>(out - base);
}

void XmlWriter::writeFields(const SegmentView& segment, const FieldProgram& program,
                            bool asAttributes) {
  if (program.lean && context_.indexSegment(segment) == EvaluationContext::Indexed::kClean) {
    writeCleanFields(segment, program);
    return;
  }
  // What the segment's index says of it (EvaluationContext::indexSegment): asked at the
  // first value that may be taken from it, and again after anything else was evaluated or
  // written, which may have indexed the segment anew.
  bool indexKnown = false;
  EvaluationContext::Indexed indexed = EvaluationContext::Indexed::kNone;
  for (const FieldStep& step : program.steps) {
    const FieldRule& rule = *step.rule;
    if (step.op == FieldStep::Op::kGroupOpen) {
      openElement(rule.name, step.attributes, segment);
      indexKnown = false;
      continue;
    }
    if (step.op == FieldStep::Op::kGroupClose) {
      closeElement(rule.name);
      continue;
    }
    TextView text;
    bool taken = false;
    // Most values come straight from a segment that holds nothing to escape.
    bool plain = false;
    if (step.quick != FieldStep::Quick::kNone) {
      if (!indexKnown) {
        indexed = context_.indexSegment(segment);
        indexKnown = true;
      }
      if (indexed != EvaluationContext::Indexed::kNone) {
        text = step.quick == FieldStep::Quick::kElement
                   ? context_.indexedElement(segment, step.element)
                   : context_.indexedComponent(segment, step.element, step.component);
        taken = true;
        plain = indexed == EvaluationContext::Indexed::kClean;
      }
    }
    if (!taken) {
      text = evaluate(rule, segment);
      indexKnown = false;
    }
    // A value made only of control bytes (a lone line feed before the terminator, say) says
    // nothing: it is empty, so -e leaves it out and no attribute is written for it.
    const bool empty = plain ? text.size == 0 : onlyControlBytes(text);
    if (empty && !plain) {
      leftOutControlBytes_ += countUnwritable(text);
      text = TextView();
    }
    if (asAttributes) {
      if (!empty) putValue(0, step, text, true, plain);
      continue;
    }
    if (omitEmpty_ && empty) continue;
    if (!step.attributes.empty()) {
      startTag(rule.name);
      // The attributes' evaluations reuse the context's storage: keep the value until then.
      const size_t kept = text.size < sizeof keptValue_ ? text.size : sizeof keptValue_;
      std::memcpy(keptValue_, text.data, kept);
      writeFields(segment, step.attributes, true);
      indexKnown = false;
      write(">", 1);
      writeEscaped(TextView{keptValue_, kept}, false);
      write(step.close.data(), step.close.size());
      continue;
    }
    putValue(depth_ < kIndentLimit ? depth_ : kIndentLimit, step, text, false, plain);
  }
}

}  // namespace velmora
