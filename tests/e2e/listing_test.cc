// Listings through -T and -M: how each template was understood, to the byte.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_binary.h"
#include "support/banner.h"
#include "support/isa_example.h"

namespace velmora_test {
namespace {

const std::string kBanner = velmora::kBanner;
const std::string kNoDelimiters = velmora::noDelimitersListed();

struct Case {
  const char* name;
  std::string templateText;
  int status;
  std::string output;  // the template's messages, then the banner and the listing
};

// The template is written to a fresh directory as "t" and that name is joined to the option, so
// "-T" becomes the single argument "-Tt". compareLayout takes the pid of the run and gives an
// empty string when the output matches.
void runCases(const char* option, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("t", c.templateText);
    RunResult result = runVelmora(dir.path(), {"velmora", std::string(option) + "t"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(compareLayout(c.output, result.output, result.pid), "");
  }
}

// A name that merely begins with HEA or TRA counts: HEADING=F5 inside a RID line opens the header
// [F5], and TRACKING=F6 sets its trailer. Header A is listed there without a trailer because
// another header follows it; a last header with neither trailer nor successor is left out.
TEST(Listing, LineTemplates) {
  std::string many;
  // Makes 400 complete headers, so the single HEA=X added in the last case is the one that ends
  // the run with 94.
  for (int i = 0; i < 400; ++i) many += "HEA=H\nTRA=T\n";
  // F1 lists as F|1,0. A group lists 71,71 where it opens and 103,103 where it closes, so the
  // empty E=[] still gives two lines. KBGM lists the character codes of B and G, 66 and 71. The
  // 200 in S=(200,1) is held in a signed byte and lists as 200 - 256 = -56. The refused (4) loses
  // its own entry but not the K and S after it.
  runCases("-T",
           {
               {"worked example", velmora::kIsaLineTemplate, 0, kBanner + velmora::kIsaListing},
               {"header and trailer lines found by any pair",
                "HEA=A\nRID=B, HEADING=F5\nRID=C, TRACKING=F6\n", 0,
                kBanner + "Header: [A]" + kNoDelimiters + "Trailer:><\nHeader: [F5]" +
                    kNoDelimiters + "Trailer:>F6<\n"},
               {"records, continuation and groups",
                "HEA=A\nrid=X, V=F1\nRIDX=N1, V=F1\nRID=N2<P>,\nName=F2\n"
                "RID=N3, E=[], O=[I=[L=F1], M=F2], Z=F3\nTRA=Z\n",
                0,
                kBanner + "Header: [A]" + kNoDelimiters +
                    "  RID:[N1]\n    V=F|1,0\n  RID:[N2] Tag:<P>\n  RID:[N3]\n    E=G|71,71\n"
                    "    E=G|103,103\n    O=G|71,71\n    I=G|71,71\n    L=F|1,0\n    I=G|103,103\n"
                    "    M=F|2,0\n    O=G|103,103\n    Z=F|3,0\nTrailer:>Z<\n"},
               {"refused value, keyword and signed byte",
                "HEA=A\nRID=R, ID=(4), K=KBGM, S=(200,1)\nTRA=Z\n", 0,
                logLine('W', "Length for the positioned parameter is zero\n") +
                    "Fail to process 'ID' and it is ignored\n" + kBanner + "Header: [A]" +
                    kNoDelimiters + "  RID:[R]\n    K=K|66,71\n    S=(|-56,1\nTrailer:>Z<\n"},
               {"an unfinished last header is not listed", "HEA=A\nTRA=Z\nHEA=B\nRID=R, V=F1\n", 0,
                kBanner + "Header: [A]" + kNoDelimiters + "Trailer:>Z<\n"},
               {"401st header", many + "HEA=X\n", 94, "Out of array subscription\n"},
           });
}

// Attributes with no meaning of their own, such as Sender="F6", list under Att. A group's closing
// tag is compared over the length of the group's name, so </AddressLine> closes Address, whereas
// </rid> does not close RID because case counts there.
TEST(Listing, MarkupTemplates) {
  std::string many = "<TEMPLATE>";
  for (int i = 0; i < 400; ++i) many += "<HEADER MATCH=\"H\"></HEADER>\n";
  runCases(
      "-M",
      {
          {"worked example",
           "<TEMPLATE>\n"
           "<HDTXT><!--<?xml version=\"1.0\"?>--></HDTXT>\n"
           "<HEADER MATCH=\"ISA\" ALTTAG=\"Interchange\" SEP=\"P4\" SUB=\"P105\" TER=\"P106\" "
           "TLR=\"IEA\" Sender=\"F6\">\n"
           "<RID MATCH=\"N1\" ALTTAG=\"Party\" Code=\"F1\">\n"
           "<Name>F2</Name>\n"
           "<Address GROUP=\"1\" Type=\"F3\">\n"
           "<City>F4</City>\n"
           "</Address>\n"
           "</RID>\n"
           "</HEADER>\n"
           "</TEMPLATE>\n",
           0,
           kBanner + "Header: [ISA] Tag: <Interchange>, sub=P|105,0, sep=P|4,0, term=P|106,0\n"
                     "  Att:\n    Sender=F|6,0\n"
                     "  RID:[N1] Tag:<Party>\n    Name=F|2,0\n    Address=G|71,71\n"
                     "    Element Att:\n      Type=F|3,0\n    City=F|4,0\n    Address=G|103,103\n"
                     "  Att:\n    Code=F|1,0\n"
                     "Trailer:>IEA<\n"},
          {"comments skipped, refused content, groups closed by name length",
           "<!-- a <b> --><TEMPLATE><Header MATCH=\"A\" TLR=\"Z\">"
           "<RID MATCH=\"R\"><Code>(5</Code><Next>F2</Next>"
           "<Address GROUP=\"1\"><Inner GROUP=\"1\"><C>F1</C></Inner></AddressLine>"
           "</RID></HEADER>",
           0,
           logLine('W', "Length for the positioned parameter is zero\n") +
               "Fail to process '(5' and it is ignored\n" + kBanner + "Header: [A]" +
               kNoDelimiters +
               "  RID:[R]\n    Next=F|2,0\n    Address=G|71,71\n    Inner=G|71,71\n"
               "    C=F|1,0\n    Inner=G|103,103\n    Address=G|103,103\nTrailer:>Z<\n"},
          {"lower-case closing rid", "<TEMPLATE><HEADER MATCH=\"A\"><RID MATCH=\"B\"></rid>", 99,
           "Tag[</rid>] found instead of </RID>\n"},
          {"RID without MATCH", "<TEMPLATE><HEADER MATCH=\"A\"><RID X=\"F1\">", 99,
           "Attribute 'MATCH' is required for RID element\n"},
          {"401st HEADER", many + "<HEADER MATCH=\"X\">", 94, "Out of array subscription\n"},
      });
}

TEST(Listing, LastTemplateOptionChoosesTheSyntax) {
  TempDir dir;
  dir.write("x.tpl", "HEA=LINE\nTRA=Z\n");
  dir.write("x.xml", "<TEMPLATE><HEADER MATCH=\"MARKUP\"></HEADER>");
  // The markup option comes last, so the listing must show MARKUP and nothing of LINE.
  RunResult result = runVelmora(dir.path(), {"velmora", "-tx.tpl", "-Mx.xml"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, kBanner + "Header: [MARKUP]" + kNoDelimiters + "Trailer:><\n");
}

TEST(Listing, MarkupHeaderTexts) {
  struct TextCase {
    const char* name;
    std::string templateText;
    std::string xmlStart;  // how the output file begins
  };
  // Blanks before the comment are dropped, those inside it stay, and a line feed is added. With
  // <hdtxt> the text X is lost and the line feed alone remains, yet the HEADER that follows is
  // still found.
  const TextCase cases[] = {
      {"comment keeps its inner blanks", "<TEMPLATE><HDTXT>  <!-- ABC --></HDTXT>", " ABC \n"},
      {"lower-case tag is recognised but its close is not", "<TEMPLATE><hdtxt><!--X--></hdtxt>",
       "\n"},
      {"content that is no comment is taken whole", "<TEMPLATE><HDTXT><root></HDTXT>", "<root>\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Without an ALTTAG the element takes its name from MATCH, and with no RID the input lines A
    // and Z give just <A> and </A>.
    dir.write("t", c.templateText + "<HEADER MATCH=\"A\" TLR=\"Z\"></HEADER>");
    dir.write("in.edi", "A\nZ\n");
    RunResult result = runVelmora(dir.path(), {"velmora", "-mt", "-oout.xml", "in.edi"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(dir.read("out.xml"), c.xmlStart + "<A>\n</A>\n");
  }
}

}  // namespace
}  // namespace velmora_test
