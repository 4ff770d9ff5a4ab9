#include "template/xml_names.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(XmlName, NamesAndNonNames) {
  struct Case {
    std::string text;
    bool name;
  };
  const Case cases[] = {
      {"Party", true},
      {"_x", true},
      {"ns:Tag", true},
      {"a-b.c_1", true},
      {"\xC3\x89l\xC3\xA9ment", true},     // Élément
      {"\xE5\x90\x8D\xE5\x89\x8D", true},  // 名前
      {"", false},
      {"1st", false},
      {"-x", false},
      {".x", false},
      {"two words", false},
      {"a&b", false},
      {"REF*DP", false},
      {"@3!N1", false},
      {"a<b", false},
      {"x\"", false},
      {"caf\xE9", false},    // a byte that is no UTF-8
      {"\xC3\x97x", false},  // U+00D7, the multiplication sign, starts no name
      {"a\xCC\x81", true},   // a combining accent inside a name
      {"\xCC\x81", false},   // but not at its start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isXmlName(c.text), c.name);
  }
}

}  // namespace
}  // namespace velmora
