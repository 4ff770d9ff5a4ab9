// The readers' notes: the source line of every entry, pair and child, what each entry was
// read as and why, and that asking for notes changes nothing of the load itself.
#include "template/template_diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "support/pinned_log.h"
#include "support/seed_files.h"
#include "template/listing.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

struct Noted {
  LoadedTemplate loaded;
  std::string printed;
  TemplateDiagnostics notes;
};

Noted loadNoted(TemplateKind kind, const std::string& text) {
  Noted noted;
  StringConsole console;
  EventLog log(console, pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  TemplateSource source = TemplateSource::fromText(text);
  noted.loaded = loadTemplate(kind, source, console, log, &noted.notes);
  noted.printed = console.text;
  return noted;
}

const RuleNote* pairNamed(const EntryNote& entry, const std::string& name) {
  for (const RuleNote& pair : entry.pairs) {
    if (pair.name == name) return &pair;
  }
  return nullptr;
}

TEST(TemplateDiagnostics, LineEntriesKnowTheirLinesKindsAndCauses) {
  const std::string text =
      "# a comment\n"                                // 1
      "HDTXT=<r>\n"                                  // 2
      "\n"                                           // 3
      "HEA=ST<Set>, SEP=P4, Subscriber=F3, Id=F1\n"  // 4
      "RID=N1<Party>, Name=F2,\n"                    // 5
      "   # between\n"                               // 6
      "   ,Code=\"x, Rest=F1\n"                      // 7
      "RID=N2, TransactionType=F1\n"                 // 8
      "rid=N3, Name=F1\n"                            // 9
      "RID=N4, G=[A=F1, B=F2], C=F3\n"               // 10
      "RID=LAST,\n";                                 // 11
  Noted noted = loadNoted(TemplateKind::kLine, text);
  const std::vector<EntryNote>& entries = noted.notes.entries;
  ASSERT_EQ(entries.size(), 7u);

  EXPECT_EQ(entries[0].kind, EntryKind::kHeaderText);
  EXPECT_EQ(entries[0].line, 2);

  const EntryNote& header = entries[1];
  EXPECT_EQ(header.kind, EntryKind::kHeader);
  EXPECT_EQ(header.line, 4);
  EXPECT_EQ(header.slot, 0);
  ASSERT_EQ(header.directives.size(), 3u);  // HEA, SUB (answered by Subscriber), SEP
  EXPECT_EQ(header.directives[0].word, "HEA");
  EXPECT_EQ(header.directives[0].value, "ST<Set>");
  EXPECT_EQ(header.directives[1].word, "SUB");
  EXPECT_EQ(header.directives[1].name, "Subscriber");
  EXPECT_EQ(header.directives[1].value, "F3");
  const RuleNote* subscriber = pairNamed(header, "Subscriber");
  ASSERT_NE(subscriber, nullptr);
  EXPECT_EQ(subscriber->use, PairUse::kPassedOver);
  const RuleNote* id = pairNamed(header, "Id");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->use, PairUse::kRule);
  EXPECT_EQ(id->ruleIndex, 0);

  // A continuation over a comment line: the pair on line 7 knows its line, and the quote it
  // opens is noted as never closed.
  const EntryNote& party = entries[2];
  EXPECT_EQ(party.kind, EntryKind::kRecord);
  EXPECT_EQ(party.line, 5);
  EXPECT_EQ(party.slot, 0);
  EXPECT_EQ(party.recordIndex, 0);
  const RuleNote* code = pairNamed(party, "Code");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(noted.notes.lineAt(party, code->offset), 7);
  EXPECT_EQ(code->end, ValueEnd::kUnclosedQuote);
  EXPECT_EQ(noted.notes.lineAt(party, pairNamed(party, "Name")->offset), 5);

  // The record line read as a trailer line: the pair that did it.
  const EntryNote& trailer = entries[3];
  EXPECT_EQ(trailer.kind, EntryKind::kTrailer);
  EXPECT_EQ(trailer.line, 8);
  ASSERT_EQ(trailer.directives.size(), 1u);
  EXPECT_EQ(trailer.directives[0].name, "TransactionType");
  EXPECT_EQ(trailer.directives[0].value, "F1");

  EXPECT_EQ(entries[4].kind, EntryKind::kIgnored);
  EXPECT_EQ(entries[4].line, 9);
  ASSERT_FALSE(entries[4].pairs.empty());
  EXPECT_EQ(entries[4].pairs[0].name, "rid");

  // Groups: the rule index of each pair is its place in the element list, markers counted.
  const EntryNote& grouped = entries[5];
  ASSERT_EQ(grouped.pairs.size(), 5u);  // RID, G, A, B, C
  EXPECT_EQ(grouped.pairs[1].use, PairUse::kGroupOpen);
  EXPECT_EQ(grouped.pairs[1].ruleIndex, 0);
  EXPECT_EQ(grouped.pairs[3].name, "B");
  EXPECT_EQ(grouped.pairs[3].ruleIndex, 2);
  EXPECT_EQ(grouped.pairs[4].name, "C");
  EXPECT_EQ(grouped.pairs[4].ruleIndex, 4);  // after the group's close marker
  EXPECT_EQ(grouped.text.substr(grouped.pairs[4].offset, 4), "C=F3");

  EXPECT_EQ(entries[6].kind, EntryKind::kDropped);
  EXPECT_EQ(entries[6].line, 11);
}

