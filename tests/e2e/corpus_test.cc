// Real sample interchanges written by others, converted with velmora's own templates.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_binary.h"

namespace velmora_test {
namespace {

const char* const kInputs[] = {
    "staedi__simple810.edi",
    "imsweb-x12__x12_valid_different_separators.txt",
    "staedi__invoic_d97b_una.edi",
};

std::string corpusFile(const std::string& name) { return sourceFile("tests/e2e/corpus/" + name); }

TEST(Corpus, SamplesConvertToTheExpectedXml) {
  struct Case {
    const char* templateName;
    const char* input;
  };
  const Case cases[] = {
      {"x12.tpl", "staedi__simple810.edi"},
      {"x12.tpl", "imsweb-x12__x12_valid_different_separators.txt"},
      {"edifact_una.tpl", "staedi__invoic_d97b_una.edi"},
      // Released terminators, doubled, needless and trailing release characters, and a
      // byte of ISO-8859-1 in a document without a declared encoding.
      {"edifact_release.tpl", "edifabric__Edifact_INVOIC_D00A_EscapedSegmentTerminator.txt"},
      {"edifact_release.tpl", "edifabric__Edifact_INVOIC_D00A_EscapedEscape.txt"},
      {"edifact_release.tpl", "edifabric__Edifact_INVOIC_D00A_EscapedRepetition.txt"},
      {"edifact_release.tpl", "edifabric__Edifact_INVOIC_D00A_TrailingSeparator.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TempDir dir;
    dir.write("t.tpl", corpusFile(c.templateName));
    dir.write("in", corpusFile(c.input));
    RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "-oout.xml", "in"});
    EXPECT_EQ(result.status, 0);
    std::string expected = corpusFile(
        std::string(c.input).substr(0, std::string(c.input).rfind('.')) + ".expected.xml");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(dir.read("out.xml"), expected);
    EXPECT_TRUE(wellFormed(dir.file("out.xml")));
  }
}

// Whatever template meets whatever data, the run ends with a status of its own.
TEST(Corpus, AnyTemplateOnAnySampleEndsCleanly) {
  for (const char* templateName : {"x12.tpl", "edifact_una.tpl"}) {
    for (const char* input : kInputs) {
      SCOPED_TRACE(std::string(templateName) + " on " + input);
      TempDir dir;
      dir.write("t.tpl", corpusFile(templateName));
      dir.write("in", corpusFile(input));
      RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "-oout.xml", "in"});
      EXPECT_TRUE(result.status == 0 || result.status == 99) << result.status;
    }
  }
}

}  // namespace
}  // namespace velmora_test
