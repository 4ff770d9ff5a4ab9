/*
 * Hands argument lists to parseCommandLine and compares the fields of the RunOptions it returns.
 * The lists hold no program name, so the first element is already an option or an input name. One
 * table covers template, listing flag and input. The other tests cover values attached to their
 * option letter, where r splits into a number text and one suffix character and n is cut to
 * sixteen bits.
 */
#include "run/run_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Rows fill these fields by position, so their order must match the table. The kind is checked
// apart from the path because a bare -t sets kLine and leaves the path empty.
struct OptionsCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string templatePath;
  TemplateKind templateKind;
  bool listOnly;
  bool inputGiven;
  std::string inputPath;
  bool omitEmpty;
};

TEST(ParseCommandLine, ChoosesTemplateModeAndInput) {
  const TemplateKind none = TemplateKind::kNone;
  const TemplateKind line = TemplateKind::kLine;
  const TemplateKind markup = TemplateKind::kMarkup;
  // Path and kind follow the last template option, while listOnly stays set once given: -Mx.xml
  // then -ty.tpl yields y.tpl, kLine and true. In the non-ASCII row, x is no hex digit and so ends
  // the \xE9 escape; that byte is negative where char is signed.
  const OptionsCase cases[] = {
      {"no arguments", {}, "", none, false, false, "", false},
      {"line template only", {"-tx.tpl"}, "x.tpl", line, false, false, "", false},
      {"input but no template", {"in.edi"}, "", none, false, true, "in.edi", false},
      // A value in the next argument is not taken: both words are file names, the last wins.
      {"value in next argument", {"-t", "x.tpl", "in.edi"}, "", line, false, true, "in.edi", false},
      {"listing line template", {"-Tx.tpl", "in.edi"}, "x.tpl", line, true, true, "in.edi", false},
      {"later markup listing wins",
       {"-tx.tpl", "-Mx.xml"},
       "x.xml",
       markup,
       true,
       false,
       "",
       false},
      {"listing stays after a later -t",
       {"-Mx.xml", "-ty.tpl"},
       "y.tpl",
       line,
       true,
       false,
       "",
       false},
      {"markup conversion", {"-mx.xml", "a.edi"}, "x.xml", markup, false, true, "a.edi", false},
      {"rest of -e is ignored", {"-exyz", "a.edi"}, "", none, false, true, "a.edi", true},
      {"capital E", {"-E"}, "", none, false, false, "", true},
      {"unknown letter ignored",
       {"-q", "-tx.tpl", "a.edi"},
       "x.tpl",
       line,
       false,
       true,
       "a.edi",
       false},
      {"lone dash is not a file name", {"-", "-tx.tpl"}, "x.tpl", line, false, false, "", false},
      {"non-ASCII option letter ignored", {"-\xE9x", "a"}, "", none, false, true, "a", false},
      {"last of two inputs",
       {"one.edi", "-tx.tpl", "two.edi"},
       "x.tpl",
       line,
       false,
       true,
       "two.edi",
       false},
      {"empty argument is an input name", {""}, "", none, false, true, "", false},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options = parseCommandLine(c.arguments);
    EXPECT_EQ(options.templatePath, c.templatePath);
    EXPECT_EQ(options.templateKind, c.templateKind);
    EXPECT_EQ(options.listOnly, c.listOnly);
    EXPECT_EQ(options.inputGiven, c.inputGiven);
    EXPECT_EQ(options.inputPath, c.inputPath);
    EXPECT_EQ(options.omitEmpty, c.omitEmpty);
  }
}