TEST(TemplateDiagnostics, MarkupTagsAndChildrenKnowTheirLines) {
  const std::string text =
      "<TEMPLATE>\n"                                         // 1
      "<HEADER MATCH=\"ISA\" ALTTAG=\"I\"\n"                 // 2
      "   TLR=\"IEA\" Sender=\"F6\">\n"                      // 3
      "<RID MATCH=\"N1\" Code=\"F1\">\n"                     // 4
      "  <Name>F2</Name>\n"                                  // 5
      "  <Addr GROUP=\"1\"><City>F4</City></AddressLine>\n"  // 6
      "</RID>\n"                                             // 7
      "</HEADER>\n"                                          // 8
      "<HEADR MATCH=\"GS\">\n";                              // 9
  Noted noted = loadNoted(TemplateKind::kMarkup, text);
  const std::vector<EntryNote>& entries = noted.notes.entries;
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].kind, EntryKind::kTemplate);

  const EntryNote& header = entries[1];
  EXPECT_EQ(header.kind, EntryKind::kHeader);
  EXPECT_EQ(header.line, 2);
  // A line break inside a tag joins its lines with a blank, as the reader joins them.
  EXPECT_NE(header.text.find("ALTTAG=\"I\" TLR=\"IEA\""), std::string::npos);
  const RuleNote* sender = pairNamed(header, "Sender");
  ASSERT_NE(sender, nullptr);
  EXPECT_EQ(noted.notes.lineAt(header, sender->offset), 3);
  EXPECT_EQ(sender->ruleIndex, 0);
  const RuleNote* match = pairNamed(header, "MATCH");
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->use, PairUse::kDirective);
  EXPECT_EQ(match->directive, "MATCH");
  // The pair at the start of the second line keeps its name.
  const RuleNote* trailer = pairNamed(header, "TLR");
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->use, PairUse::kDirective);
  EXPECT_EQ(noted.notes.lineAt(header, trailer->offset), 3);

  const EntryNote& record = entries[2];
  EXPECT_EQ(record.kind, EntryKind::kRecord);
  EXPECT_EQ(record.line, 4);
  EXPECT_EQ(record.slot, 0);
  EXPECT_EQ(record.recordIndex, 0);
  ASSERT_EQ(record.directives.size(), 1u);
  EXPECT_EQ(record.directives[0].word, "MATCH");
  EXPECT_EQ(record.directives[0].value, "N1");
  ASSERT_EQ(record.children.size(), 5u);  // Name, Addr, City, </AddressLine>, </RID>
  EXPECT_EQ(record.children[0].name, "Name");
  EXPECT_EQ(record.children[0].value, "F2");
  EXPECT_EQ(record.children[0].line, 5);
  EXPECT_EQ(record.children[1].use, PairUse::kGroupOpen);
  EXPECT_EQ(record.children[2].line, 6);
  EXPECT_EQ(record.children[3].use, PairUse::kGroupClose);
  EXPECT_EQ(record.children[3].tag, "</AddressLine>");
  EXPECT_EQ(record.children[3].name, "Addr");
  EXPECT_EQ(record.children[4].tag, "</RID>");
  EXPECT_EQ(record.children[4].line, 7);

  EXPECT_EQ(entries[3].kind, EntryKind::kHeaderEnd);
  EXPECT_EQ(entries[3].line, 8);
  EXPECT_EQ(entries[4].kind, EntryKind::kIgnored);
  EXPECT_EQ(entries[4].line, 9);
}

