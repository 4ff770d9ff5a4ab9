// The line syntax, checked through the listing: the listing is the canonical dump of what a
// template was understood to say.
#include "template/line_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "base/exit_status.h"
#include "support/isa_example.h"
#include "support/pinned_log.h"
#include "template/listing.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

// Midnight of this date and thread 4242 give the "W 261222000000 4242" prefix expected in the
// refused-value case.
LogSources fixedSources() { return pinnedLogSources(pinnedTime(2026, 12, 22), 4242); }

// One template read into a fresh table, with everything the reader printed and its listing.
struct Loaded {
  std::unique_ptr<TemplateTable> owned;
  // Refers to the object that owned holds. That object lives on the heap, so moving the pointer
  // does not move the table.
  const TemplateTable& table;
  std::string printed;
  std::string listing;
  int status;  // the status with which the reader ended the run, or 0
};

// The listing and the table reference are taken before loaded.table is moved from; afterwards that
// pointer is empty and must not be dereferenced.
std::unique_ptr<Loaded> load(const std::string& text) {
  LoadedTemplate loaded = loadTemplateText(TemplateKind::kLine, text, fixedSources());
  StringConsole listing;
  listTemplate(*loaded.table, listing);
  const TemplateTable& table = *loaded.table;
  return std::unique_ptr<Loaded>(new Loaded{
      std::move(loaded.table), table, std::move(loaded.printed), listing.text, loaded.stopStatus});
}

// Sits between a header's own line and its records or trailer in the expected listings below.
const std::string kNoDelimiters = noDelimitersListed();

TEST(LineReader, WorkedExample) {
  auto loaded = load(kIsaLineTemplate);
  EXPECT_EQ(loaded->table.headerText, "<?xml version='1.0'?><Interchanges>\n");
  EXPECT_EQ(loaded->table.trailerText, "</Interchanges>\n");
  EXPECT_EQ(loaded->table.currentSlot, 1);
  EXPECT_EQ(loaded->printed, "");
  EXPECT_EQ(loaded->listing, kIsaListing);
}

