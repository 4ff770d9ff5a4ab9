// Whole conversions through the built binary: the output file byte for byte, the exit status
// and what was printed.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_binary.h"
#include "support/banner.h"
#include "support/worked_example.h"

namespace velmora_test {
namespace {

using velmora::kBanner;

struct Conversion {
  int status;
  std::string output;  // standard output
  std::string xml;     // the output file
  bool wellFormed;
  int pid;  // the run's process, the thread id column of its log lines
};

Conversion convert(const std::string& templateText, const std::string& input,
                   const std::vector<std::string>& extra = {}, const char* templateOption = "-t") {
  TempDir dir;
  dir.write("t.tpl", templateText);
  dir.write("in.edi", input);
  std::vector<std::string> arguments = {"velmora", std::string(templateOption) + "t.tpl",
                                        "-oout.xml"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back("in.edi");
  RunResult result = runVelmora(dir.path(), arguments);
  return {result.status, result.output, dir.read("out.xml"), wellFormed(dir.file("out.xml")),
          result.pid};
}

TEST(Conversion, BundledX12Example) {
  std::string templateText = sourceFile("examples/invoice.tpl");
  std::string input = sourceFile("examples/invoice.x12");
  std::string golden = sourceFile("tests/e2e/golden/invoice.xml");
  ASSERT_FALSE(golden.empty());

  struct Case {
    const char* name;
    std::string input;
  };
  const Case cases[] = {
      {"segments on lines of their own", input},
      {"segments in one line", replaceAll(input, "~\n", "~")},
      {"segments ended by CR LF", replaceAll(input, "~\n", "~\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Conversion result = convert(templateText, c.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, kBanner);
    EXPECT_EQ(result.xml, golden);
    EXPECT_TRUE(result.wellFormed);
  }
}

TEST(Conversion, MissingTrailerKeepsTheFileAndFailsWith99) {
  std::string input = sourceFile("examples/invoice.x12");
  input = input.substr(0, input.find("IEA*"));
  Conversion result = convert(sourceFile("examples/invoice.tpl"), input);
  EXPECT_EQ(result.status, 99);
  EXPECT_EQ(result.output, std::string(kBanner) + "Error: Missing trailer [IEA] from input data\n");
  std::string golden = sourceFile("tests/e2e/golden/invoice.xml");
  EXPECT_EQ(result.xml, golden.substr(0, golden.rfind("</Interchange>")));
}

// A header without trailer closed by the next header and at the end of the input; records
// before the first header; a header whose own segment is its first record.
TEST(Conversion, LevelsWithAndWithoutTrailers) {
  const char* templateText = velmora::kWorkedLineTemplate;
  const char* input = velmora::kWorkedInput;
  const char* expected = velmora::kWorkedLineXml;
  Conversion result = convert(templateText, input);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.xml, expected);
  EXPECT_TRUE(result.wellFormed);

  Conversion omitting = convert(templateText, input, {"-e"});
  EXPECT_EQ(omitting.xml, replaceAll(expected, "\t\t\t<Qty></Qty>\n", ""));
  EXPECT_TRUE(omitting.wellFormed);

  // Without the trailer the outer level stays open.
  Conversion missing = convert(templateText, std::string(input, std::string(input).find("END")));
  EXPECT_EQ(missing.status, 99);
  EXPECT_EQ(missing.output,
            std::string(kBanner) + "Error: Missing trailer [END] from input data\n");
  EXPECT_EQ(missing.xml, std::string(expected).substr(0, std::string(expected).find("</Batch>")));
}

TEST(Conversion, RecordsBeforeTheFirstHeaderUseTheFirstHeadersRecords) {
  Conversion result =
      convert("HEA=HDR<Top>\nRID=NTE, Text=F1\nTRA=END\n", "NTE*before\nHDR\nNTE*inside\nEND\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      result.xml,
      "\n<NTE>\n\t<Text>before</Text>\n</NTE>\n<Top>\n\t<NTE>\n\t\t<Text>inside</Text>\n\t</NTE>\n"
      "</Top>\n");
}

// EDIFACT-like data: fixed delimiters of the header, and a release character.
TEST(Conversion, EdifactDelimitersAndReleaseCharacter) {
  const char* templateText =
      "HEA=UNB<Interchange>, SEP=\"+\", SUB=\":\", TER=\"'\", RLS=\"?\", Sender=F2\n"
      "RID=NAD<Party>, Role=F1, Name=F4, City=(5,1S)\n"
      "TRA=UNZ\n";
  const char* input =
      "UNB+UNOA:1+ACME+SHOP+261222:1544+1'"
      "NAD+BY+++Smith?+Sons?:Ltd+Main St:Oslo'"
      "UNZ+1+1'";
  Conversion result = convert(templateText, input);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.xml,
            "\n<Interchange Sender=\"ACME\">\n\t<Party>\n\t\t<Role>BY</Role>\n"
            "\t\t<Name>Smith+Sons:Ltd</Name>\n\t\t<City>Oslo</City>\n\t</Party>\n"
            "</Interchange>\n");
  EXPECT_TRUE(result.wellFormed);
}

TEST(Conversion, FixedLengthSegments) {
  Conversion result = convert("HEA=HDR<File>, TER=X10\nRID=REC, Id=(3,4), Name=(7,3)\nTRA=TRL\n",
                              "HDR0000000REC0001ABCREC0002  DTRL0000000");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.xml,
            "\n<File>\n\t<REC>\n\t\t<Id>0001</Id>\n\t\t<Name>ABC</Name>\n\t</REC>\n"
            "\t<REC>\n\t\t<Id>0002</Id>\n\t\t<Name>D</Name>\n\t</REC>\n</File>\n");
  EXPECT_TRUE(result.wellFormed);
}

// An inner level with a terminator of its own: its trailer closes it and the enclosing
// level's delimiters come back (the trailer segment itself ends at the inner terminator, and
// the lone `~` after it is a segment that nothing takes); one trailer then closes two levels
// that wait for it.
TEST(Conversion, NestedLevelsRestoreDelimiters) {
  Conversion result = convert(
      "HEA=A<Outer>, TER=\"~\"\nTRA=END\n"
      "HEA=B<Middle>\nRID=W, Y=F1\nTRA=END\n"
      "HEA=C<Inner>, TER=\"!\", SEP=\"+\"\nRID=V, X=F1\nTRA=STOP\n",
      "A~B~C!V+1!STOP!~W*2~END~");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.xml,
            "\n<Outer>\n\t<Middle>\n\t\t<Inner>\n\t\t\t<V>\n\t\t\t\t<X>1</X>\n\t\t\t</V>\n"
            "\t\t</Inner>\n\t\t<W>\n\t\t\t<Y>2</Y>\n\t\t</W>\n\t</Middle>\n</Outer>\n");
  EXPECT_TRUE(result.wellFormed);
}

// Regression: the trailer of an inner level with its own terminator was skipped up to the
// outer terminator, and N1*b with it.
TEST(Conversion, InnerTrailerTakesNoSegmentAfterIt) {
  Conversion result = convert(
      "HEA=ISA<I>, TER=\"~\"\nRID=N1, V=F1\nTRA=IEA\nHEA=ST<S>, TER=\"!\"\nRID=N1, V=F1\nTRA=SE\n",
      "ISA*1~ST*1!N1*a!SE*1!N1*b~N1*c~IEA*1~");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, kBanner);
  EXPECT_EQ(result.xml,
            "\n<I>\n\t<S>\n\t\t<N1>\n\t\t\t<V>a</V>\n\t\t</N1>\n\t</S>\n"
            "\t<N1>\n\t\t<V>b</V>\n\t</N1>\n\t<N1>\n\t\t<V>c</V>\n\t</N1>\n</I>\n");
  EXPECT_TRUE(result.wellFormed);
}

