// Elements cut out of a segment's bytes: separators, release characters, terminators and
// trailing control bytes.
#include "engine/segment_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/field_eval.h"
#include "support/bytes.h"

namespace velmora {
namespace {

TEST(ExtractElement, Cases) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t release;
    DelimiterEntry terminator;
    unsigned n;
    std::string expected;
  };
  const DelimiterEntry lineFeed = kDefaultDelimiters.segmentTerminator;
  const DelimiterEntry tilde = terminatorChar('~');
  const DelimiterEntry tildeByCode = {'V', '~', ' '};
  const Case cases[] = {
      {"identifier", "ISA*00*ZZ\n", 0, lineFeed, 0, "ISA"},
      {"last element loses the line feed", "ISA*00*ZZ\n", 0, lineFeed, 2, "ZZ"},
      {"fewer separators than asked", "ISA*00*ZZ\n", 0, lineFeed, 5, ""},
      {"separator as last byte", "A*", 0, lineFeed, 1, ""},
      {"empty element between separators", "A**B", 0, lineFeed, 1, ""},
      {"released separator joins elements", "A*B?*CD*E", '?', lineFeed, 1, "B*CD"},
      {"element after a released separator", "A*B?*CD*E", '?', lineFeed, 2, "E"},
      {"without release character", "A*B?*CD*E", 0, lineFeed, 1, "B?"},
      {"without release character, next", "A*B?*CD*E", 0, lineFeed, 2, "CD"},
      {"released separator does not count while skipping", "A?*B*C", '?', lineFeed, 1, "C"},
      {"released separator in the identifier", "A?*B*C", '?', lineFeed, 0, "A*B"},
      {"doubled release keeps one", "A*B??*C", '?', lineFeed, 1, "B?*C"},
      {"release elsewhere stays", "A*?B*C", '?', lineFeed, 1, "?B"},
      {"separator at the start always counts", "*A", '?', lineFeed, 1, "A"},
      {"printable terminator dropped", "N1*AB~", 0, tilde, 1, "AB"},
      {"element of only the terminator", "N1*AB*~", 0, tilde, 2, ""},
      {"terminator given by code is kept", "N1*AB~", 0, tildeByCode, 1, "AB~"},
      {"terminator inside an element is kept", "N1*A~B*C", 0, tilde, 1, "A~B"},
      {"carriage return and line feed", "A\r\n", 0, lineFeed, 0, "A"},
      {"single control byte stays", "A*\r", 0, lineFeed, 1, "\r"},
      {"high bytes stop the trim", "A*B\xC8\r\n", 0, lineFeed, 1, "B\xC8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char element[kElementBufferSize];
    size_t size = extractElement(reinterpret_cast<const uint8_t*>(c.text.data()),
                                 static_cast<long>(c.text.size()), '*', c.n, c.release,
                                 c.terminator, element, sizeof element);
    EXPECT_EQ(std::string(element, size), c.expected);
    EXPECT_EQ(element[size], '\0');
  }
}

TEST(ExtractElement, SeparatorAtTheStartLooksNoFurtherBack) {
  // Nothing lies before the text: a separator there has no release character before it.
  const std::string text = "*A?*B\n";
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const long size = static_cast<long>(text.size());
  const DelimiterEntry lineFeed = kDefaultDelimiters.segmentTerminator;
  char element[kElementBufferSize];
  extractElement(bytes, size, '*', 0, '?', lineFeed, element, sizeof element);
  EXPECT_STREQ(element, "");
  extractElement(bytes, size, '*', 1, '?', lineFeed, element, sizeof element);
  EXPECT_STREQ(element, "A*B");
}

TEST(ExtractElement, ElementLongerThanTheBufferIsCut) {
  std::string text = "A*" + std::string(5000, 'b') + "~";
  char element[kElementBufferSize];
  size_t size =
      extractElement(reinterpret_cast<const uint8_t*>(text.data()), static_cast<long>(text.size()),
                     '*', 1, 0, terminatorChar('~'), element, sizeof element);
  EXPECT_EQ(size, kElementBufferSize - 1);
  EXPECT_EQ(std::string(element), std::string(kElementBufferSize - 1, 'b'));
}

}  // namespace
}  // namespace velmora