TEST(LineReader, KindsOfLines) {
  struct Case {
    const char* name;
    std::string text;
    std::string listing;
    std::string printed;
  };
  // A header or trailer line is recognised by the beginning of a pair's name, wherever the pair
  // stands: "RID=B, HEADING=F5" opens a header whose match is F5, and the header before it ends
  // with an empty trailer. In the listing a group opens with 71,71 (the letters GG) and closes
  // with 103,103 (gg). A rule with one byte lists 0 as its second number, so F2 shows as F|2,0.
  // Bytes above 127 list as negative: 200 - 256 = -56.
  const Case cases[] = {
      {"a pair named HEA... anywhere makes a header line", "HEA=A\nRID=B, HEADING=F5\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "Trailer:><\n" + "Header: [F5]" + kNoDelimiters +
           "Trailer:>Z<\n",
       ""},
      {"a pair named TRA... makes a trailer line", "HEA=A\nRID=B, TRACKING=F5\n",
       "Header: [A]" + kNoDelimiters + "Trailer:>F5<\n", ""},
      {"RID only in capitals", "HEA=A\nrid=N1, Name=F2\nRIDX=N2, Name=F2\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "  RID:[N2]\n    Name=F|2,0\nTrailer:>Z<\n", ""},
      {"two header lines in a row", "HEA=A\nHEA=B\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "Trailer:><\n" + "Header: [B]" + kNoDelimiters +
           "Trailer:>Z<\n",
       ""},
      {"no blank: no attributes", "HEA=ISA<Interchange>,Sender=(35,15)\nTRA=Z\n",
       "Header: [ISA] Tag: <Interchange>" + kNoDelimiters + "Trailer:>Z<\n", ""},
      {"continuation joins without separator", "HEA=A\nRID=N1<Party>,\nName=F2\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "  RID:[N1] Tag:<Party>\nTrailer:>Z<\n", ""},
      {"a last line ending in a comma is lost", "HEA=A\nTRA=Z\nHEA=B,\n",
       "Header: [A]" + kNoDelimiters + "Trailer:>Z<\n", ""},
      {"empty group", "HEA=A\nRID=R, Address=[]\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters +
           "  RID:[R]\n    Address=G|71,71\n    Address=G|103,103\nTrailer:>Z<\n",
       ""},
      {"nested groups", "HEA=A\nRID=R, Outer=[Inner=[Leaf=F1], Mid=F2], Last=F3\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters +
           "  RID:[R]\n    Outer=G|71,71\n    Inner=G|71,71\n    Leaf=F|1,0\n"
           "    Inner=G|103,103\n    Mid=F|2,0\n    Outer=G|103,103\n    Last=F|3,0\n"
           "Trailer:>Z<\n",
       ""},
      {"refused value", "HEA=A\nRID=R, ID=(4), Next=F2\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "  RID:[R]\n    Next=F|2,0\nTrailer:>Z<\n",
       "W 261222000000 4242  Length for the positioned parameter is zero\n\n"
       "Fail to process 'ID' and it is ignored\n"},
      {"comments, blank lines, a tab before # is no comment",
       "  # note\n\n \t \nHEA=A\n\t#RID=R, V=F1\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "  RID:[R]\n    V=F|1,0\nTrailer:>Z<\n", ""},
      {"records before the first header are lost", "RID=R, V=F1\nHEA=A\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "Trailer:>Z<\n", ""},
      {"records after a trailer join the header before it",
       "HEA=A\nRID=Q, V=F1\nTRA=Z\nRID=R, V=F2\n",
       "Header: [A]" + kNoDelimiters +
           "  RID:[Q]\n    V=F|1,0\n  RID:[R]\n    V=F|2,0\nTrailer:>Z<\n",
       ""},
      {"spec bytes list signed", "HEA=A\nRID=R, V=(200,3), K=KB\nTRA=Z\n",
       "Header: [A]" + kNoDelimiters + "  RID:[R]\n    V=(|-56,3\n    K=K|66,0\nTrailer:>Z<\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loaded = load(c.text);
    // Holds for the refused value too: a bad attribute is reported and left out, but the load goes
    // on.
    EXPECT_EQ(loaded->status, 0);
    EXPECT_EQ(loaded->listing, c.listing);
    EXPECT_EQ(loaded->printed, c.printed);
  }
}

TEST(LineReader, ReleaseCharacter) {
  struct Case {
    const char* rls;
    uint8_t expected;
  };
  // Digits are read as decimal, with or without the X: 63 is the code of '?', whereas hexadecimal
  // 63 would be 'c'. A bare ? and the position P4 name no fixed character and leave 0.
  const Case cases[] = {{"\"?\"", '?'}, {"63", '?'}, {"?", 0},
                        {"X63", '?'},   {"P4", 0},   {"'?'", '?'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rls);
    auto loaded = load(std::string("HEA=UNB, RLS=") + c.rls + "\nTRA=UNZ\n");
    EXPECT_EQ(loaded->table.releaseCharacter, c.expected);
  }
}

TEST(LineReader, HeaderTextsInAnyCaseKeepTheirLineEnd) {
  // The comma that ends the second line marks a continuation, so the comma and that line end both
  // vanish and the next line is appended directly. The last line end is kept.
  auto loaded = load("hdtxt=<x>\nTlTxT=</x>,\n<!-- end -->\n");
  EXPECT_EQ(loaded->table.headerText, "<x>\n");
  EXPECT_EQ(loaded->table.trailerText, "</x><!-- end -->\n");
}

TEST(LineReader, CrLfLineEndsReadLikeLf) {
  std::string lf =
      "HDTXT=<?xml version='1.0'?>\n"
      "HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15)\n"
      "RID=N1<Party>, Role=F1, Name=\"A\r B\",\n"
      "   ,Address=[Street=F3, City=F4]\n"
      "TRA=IEA\n";
  // Puts a carriage return before each line feed, including those after a continuation comma,
  // where a leftover one would end up inside the joined record line.
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  auto fromLf = load(lf);
  auto fromCrLf = load(crlf);
  EXPECT_EQ(fromCrLf->listing, fromLf->listing);
  EXPECT_EQ(fromCrLf->table.headerText, "<?xml version='1.0'?>\n");
  EXPECT_EQ(fromCrLf->table.headerRules[0].trailerMatch, "IEA");
  // A carriage return inside a line stays.
  EXPECT_NE(fromLf->listing.find("Name=\"|A\r B"), std::string::npos);
}

// Group names are kept whole and groups nest as deep as a line allows, so every close
// marker names the group its open marker named.
TEST(LineReader, DeepAndLongGroupsCloseWithTheirOwnNames) {
  std::string name(45, 'g');
  std::string line = "RID=R";
  // Each group adds 48 characters plus the digits of its number. With the start, the leaf and the
  // 42 closing brackets the line has 2144 characters, below the 2499 at which it would be split
  // into pieces.
  for (int i = 0; i < 42; ++i) line += "," + name + std::to_string(i) + "=[";
  line += "Leaf=F1";
  for (int i = 0; i < 42; ++i) line += "]";
  ASSERT_LT(line.size(), 2499u);
  auto loaded = load("HEA=A\n" + line + "\nTRA=Z\n");
  const FieldRules& rules = loaded->table.headerRules[0].recordRules.at(0).elementRules;
  // 42 open markers, one leaf and 42 close markers. Group i opens at index i and closes at 84 - i,
  // so the innermost group, 41, closes at 43, right behind the leaf at 42.
  ASSERT_EQ(rules.size(), 85u);
  for (int i = 0; i < 42; ++i) {
    EXPECT_EQ(rules[static_cast<size_t>(i)].name, name + std::to_string(i));
    EXPECT_EQ(rules[static_cast<size_t>(84 - i)].name, name + std::to_string(i));
    EXPECT_EQ(rules[static_cast<size_t>(84 - i)].bytes, "gg");
  }
}

TEST(LineReader, FourHundredHeadersLoadAndTheNextEndsTheRun) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "HEA=H" + std::to_string(i) + "\nTRA=T\n";
  // With the table full, currentSlot is 400, one past the last slot. A further trailer line must
  // then be passed over without replacing the trailer of slot 399; it takes another header line to
  // stop the run.
  auto full = load(text + "TRA=ignored\n");
  EXPECT_EQ(full->status, 0);
  EXPECT_EQ(full->table.currentSlot, 400);
  EXPECT_EQ(full->table.headerRules[399].trailerMatch, "T");

  auto over = load(text + "HEA=H400\n");
  EXPECT_EQ(over->status, kExitTooManyHeaders);
  EXPECT_EQ(over->printed, "Out of array subscription\n");
}

TEST(LineReader, LongLinesAreReadInPiecesAndCut) {
  // A physical line longer than 2499 characters is read in pieces of 2499, and each piece
  // is a line of its own: here the second piece is a record line of the header.
  const std::string head = "HEA=A, Pad=";
  // The padding makes the first piece exactly kLinePieceSize - 1 characters long, so that "RID="
  // falls on the first character of the second piece. One character more or less would shift the
  // split and the record would not be recognised.
  std::string line = head + std::string(kLinePieceSize - 1 - head.size(), 'p') + "RID=N1, V=F1\n";
  auto loaded = load(line + "TRA=Z\n");
  EXPECT_EQ(loaded->table.currentSlot, 1);
  const HeaderRule& header = loaded->table.headerRules[0];
  EXPECT_EQ(header.match, "A");
  ASSERT_EQ(header.attributeRules.size(), 1u);
  // Two limits apply in turn: the piece ends the line, and the pair's value is then cut to 99
  // characters.
  EXPECT_EQ(header.attributeRules[0].bytes, std::string(99, 'p'));
  ASSERT_EQ(header.recordRules.size(), 1u);
  EXPECT_EQ(header.recordRules[0].match, "N1");

  // Long match and tag texts are cut to their fields.
  auto cut = load("HEA=" + std::string(40, 'm') + "<" + std::string(120, 't') +
                  ">\nTRA=" + std::string(40, 'z') + "\n");
  EXPECT_EQ(cut->table.headerRules[0].match, std::string(29, 'm'));
  // The tag of a line header does not pass through the 99-character value buffer, so its field's
  // full 100 characters can be used.
  EXPECT_EQ(cut->table.headerRules[0].tag, std::string(100, 't'));
  EXPECT_EQ(cut->table.headerRules[0].trailerMatch, std::string(29, 'z'));
}

}  // namespace
}  // namespace velmora
