/*
 * Checks how markup templates are cut into tokens and loaded into the template table. The
 * fixture's load() runs readMarkupTemplate over a text and turns a RunStop into a status, so a
 * test can examine the table, the console and the outcome together; describe() flattens rule lists
 * into one comparable string. The tokenizer tests drive MarkupReader directly and also look at the
 * text it still holds. Loads within one test continue on the same table, so tests that need a
 * fresh start assign a new one and set its template kind again.
 */
#include "template/markup_reader.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "base/exit_status.h"
#include "support/pinned_log.h"
#include "template/value_spec.h"

namespace velmora {
namespace {

// The refused-leaf test builds its expected log line from these same sources, which is why the
// time and thread must not vary.
LogSources fixedSources() { return pinnedLogSources(pinnedTime(2024, 3, 5, 14, 7, 9), 4242); }

// Declared ahead because the two overloads call each other: a rule describes its attribute list,
// and a list describes its rules.
std::string describe(const FieldRules& rules);

// One rule as `name=` and its value: group markers by their spec (GG, gg), numbered kinds by
// their letter and numbers, texts by their letter and text; attributes follow in braces.
std::string describe(const FieldRule& rule) {
  std::string text = rule.name + "=";
  if (rule.kind == kKindGroup) {
    text += rule.bytes;
  } else {
    text += static_cast<char>(rule.kind);
    // The bytes of these kinds are numbers, often unprintable, so they are written in decimal: the
    // value (5,3S comes out as S5,3.
    if (rule.kind == kKindElement || rule.kind == kKindPosition || rule.kind == kKindComponent) {
      for (size_t i = 0; i < rule.bytes.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(rule.byteAt(i));
      }
    } else {
      text += rule.bytes;
    }
  }
  // Attributes follow their owner directly, as in Address=GG{Type=F3}. A quoted literal shows its
  // opening quote only, so x="1" appears as {x="1}.
  if (!rule.attributeRules.empty()) text += "{" + describe(rule.attributeRules) + "}";
  return text;
}

std::string describe(const FieldRules& rules) {
  std::string text;
  for (const FieldRule& rule : rules) {
    if (!text.empty()) text += ' ';
    text += describe(rule);
  }
  return text;
}

class MarkupReaderTest : public ::testing::Test {
 protected:
  MarkupReaderTest() { table.templateKind = TemplateKind::kMarkup; }

  // Loads `text`; gives the status the run would stop with, 0 when the template loaded.
  int load(const std::string& text) {
    TemplateSource source = TemplateSource::fromText(text);
    try {
      readMarkupTemplate(context, source);
    } catch (const RunStop& stop) {
      // Only the reader's own stop becomes a status; another exception would leave load() and fail
      // the test.
      return stop.status;
    }
    return 0;
  }

  // The element rules of the first record of slot 0, described.
  std::string firstRecordElements() const {
    const std::vector<RecordRule>& records = table.headerRules[0].recordRules;
    // The marker keeps a missing record apart from a record without element rules, which gives an
    // empty string.
    return records.empty() ? "<no record>" : describe(records[0].elementRules);
  }

