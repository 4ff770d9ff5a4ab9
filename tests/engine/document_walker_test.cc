// The walk over whole inputs, in memory: levels, trailers, groups, and the same bytes
// through windows of any size.
#include "engine/document_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "engine/byte_io.h"
#include "support/pinned_log.h"
#include "support/worked_example.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

std::unique_ptr<TemplateTable> lineTemplate(const std::string& text) {
  LoadedTemplate loaded =
      loadTemplateText(TemplateKind::kLine, text, pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  EXPECT_EQ(loaded.stopStatus, 0);
  return std::move(loaded.table);
}

struct Converted {
  std::string xml;
  std::optional<std::string> missingTrailer;
};

Converted convert(const TemplateTable& table, const std::string& input,
                  size_t capacity = kWindowSize, size_t chunk = 0) {
  StringSource source(input, chunk);
  StringSink sink;
  StringConsole console;
  Converted result;
  result.missingTrailer =
      convertDocument(table, source, sink, false, console, capacity).missingTrailer;
  result.xml = sink.text;
  return result;
}

TEST(DocumentWalker, SameBytesThroughAnyWindow) {
  struct Case {
    const char* name;
    std::string templateText;
    std::string input;
    size_t smallest;  // one more than the longest segment: smaller windows cut segments
  };
  const Case cases[] = {
      {"levels with and without trailers", kWorkedLineTemplate, kWorkedInput, 23},
      {"fixed length segments", "HEA=HDR<File>, TER=X10\nRID=REC, Id=(3,4)\nTRA=TRL\n",
       "HDR0000000REC0001ABCREC0002  DTRL0000000", 11},
      {"changed delimiters", "HEA=UNB<I>, SEP=\"+\", TER=\"'\"\nRID=NAD, Name=F1\nTRA=UNZ\n",
       "UNB+1'\nNAD+one'NAD+two'\r\nUNZ+1'", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = lineTemplate(c.templateText);
    Converted reference = convert(*table, c.input);
    EXPECT_FALSE(reference.missingTrailer);
    // Every window size puts the window's end somewhere else, and short reads (as from a
    // pipe) cut the data anywhere: segments cut there, headers among them, convert the same.
    for (size_t capacity = c.smallest; capacity <= 64; ++capacity) {
      for (size_t chunk : {size_t{0}, size_t{1}, size_t{7}}) {
        SCOPED_TRACE("window " + std::to_string(capacity) + ", reads of " + std::to_string(chunk));
        Converted small = convert(*table, c.input, capacity, chunk);
        EXPECT_EQ(small.xml, reference.xml);
        EXPECT_EQ(small.missingTrailer, reference.missingTrailer);
      }
    }
  }
}

TEST(DocumentWalker, TheEndOfTheInputEndsNoPassEarly) {
  // A match text as long as the data left can only be decided once the input has ended; the
  // records behind must still be read, however the reads are cut and whichever rule's
  // refill meets the end: the header scan's own, or a record rule's.
  struct Case {
    const char* name;
    const char* templateText;
    std::string input;
    std::string xml;
  };
  const std::string twoRecords = "\n<N1>\n\t<V>a</V>\n</N1>\n<N1>\n\t<V>b</V>\n</N1>\n";
  const Case cases[] = {
      {"a header undecided", "HEA=LONGHEADER\nRID=N1, V=F1\n", "N1*a\nN1*b\n", twoRecords},
      {"a header and a record undecided", "HEA=LONGHEADER\nRID=N1, V=F1\nRID=ABCDEFGHIJ, V=F1\n",
       "==\nN1*b\n", "\n<N1>\n\t<V>b</V>\n</N1>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = lineTemplate(c.templateText);
    for (size_t chunk = 0; chunk <= c.input.size(); ++chunk) {
      SCOPED_TRACE("reads of " + std::to_string(chunk));
      Converted result = convert(*table, c.input, kWindowSize, chunk);
      EXPECT_EQ(result.xml, c.xml);
      EXPECT_FALSE(result.missingTrailer);
    }
  }
}

TEST(DocumentWalker, BlanksNeverFormRecords) {
  // An empty match text takes any segment; a window full of blanks is no segment.
  auto table = lineTemplate("RID=,N=Q\n");
  for (size_t count : {size_t{1999}, size_t{2000}, size_t{2100}, size_t{4001}}) {
    for (size_t capacity : {size_t{61}, kWindowSize}) {
      SCOPED_TRACE(std::to_string(count) + " line feeds, window " + std::to_string(capacity));
      EXPECT_EQ(convert(*table, std::string(count, '\n'), capacity).xml, "\n");
    }
  }
  // What follows the blanks is still read, and a blank right after a record is no record.
  EXPECT_EQ(convert(*table, std::string(2100, '\n') + "X\n").xml, "\n<N>Q</N>\n");
  EXPECT_EQ(convert(*table, "X\n\n\nY\n\n").xml, "\n<N>Q</N>\n<N>Q</N>\n");
}

// Delivers the first `split` bytes in one read and the rest in the next: the read may end
// anywhere, a release character its last byte.
class SplitSource : public ByteSource {
 public:
  SplitSource(std::string text, size_t split) : text_(std::move(text)), split_(split) {}
  size_t read(uint8_t* buffer, size_t size) override {
    const size_t end = position_ < split_ ? split_ : text_.size();
    size_t count = std::min(size, end - position_);
    std::memcpy(buffer, text_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string text_;
  size_t split_;
  size_t position_ = 0;
};

TEST(DocumentWalker, ReleaseCharactersWhereverAReadEnds) {
  auto table = lineTemplate(
      "HEA=UNB<I>, SEP=\"+\", SUB=\":\", TER=\"'\", RLS=\"?\"\n"
      "RID=FTX<T>, A=F1, B=F2, C1=(3,0S), C2=(3,1S)\nTRA=UNZ\n");
  struct Case {
    const char* name;
    std::string segment;
    std::string values;  // A, B, C1 and C2 as written
  };
  const auto values = [](const char* a, const char* b, const char* c1, const char* c2) {
    return std::string("\t<T>\n\t\t<A>") + a + "</A>\n\t\t<B>" + b + "</B>\n\t\t<C1>" + c1 +
           "</C1>\n\t\t<C2>" + c2 + "</C2>\n\t</T>\n";
  };
  const Case cases[] = {
      {"released terminator", "FTX+O?'BRIEN+x+a:b'", values("O'BRIEN", "x", "a", "b")},
      {"doubled release", "FTX+AAI??+text+??:b'", values("AAI?", "text", "?", "b")},
      {"released separators", "FTX+A?:B?+C+x+a?:b:c'", values("A:B+C", "x", "a:b", "c")},
      {"needless release", "FTX+?A+?x+a:?b'", values("?A", "?x", "a", "?b")},
      {"release before the terminator of the segment", "FTX+a?\?'", values("a?", "", "", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = "UNB+1'" + c.segment + "UNZ+1'";
    const std::string expected = "\n<I>\n" + c.values + "</I>\n";
    for (size_t split = 0; split <= input.size(); ++split) {
      SCOPED_TRACE("split at " + std::to_string(split));
      SplitSource source(input, split);
      StringSink sink;
      StringConsole console;
      Conversion conversion = convertDocument(*table, source, sink, false, console);
      EXPECT_FALSE(conversion.missingTrailer);
      EXPECT_EQ(sink.text, expected);
    }
    // Through small windows the same.
    for (size_t capacity : {size_t{24}, size_t{33}}) {
      EXPECT_EQ(convert(*table, input, capacity).xml, expected);
    }
  }
}

TEST(DocumentWalker, TrailerClosesLevelsSharingItAndRestoresDelimiters) {
  // Two nested levels with the same trailer close together; a different trailer stops the
  // closing. The inner level's own terminator gives way to the outer one's when it closes.
  auto table = lineTemplate(
      "HEA=A<Outer>, TER=\"~\"\nTRA=END\n"
      "HEA=B<Middle>\nTRA=END\n"
      "HEA=C<Inner>, TER=\"!\"\nRID=V, X=F1\nTRA=STOP\n");
  Converted result = convert(*table, "A~B~C!V*1!STOP!V*2~END~");
  EXPECT_FALSE(result.missingTrailer);
  // V*2 ends at the outer terminator again after STOP closed the inner level; it is no
  // record of B, and END then closes both levels that wait for it.
  EXPECT_EQ(result.xml,
            "\n<Outer>\n\t<Middle>\n\t\t<Inner>\n\t\t\t<V>\n\t\t\t\t<X>1</X>\n\t\t\t</V>\n"
            "\t\t</Inner>\n\t</Middle>\n</Outer>\n");
}

TEST(DocumentWalker, TrailerOfAnInnerTerminatorLosesNoSegmentAfterIt) {
  // The inner level's trailer ends at the inner terminator; cut by the outer one, it would
  // take N1*b with it. Records before the trailer in the same pass, or none, change nothing.
  auto table = lineTemplate(
      "HEA=ISA<I>, TER=\"~\"\nRID=N1, V=F1\nTRA=IEA\n"
      "HEA=ST<S>, TER=\"!\"\nRID=N1, V=F1\nTRA=SE\n");
  const std::string withB =
      "\n<I>\n\t<S>\n\t\t<N1>\n\t\t\t<V>a</V>\n\t\t</N1>\n\t</S>\n"
      "\t<N1>\n\t\t<V>b</V>\n\t</N1>\n\t<N1>\n\t\t<V>c</V>\n\t</N1>\n</I>\n";
  struct Case {
    const char* name;
    std::string input;
    std::string xml;
  };
  const Case cases[] = {
      {"records before the trailer", "ISA*1~ST*1!N1*a!SE*1!N1*b~N1*c~IEA*1~", withB},
      {"no records before the trailer", "ISA*1~ST*1!SE*1!N1*b~IEA*1~",
       "\n<I>\n\t<S>\n\t</S>\n\t<N1>\n\t\t<V>b</V>\n\t</N1>\n</I>\n"},
  };
  for (const Case& c : cases) {
    for (size_t capacity : {size_t{23}, size_t{31}, kWindowSize}) {
      SCOPED_TRACE(std::string(c.name) + ", window " + std::to_string(capacity));
      Converted result = convert(*table, c.input, capacity);
      EXPECT_FALSE(result.missingTrailer);
      EXPECT_EQ(result.xml, c.xml);
    }
  }
}

TEST(DocumentWalker, GroupElementsStayInsideTheirLevel) {
  auto table = lineTemplate(
      "HEA=GS<Group>\nTRA=GE\n"
      "HEA=ST<Set>\nRID=N1, Name=F1\nTRA=SE\n");
  table->headerRules[0].groupTag = "Groups";
  table->headerRules[1].groupTag = "Sets";
  Converted result = convert(*table, "GS\nST\nN1*a\nSE\nST\nN1*b\nSE\nGE\nGS\nST\nSE\nGE\n");
  EXPECT_FALSE(result.missingTrailer);
  EXPECT_EQ(result.xml,
            "\n<Groups>\n"
            "\t<Group>\n"
            "\t\t<Sets>\n"
            "\t\t\t<Set>\n\t\t\t\t<N1>\n\t\t\t\t\t<Name>a</Name>\n\t\t\t\t</N1>\n\t\t\t</Set>\n"
            "\t\t\t<Set>\n\t\t\t\t<N1>\n\t\t\t\t\t<Name>b</Name>\n\t\t\t\t</N1>\n\t\t\t</Set>\n"
            "\t\t</Sets>\n"
            "\t</Group>\n"
            "\t<Group>\n"
            "\t\t<Sets>\n"
            "\t\t\t<Set>\n\t\t\t</Set>\n"
            "\t\t</Sets>\n"
            "\t</Group>\n"
            "</Groups>\n");
}

TEST(DocumentWalker, AHundredLevelsAtMost) {
  auto table = lineTemplate("HEA=L<Level>\nTRA=END\n");
  std::string input;
  for (int i = 0; i < 150; ++i) input += "L\n";
  Converted result = convert(*table, input);
  ASSERT_TRUE(result.missingTrailer);
  EXPECT_EQ(*result.missingTrailer, "END");
  size_t opened = 0;
  for (size_t at = result.xml.find("<Level>"); at != std::string::npos;
       at = result.xml.find("<Level>", at + 1)) {
    ++opened;
  }
  EXPECT_EQ(opened, 100u);
  // Deep lines keep 69 tabs.
  EXPECT_NE(result.xml.find(std::string(69, '\t') + "<Level>"), std::string::npos);
  EXPECT_EQ(result.xml.find(std::string(70, '\t')), std::string::npos);
}

TEST(DocumentWalker, MatchTexts) {
  struct Case {
    const char* name;
    const char* match;
    const char* segment;
    bool matches;
  };
  const Case cases[] = {
      {"offset and text", "@3!N1", "XYZN1*A\n", true},
      {"offset, other bytes", "@3!N1", "N1*A\n", false},
      {"offset without bang compares the whole text", "@1", "X@1\n", true},
      {"negative offset never matches", "@-2!A", "A\n", false},
      {"offset past the window never matches", "@5000!A", "AAAA\n", false},
      {"case sensitive", "n1", "N1*x\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = lineTemplate(std::string("HEA=H<Top>\nRID=") + c.match + "<Hit>, V=F1\n");
    Converted result = convert(*table, std::string("H\n") + c.segment);
    EXPECT_EQ(result.xml.find("<Hit>") != std::string::npos, c.matches) << result.xml;
  }
}

// Rules are tried by the segment's first byte, those matched at an offset for every byte:
// between the two kinds, the template's order still decides. (A match at an offset measures
// the segment from there, so QQZ shows as much of itself as Z and its terminator are long.)
TEST(DocumentWalker, TemplateOrderDecidesBetweenFrontAndOffsetMatches) {
  auto table = lineTemplate(
      "HEA=H<Top>\nRID=@1!2<Second>, V=F0\nRID=N<Front>, V=F0\nRID=@2!Z<Third>, V=F0\n"
      "RID=Q<Late>, V=F0\n");
  Converted result = convert(*table, "H\nN2Z\nNQZ\nQQZ\nQ2\nQQ\nA\n");
  EXPECT_EQ(result.xml,
            "\n<Top>\n\t<Second>\n\t\t<V>N2Z</V>\n\t</Second>\n\t<Front>\n\t\t<V>NQZ</V>\n"
            "\t</Front>\n\t<Third>\n\t\t<V>QQ</V>\n\t</Third>\n\t<Second>\n\t\t<V>Q2</V>\n"
            "\t</Second>\n\t<Late>\n\t\t<V>QQ</V>\n\t</Late>\n</Top>\n");
}

TEST(DocumentWalker, EmptyMatchTextIsAWildcardUntilARealHeaderIsEntered) {
  auto table = lineTemplate("HEA=H<Top>\nRID=<Any>, V=F0\n");
  Converted result = convert(*table, "X*1\nH\nY*2\n");
  // X is taken by the empty match before the header (an empty match text gives no wrapper,
  // so the alternative tag is not used); after the header, nothing is.
  EXPECT_EQ(result.xml, "\n<V>X</V>\n<Top>\n</Top>\n");
}

}  // namespace
}  // namespace velmora