// A segment longer than the window is written from what the window holds (a value keeps at
// most 1000 characters), and the rest of it is read as the start of the next segment; the
// run still ends normally.
TEST(Conversion, SegmentLongerThanTheWindow) {
  std::string longText(3000, 'x');
  Conversion result =
      convert("HEA=HDR<Top>\nRID=NTE, Text=F1\nTRA=END\n", "HDR\nNTE*" + longText + "\nEND\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.xml, "\n<Top>\n\t<NTE>\n\t\t<Text>" + std::string(1000, 'x') +
                            "</Text>\n\t</NTE>\n</Top>\n");
  EXPECT_TRUE(result.wellFormed);
}

// Regressions of the walk: it must not end a pass early when a header can only be decided at
// the end of the data, and blanks never form records, however many of them there are.
TEST(Conversion, WalkReachesTheEndOfTheInput) {
  const std::string twoRecords = "\n<N1>\n\t<V>a</V>\n</N1>\n<N1>\n\t<V>b</V>\n</N1>\n";
  struct Case {
    const char* name;
    const char* option;
    std::string templateText;
    std::string input;
    std::string xml;
  };
  const Case cases[] = {
      {"header longer than what is left", "-t", "HEA=LONGHEADER\nRID=N1, V=F1\n", "N1*a\nN1*b\n",
       twoRecords},
      {"header terminator that never comes", "-m",
       "<TEMPLATE>\n<HEADER MATCH=\"H\" TER=\"'~'\">\n<RID MATCH=\"N1\">\n<V>F1</V>\n"
       "</RID>\n</HEADER>\n</TEMPLATE>\n",
       "H*1\nN1*a\nN1*b\n", twoRecords},
      {"last header's terminator never comes", "-t", "HEA=A\nRID=N1, V=F1\nTRA=Z\nHEA=H, TER=39\n",
       "H*1\nN1*a\nN1*b\n", twoRecords},
      {"2000 line feeds", "-t", "RID=,N=Q\n", std::string(2000, '\n'), "\n"},
      {"2100 line feeds and control bytes", "-t", "RID=,N=Q\n",
       std::string(2100, '\n') + std::string(1, '\x1f') + "\n\n", "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Conversion result = convert(c.templateText, c.input, {}, c.option);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, kBanner);
    EXPECT_EQ(result.xml, c.xml);
  }
}

// A keyword look-up costs time linear in the segment, so such segments convert like others.
TEST(Conversion, KeywordValuesInBlankSegments) {
  std::string segment = "N1" + std::string(1995, ' ') + "=\n";
  std::string input;
  for (int i = 0; i < 500; ++i) input += segment;
  input += "N1*x REF=77\n";
  Conversion result = convert("RID=N1<Party>, Tag=KREF\n", input);
  EXPECT_EQ(result.status, 0);
  std::string expected = "\n";
  for (int i = 0; i < 500; ++i) expected += "<Party>\n\t<Tag></Tag>\n</Party>\n";
  expected += "<Party>\n\t<Tag>77</Tag>\n</Party>\n";
  EXPECT_EQ(result.xml, expected);
}

// Control bytes XML cannot hold are left out of the values, and one warning line says how
// many (trailing control bytes of an element were never part of its value); the document
// stays well-formed.
TEST(Conversion, ControlBytesAreLeftOutWithAWarning) {
  Conversion result = convert("HEA=HDR<Top>\nRID=NTE, Text=F1, Next=F2\nTRA=END\n",
                              "HDR\nNTE*a\x01"
                              "b\x1f*\x0b\nNTE*\r\nEND\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(compareLayout(kBanner + logLine('W', "Control bytes left out of values: 2"),
                          result.output, result.pid),
            "");
  EXPECT_EQ(result.xml,
            "\n<Top>\n\t<NTE>\n\t\t<Text>ab</Text>\n\t\t<Next></Next>\n\t</NTE>\n"
            "\t<NTE>\n\t\t<Text></Text>\n\t\t<Next></Next>\n\t</NTE>\n</Top>\n");
  EXPECT_TRUE(result.wellFormed);
}

TEST(Conversion, TrailerTextAndEmptyInput) {
  Conversion result = convert("HDTXT=<a>\nTLTXT=</a>\nHEA=H<G>\nTRA=T\n", "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.xml, "<a>\n\n</a>\n");
  EXPECT_TRUE(result.wellFormed);
}

}  // namespace
}  // namespace velmora_test