TEST(TemplateDiagnostics, StopsNameTheirLine) {
  struct Case {
    const char* name;
    TemplateKind kind;
    std::string text;
    int status;
    int line;
  };
  std::string manyHeaders;
  for (int i = 0; i < 401; ++i) manyHeaders += "HEA=H" + std::to_string(i) + "\n";
  const Case cases[] = {
      {"a 401st header line", TemplateKind::kLine, manyHeaders, 94, 401},
      {"a closing tag that is not </RID>", TemplateKind::kMarkup,
       "<TEMPLATE>\n<HEADER MATCH=\"A\">\n<RID MATCH=\"B\">\n<X>F1</X>\n</RD>\n", 99, 5},
      {"a leaf whose content never ends", TemplateKind::kMarkup,
       "<HEADER MATCH=\"A\">\n<RID MATCH=\"B\">\n\n<Leaf>F1\n", 99, 4},
      {"a RID without MATCH", TemplateKind::kMarkup, "<HEADER MATCH=\"A\">\n\n<RID X=\"1\">\n", 99,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Noted noted = loadNoted(c.kind, c.text);
    EXPECT_EQ(noted.loaded.stopStatus, c.status);
    EXPECT_EQ(noted.notes.stopStatus, c.status);
    EXPECT_EQ(noted.notes.stopLine, c.line);
  }
}

// Notes are a side structure: with them, every seed template loads into the same table,
// prints the same messages and ends with the same status as without them.
TEST(TemplateDiagnostics, NotesChangeNothingOfTheLoad) {
  for (const char* folder : {"line_template_fuzz", "markup_template_fuzz"}) {
    const std::vector<std::string> seeds = seedFiles(folder);
    ASSERT_FALSE(seeds.empty()) << folder;
    for (const std::string& seed : seeds) {
      // Each seed in both syntaxes: the notes must hold up to text of the other kind too.
      for (TemplateKind kind : {TemplateKind::kLine, TemplateKind::kMarkup}) {
        SCOPED_TRACE(seed + (kind == TemplateKind::kLine ? " as a line template" : " as markup"));
        const std::string text = fileText(seed);
        LoadedTemplate plain =
            loadTemplateText(kind, text, pinnedLogSources(pinnedTime(2026, 12, 22), 1));
        Noted noted = loadNoted(kind, text);
        EXPECT_EQ(noted.printed, plain.printed);
        EXPECT_EQ(noted.loaded.stopStatus, plain.stopStatus);
        StringConsole plainListing;
        StringConsole notedListing;
        listTemplate(*plain.table, plainListing);
        listTemplate(*noted.loaded.table, notedListing);
        EXPECT_EQ(notedListing.text, plainListing.text);
        EXPECT_EQ(noted.loaded.table->headerText, plain.table->headerText);
        EXPECT_EQ(noted.loaded.table->trailerText, plain.table->trailerText);
        EXPECT_EQ(noted.loaded.table->releaseCharacter, plain.table->releaseCharacter);
        EXPECT_EQ(noted.loaded.table->currentSlot, plain.table->currentSlot);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