TEST(ParseCommandLine, TakesValueFieldsInEitherCaseLastOneWins) {
  RunOptions options = parseCommandLine(
      {"-kFIRST", "-Ko1.xml", "-oout.xml", "-Kfinal", "-Oreal.xml", "-R77Q", "in.edi"});
  EXPECT_EQ(options.trkNo, "final");
  EXPECT_EQ(options.outputPath, "real.xml");
  EXPECT_EQ(options.ridText, "77");
  EXPECT_EQ(options.ridSuffix, "Q");
  EXPECT_EQ(options.mbPort, 0);

  // An empty -o leaves the name to be derived from the input name.
  options = parseCommandLine({"-oabc.xml", "-o", "in.edi"});
  EXPECT_EQ(options.outputPath, "");

  // Without -r the request carries empty RID fields.
  options = parseCommandLine({"-tx.tpl", "in.edi"});
  EXPECT_EQ(options.ridText, "");
  // An absent -r differs from an empty one: -r with no value gives the suffix S, as the SplitRid
  // table shows.
  EXPECT_EQ(options.ridSuffix, "");
  EXPECT_EQ(options.trkNo, "");
}

TEST(ParseCommandLine, OptionValuesHaveNoLengthLimit) {
  const std::string longName(5000, 'n');
  RunOptions options =
      parseCommandLine({"-o" + longName, "-k" + longName, "-r" + longName, longName});
  EXPECT_EQ(options.outputPath, longName);
  EXPECT_EQ(options.trkNo, longName);
  EXPECT_EQ(options.inputPath, longName);
  // The long value starts with no number, so the RID text is empty and just the first n becomes
  // the suffix.
  EXPECT_EQ(options.ridText, "");
  EXPECT_EQ(options.ridSuffix, "n");
}

// The number may have a sign, a decimal point and an exponent written with E or D. The next
// character is the suffix, S stands in when none is left, and the rest is dropped: 1.5E3Z gives
// 1.5E3 and Z, 810RX loses its X, and +R has no digit, so + itself is the suffix.
TEST(SplitRid, KeepsLeadingNumberAndTheCharacterAfterIt) {
  struct Case {
    const char* value;
    const char* ridText;
    const char* ridSuffix;
  };
  // An exponent letter without digits behind it is the suffix (12D); white space before the
  // number stays in the RID text.
  const Case cases[] = {
      {"810", "810", "S"}, {"810R", "810", "R"},     {"810RX", "810", "R"}, {"R", "", "R"},
      {"", "", "S"},       {"12D", "12", "D"},       {"1D2", "1D2", "S"},   {"1d-2x", "1d-2", "x"},
      {"12e+", "12", "e"}, {"1.5E3Z", "1.5E3", "Z"}, {"-5Q", "-5", "Q"},    {"+.5R", "+.5", "R"},
      {"7.T", "7.", "T"},  {".", "", "."},           {"+R", "", "+"},       {" 42A", " 42", "A"},
      {" ", "", " "},      {"0x1F", "0", "x"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    RunOptions options = parseCommandLine({std::string("-r") + c.value});
    EXPECT_EQ(options.ridText, c.ridText);
    EXPECT_EQ(options.ridSuffix, c.ridSuffix);
  }
}

TEST(ReadPort, KeepsLowSixteenBitsOfTheDecimalValue) {
  struct Case {
    const char* value;
    uint16_t port;
  };
  // 70000 keeps 70000 - 65536 = 4464, and -1 has all sixteen low bits set, hence 65535. A gap
  // after the sign ends the number, so "- 5" reads as 0.
  const Case cases[] = {
      {"5000", 5000},
      {"0", 0},
      {"abc", 0},
      {"", 0},
      {"70000", 4464},
      {"-1", 65535},
      {"65536", 0},
      {"  +42x", 42},
      {"12abc", 12},
      {"- 5", 0},
      {"\t8080", 8080},
      // Beyond the range of long the value saturates before the cut.
      {"99999999999999999999999", 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(parseCommandLine({std::string("-n") + c.value}).mbPort, c.port);
    EXPECT_EQ(parseCommandLine({std::string("-N") + c.value}).mbPort, c.port);
  }
  EXPECT_EQ(parseCommandLine({"-tx.tpl", "in.edi"}).mbPort, 0);
}

}  // namespace
}  // namespace velmora
