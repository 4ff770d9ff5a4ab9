// Field rule lists made ready for writing once, before the walk: the tags of every element
// and attribute put together, so that writing a record copies them and evaluates values,
// nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "template/template_table.h"

namespace velmora {

// A byte string with zero bytes behind it, so that it can be copied in whole words.
class Fragment {
 public:
  static constexpr size_t kPadding = 16;

  Fragment() : bytes_(kPadding, '\0') {}
  explicit Fragment(const std::string& text);

  const char* data() const { return bytes_.data(); }
  size_t size() const { return size_; }

 private:
  std::vector<char> bytes_;  // the text, then kPadding zero bytes
  size_t size_ = 0;
};

// Copies `size` bytes of `data`, which has kPadding bytes behind them, to `out` in blocks of
// kPadding bytes (most tags and indents take one); `out` has room for its size rounded up to
// kPadding. Gives the end of the copy.
inline char* putPadded(char* out, const char* data, size_t size) {
  constexpr size_t kBlock = Fragment::kPadding;
  std::memcpy(out, data, kBlock);
  for (size_t i = kBlock; i < size; i += kBlock) std::memcpy(out + i, data + i, kBlock);
  return out + size;
}

inline char* putFragment(char* out, const Fragment& fragment) {
  return putPadded(out, fragment.data(), fragment.size());
}

struct FieldStep;

// A field rule list made ready: its steps in template order.
struct FieldProgram {
  std::vector<FieldStep> steps;
  // Every step is an element or component value, or a group's start or end, and none has
  // attributes: on a segment with nothing to escape, its lines take no decision but their
  // values' bounds (XmlWriter::writeCleanFields).
  bool lean = false;

  bool empty() const { return steps.empty(); }
};

// One field rule, ready to write.
struct FieldStep {
  enum class Op : uint8_t { kValue, kGroupOpen, kGroupClose };
  Op op = Op::kValue;
  const FieldRule* rule = nullptr;  // its name, kind and bytes
  // An element rule (F) or a component rule (S): its numbers, so that the common values are
  // taken without a full evaluation.
  enum class Quick : uint8_t { kNone, kElement, kComponent };
  Quick quick = Quick::kNone;
  uint8_t element = 0;
  uint8_t component = 0;
  // A value element: "<name>" (or "<name" when it has attributes) and "</name>\n". An
  // attribute: " name=\"" and "\"". A group: its start-tag line "<name>\n" and its end-tag
  // line "</name>\n".
  Fragment open;
  Fragment close;
  // The buffer room a value line takes besides its indent and its value: both fragments and
  // the blocks copied past their ends.
  size_t lineRoom = 0;
  FieldProgram attributes;  // the rule's own attribute rules, ready too
};

// The lines of a lean record laid out for one depth: the text between its values (indents,
// tags, line feeds, the lines of its groups and of its wrapper) in runs, each followed by the
// value written after it. A record written by it copies a run and a value by turns.
struct RecordLayout {
  // Runs are copied in blocks of this many bytes.
  static constexpr size_t kRunBlock = 32;
  struct Run {
    size_t offset = 0;  // in `text`
    size_t size = 0;
    const FieldStep* value = nullptr;  // the value after the run; none after the last
  };
  bool made = false;
  size_t depth = 0;       // the depth it was made for
  size_t depthAfter = 0;  // the depth once the record is written
  size_t longestRun = 0;
  std::vector<char> text;  // the runs, then kRunBlock zero bytes
  std::vector<Run> runs;
};

// A record rule made ready: its wrapper element's tags and its field rules.
struct RecordProgram {
  bool hasWrapper = false;
  Fragment wrapperStart;    // "<" and the tag, for a start tag that takes attributes
  Fragment wrapperLine;     // "<tag>\n", the whole start-tag line of a wrapper without them
  Fragment wrapperEnd;      // "</tag>\n"
  FieldProgram attributes;  // of the wrapper
  FieldProgram elements;
  // Without its wrapper and with it: made by the XmlWriter that writes the record, when it
  // first writes it at a depth, and made again (in the same storage) at another.
  mutable RecordLayout layouts[2];
};

// The steps of `rules`, written as child elements or (with `asAttributes`) as the attributes
// of a start tag.
FieldProgram compileFields(const FieldRules& rules, bool asAttributes);

}  // namespace velmora
