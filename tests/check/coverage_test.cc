// velmora-check with an input: the coverage table, and what the conversion shows about the
// template.
#include "check/coverage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "engine/byte_io.h"
#include "support/pinned_log.h"
#include "support/worked_example.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

// What one run of the check leaves behind: the printed table, the findings in the order they were
// found, and the same findings as text for comparing and for failure output.
struct Checked {
  std::string table;
  Findings findings;
  std::string messages;  // every finding, one per line
};

// Loads a line template from text, maps its rules to template lines and runs the input check on
// it. The window sets how many bytes the check may hold at a time; tests make it small to move the
// read boundaries.
Checked checkWith(const std::string& templateText, const std::string& input, size_t window = 2000) {
  StringConsole console;
  EventLog log(console, pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  // Loading fills these notes and mapRuleLines needs them to give the rules their line numbers, so
  // the load has to come first.
  TemplateDiagnostics notes;
  TemplateSource source = TemplateSource::fromText(templateText);
  LoadedTemplate loaded = loadTemplate(TemplateKind::kLine, source, console, log, &notes);
  // An EXPECT is used because gtest's ASSERT macros can't return from a function that gives a
  // value.
  EXPECT_EQ(loaded.stopStatus, 0);
  RuleLines lines = mapRuleLines(*loaded.table, notes);
  Checked checked;
  StringSource data(input);
  // A console of its own keeps the table apart from whatever loading and logging print.
  StringConsole table;
  checkInput(*loaded.table, lines, CoverageNames{"t.tpl", "in.edi"}, data, checked.findings, table,
             window);
  checked.table = table.text;
  for (const Finding& f : checked.findings.list()) {
    checked.messages +=
        (f.severity == Severity::kError ? "error: " : "warning: ") + f.message + "\n";
  }
  return checked;
}

TEST(Coverage, TableOfTheWorkedExample) {
  // The counts add up to the 7 segments of the first line: 1 + 2 + 2 + 1 + 1. The two DOC segments
  // also account for the two 'Document' levels at the bottom.
  const char* expected =
      "Coverage of in.edi: 7 segments in 106 bytes\n"
      "  segment   count  taken by\n"
      "  HDR           1  opens header 'Batch' (line 2), record (line 3)\n"
      "  DOC           2  opens header 'Document' (line 5), record (line 6)\n"
      "  LIN           2  record 'Line' of 'Document' (line 7)\n"
      "  NTE           1  record 'NTE' of 'Document' (line 8)\n"
      "  END           1  closes 'Batch' (trailer, line 4)\n"
      "Header levels opened (deepest nesting 2):\n"
      "  'Batch' (line 2)          1\n"
      "  'Document' (line 5)       2\n";
  // A recurring DOC hands the segment back to the headers: it opens a new level and is
  // written as that level's first record, like the first DOC.
  Checked checked = checkWith(kWorkedLineTemplate, kWorkedInput);
  // Empty text means that the template and its input fit without a single warning.
  EXPECT_EQ(checked.messages, "");
  // Where the reads happen to end changes nothing of the report.
  for (size_t window : {23u, 64u, 2000u}) {
    // Windows of 23 and 64 bytes are smaller than the 106-byte input, so segments fall across read
    // boundaries; 2000 holds it all at once.
    SCOPED_TRACE("window " + std::to_string(window));
    Checked through = checkWith(kWorkedLineTemplate, kWorkedInput, window);
    EXPECT_EQ(through.table, checked.table);
    EXPECT_EQ(through.messages, checked.messages);
  }
  EXPECT_EQ(checked.table, expected) << checked.table;
}

// Each case pairs a template with an input that does not quite suit it and lists a piece of each
// message expected, in order.
TEST(Coverage, WhatTheInputShowsAboutTheTemplate) {
  const std::string x12 =
      "HDTXT=<r>\nTLTXT=</r>\n"
      "HEA=ISA<I>, SEP=P4, SUB=P105, TER=P106\nTRA=IEA\n"
      "HEA=ST<Set>\nRID=N1<Party>, Name=F2\nTRA=SE\n";
  // The blanks matter, because the template reads its delimiters by position, counted from 1: '*'
  // at 4, '>' at 105 and '~' at 106. With the line feed the segment is 107 bytes long, so the next
  // one begins at byte 107, counted from 0.
  const std::string isa =
      "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *960807*1548*U*00401*"
      "000000020*0*T*>~\n";
  struct Case {
    const char* name;
    std::string templateText;
    std::string input;
    std::vector<const char*> fragments;  // one per finding, in the order they are found
  };
  // Byte offsets in the messages follow from the inputs. In the missing trailer case 107 bytes of
  // ISA, 10 of ST and 12 of N1 end at 129. For the terminator that never comes, A*1~ puts the next
  // segment at byte 4, and its 2100 letters overrun the 2000-byte window. In the last case 4 + 8
  // bytes come before the unfinished N1*LAST.
  const Case cases[] = {
      {"an X12 template on an EDIFACT file",
       x12,
       "UNA:+.? '\nUNB+UNOA:3+X+Y+010502:1237+1'\nUNH+1+ORDERS:D:96A:UN'\nUNZ+1+1'\n",
       {"the template takes nothing from this input: no header and no record rule matches any "
        "of its 4 segments; the input begins with the segment 'UNA' (UN/EDIFACT) while the "
        "template's headers match 'ISA', 'ST' (X12): this is a template for X12, and the input "
        "is UN/EDIFACT"}},
      {"a missing trailer: where it was expected and where its level was opened",
       x12,
       isa + "ST*810*1~\nN1*ST*ACME~\n",
       {"the input ends at byte 129, after segment 3, with the level 'Set' (line 5) still open "
        "(opened by segment 2 at byte 107): its trailer 'SE' (line 7) was expected there"}},
      {"more than one top-level element",
       "HEA=ISA<I>, SEP=P4, SUB=P105, TER=P106\nTRA=IEA\n",
       isa + "IEA*1*1~\n" + isa + "IEA*1*1~\n",
       {"the XML has 2 top-level elements (<I>, <I>, ...)"}},
      {"a terminator that never comes",
       "HDTXT=<r>\nTLTXT=</r>\nHEA=A<A>, TER=\"~\"\nRID=B, V=F1\nTRA=Z\n",
       "A*1~" + std::string(2100, 'B') + "~Z~",
       {"the segment at byte 4 (segment 2, BBBBBBBBBBBBBBBBBBBBBBBB...) does not end within the "
        "2000-byte window: no segment terminator '~' comes in 2000 bytes"}},
      {"records that never hold the element separator",
       "HDTXT=<r>\nTLTXT=</r>\nHEA=H<H>, SEP=\"|\"\nRID=N1, Name=F1\nTRA=Z\n",
       "H|1\nN1*ACME\nN1*OTHER\nZ\n",
       {"the element separator in force in 'H' is '|', and none of the 2 records written there "
        "holds it"}},
      {"a separator read out of the header that is a letter",
       "HDTXT=<r>\nTLTXT=</r>\nHEA=ISA<I>, SEP=P3, SUB=P105, TER=P106\nTRA=IEA\n",
       isa + "IEA*1*1~\n",
       {"the header 'I' (line 3), entered at byte 0 (segment 1) makes the element separator 'A' "
        "(SEP of line 3)"}},
      {"a service string with a release character the template does not set",
       "HDTXT=<r>\nTLTXT=</r>\nHEA=UNA<S>, SUB=P4, SEP=P5, TER=P9\nHEA=UNB<I>, N=F1\nTRA=UNZ\n",
       "UNA:+.? 'UNB+UNOA:3'UNZ+1'",
       {"the service string at byte 0 names '?' as the release character, and the template sets "
        "none"}},
      {"a match text that is the beginning of other identifiers",
       x12,
       isa + "ST*277*1~\nSTC*A1~\nSTC*A2~\nSE*3*1~\nIEA*1*1~\n",
       {"the header 'Set' (line 5) takes 2 STC segments (the first at byte 117, segment 3): its "
        "match text 'ST' is the beginning of their identifier; to take ST segments only, end "
        "the match text with the element separator (ST*)"}},
      {"a last segment without its terminator",
       "HDTXT=<r>\nTLTXT=</r>\nHEA=H<H>\nRID=N1, Name=F1\n",
       "H*1\nN1*ACME\nN1*LAST",
       {"the last 7 bytes, from byte 12 (N1*LAST...), hold no whole segment"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Checked checked = checkWith(c.templateText, c.input);
    // Stops the test on a different count, since the loop below indexes the findings by fragment;
    // it also means that an extra finding fails the case.
    ASSERT_EQ(checked.findings.list().size(), c.fragments.size()) << checked.messages;
    for (size_t i = 0; i < c.fragments.size(); ++i) {
      // Only a part of the message has to match, and the severity is not compared; it shows in the
      // failure output alone.
      EXPECT_NE(checked.findings.list()[i].message.find(c.fragments[i]), std::string::npos)
          << checked.messages;
    }
  }
}

}  // namespace
}  // namespace velmora
