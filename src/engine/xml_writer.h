// The lines of the XML body: start and end tags indented by the open elements, and field rule
// lists written as child elements or as the attributes of a start tag, every value taken from
// one segment view and escaped.
//
// Output goes through a fixed buffer to the sink; it reaches the sink on flush(), when the
// buffer fills, and when the writer is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/template_kind.h"
#include "engine/byte_io.h"
#include "engine/field_eval.h"
#include "engine/field_program.h"
#include "engine/segment_view.h"
#include "template/template_table.h"

namespace velmora {

class Console;

// Lines deeper than this show this many tabs; the depth itself is counted exactly.
constexpr size_t kIndentLimit = 69;

// True when the header text starts with an XML declaration whose encoding is not UTF-8: the
// document then holds the input's bytes of 128 and above as they are.
bool declaresOtherEncoding(const std::string& headerText);

class XmlWriter {
 public:
  // The output goes to the sink in pieces of this size.
  static constexpr size_t kBufferSize = 128 * 1024;

  // With `omitEmpty`, element rules whose value is empty are left out with their attributes.
  // Values are evaluated in a context of the writer's own (`templateKind` and `console` as
  // EvaluationContext takes them). With `passHighBytes` (the document declares an encoding
  // other than UTF-8), bytes of 128 and above go out as they are.
  XmlWriter(ByteSink& sink, TemplateKind templateKind, Console& console, bool omitEmpty,
            bool passHighBytes = false);
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;
  ~XmlWriter();

  // Writes bytes as they are (the template's header and trailer texts).
  void writeRaw(const char* data, size_t size);
  void resetIndent();

  // One start-tag line, with the attributes `attributeRules` take from the segment; the
  // lines after it are one level deeper.
  void openElement(const std::string& tag, const FieldProgram& attributes,
                   const SegmentView& segment);
  // The same for rules not made ready beforehand (tests).
  void openElement(const std::string& tag, const FieldRules& attributeRules,
                   const SegmentView& segment);
  // The same without attributes.
  void openElement(const std::string& tag);
  // The same with the start tag made ready: `startTag` is "<" and the tag.
  void openElement(const Fragment& startTag, const FieldProgram& attributes,
                   const SegmentView& segment);
  // Comes back one level, then writes the end-tag line.
  void closeElement(const std::string& tag);
  // The same with the line made ready: `endLine` is "</", the tag, ">" and a line feed.
  void closeElement(const Fragment& endLine);

  // Writes `rules` with values evaluated on the segment (its terminator included), as
  // attributes of the start tag being written or as one child element line each; group
  // markers open and close their elements in both modes.
  void writeFields(const SegmentView& segment, const FieldProgram& program, bool asAttributes);
  // The same for rules not made ready beforehand (tests).
  void writeFields(const SegmentView& segment, const FieldRules& rules, bool asAttributes);

  // One record on `segment`: the wrapper's start tag (when `wrapped` and it has one), its
  // field lines one level deeper, and its end tag.
  void writeRecord(const SegmentView& segment, const RecordProgram& record, bool wrapped);

  void flush();
  size_t depth() const { return depth_; }
  // How many control bytes that XML 1.0 cannot hold were left out of values so far.
  size_t leftOutControlBytes() const { return leftOutControlBytes_; }
  // Whether a write to the sink has failed; what comes after it is lost.
  bool failed() const { return sink_.error() != 0; }

 private:
  static constexpr size_t kLongestReference = 6;  // the most bytes one value byte becomes

  void write(const char* data, size_t size);
  void write(const char* text) { write(text, std::char_traits<char>::length(text)); }
  void write(const std::string& text) { write(text.data(), text.size()); }
  void writeIndent();
  // Room for `size` more bytes at the end of the buffer, flushed first when needed; none
  // when the buffer could never hold them. What is put there counts once used_ moves.
  char* room(size_t size);
  // Indentation, '<' and the tag.
  void startTag(const std::string& tag);
  // Indentation and `text`.
  void putIndented(const Fragment& text);
  // `value` escaped at `out`, which has room for six bytes a byte; gives the end.
  char* putEscaped(char* out, TextView value, bool inAttribute);
  // The same, byte for byte: for values that are long or hold a byte to escape.
  char* putEscapedBytes(char* out, TextView value, bool inAttribute);
  // Writes a value so that a parser reads it back as it stands: & < > tab and carriage return
  // as references, in attribute values also the double quote and the line feed; C0 control
  // bytes XML cannot hold are left out (and counted); bytes of 128 and above pass as UTF-8
  // sequences, or as the reference of their ISO-8859-1 reading where they are none.
  void writeEscaped(TextView text, bool inAttribute);
  // The layout of `record` (with its wrapper or not) at the depth now, made when needed.
  const RecordLayout& layoutFor(const RecordProgram& record, bool wrapped);
  // The lines of a record by its layout, on a segment its index found kClean.
  void writeLaidOut(const SegmentView& segment, const RecordLayout& layout);
  // writeFields for a lean program on a segment its index found kClean: the same lines.
  void writeCleanFields(const SegmentView& segment, const FieldProgram& program);
  // `indent` tabs, then the step's open fragment, `text` escaped (copied as it is when
  // `plain`: it holds nothing to escape) and its close fragment: an element line, or (with
  // `inAttribute`, no indent) an attribute.
  void putValue(size_t indent, const FieldStep& step, TextView text, bool inAttribute, bool plain);
  // The value of `rule` on the segment; empty when the segment does not hold it. Valid
  // until the next evaluation.
  TextView evaluate(const FieldRule& rule, const SegmentView& segment);

  ByteSink& sink_;
  EvaluationContext context_;
  bool omitEmpty_;
  bool passHighBytes_;
  size_t leftOutControlBytes_ = 0;
  size_t depth_ = 0;
  size_t used_ = 0;
  // Room for words copied whole past the last byte put there.
  std::vector<char> buffer_ = std::vector<char>(kBufferSize + 4 * Fragment::kPadding);
  char keptValue_[kValueTextLimit];  // an element's value while its attributes are written
};

}  // namespace velmora
