/*
 * Checks how a TemplateTable is filled slot by slot. beginHeader clears and hands out the slot at
 * currentSlot, finishHeader moves on to the next, and appendRecord adds to the list of the header
 * begun last. Because beginning and finishing are separate steps, the tests also look at the
 * states between them: records before a header, records after a finished one, and a table whose
 * slots are used up.
 */
#include "template/template_table.h"

#include <gtest/gtest.h>

#include "base/console.h"
#include "base/exit_status.h"

namespace velmora {
namespace {

TEST(TemplateTable, StartsEmpty) {
  TemplateTable table;
  EXPECT_EQ(table.templateKind, TemplateKind::kNone);
  // The slots exist from the start, so beginning a header fills one and does not add one.
  EXPECT_EQ(table.headerRules.size(), static_cast<size_t>(kHeaderSlots));
  EXPECT_EQ(table.currentSlot, 0);
  EXPECT_EQ(table.headerText, "");
  EXPECT_EQ(table.trailerText, "");
  EXPECT_EQ(table.releaseCharacter, 0);
  EXPECT_FALSE(table.templateSeen);
  for (const HeaderRule& slot : table.headerRules) {
    EXPECT_FALSE(slot.begun);
    EXPECT_TRUE(slot.match.empty() && slot.tag.empty() && slot.trailerMatch.empty());
    EXPECT_FALSE(slot.groupTag.has_value());
    // The combined value is zero only if all three kinds are zero.
    EXPECT_EQ(slot.componentSpec.kind | slot.separatorSpec.kind | slot.terminatorSpec.kind, 0);
    EXPECT_TRUE(slot.attributeRules.empty() && slot.recordRules.empty());
  }
}

TEST(TemplateTable, HoldsFourHundredHeadersAndStopsAtTheNext) {
  TemplateTable table;
  StringConsole console;
  for (int i = 0; i < kHeaderSlots; ++i) {
    HeaderRule& header = table.beginHeader(console);
    // Comparing addresses proves that the reference is the slot itself, so writing match through
    // it changes the table.
    ASSERT_EQ(&header, &table.headerRules[static_cast<size_t>(i)]);
    header.match = "H" + std::to_string(i);
    table.finishHeader();
  }
  // The count now stands at 400, one past the last index 399, which is why there is no open slot.
  EXPECT_EQ(table.currentSlot, kHeaderSlots);
  EXPECT_EQ(table.openSlot(), nullptr);
  EXPECT_EQ(console.text, "");

  // The refusal both prints a message and throws RunStop, and it must leave the table as it was:
  // the count stays at 400 and the last header is still H399.
  try {
    table.beginHeader(console);
    FAIL() << "a 401st header was accepted";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kExitTooManyHeaders);
    EXPECT_EQ(stop.status, 94);
  }
  EXPECT_EQ(console.text, "Out of array subscription\n");
  EXPECT_EQ(table.currentSlot, kHeaderSlots);
  EXPECT_EQ(table.headerRules[kHeaderSlots - 1].match, "H399");

  // Finishing once more on a full table must not push the count past 400.
  table.finishHeader();
  EXPECT_EQ(table.currentSlot, kHeaderSlots);
}

TEST(TemplateTable, BeginningAHeaderClearsItsListsAndDelimiterKinds) {
  TemplateTable table;
  StringConsole console;
  // This reference serves the later checks too: without finishHeader, currentSlot stays at 0, so
  // the second beginHeader clears this same slot.
  HeaderRule& header = table.beginHeader(console);
  header.match = "ISA";
  header.attributeRules.push_back(FieldRule{});
  header.separatorSpec.kind = 'P';
  header.separatorSpec.code[0] = 4;
  header.componentSpec.kind = 'V';
  header.terminatorSpec.kind = 'X';
  ASSERT_NE(table.appendRecord(), nullptr);

  // A reader begins the same slot again without having finished it.
  table.beginHeader(console);
  EXPECT_TRUE(header.begun);
  EXPECT_TRUE(header.attributeRules.empty());
  EXPECT_TRUE(header.recordRules.empty());
  EXPECT_EQ(header.separatorSpec.kind, 0);
  EXPECT_EQ(header.componentSpec.kind, 0);
  EXPECT_EQ(header.terminatorSpec.kind, 0);
  EXPECT_EQ(header.match, "ISA");  // the reader sets the other fields itself
}

TEST(TemplateTable, RecordsJoinTheHeaderBegunLast) {
  TemplateTable table;
  StringConsole console;

  // Before any header the records go to the slot at currentSlot.
  table.appendRecord()->match = "R0";

  // Beginning the header takes slot 0 and clears its list, so R0 is gone and the checks below find
  // just A1 and A2 there.
  table.beginHeader(console);
  table.appendRecord()->match = "A1";
  table.finishHeader();
  // The slot count has moved on, but no header was begun since: the list goes on.
  table.appendRecord()->match = "A2";

  table.beginHeader(console);
  table.appendRecord()->match = "B1";
  table.appendRecord()->match = "B2";

  ASSERT_EQ(table.headerRules[0].recordRules.size(), 2u);
  EXPECT_EQ(table.headerRules[0].recordRules[0].match, "A1");
  EXPECT_EQ(table.headerRules[0].recordRules[1].match, "A2");
  ASSERT_EQ(table.headerRules[1].recordRules.size(), 2u);
  EXPECT_EQ(table.headerRules[1].recordRules[0].match, "B1");
  EXPECT_EQ(table.headerRules[1].recordRules[1].match, "B2");
  EXPECT_TRUE(table.headerRules[2].recordRules.empty());
}

TEST(TemplateTable, RecordsAfterTheLastSlot) {
  TemplateTable table;
  StringConsole console;
  for (int i = 0; i < kHeaderSlots; ++i) {
    table.beginHeader(console);
    // Only the last header gets a record, so its list is already under way when currentSlot moves
    // on to 400.
    if (i == kHeaderSlots - 1) table.appendRecord()->match = "IN";
    table.finishHeader();
  }
  // The 400th header has a record list under way, so later records still join it.
  RecordRule* record = table.appendRecord();
  ASSERT_NE(record, nullptr);
  record->match = "AFTER";
  ASSERT_EQ(table.headerRules[kHeaderSlots - 1].recordRules.size(), 2u);
  EXPECT_EQ(table.headerRules[kHeaderSlots - 1].recordRules[1].match, "AFTER");

  // A list that would have to start in the slot past the last one has nowhere to go.
  TemplateTable full;
  for (int i = 0; i < kHeaderSlots; ++i) {
    full.beginHeader(console);
    full.finishHeader();
  }
  // The last header was finished without a record, so a new list would start at currentSlot, now
  // 400. Callers must expect null here; the record does not fall back to slot 399.
  EXPECT_EQ(full.appendRecord(), nullptr);
  EXPECT_TRUE(full.headerRules[kHeaderSlots - 1].recordRules.empty());
}

TEST(TemplateTable, OpenSlotIsTheSlotBeingFilled) {
  TemplateTable table;
  StringConsole console;
  // Slot 0 counts as open even before the first beginHeader.
  EXPECT_EQ(table.openSlot(), &table.headerRules[0]);
  table.beginHeader(console);
  table.finishHeader();
  EXPECT_EQ(table.openSlot(), &table.headerRules[1]);
}

}  // namespace
}  // namespace velmora
