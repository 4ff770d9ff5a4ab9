// velmora-check on small templates: each mistake gives its finding at its line, and a case
// gives no finding it does not list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "check/findings.h"
#include "check/template_check.h"
#include "check/template_text.h"
#include "support/pinned_log.h"
#include "template/template_loader.h"
#include "template/xml_names.h"

namespace velmora {
namespace {

// Feeds small templates, held as text, through the loader and the checker and compares the
// findings with a list of expected ones. checkText is the common path: it loads the text, maps the
// rules to their lines and returns what the checker found. expectFindings appends a root element
// where a case wants one, then pairs expected and found entries one to one, so a missing finding
// and a surplus one both fail. One table of cases covers the line syntax, another the markup
// syntax. The last two tests send template files from the source tree down the same path and try
// the distance and XML name helpers directly.
Findings checkText(TemplateKind kind, const std::string& text) {
  StringConsole console;
  EventLog log(console, pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  // The loader gets this to fill, and both mapRuleLines and checkTemplate work from it, so the
  // load has to come first.
  TemplateDiagnostics notes;
  TemplateSource source = TemplateSource::fromText(text);
  // The stop status of the load is not looked at here. Templates that stop the loader, such as the
  // one with more than 400 headers (status 94) or the one with a wrong closing tag (status 99), go
  // on to the checker like the others, because the finding about the stop is what their cases
  // expect.
  LoadedTemplate loaded = loadTemplate(kind, source, console, log, &notes);
  Findings findings;
  RuleLines lines = mapRuleLines(*loaded.table, notes);
  // The file name "t" plays no part in the comparison below, which goes by line, severity and
  // message.
  checkTemplate(*loaded.table, notes, lines, "t", findings);
  return findings;
}

// One letter each, so that a row of the tables below stays short.
constexpr Severity E = Severity::kError;
constexpr Severity W = Severity::kWarning;

// One row of a case's list. A finding answers it when line and severity are equal and the message
// contains the fragment, so the rest of the wording may change without touching the table.
struct Expected {
  // Counted from 1 in the case's text; 0 is used for findings about the template as a whole, such
  // as a missing root element.
  int line;
  Severity severity;
  const char* fragment;  // a piece of the message that says what the finding is
};

// A template and the full list of findings it must give; an empty list says that the template
// gives none.
struct Case {
  const char* name;
  // Must end with a line break when addRoot is true, because the root lines are appended directly
  // to it and would otherwise run on in its last line.
  std::string text;
  std::vector<Expected> findings;
  bool addRoot = true;  // end the template with a root element, which most cases do not test
};

// Puts one finding on a line, for failure messages; the comparison itself works on the Finding
// objects and not on this text. A severity other than E is printed as a warning.
std::string describe(const Findings& findings) {
  std::string text;
  for (const Finding& f : findings.list()) {
    text +=
        std::to_string(f.line) + (f.severity == E ? " error: " : " warning: ") + f.message + "\n";
  }
  return text;
}

// Every expected finding is there, and nothing else.
void expectFindings(TemplateKind kind, const Case& c) {
  SCOPED_TRACE(c.name);
  std::string text = c.text;
  if (c.addRoot) {
    text += kind == TemplateKind::kLine
                ? "HDTXT=<r>\nTLTXT=</r>\n"
                : "<TEMPLATE><HDTXT><!--<r>--></HDTXT><TLTXT><!--</r>--></TLTXT>\n";
  }
  Findings findings = checkText(kind, text);
  // One flag for each finding, so that a finding answers a single expectation: two rows with the
  // same line and severity need two findings.
  std::vector<bool> matched(findings.list().size(), false);
  for (const Expected& expected : c.findings) {
    bool found = false;
    // Takes the first free finding that fits, in the order of the findings list, and does not go
    // back on the choice. A fragment loose enough to fit several findings can use up the one that
    // a later row needs, so a fragment should name what sets its finding apart.
    for (size_t i = 0; i < findings.list().size() && !found; ++i) {
      const Finding& f = findings.list()[i];
      if (!matched[i] && f.line == expected.line && f.severity == expected.severity &&
          f.message.find(expected.fragment) != std::string::npos) {
        // Setting both ends the inner loop and keeps this finding from answering another row.
        matched[i] = found = true;
      }
    }
    // EXPECT lets the loop go on, so a single run reports all the missing rows, with the findings
    // that did come up next to them.
    EXPECT_TRUE(found) << "missing at line " << expected.line << ": " << expected.fragment
                       << "\nfound:\n"
                       << describe(findings);
  }
  // The other direction: a finding that no row claimed fails the case. This is what gives an empty
  // list its meaning.
  for (size_t i = 0; i < matched.size(); ++i) {
    EXPECT_TRUE(matched[i]) << "unexpected: " << findings.list()[i].line << " "
                            << findings.list()[i].message;
  }
}

// Short directive names such as HEA, TRA and SUB are recognised by how a name begins, which
// several cases turn on. HEADER, SEPARATOR and TRAILER are therefore no mistakes, while the
// attribute 'Subscriber' is taken as SUB. That one name brings three findings on its line: it sets
// the component separator, the later SUB=P105 goes unread because the first match answers, and a
// warning speaks of the form of a fixed segment length.
TEST(TemplateFindings, LineSyntax) {
  std::string manyHeaders;
  for (int i = 0; i < 401; ++i) manyHeaders += "HEA=H" + std::to_string(i) + "\n";
  const std::vector<Case> cases = {
      {"directive typos and a lower-case rid",
       "HAE=ISA<I>\n"
       "HEA=ISA<I>, SPE=P4\n"
       "RDI=N1, A=F1\n"
       "rid=N1, A=F1\n"
       "TRL=IEA\n"
       "HDTEXT=<x>\n"
       "TRA=IEA\n",
       {{1, E, "'HAE' is no directive; did you mean HEA"},
        {2, E, "'SPE' is written with the value 'P4'; did you mean the SEP directive"},
        {3, E, "'RDI' is no directive; did you mean RID"},
        {4, E, "must begin with RID in capitals"},
        {5, E, "'TRL' is no directive; did you mean TRA"},
        {6, E, "'HDTEXT' is no directive; did you mean HDTXT"}}},
      {"a missing quote eats the rest of the line",
       "HEA=ISA<I>\nRID=N1, Name=\"ACME, Code=F1\nTRA=IEA\n",
       {{2, E, "quote that opens the value of 'Name' is never closed"}}},
      {"a missing parenthesis eats the rest of the line",
       "HEA=ISA<I>\nRID=N1, Pos=(3,2, Code=F1\nTRA=IEA\n",
       {{2, E,
         "parenthesis that opens the value of 'Pos' is never closed: the value runs to the "
         "end of the line and swallows 'Code'"}}},
      {"a missing bracket takes the rest of the line into the group",
       "HEA=ISA<I>\nRID=N1, G=[A=F1, B=F2\nTRA=IEA\n",
       {{2, E, "bracket that opens the group 'G' is never closed"}}},
      {"a record line read as a trailer line because of TransactionType",
       "HEA=ST<Set>\nRID=ST, TransactionType=F1\nRID=N1, Name=F1\nTRA=SE\n",
       {{2, E, "read as a trailer line because of its pair 'TransactionType'"},
        {3, W, "joins an empty header definition"},
        {4, E, "no header line of its own"}}},
      {"a record line read as a header line because of Heading",
       "HEA=ST<Set>\nRID=N1, Heading=F1\nTRA=SE\n",
       {{2, E, "read as a header line because of its pair 'Heading'"}}},
      {"a header attribute named Subscriber taken as the component separator",
       "HEA=ISA<I>, SEP=P4, Subscriber=(35,15), SUB=P105, TER=P106\nTRA=IEA\n",
       {{1, E, "'Subscriber' is taken as the SUB directive and sets the component separator"},
        {1, W, "SUB=P105 is not read: the pair 'Subscriber' before it answers SUB"},
        {1, W, "form of a fixed segment length"}}},
      {"directive names written out are no mistake",
       "HEADER=ISA<I>, SEPARATOR=P4, SUBELEMENT=P105, TERMINATOR=P106\nTRAILER=IEA\n",
       {}},
      {"attributes never written",
       "HEA=ISA<I>,Lost=F1, Header=F2, Kept=F3, Matched=F4\nTRA=IEA\n",
       {{1, W,
         "'Lost' is not written: a header line's attributes are read only after its first "
         "blank"},
        {1, W, "the attribute 'Header' is never written"},
        {1, W, "the attribute 'Matched' is never written"}}},
      {"value forms written as literal text, and forms followed by ignored text",
       "HEA=ISA<I>\nRID=N1, A=Q7, B=F1.2, C=Fx, D=P4, E=(3, 2 S), F=Kbgm, G=(2,0), H=F300\n"
       "TRA=IEA\n",
       {{2, W, "'Q7' of 'A' is written as the literal text 'Q7'"},
        {2, W,
         "'F1.2' of 'B' is element 1: F takes one element number, and '.2' is ignored; for "
         "component 2 of element 1 write (1,2S)"},
        {2, W, "'Fx' of 'C' is written as the literal text 'Fx'"},
        {2, W,
         "P<n> is a delimiter form (the character at position n); for that character as a "
         "value write (3,1)"},
        {2, W, "the blank before 'S' stops the number"},
        {2, W, "only names in capitals can be found"},
        {2, W, "takes no characters: it is always empty"},
        {2, W, "kept modulo 256 (as 44)"}}},
      {"widths beyond any integer are read as velmora reads them",
       "HEA=ISA<I>\nRID=N1, A=(1,3e109), B=(1,1e400)\nTRA=IEA\n",
       {{2, W, "the number 3e109, which is kept modulo 256 (as 0)"},
        {2, W, "'(1,3e109)' of 'A' takes no characters"},
        {2, W, "the number 1e400, too large to read: it is 0"},
        {2, W, "'(1,1e400)' of 'B' takes no characters"}}},
      {"a comma inside F5,2 begins the next pair's name",
       "HEA=ISA<I>\nRID=N1, A=F5,2, B=F3\nTRA=IEA\n",
       {{2, E, "the element name '2, B' is no XML name"}}},
      {"a position without a length is refused",
       "HEA=ISA<I>\nRID=N1, ID=(4), Kept=F1\nTRA=IEA\n",
       {{2, E, "velmora prints \"Fail to process 'ID' and it is ignored\""}}},
      {"swapped delimiters of an ISA header",
       "HEA=ISA<I>, SEP=P105, SUB=P4, TER=P106\nTRA=IEA\n",
       {{1, E,
         "the delimiters are swapped: in ISA the component separator stands at position 105"}}},
      {"an unquoted punctuation delimiter is the zero byte",
       "HEA=UNB<I>, SEP=*, TER=\"'\"\nTRA=UNZ\n",
       {{1, E,
         "SEP=* is read as a character code, and '*' is no number: the element separator "
         "becomes the zero byte; write SEP=\"*\" (or its code, SEP=42)"}}},
      {"two delimiters set alike",
       "HEA=UNB<I>, SEP=\"+\", SUB=\"+\"\nTRA=UNZ\n",
       {{1, E, "the component separator and the element separator are set alike"}}},
      {"a release character replaced by a later RLS",
       "HEA=UNA<S>, RLS=\"?\"\nTRA=UNZ\nHEA=UNB<I>, RLS=\"!\"\nTRA=UNZ\n",
       {{1, W, "RLS=\"? is replaced by the RLS of line 3"}}},
      {"a release character read from the header segment", "HEA=UNA<S>, RLS=P7\nTRA=UNZ\n", {}},
      {"a letter is no release character",
       "HEA=UNA<S>, RLS=Q\nTRA=UNZ\n",
       {{1, W, "RLS=Q sets no release character"}}},
      {"an unquoted release character is a character code",
       "HEA=UNB<I>, RLS=?\nTRA=UNZ\n",
       {{1, W, "RLS=? is read as a character code"}}},
      {"a delimiter value cut short by a blank or a comma",
       "HEA=ISA <I>, TER=#5,3\nTRA=IEA\n",
       {{1, W, "the value of 'HEA' ends at the blank after 'ISA': '<I>' is not part of it"},
        {1, W, "the comma after TER=#5 ends its value"},
        // The attributes are read from the blank on: '<I>, TER' reads as a name.
        {1, E, "the attribute name 'I>, TER' is no XML name"}}},
      {"unreachable rules",
       "HEA=G<G>\nRID=N, A=F1\nRID=N1, B=F1\nRID=N, C=F1\nTRA=GE\nHEA=GS<GS>\nTRA=GE\n",
       {{3, W, "this record rule can never be reached: the rule 'N' of line 2"},
        {4, W, "this record rule can never be reached: the rule 'N' of line 2"},
        {6, W, "this header can never be entered: the header 'G' of line 1"}}},
      {"record rules that take the trailer or another header's segments",
       "HEA=ISA<I>\nRID=ISA, A=F1\nRID=GS, B=F1\nTRA=IEA\nHEA=GS<G>\nRID=S, C=F1\nTRA=SE\n",
       {{3, W, "also matches the header 'G' of line 5"},
        {6, E, "takes the trailer segments 'SE' of its header (line 7)"}}},
      {"a record line after a trailer line joins the header it closed",
       "HEA=ISA<I>\nRID=N1, A=F1\nTRA=IEA\nRID=N2, B=F1\n",
       {{4, W,
         "follows the trailer line of line 3: it joins the records of the header of line 1"}}},
      {"a record before the first header is dropped",
       "RID=N0, A=F1\nHEA=ISA<I>\nTRA=IEA\n",
       {{1, W, "comes before the header of line 2"}}},
      {"a trailer line before any header line",
       "TRA=IEA\nHEA=ISA<I>\nTRA=IEA\n",
       {{1, E, "no header line of its own: it finishes an empty header definition"}}},
      {"no root element", "HEA=ISA<I>\nTRA=IEA\n", {{0, W, "no root element"}}, false},
      {"header and trailer texts that do not match",
       "HDTXT=<a><b>\nTLTXT=</a>\nHEA=ISA<I>\nTRA=IEA\n",
       {{2, E, "closes </a> where the header text's <b> is still open"}},
       false},
      {"a second HDTXT", "HDTXT=<x>\nHEA=ISA<I>\nTRA=IEA\n", {{4, W, "a second HDTXT"}}},
      {"HDTXT with a blank before '='",
       "HDTXT =<x>\nHEA=ISA<I>\nTRA=IEA\n",
       {{1, E, "HDTXT must be followed at once by '='"}}},
      {"a tab before '#' is no comment",
       "\t# HEA=ISA<I>\nHEA=GS<G>\nTRA=GE\n",
       {{1, E, "tab before its '#'"}}},
      {"a continuation line without its own comma",
       "HEA=ISA<I>\nRID=N1, A=F1,\nB=F2\nTRA=IEA\n",
       {{3, W, "continues line 2 without a comma of its own"},
        {2, W, "'F1B=F2' of 'A' is element 1"}}},
      {"a last line that waits for its continuation",
       "HDTXT=<r>\nTLTXT=</r>\nHEA=ISA<I>\nTRA=IEA\nRID=N1, A=F1,\n",
       {{5, W, "the last line ends with a comma"}},
       false},
      {"a pair right after a closing quote loses its first letter",
       "HEA=ISA<I>\nRID=N1, Name=\"x\"Code=F1\nTRA=IEA\n",
       {{2, E, "'Code' loses its first letter and is read as 'ode'"}}},
      {"a trailer written on the header line",
       "HEA=ISA<I>, TRA=IEA\n",
       {{1, E, "'TRA' on a header line is written as an attribute"}}},
      {"a blank in a header tag ends the HEA value",
       "HEA=ISA<My Tag>\nTRA=IEA\n",
       {{1, W, "the value of 'HEA' ends at the blank after 'ISA<My': 'Tag>' is not part of it"},
        {1, W, "holds '<' without a '>' after it: all of 'ISA<My' is the match text"},
        {1, E, "the header tag name 'ISA<My' is no XML name"}}},
      {"names that are no XML names, and an attribute given twice",
       "HEA=ISA<1st>, Id=F1, Id=F2\nRID=@3!N1, A=F1\nTRA=IEA\n",
       {{1, E, "the header tag name '1st' is no XML name"},
        {1, E, "the attribute 'Id' is given twice"},
        {2, E, "the record tag name '@3!N1' is no XML name"}}},
      {"more than 400 headers", manyHeaders, {{401, E, "status 94"}}},
      {"a template with nothing in it",
       "# only a comment\n",
       {{0, E, "defines no header and no record"}},
       false},
  };
  // Cases with addRoot set to false test something that the added lines would change. Where the
  // last line ends with a comma, for instance, the first added line would be taken as its
  // continuation.
  for (const Case& c : cases) expectFindings(TemplateKind::kLine, c);
}

// Which of two competing attributes counts depends on the directive. For the component separator
// of a HEADER the later one does: Subscriber="F3" replaces the SUB="P105" before it, where a line
// template keeps the first. For the MATCH of a RID the first one does: Matchcode="F1" answers
// before MATCH="N1" is looked at.
TEST(TemplateFindings, MarkupSyntax) {
  const std::vector<Case> cases = {
      {"misspelt and unreadable top-level tags",
       "<HEADR MATCH=\"ISA\">\n<HEADER>\n<HEADER MATCH=\"GS\">\n<RID>\n</HEADER>\n",
       {{1, E, "'HEADR' is no element of a template; did you mean HEADER"},
        {2, E, "'<HEADER>' is skipped: a HEADER start tag is read only with a blank"},
        {4, E, "'<RID>' is skipped"}}},
      {"a HEADER attribute taken as a directive, replacing the real one",
       "<HEADER MATCH=\"ISA\" SUB=\"P105\" Subscriber=\"F3\" TLR=\"IEA\">\n</HEADER>\n",
       {{1, E, "'Subscriber' is taken as the SUB directive"},
        {1, W, "Subscriber=\"F3\" replaces SUB=\"P105\""}}},
      {"a punctuation delimiter without its apostrophes, and RLS's first character",
       "<HEADER MATCH=\"UNB\" SEP=\"*\" RLS=\"63\" TLR=\"UNZ\">\n</HEADER>\n",
       {{1, E, "write SEP=\"'*'\" (or its code, SEP=\"42\")"},
        {1, W, "RLS=\"63\" sets the release character '6'"}}},
      {"a leaf that was meant as a group, a group closed by a longer name",
       "<HEADER MATCH=\"ST\" TLR=\"SE\">\n<RID MATCH=\"N1\">\n"
       "<Addr GROUP=\"true\"><City>F4</City></Addr>\n"
       "<Address GROUP=\"1\"><City>F4</City></AddressLine>\n</RID>\n</HEADER>\n",
       {{3, W, "'Addr' is a leaf element (a group needs GROUP=\"1\")"},
        {4, W, "'</AddressLine>' closes the group 'Address'"}}},
      {"value forms in leaf contents",
       "<HEADER MATCH=\"ST\" TLR=\"SE\">\n<RID MATCH=\"N1\"><A>Q7</A><B>F5,2</B><C>(5</C></RID>\n"
       "</HEADER>\n",
       {{2, W, "'Q7' of 'A' is written as the literal text"},
        {2, W, "for component 2 of element 5 write (5,2S)"},
        {2, E, "the content '(5' of 'C' is no value"}}},
      {"a markup structure error ends the run at its line",
       "<HEADER MATCH=\"ISA\" TLR=\"IEA\">\n<RID MATCH=\"N1\">\n<Name>F2</Name>\n</RD>\n",
       {{4, E, "velmora stops here with status 99: \"Tag[</RD>] found instead of </RID>\""}}},
      {"an unquoted value that takes the attributes after it",
       "<HEADER MATCH=ISA ALTTAG=\"I\" TLR=\"IEA\">\n</HEADER>\n",
       {{1, E,
         "the value of 'MATCH' is not in double quotes: it runs to the next comma or the "
         "end of the tag, 'ISA ALTTAG=\"I\" TLR=\"IEA\">', and takes 'ALTTAG' and 'TLR'"},
        {1, E, "the header tag name 'ISA ALTTAG=\"I\" TLR=\"IEA\">' is no XML name"}}},
      {"a quote that is never closed in a tag",
       "<HEADER MATCH=\"ISA\" TLR=\"IEA\">\n<RID MATCH=\"N1 ALTTAG=\"P\"><A>F1</A></RID>\n"
       "</HEADER>\n",
       {{2, E, "odd number of double quotes"}}},
      {"a tag over two lines is read as written",
       "<HEADER MATCH=\"UNB\" RLS=\"?\"\nTLR=\"UNZ\">\n</HEADER>\n",
       {}},
      {"a pair right after a closing quote on one line",
       "<HEADER MATCH=\"UNB\" RLS=\"?\"TLR=\"UNZ\">\n</HEADER>\n",
       {{1, E, "'TLR' loses its first letter and is read as 'LR'"}}},
      {"HDTXT closed in lower case",
       "<HDTXT><!--<r>--></hdtxt>\n<HEADER MATCH=\"ISA\" TLR=\"IEA\">\n</HEADER>\n<TEMPLATE>\n",
       {{1, E, "HDTXT is never closed"}},
       false},
      {"a HEADER not closed before the next one",
       "<HEADER MATCH=\"ISA\" TLR=\"IEA\">\n<HEADER MATCH=\"GS\" TLR=\"GE\">\n</HEADER>\n",
       {{1, E, "not closed by </HEADER> before the HEADER of line 2"}}},
      {"a </HEADER> of its own finishes an empty slot",
       "<HEADER MATCH=\"ISA\" TLR=\"IEA\">\n</HEADER>\n</HEADER>\n",
       {{3, E, "this </HEADER> closes no HEADER"}}},
      {"no TEMPLATE element",
       "<HDTXT><!--<r>--></HDTXT><TLTXT><!--</r>--></TLTXT>\n"
       "<HEADER MATCH=\"ISA\" TLR=\"IEA\">\n</HEADER>\n",
       {{0, W, "no TEMPLATE element"}},
       false},
      {"a RID whose MATCH is answered by another attribute",
       "<HEADER MATCH=\"ST\" TLR=\"SE\">\n<RID Matchcode=\"F1\" MATCH=\"N1\"><A>F1</A></RID>\n"
       "</HEADER>\n",
       {{2, E, "'Matchcode' is taken as MATCH"}, {2, W, "the attribute 'MATCH' is never written"}}},
  };
  for (const Case& c : cases) expectFindings(TemplateKind::kMarkup, c);
}

// A failure here can come from either side: a mistake put into one of these templates, or a change
// to the checker that makes it complain about a template that is in order.
TEST(TemplateFindings, TheShippedTemplatesAreClean) {
  // The examples and the corpus templates hold no mistake; the examples only lack a root
  // element, which an input with one interchange does not need.
  struct Shipped {
    const char* path;
    TemplateKind kind;
    // The exact number expected, so a warning that disappears fails the test just as a new one
    // does. Errors have no such field, because none is allowed in these files.
    int warnings;
  };
  // The elements spell out their type because bare nested braces would leave the loop with no type
  // to deduce.
  for (const Shipped& shipped :
       {Shipped{"tests/e2e/corpus/x12.tpl", TemplateKind::kLine, 0},
        Shipped{"tests/e2e/corpus/edifact_una.tpl", TemplateKind::kLine, 0},
        Shipped{"tests/e2e/corpus/edifact_orders.tpl", TemplateKind::kLine, 0},
        Shipped{"examples/invoice.tpl", TemplateKind::kLine, 1},
        Shipped{"examples/invoice_template.xml", TemplateKind::kMarkup, 1}}) {
    SCOPED_TRACE(shipped.path);
    // The path starts at VELMORA_SOURCE_DIR, so the test does not depend on the folder it is run
    // from. Binary mode hands over the bytes as they are stored, line ends included.
    std::FILE* file =
        std::fopen((std::string(VELMORA_SOURCE_DIR) + "/" + shipped.path).c_str(), "rb");
    // ASSERT, because fread must not be given a null file. It leaves the whole test, so the files
    // after a missing one are not tried.
    ASSERT_NE(file, nullptr);
    std::string text;
    char buffer[4096];
    // Size of the latest piece, which limits the append: the last piece can be shorter than the
    // buffer, and what lies behind it is left over from the piece before. A count of 0 ends the
    // loop, at the end of the file and on a read error alike.
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    Findings findings = checkText(shipped.kind, text);
    EXPECT_EQ(findings.errors(), 0) << describe(findings);
    EXPECT_EQ(findings.warnings(), shipped.warnings) << describe(findings);
  }
}

// HAE, HDTEXT and TRL are typos for which the line cases expect a "did you mean", and all three
// lie at distance 1. REF and RID share just the R, which makes 2.
TEST(TemplateFindings, NearnessAndNames) {
  using check::editDistance;
  // Counted by inserted, deleted and replaced letters alone, this pair would be at 2; taking the
  // swap as one step puts it level with the other typos.
  EXPECT_EQ(editDistance("HAE", "HEA"), 1u);  // two neighbours swapped
  EXPECT_EQ(editDistance("HDTEXT", "HDTXT"), 1u);
  EXPECT_EQ(editDistance("TRL", "TRA"), 1u);
  EXPECT_EQ(editDistance("REF", "RID"), 2u);
  // An empty name is a valid argument and costs the length of the other one.
  EXPECT_EQ(editDistance("", "SEP"), 3u);
  // Digits, '-' and '.' are accepted after the first character, and so is a colon, which lets a
  // name with a namespace prefix pass.
  for (const char* name : {"Interchange", "_a", "a-b.c", "ns:tag", "X12"}) {
    EXPECT_TRUE(isXmlName(name)) << name;
  }
  // '810', '@3!N1', '2, B' and '-a' start with a character that may not come first, while 'My
  // Tag', 'STX=' and 'a<b' hold one that may not appear at all. The empty name fails for want of a
  // first character.
  for (const char* name : {"", "810", "My Tag", "@3!N1", "2, B", "STX=", "-a", "a<b"}) {
    EXPECT_FALSE(isXmlName(name)) << name;
  }
}

}  // namespace
}  // namespace velmora
