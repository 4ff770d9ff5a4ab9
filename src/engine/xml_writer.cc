#include "engine/xml_writer.h"

#include <cstring>

#include "engine/field_eval.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

// Room for the deepest indent shown; written as a prefix of the needed length.
struct Tabs {
  char text[kIndentLimit];
  constexpr Tabs() : text() {
    for (char& c : text) c = '\t';
  }
};
constexpr Tabs kTabs;

const char* replacement(char c, bool inAttribute) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\t':
      return "&#9;";
    case '"':
      return inAttribute ? "&quot;" : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

XmlWriter::XmlWriter(ByteSink& sink, InputWindow& window, Console& console, bool omitEmpty)
    : sink_(sink), window_(window), console_(console), omitEmpty_(omitEmpty) {}

XmlWriter::~XmlWriter() { flush(); }

void XmlWriter::flush() {
  if (used_ > 0) sink_.write(buffer_, used_);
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
  std::memcpy(buffer_ + used_, data, size);
  used_ += size;
}

void XmlWriter::writeRaw(const char* data, size_t size) { write(data, size); }

void XmlWriter::resetIndent() { depth_ = 0; }

void XmlWriter::writeIndent() { write(kTabs.text, depth_ < kIndentLimit ? depth_ : kIndentLimit); }

void XmlWriter::writeEscaped(const char* text, bool inAttribute) {
  // Plain runs go out in one piece; nothing is staged, so no value is ever cut.
  const char* run = text;
  for (const char* p = text; *p != '\0'; ++p) {
    const char* entity = replacement(*p, inAttribute);
    if (entity == nullptr) continue;
    write(run, static_cast<size_t>(p - run));
    write(entity);
    run = p + 1;
  }
  write(run);
}

void XmlWriter::openElement(const std::string& tag, const FieldRules& attributeRules,
                            const uint8_t* segment, long length) {
  writeIndent();
  write("<", 1);
  write(tag);
  if (!attributeRules.empty()) writeFields(segment, length, attributeRules, true);
  write(">\n", 2);
  ++depth_;
}

void XmlWriter::closeElement(const std::string& tag) {
  if (depth_ > 0) --depth_;
  writeIndent();
  write("</", 2);
  write(tag);
  write(">\n", 2);
}

void XmlWriter::evaluate(const FieldRule& rule, const uint8_t* segment, long length,
                         uint8_t* value) {
  // The rule's stored bytes and zeros behind them: bytes shorter than two numbers read 0
  // there, as specByte does, and nothing past the copy is ever read.
  size_t size = rule.spec.size() < kValueBufferSize - 1 ? rule.spec.size() : kValueBufferSize - 1;
  std::memcpy(value, rule.spec.data(), size);
  std::memset(value + size, 0, (size + 3 < kValueBufferSize ? size + 3 : kValueBufferSize) - size);
  uint8_t kind = rule.kind;

  uint8_t* savedCurrent = window_.current;
  long savedRemaining = window_.remaining;
  window_.current = const_cast<uint8_t*>(segment);
  window_.remaining = segment == nullptr || length < 0 ? 0 : window_.clampedLength(segment, length);
  int evaluated = evaluateSpec(window_, kind, value, window_.delimiters.elementSeparator.code,
                               window_.delimiters.componentSeparator.code, kValueBufferSize - 1,
                               window_.remaining, console_);
  window_.current = savedCurrent;
  window_.remaining = savedRemaining;
  if (evaluated == 0) value[0] = 0;
}

void XmlWriter::writeFields(const uint8_t* segment, long length, const FieldRules& rules,
                            bool asAttributes) {
  for (const FieldRule& rule : rules) {
    if (rule.kind == kKindGroup) {
      if (rule.specByte(0) == 'G') {
        openElement(rule.name, rule.attributeRules, segment, length);
      } else if (rule.specByte(0) == 'g') {
        closeElement(rule.name);
      }
      continue;
    }
    // Each level of the recursion (an element's attributes) keeps its own value.
    uint8_t value[kValueBufferSize];
    evaluate(rule, segment, length, value);
    const char* text = reinterpret_cast<const char*>(value);
    const bool empty = text[0] == '\0';
    if (asAttributes) {
      if (empty) continue;
      write(" ", 1);
      write(rule.name);
      write("=\"", 2);
      writeEscaped(text, true);
      write("\"", 1);
      continue;
    }
    if (omitEmpty_ && empty) continue;
    writeIndent();
    write("<", 1);
    write(rule.name);
    if (!rule.attributeRules.empty()) writeFields(segment, length, rule.attributeRules, true);
    write(">", 1);
    writeEscaped(text, false);
    write("</", 2);
    write(rule.name);
    write(">\n", 2);
  }
}

}  // namespace velmora
