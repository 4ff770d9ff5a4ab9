// The lines of the XML body: start and end tags indented by the open elements, and field rule
// lists written as child elements or as the attributes of a start tag, every value taken from
// one segment of the input window and escaped.
//
// Output goes through a fixed buffer to the sink; it reaches the sink on flush(), when the
// buffer fills, and when the writer is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/byte_io.h"
#include "engine/input_window.h"
#include "template/template_table.h"

namespace velmora {

class Console;

// Lines deeper than this show this many tabs; the depth itself is counted exactly.
constexpr size_t kIndentLimit = 69;

class XmlWriter {
 public:
  // With `omitEmpty`, element rules whose value is empty are left out with their attributes.
  XmlWriter(ByteSink& sink, InputWindow& window, Console& console, bool omitEmpty);
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;
  ~XmlWriter();

  // Writes bytes as they are (the template's header and trailer texts).
  void writeRaw(const char* data, size_t size);
  void resetIndent();

  // One start-tag line, with the attributes `attributeRules` take from the segment; the
  // lines after it are one level deeper.
  void openElement(const std::string& tag, const FieldRules& attributeRules, const uint8_t* segment,
                   long length);
  // Comes back one level, then writes the end-tag line.
  void closeElement(const std::string& tag);

  // Writes `rules` with values evaluated on segment[0..length) (the terminator included), as
  // attributes of the start tag being written or as one child element line each; group
  // markers open and close their elements in both modes. The window is left as it was.
  void writeFields(const uint8_t* segment, long length, const FieldRules& rules, bool asAttributes);

  void flush();
  size_t depth() const { return depth_; }

 private:
  static constexpr size_t kBufferSize = 8192;

  void write(const char* data, size_t size);
  void write(const char* text) { write(text, std::char_traits<char>::length(text)); }
  void write(const std::string& text) { write(text.data(), text.size()); }
  void writeIndent();
  // Escapes & < > and tab, and in attribute values the double quote too.
  void writeEscaped(const char* text, bool inAttribute);
  // The value of `rule` on the segment, zero-terminated in `value`; empty when the segment
  // does not hold it.
  void evaluate(const FieldRule& rule, const uint8_t* segment, long length, uint8_t* value);

  ByteSink& sink_;
  InputWindow& window_;
  Console& console_;
  bool omitEmpty_;
  size_t depth_ = 0;
  size_t used_ = 0;
  char buffer_[kBufferSize];
};

}  // namespace velmora
