// The walker's observer: what it is told of each segment, at which input offset, and that
// neither the window's size nor its presence changes the walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/text_format.h"
#include "engine/byte_io.h"
#include "engine/document_walker.h"
#include "engine/input_window.h"
#include "engine/xml_writer.h"
#include "support/pinned_log.h"
#include "support/worked_example.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

// Writes each report as one line: what happened, the slot (and rule), offset+length, depth.
class RecordingObserver : public WalkObserver {
 public:
  void headerEntered(int slot, const SegmentView& segment, const SegmentView& unread,
                     uint64_t offset, int depth) override {
    // The delimiters were read from the data from the header segment on.
    EXPECT_EQ(unread.data, segment.data);
    // The unread view starts at the header segment itself and may reach on into the data behind
    // it, so it is never shorter.
    EXPECT_GE(unread.size, segment.size);
    add(formatText("header %d @%llu+%ld depth %d", slot, static_cast<unsigned long long>(offset),
                   segment.size, depth));
  }
  // Slot and rule index together name the record; no depth is passed, since writing a record
  // reports no change of level.
  void recordWritten(int slot, size_t rule, const SegmentView& segment, uint64_t offset) override {
    add(formatText("record %d.%zu @%llu+%ld", slot, rule, static_cast<unsigned long long>(offset),
                   segment.size));
  }
  void trailerMatched(int slot, const SegmentView& segment, uint64_t offset, int depth) override {
    add(formatText("trailer %d @%llu+%ld depth %d", slot, static_cast<unsigned long long>(offset),
                   segment.size, depth));
  }
  // The overlong flag marks a dropped window's worth, whose size is the bytes dropped and not the
  // full length of the segment in the input.
  void segmentSkipped(int currentHeader, int depth, const SegmentView& segment, uint64_t offset,
                      bool overlong) override {
    add(formatText("skipped in %d depth %d @%llu+%ld%s", currentHeader, depth,
                   static_cast<unsigned long long>(offset), segment.size,
                   overlong ? " overlong" : ""));
  }
  std::string log;

 private:
  void add(const std::string& line) { log += line + "\n"; }
};

std::unique_ptr<TemplateTable> lineTemplate(const std::string& text) {
  LoadedTemplate loaded =
      loadTemplateText(TemplateKind::kLine, text, pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  EXPECT_EQ(loaded.stopStatus, 0);
  // The table is a member of a local object, so return would not move it by itself, and a
  // unique_ptr cannot be copied.
  return std::move(loaded.table);
}

struct Walked {
  std::string xml;
  std::string reports;
};

Walked walk(const TemplateTable& table, const std::string& input, size_t capacity, bool observed) {
  StringSource source(input);
  StringSink sink;
  StringConsole console;
  // Declared outside the block below because the walker is handed its address and must not outlive
  // it.
  RecordingObserver observer;
  InputWindow window(source, capacity);
  {
    // Writer and walker end with this block, before the sink's text is copied into the result.
    XmlWriter writer(sink, table.templateKind, console, false);
    DocumentWalker walker(table, window, writer, console);
    if (observed) walker.setObserver(&observer);
    // The walk has to come before finishDocument, which closes the document on the same walker.
    walker.walkDocument();
    walker.finishDocument();
  }
  return Walked{sink.text, observer.log};
}

TEST(WalkObserver, ReportsEveryStepWithItsInputOffset) {
  struct Case {
    const char* name;
    std::string templateText;
    std::string input;
    std::vector<size_t> windows;
    std::string reports;
  };
  // Offsets count input bytes from the start, whatever the window has moved: 13+12 gives 25 for
  // the next segment. One segment can cause several reports, as the header at 0 also writes a
  // record and the trailer at 100 is then reported as skipped. In the second case 4+64 is 68,
  // where the remaining 36 X and the line feed make 37, and "B*2" follows at 105.
  const Case cases[] = {
      {"levels with and without trailers, records, a trailer, a skip",
       kWorkedLineTemplate,
       kWorkedInput,
       {23, 29, 64, 2000},
       "header 0 @0+13 depth 1\n"
       "record 0.0 @0+13\n"
       "header 1 @13+12 depth 2\n"
       "record 1.0 @13+12\n"
       "record 1.1 @25+20\n"
       "record 1.2 @45+19\n"
       "header 1 @64+14 depth 2\n"
       "record 1.0 @64+14\n"
       "record 1.1 @78+22\n"
       "trailer 0 @100+6 depth 0\n"
       "skipped in 1 depth 0 @100+6\n"},
      {"a segment longer than the window is dropped, its tail read as a segment",
       "HEA=A<A>\nRID=B, V=F1\n",
       "A*1\n" + std::string(100, 'X') + "\nB*2\n",
       {64},
       "header 0 @0+4 depth 1\n"
       "skipped in 0 depth 1 @0+4\n"
       "skipped in 0 depth 1 @4+64 overlong\n"
       "skipped in 0 depth 1 @68+37\n"
       "record 0.0 @105+4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = lineTemplate(c.templateText);
    // Windows from 23 bytes up hold the longest segment of the first input, 22 bytes, so its
    // reports must not differ. The overlong case lists one size because its cuts depend on it.
    for (size_t capacity : c.windows) {
      SCOPED_TRACE("window " + std::to_string(capacity));
      Walked observed = walk(*table, c.input, capacity, true);
      EXPECT_EQ(observed.reports, c.reports);
      // An observer only listens: the XML is the same bytes as without one.
      EXPECT_EQ(observed.xml, walk(*table, c.input, capacity, false).xml);
    }
  }
}

}  // namespace
}  // namespace velmora
