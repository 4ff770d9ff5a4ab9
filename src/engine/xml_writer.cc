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

XmlWriter::XmlWriter(ByteSink& sink, TemplateKind templateKind, Console& console, bool omitEmpty)
    : sink_(sink), context_(templateKind, console), omitEmpty_(omitEmpty) {}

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
                            const SegmentView& segment) {
  writeIndent();
  write("<", 1);
  write(tag);
  if (!attributeRules.empty()) writeFields(segment, attributeRules, true);
  write(">\n", 2);
  ++depth_;
}

void XmlWriter::openElement(const std::string& tag) {
  writeIndent();
  write("<", 1);
  write(tag);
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

const char* XmlWriter::evaluate(const FieldRule& rule, const SegmentView& segment) {
  std::optional<Value> value =
      evaluateSpec(rule.kind, reinterpret_cast<const uint8_t*>(rule.bytes.data()),
                   rule.bytes.size(), segment, context_, kValueTextLimit);
  // A segment that does not hold what the rule names gives the empty text.
  if (!value || value->kind != kKindText) return "";
  return value->text;
}

void XmlWriter::writeFields(const SegmentView& segment, const FieldRules& rules,
                            bool asAttributes) {
  for (const FieldRule& rule : rules) {
    if (rule.kind == kKindGroup) {
      if (rule.byteAt(0) == 'G') {
        openElement(rule.name, rule.attributeRules, segment);
      } else if (rule.byteAt(0) == 'g') {
        closeElement(rule.name);
      }
      continue;
    }
    const char* text = evaluate(rule, segment);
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
    if (!rule.attributeRules.empty()) {
      // The attributes' evaluations reuse the context's storage: keep the value until then.
      std::strncpy(keptValue_, text, sizeof keptValue_ - 1);
      keptValue_[sizeof keptValue_ - 1] = '\0';
      writeFields(segment, rule.attributeRules, true);
      text = keptValue_;
    }
    write(">", 1);
    writeEscaped(text, false);
    write("</", 2);
    write(rule.name);
    write(">\n", 2);
  }
}

}  // namespace velmora