  // The order is needed for construction: log takes console, and context takes all three.
  // Assigning a new TemplateTable to table later keeps the same object, so context stays usable.
  StringConsole console;
  EventLog log{console, fixedSources()};
  TemplateTable table;
  TemplateContext context{table, console, log};
};

TEST_F(MarkupReaderTest, LoadsTheWorkedExample) {
  ASSERT_EQ(0, load("<TEMPLATE>\n"
                    "<HDTXT><!--<?xml version=\"1.0\"?>--></HDTXT>\n"
                    "<HEADER MATCH=\"ISA\" ALTTAG=\"Interchange\" SEP=\"P4\" SUB=\"P105\" "
                    "TER=\"P106\" TLR=\"IEA\" Sender=\"F6\">\n"
                    "  <RID MATCH=\"N1\" ALTTAG=\"Party\" Code=\"F1\">\n"
                    "    <Name>F2</Name>\n"
                    "    <Address GROUP=\"1\" Type=\"F3\">\n"
                    "      <City>F4</City>\n"
                    "    </Address>\n"
                    "  </RID>\n"
                    "</HEADER>\n"
                    "</TEMPLATE>\n"));
  EXPECT_EQ("", console.text);
  EXPECT_EQ("<?xml version=\"1.0\"?>", table.headerText);
  EXPECT_TRUE(table.templateSeen);
  EXPECT_EQ(1, table.currentSlot);

  const HeaderRule& header = table.headerRules[0];
  EXPECT_EQ("ISA", header.match);
  EXPECT_EQ("Interchange", header.tag);
  EXPECT_EQ("IEA", header.trailerMatch);
  EXPECT_FALSE(header.groupTag.has_value());
  EXPECT_EQ('P', header.separatorSpec.kind);
  EXPECT_EQ(4, header.separatorSpec.code[0]);
  EXPECT_EQ('P', header.componentSpec.kind);
  EXPECT_EQ(105, header.componentSpec.code[0]);
  EXPECT_EQ('P', header.terminatorSpec.kind);
  EXPECT_EQ(106, header.terminatorSpec.code[0]);
  EXPECT_EQ("Sender=F6", describe(header.attributeRules));

  ASSERT_EQ(1u, header.recordRules.size());
  const RecordRule& record = header.recordRules[0];
  EXPECT_EQ("N1", record.match);
  EXPECT_EQ(std::optional<std::string>("Party"), record.altTag);
  EXPECT_EQ("Code=F1", describe(record.attributeRules));
  // A group has no nesting of its own in the list: its children stand between the GG and gg
  // markers of the same name, and its attributes belong to the opening marker.
  EXPECT_EQ("Name=F2 Address=GG{Type=F3} City=F4 Address=gg", describe(record.elementRules));
  // The closing header tag moves currentSlot on to 1 but does not begin that slot; the next HEADER
  // tag does.
  EXPECT_FALSE(table.headerRules[1].begun);
}

TEST(MarkupTokenizerTest, CutsTokensInEachMode) {
  // With one blank behind it this fills a piece of 999 characters. In the long-line case the split
  // falls among the four blanks, and since each piece loses its outer blanks, none of them reaches
  // the token.
  const std::string longPiece(998, 'a');
  struct Case {
    const char* name;
    std::string text;
    // Selects the mode: none asks for the next whole tag, an empty name for the text before the
    // next tag, and any other name for the content up to that element's closing tag.
    std::optional<std::string> elementName;  // none: whole tag
    std::optional<std::string> token;        // none: no token
    std::string pendingAfter;
  };
  // Line joins depend on where the break falls. Inside a tag one blank replaces it, since the
  // attributes would otherwise run together; between tags nothing does, so "x" and "y" become
  // "xy". In content mode a closing tag inside an open pair of angle brackets does not count, as
  // in "x<y </Name>z>more</Name>".
  const Case cases[] = {
      {"tag drops the text before it and keeps the rest", "junk <A x=\"<b>\">rest", std::nullopt,
       "<A x=\"<b>\">", "rest"},
      {"comment with a tag inside is one token", "<!-- a <b> -->tail", std::nullopt,
       "<!-- a <b> -->", "tail"},
      {"a line break inside a tag parts its attributes with a blank",
       "<HEADER MATCH=\"ISA\"  \n   TER=\"P106\">", std::nullopt,
       "<HEADER MATCH=\"ISA\" TER=\"P106\">", ""},
      {"lines between tags join as they are", "x\ny</A>tail", std::string("A"), "xy", "tail"},
      {"unbalanced tag at the end gives none", "x <A <b>", std::nullopt, std::nullopt, "x <A <b>"},
      {"text before the next tag", "abc<D>", std::string(), "abc", "<D>"},
      {"outer blanks and blank lines add nothing", "  ab \t\r\n\n \t\r\n\tcd<E>", std::string(),
       "abcd", "<E>"},
      {"a long line arrives in pieces of 999", longPiece + "    x<E>", std::string(),
       longPiece + "x", "<E>"},
      {"content skips whole pairs", "x<y </Name>z>more</Name>rest", std::string("Name"),
       "x<y </Name>z>more", "rest"},
      {"content closing tag matched exactly", "a</name></NameX></Nam></Name>b", std::string("Name"),
       "a</name></NameX></Nam>", "b"},
      {"content without its closing tag gives none", "abc</name>", std::string("Name"),
       std::nullopt, "abc</name>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringConsole console;
    EventLog log(console, fixedSources());
    TemplateTable table;
    table.templateKind = TemplateKind::kMarkup;
    TemplateContext context{table, console, log};
    TemplateSource source = TemplateSource::fromText(c.text);
    MarkupReader reader(context, source);
    std::string out = "untouched";
    bool delivered = c.elementName ? reader.nextTemplateToken(out, *c.elementName)
                                   : reader.nextTemplateToken(out);
    EXPECT_EQ(c.token.has_value(), delivered);
    if (c.token) {
      EXPECT_EQ(*c.token, out);
    }
    // After a failed search the text read so far is still pending and not thrown away, so a later
    // call in another mode can find the tags in it.
    EXPECT_EQ(c.pendingAfter, reader.pendingText());
    EXPECT_EQ("", console.text);
  }
}

TEST(MarkupTokenizerTest, PendingTextOverflowEndsTheTokensForGood) {
  struct Case {
    size_t filler;
    bool fits;
  };
  // The filler and "<A>" are held together until the tag is complete: 4497 + 3 = 4500 characters
  // still fit, 4498 + 3 = 4501 do not.
  for (const Case& c : {Case{4497, true}, Case{4498, false}}) {
    SCOPED_TRACE(c.filler);
    StringConsole console;
    EventLog log(console, fixedSources());
    TemplateTable table;
    table.templateKind = TemplateKind::kMarkup;
    TemplateContext context{table, console, log};
    // One line read in pieces of 999, then a short tag that would fit on its own.
    TemplateSource source = TemplateSource::fromText(std::string(c.filler, 'x') + "<A>\n<B>\n");
    MarkupReader reader(context, source);
    std::string out;
    if (c.fits) {
      EXPECT_TRUE(reader.nextTemplateToken(out));
      EXPECT_EQ("<A>", out);
      EXPECT_TRUE(reader.nextTemplateToken(out));
      EXPECT_EQ("<B>", out);
      EXPECT_EQ("", console.text);
    } else {
      EXPECT_FALSE(reader.nextTemplateToken(out));
      EXPECT_FALSE(reader.nextTemplateToken(out));
      // The failure lasts and covers both ways of calling, although "<B>" alone would fit. The
      // message is printed once, not again for each refused call.
      EXPECT_FALSE(reader.nextTemplateToken(out, ""));
      EXPECT_EQ("Input buffer exausted\n", console.text);
    }
  }
}

TEST_F(MarkupReaderTest, TakesHeaderAndTrailerTexts) {
  struct Case {
    const char* name;
    std::string text;
    std::string headerText;
    std::string trailerText;
    bool templateSeen;
  };
  // The preset "old" tells a text that was never set from one set to nothing: "<!-->" empties the
  // header text, while the unclosed hdtxt leaves "old" in place. The two fields differ by one in
  // length, 998 characters for the header text and 999 for the trailer text.
  const Case cases[] = {
      {"blanks inside the comment stay", "<hdtxt>  <!-- ABC --></HDTXT>", " ABC ", "old", false},
      {"blanks after the comment go", "<TLTXT><!--X-->  </TLTXT>", "old", "X", false},
      {"comment over lines", "<HDTXT><!--\n<?xml?>\n--></HDTXT>", "<?xml?>", "old", false},
      {"content that is no comment is taken as it stands", "<TLTXT> plain --> </TLTXT>", "old",
       "plain --> ", false},
      {"a comment too short for its closer holds nothing", "<HDTXT><!--></HDTXT>", "", "old",
       false},
      // The search for the closing tag reads to the end; the tags it passed are then read as
      // top-level tags.
      {"lower-case closing tag does not close", "<hdtxt><!--X--></hdtxt><TEMPLATE>", "old", "old",
       true},
      {"texts are cut to their fields",
       "<HDTXT><!--" + std::string(1200, 'h') + "--></HDTXT><TLTXT><!--" + std::string(1200, 't') +
           "--></TLTXT><TEMPLATE>",
       std::string(998, 'h'), std::string(999, 't'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new table loses the template kind that the fixture's constructor set, so it has to be set
    // again before loading.
    table = TemplateTable{};
    table.templateKind = TemplateKind::kMarkup;
    table.headerText = "old";
    table.trailerText = "old";
    console.text.clear();
    EXPECT_EQ(0, load(c.text));
    EXPECT_EQ(c.headerText, table.headerText);
    EXPECT_EQ(c.trailerText, table.trailerText);
    EXPECT_EQ(c.templateSeen, table.templateSeen);
    EXPECT_EQ("", console.text);
  }
}

TEST_F(MarkupReaderTest, HeaderTagsNeedAttributesAndStartEmpty) {
  // HEADER and RID tags without attributes are skipped like any other tag.
  ASSERT_EQ(0, load("<Header MATCH=\"ISA\" ALTTAG=\"Tag\" TLR=\"IEA\" GRPTAG=\"Grp\">\n"
                    "<HEADER><RID><A>F1</A></RID>"));
  EXPECT_EQ("", console.text);
  EXPECT_EQ(0, table.currentSlot);
  const HeaderRule& header = table.headerRules[0];
  EXPECT_EQ("ISA", header.match);
  EXPECT_EQ("Tag", header.tag);
  EXPECT_EQ("IEA", header.trailerMatch);
  EXPECT_EQ(std::optional<std::string>("Grp"), header.groupTag);
  EXPECT_TRUE(header.recordRules.empty());

  // A header begun again in the same slot does not inherit the texts of the first.
  ASSERT_EQ(0, load("<HEADER MATCH=\"GS\"></header>"));
  // The lower-case closing tag ends a header, unlike </RID>, which must be in capitals.
  EXPECT_EQ(1, table.currentSlot);
  EXPECT_EQ("GS", header.match);
  EXPECT_EQ("", header.tag);
  EXPECT_EQ("", header.trailerMatch);
  EXPECT_FALSE(header.groupTag.has_value());
}

TEST_F(MarkupReaderTest, TopLevelTagIsCutTo2499Characters) {
  const std::string head = "<HEADER MATCH=\"ISA\" Pad=\"";
  // Together with the head this reaches ten characters past the limit, so the cut falls inside the
  // value of Pad. Pad survives without its closing quote, and Late lies wholly in the part that is
  // lost.
  const std::string filler(kTopLevelTagLimit + 10 - head.size(), 'x');
  ASSERT_EQ(0, load(head + filler + "\" Late=\"F1\"></HEADER>"));
  const FieldRules& rules = table.headerRules[0].attributeRules;
  ASSERT_EQ(1u, rules.size());
  EXPECT_EQ("Pad", rules[0].name);
}

TEST_F(MarkupReaderTest, RecordKeepsItsMatchWholeAndHasNoAltTagUnlessGiven) {
  // Longer than the match of a header may be; a record's match has no such cut. An alternative tag
  // that was not given stays absent, which is different from an empty one.
  const std::string longMatch(60, 'M');
  ASSERT_EQ(0, load("<HEADER MATCH=\"ISA\"><RID MATCH=\"" + longMatch + "\"><A>F1</A></RID>"));
  ASSERT_EQ(1u, table.headerRules[0].recordRules.size());
  const RecordRule& record = table.headerRules[0].recordRules[0];
  EXPECT_EQ(longMatch, record.match);
  EXPECT_FALSE(record.altTag.has_value());
  EXPECT_EQ("A=F1", describe(record.elementRules));
}

TEST_F(MarkupReaderTest, ReadsRecordChildren) {
  struct Case {
    const char* name;
    std::string children;
    int status;
    std::string elements;  // checked when the template loads
    std::string console;
  };
  // Each text brings its own end of the record, because the end is part of what is tested.
  // </AddressLine> closes Address since only the first seven letters are compared. When the input
  // ends without </RID>, the open group G gets no closing marker, and the rules read so far are
  // kept.
  const Case cases[] = {
      {"groups nest", "<A GROUP=\"1\"><B GROUP=\"1\"><C>F1</C></B></A></RID>", 0,
       "A=GG B=GG C=F1 B=gg A=gg", ""},
      {"a closing tag is compared by the group name's length",
       "<Address GROUP=\"1\"><City>F4</City></AddressLine></RID>", 0,
       "Address=GG City=F4 Address=gg", ""},
      {"a GROUP value other than 1 makes a leaf", "<A GROUP=\"0\" t=\"F1\">F2</A></RID>", 0,
       "A=F2{t=F1}", ""},
      {"a leaf with an empty name takes the text before the next tag",
       "< x=\"1\">F7<B>(5,3S</B></RID>", 0, "=F7{x=\"1} B=S5,3", ""},
      {"a missing </RID> ends the list quietly", "<A>F1</A><G GROUP=\"1\"><B>F2</B>", 0,
       "A=F1 G=GG B=F2", ""},
      {"a lower-case </rid> is no end", "<A>F1</A></rid>", kExitFailure, "",
       "Tag[</rid>] found instead of </RID>\n"},
      {"a closing tag of another group", "<A GROUP=\"1\"><C>F1</C></B></A></RID>", kExitFailure, "",
       "Tag[</B>] found while expecting </A>\n"},
      {"a group without a space after its name", "<A,GROUP=\"1\"><C>F1</C></A></RID>", kExitFailure,
       "", "Group tag error\n"},
      {"a leaf without its closing tag", "<A>F1</a></RID>", kExitFailure, "",
       "Fail to get content for tag [A]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table = TemplateTable{};
    table.templateKind = TemplateKind::kMarkup;
    console.text.clear();
    EXPECT_EQ(c.status, load("<HEADER MATCH=\"ISA\">\n<RID MATCH=\"N1\">\n" + c.children));
    // After a stop the record is unfinished, so its elements are not compared; the status and the
    // message are.
    if (c.status == 0) {
      EXPECT_EQ(c.elements, firstRecordElements());
    }
    EXPECT_EQ(c.console, console.text);
  }
}

TEST_F(MarkupReaderTest, RefusedLeafIsLeftOutAfterTheWarning) {
  ASSERT_EQ(0, load("<HEADER MATCH=\"ISA\"><RID MATCH=\"N1\">"
                    "<A>F1</A><Code>(5</Code><B>F2</B></RID></HEADER>"));
  EXPECT_EQ("A=F1 B=F2", firstRecordElements());

  StringConsole expected;
  EventLog expectedLog(expected, fixedSources());
  const char warning[] = "Length for the positioned parameter is zero\n";
  // The size leaves out the terminating zero of the array, which is not part of the message.
  expectedLog.logEvent(warning, sizeof warning - 1, 'W');
  // For a leaf the message quotes the refused value, whereas for an attribute it quotes the name.
  expected.print("Fail to process '(5' and it is ignored\n");
  EXPECT_EQ(expected.text, console.text);
}

TEST_F(MarkupReaderTest, RecordWithoutMatchStopsTheRun) {
  // The tag needs some attribute to be read as a record at all: a bare <RID> is skipped, but one
  // with attributes and no MATCH is an error.
  EXPECT_EQ(kExitFailure, load("<HEADER MATCH=\"ISA\"><RID ALTTAG=\"Party\"><A>F1</A></RID>"));
  EXPECT_EQ("Attribute 'MATCH' is required for RID element\n", console.text);
}

TEST_F(MarkupReaderTest, FourHundredHeadersFitAndTheNextStopsTheRun) {
  std::string text;
  for (int i = 0; i < kHeaderSlots; ++i) text += "<HEADER MATCH=\"H\"></HEADER>\n";
  ASSERT_EQ(0, load(text));
  EXPECT_EQ(kHeaderSlots, table.currentSlot);
  EXPECT_EQ("", console.text);

  // Starts again from an empty table, so that the same 400 headers fit once more and the single
  // extra one causes the stop.
  table = TemplateTable{};
  table.templateKind = TemplateKind::kMarkup;
  EXPECT_EQ(kExitTooManyHeaders, load(text + "<HEADER MATCH=\"X\"></HEADER>\n"));
  EXPECT_EQ("Out of array subscription\n", console.text);
}

TEST_F(MarkupReaderTest, RecordWithoutSlotStillConsumesItsChildren) {
  std::string text;
  // A closing tag moves to the next slot even when no header was begun, which uses up the slots
  // without storing anything.
  for (int i = 0; i < kHeaderSlots; ++i) text += "</HEADER>";
  // Were the children left behind, the TLTXT-named group would be read as the trailer text.
  ASSERT_EQ(0, load(text + "<RID MATCH=\"N1\"><TLTXT GROUP=\"1\"><A>F1</A></TLTXT></RID>"
                           "<TEMPLATE>"));
  // The TEMPLATE tag comes after the record, so seeing it shows that reading went on at the right
  // place behind </RID>.
  EXPECT_TRUE(table.templateSeen);
  EXPECT_EQ("", table.trailerText);
  for (const HeaderRule& header : table.headerRules) EXPECT_TRUE(header.recordRules.empty());
}

}  // namespace
}  // namespace velmora
