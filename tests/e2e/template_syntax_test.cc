// Both template syntaxes from the command line: listings, conversions, and templates saved
// with CRLF line ends.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_binary.h"
#include "support/banner.h"
#include "support/isa_example.h"
#include "support/worked_example.h"

namespace velmora_test {
namespace {

using velmora::kBanner;

std::string withCrLf(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

struct Outcome {
  int status;
  std::string output;
  std::string xml;
};

Outcome runWith(const std::string& option, const std::string& templateText,
                const std::string& input = "") {
  TempDir dir;
  dir.write("t", templateText);
  dir.write("in.edi", input);
  RunResult result = input.empty()
                         ? runVelmora(dir.path(), {"velmora", option + "t"})
                         : runVelmora(dir.path(), {"velmora", option + "t", "-oout.xml", "in.edi"});
  return {result.status, result.output, input.empty() ? "" : dir.read("out.xml")};
}

// A line break inside a markup tag parts two attributes, or the tag's name from its first
// attribute, as it would in XML.
TEST(TemplateSyntax, MarkupTagsOverSeveralLinesReadAsWritten) {
  struct Case {
    const char* name;
    std::string templateText;
    std::string listing;
  };
  const std::string none = std::string("") + '\0' + "|0,0";
  const Case cases[] = {
      {"an attribute at the start of a line keeps its first letter",
       "<TEMPLATE>\n<HEADER MATCH=\"ISA\"\n  SenderQual=\"F5\"\n  TLR=\"IEA\">\n</HEADER>\n",
       "Header: [ISA], sub=" + none + ", sep=" + none + ", term=" + none +
           "\n  Att:\n    SenderQual=F|5,0\nTrailer:>IEA<\n"},
      {"a tag split right after its name",
       "<TEMPLATE>\n<HEADER\nMATCH=\"GS\" TLR=\"GE\">\n<RID\nMATCH=\"N1\">\n<Name>F2</Name>\n"
       "</RID>\n</HEADER>\n",
       "Header: [GS], sub=" + none + ", sep=" + none + ", term=" + none +
           "\n  RID:[N1]\n    Name=F|2,0\nTrailer:>GE<\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = runWith("-M", c.templateText);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, kBanner + c.listing);
  }
}

// RLS may name a character of the header segment: it is read when the level is entered, a
// blank there means none, and the release character before the level comes back when its
// trailer closes it.
TEST(TemplateSyntax, ReleaseCharacterReadFromTheHeaderSegment) {
  const std::string body =
      "HEA=OUT<Out>, SEP=\"+\", TER=\"'\"\nRID=FTX<T>, V=F1\nTRA=END\n"
      "HEA=IN<In>, RLS=%s\nRID=FTX<T>, V=F1\nTRA=STOP\n";
  const std::string inner = "\t<In>\n\t\t<T>\n\t\t\t<V>%s</V>\n\t\t</T>\n\t</In>\n";
  const std::string outer = "\t<T>\n\t\t<V>a?</V>\n\t</T>\n";
  struct Case {
    const char* name;
    std::string rls;
    std::string header;  // the inner header segment
    std::string innerValue;
  };
  const Case cases[] = {
      {"a position", "P4", "IN+?+'", "a'b"},
      {"a keyword and a distance", "KIN+1", "IN+?+'", "a'b"},
      {"a blank means none", "P4", "IN+ +'", "a?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string templateText = body;
    templateText.replace(templateText.find("%s"), 2, c.rls);
    std::string expected = "\n<Out>\n" + inner + outer + "</Out>\n";
    expected.replace(expected.find("%s"), 2, c.innerValue);
    Outcome outcome =
        runWith("-t", templateText, "OUT'" + c.header + "FTX+a?'b'STOP'FTX+a?'b'END'");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, kBanner);
    EXPECT_EQ(outcome.xml, expected);
  }
  // In a markup template one character is the release character itself, as always.
  Outcome literal = runWith("-M",
                            "<TEMPLATE><HEADER MATCH=\"A\" RLS=\"P\"></HEADER>"
                            "<HEADER MATCH=\"B\" RLS=\"P7\"></HEADER>");
  EXPECT_EQ(literal.status, 0);
}

// A name that is not an XML name would make every document ill-formed: a conversion refuses
// the template before anything is written (an existing output stays as it was), with the
// name and the line it comes from; a listing lists the template all the same.
TEST(TemplateSyntax, NamesThatAreNoXmlNamesAreRefused) {
  struct Case {
    const char* name;
    const char* option;
    std::string templateText;
    std::string message;
  };
  const Case cases[] = {
      {"a record's match as its tag", "t", "HEA=H\nRID=REF*DP, V=F2\nTRA=END\n",
       "Name [REF*DP] from template line 2 is not an XML name\n"},
      {"an offset match text", "t", "HEA=H\nRID=@3!N1, V=F2\nTRA=END\n",
       "Name [@3!N1] from template line 2 is not an XML name\n"},
      {"an element on a continuation line", "t",
       "HEA=H\nRID=N1<Party>,\n  ,Last Name=F2\nTRA=END\n",
       "Name [Last Name] from template line 3 is not an XML name\n"},
      {"a header attribute", "t", "# a comment\nHEA=H, 9th=F1\nTRA=END\n",
       "Name [9th] from template line 2 is not an XML name\n"},
      {"a header match standing for its tag", "t", "HEA=1ST\nTRA=END\n",
       "Name [1ST] from template line 1 is not an XML name\n"},
      {"a level that only a trailer line began", "t", "HEA=H\nTRA=END\nTRA=Y\n",
       "Name [] from template line 3 is not an XML name\n"},
      {"a markup element", "m",
       "<TEMPLATE>\n<HEADER MATCH=\"H\" TLR=\"END\">\n<RID MATCH=\"N1\">\n<Name>F1</Name>\n"
       "<1st>F2</1st>\n</RID>\n</HEADER>\n",
       "Name [1st] from template line 5 is not an XML name\n"},
      {"a markup record attribute on a second line", "m",
       "<TEMPLATE>\n<HEADER MATCH=\"H\" TLR=\"END\">\n<RID MATCH=\"N1\"\n x=\"F1\" 2y=\"F3\">\n"
       "<Name>F1</Name>\n</RID>\n</HEADER>\n",
       "Name [2y] from template line 4 is not an XML name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("t", c.templateText);
    dir.write("in.edi", "H\nN1*a*b\nREF*DP*1\nEND\n");
    dir.write("out.xml", "an older output\n");
    RunResult converted = runVelmora(
        dir.path(), {"velmora", std::string("-") + c.option + "t", "-oout.xml", "in.edi"});
    EXPECT_EQ(converted.status, 99);
    EXPECT_EQ(converted.output, c.message);
    EXPECT_EQ(dir.read("out.xml"), "an older output\n");
    RunResult listed = runVelmora(
        dir.path(), {"velmora", std::string("-") + static_cast<char>(c.option[0] - 32) + "t"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output.rfind(c.message + kBanner, 0), 0u) << listed.output;
  }
}

TEST(TemplateSyntax, BothSyntaxesListTheSameTable) {
  Outcome line = runWith("-T", sourceFile("examples/invoice.tpl"));
  Outcome markup = runWith("-M", sourceFile("examples/invoice_template.xml"));
  EXPECT_EQ(line.status, 0);
  EXPECT_EQ(markup.status, 0);
  EXPECT_EQ(line.output.rfind(kBanner, 0), 0u);
  EXPECT_EQ(markup.output, line.output);
}

TEST(TemplateSyntax, MarkupConvertsLikeLine) {
  std::string golden = sourceFile("tests/e2e/golden/invoice.xml");
  // The markup header text is a comment without a line end of its own.
  std::string expected = golden;
  expected.erase(expected.find("\n\n"), 1);
  Outcome markup = runWith("-m", sourceFile("examples/invoice_template.xml"),
                           sourceFile("examples/invoice.x12"));
  EXPECT_EQ(markup.status, 0);
  EXPECT_EQ(markup.output, kBanner);
  EXPECT_EQ(markup.xml, expected);
}

TEST(TemplateSyntax, CrLfTemplatesGiveTheSameListingAndXml) {
  struct Case {
    const char* name;
    const char* listOption;
    const char* convertOption;
    std::string templateText;
  };
  const Case cases[] = {
      {"line worked example", "-T", "-t", velmora::kIsaLineTemplate},
      {"line invoice", "-T", "-t", sourceFile("examples/invoice.tpl")},
      {"markup invoice", "-M", "-m", sourceFile("examples/invoice_template.xml")},
  };
  std::string input = sourceFile("examples/invoice.x12");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome lfList = runWith(c.listOption, c.templateText);
    Outcome crlfList = runWith(c.listOption, withCrLf(c.templateText));
    EXPECT_EQ(crlfList.status, 0);
    EXPECT_EQ(crlfList.output, lfList.output);
    EXPECT_EQ(crlfList.output.find('\r'), std::string::npos);

    Outcome lf = runWith(c.convertOption, c.templateText, input);
    Outcome crlf = runWith(c.convertOption, withCrLf(c.templateText), input);
    EXPECT_EQ(crlf.status, 0);
    EXPECT_EQ(crlf.xml, lf.xml);
    EXPECT_FALSE(crlf.xml.empty());
    EXPECT_EQ(crlf.xml.find('\r'), std::string::npos);
  }
}

// The walker's worked example in the markup syntax, which alone can give a record element
// attributes of its own. The slot after the last header holds no definition and must not
// open a level of its own.
TEST(TemplateSyntax, MarkupRecordAttributes) {
  const char* templateText =
      "<TEMPLATE>\n"
      "<HDTXT><!--<?xml version=\"1.0\"?>--></HDTXT>\n"
      "<HEADER MATCH=\"HDR\" ALTTAG=\"Batch\" TLR=\"END\" id=\"F1\">\n"
      "<RID MATCH=\"HDR\"><Sender>F2</Sender></RID>\n"
      "</HEADER>\n"
      "<HEADER MATCH=\"DOC\" ALTTAG=\"Document\" no=\"F1\">\n"
      "<RID MATCH=\"DOC\"><Type>F2</Type></RID>\n"
      "<RID MATCH=\"LIN\" ALTTAG=\"Line\" unit=\"(2,1S)\">\n"
      "<Item>F1</Item>\n"
      "<Qty>(2,0S)</Qty>\n"
      "</RID>\n"
      "<RID MATCH=\"NTE\"><Text>F1</Text></RID>\n"
      "</HEADER>\n"
      "</TEMPLATE>\n";
  // The markup header text is a comment without a line end of its own, and the record
  // element carries its attribute.
  std::string expected =
      replaceAll(velmora::kWorkedLineXml, "\t\t<Line>\n", "\t\t<Line unit=\"PCE\">\n");
  expected.erase(expected.find("\n\n"), 1);
  Outcome result = runWith("-m", templateText, velmora::kWorkedInput);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, kBanner);
  EXPECT_EQ(result.xml, expected);
}

TEST(TemplateSyntax, MarkupMessages) {
  struct Case {
    const char* name;
    std::string templateText;
    int status;
    std::string afterBanner;  // what follows the banner; the template's own messages come first
    std::string before;
  };
  const Case cases[] = {
      {"no TEMPLATE element: reported, conversion runs",
       "<HEADER MATCH=\"A\" TLR=\"Z\"></HEADER>\n", 0, "Invalid XML template file [t] specified\n",
       ""},
      {"RID without MATCH", "<TEMPLATE><HEADER MATCH=\"A\"><RID X=\"F1\"></RID>", 99, "",
       "Attribute 'MATCH' is required for RID element\n"},
      {"lower-case closing rid", "<TEMPLATE><HEADER MATCH=\"A\"><RID MATCH=\"B\"><V>F1</V></rid>",
       99, "", "Tag[</rid>] found instead of </RID>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome result = runWith("-m", c.templateText, "A\nZ\n");
    EXPECT_EQ(result.status, c.status);
    std::string expected = c.status == 0 ? c.before + kBanner + c.afterBanner : c.before;
    EXPECT_EQ(result.output, expected);
  }
}

}  // namespace
}  // namespace velmora_test
