/*
 * Checks isXmlName on single texts, then firstInvalidName on whole templates. The templates go
 * through loadTemplateText in both the line and the markup syntax, so the second test also depends
 * on how the loader turns text into a table. An empty result means that no unfit name was found.
 */
#include "template/xml_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/pinned_log.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

TEST(XmlName, NamesAndNonNames) {
  struct Case {
    std::string text;
    bool name;
  };
  // The first character is held to a stricter rule than the rest: digits, '-' and '.' fail at the
  // start but pass later, as in "a-b.c_1".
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

TEST(XmlName, FirstNameATemplateWouldWriteThatIsNone) {
  struct Case {
    const char* name;
    TemplateKind kind;
    std::string templateText;
    std::optional<std::string> invalid;
  };
  const TemplateKind line = TemplateKind::kLine;
  const TemplateKind markup = TemplateKind::kMarkup;
  // A match text doubles as the tag unless angle brackets supply another, so "REF*DP" is reported
  // while "REF*DP<Ref>" passes. Names are checked at header, record, element and group level. In
  // the markup row with x-y and 1a, the first attribute is a fit name and the search goes on to
  // the second.
  const Case cases[] = {
      {"all names", line, "HEA=ISA<Interchange>, Sender=F6\nRID=N1<Party>, Name=F2\nTRA=IEA\n",
       std::nullopt},
      {"a header match standing for its tag", line, "HEA=1ST\nTRA=END\n", "1ST"},
      {"a record match standing for its tag", line, "HEA=H\nRID=REF*DP, V=F2\nTRA=END\n", "REF*DP"},
      {"an offset match text", line, "HEA=H\nRID=@3!N1, V=F2\nTRA=END\n", "@3!N1"},
      {"an alternative tag hides the match", line, "HEA=H\nRID=REF*DP<Ref>, V=F2\nTRA=END\n",
       std::nullopt},
      {"an element name with a blank", line, "HEA=H\nRID=N1, Last Name=F2\nTRA=END\n", "Last Name"},
      {"a header attribute", line, "HEA=H, 9th=F1\nTRA=END\n", "9th"},
      {"a group name", line, "HEA=H\nRID=N1, A&B=[V=F1]\nTRA=END\n", "A&B"},
      {"an empty match writes no wrapper", line, "HEA=H\nRID=, V=F1\nTRA=END\n", std::nullopt},
      {"a record attribute", markup,
       "<TEMPLATE><HEADER MATCH=\"H\"><RID MATCH=\"N1\" x-y=\"F1\" 1a=\"F2\"></RID></HEADER>",
       "1a"},
      {"an element attribute", markup,
       "<TEMPLATE><HEADER MATCH=\"H\"><RID MATCH=\"N1\"><V a.b=\"F1\" c!=\"F2\">F1</V></RID>"
       "</HEADER>",
       "c!"},
      {"a group tag", markup, "<TEMPLATE><HEADER MATCH=\"H\" GRPTAG=\"All Headers\"></HEADER>",
       "All Headers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading needs log sources too, so a fixed time and number are passed; no expectation here
    // reads them.
    LoadedTemplate loaded =
        loadTemplateText(c.kind, c.templateText, pinnedLogSources(pinnedTime(2026, 12, 24), 1));
    std::optional<WrittenName> found = firstInvalidName(*loaded.table);
    EXPECT_EQ(found.has_value(), c.invalid.has_value());
    // Presence is compared first, and the names only when both exist. A row where just one side
    // has a name therefore fails above without an empty optional being dereferenced.
    if (found && c.invalid) {
      EXPECT_EQ(found->name, *c.invalid);
    }
  }
}

}  // namespace
}  // namespace velmora
