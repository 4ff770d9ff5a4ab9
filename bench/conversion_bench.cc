// Throughput of the two hot paths: converting a large X12 invoice interchange with the
// example template, and reading a large line template.
//
// The input is generated in memory once and read through a source that copies straight out
// of it, and the XML goes to a sink that only counts, so the figures are the engine's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "engine/byte_io.h"
#include "engine/document_walker.h"
#include "template/template_loader.h"
#include "template/template_table.h"

namespace velmora {
namespace {

// Two benchmarks share the loading helpers and differ in what they time. The conversion benchmark
// loads its template and builds the interchange before its loop, so each pass times only the
// conversion, with a fresh source, sink and console. The template benchmark builds its text first
// and then times the load itself, including the release of the resulting table. Both turn per-pass
// sizes into rates after the loop, once the iteration count is known.
constexpr size_t kInterchangeBytes = size_t{32} << 20;  // large enough to leave the caches
constexpr int kItemsPerInvoice = 20;
constexpr int kInvoicesPerGroup = 500;

// Reads a text that outlives it, without a copy per run.
class ViewSource : public ByteSource {
 public:
  // Keeps a reference, so a temporary must not be passed. The position only moves forward, which
  // is why each pass needs a new source.
  explicit ViewSource(const std::string& text) : text_(text) {}
  size_t read(uint8_t* buffer, size_t size) override {
    // The position never passes the end of the text, so the unsigned subtraction cannot wrap. Once
    // all is read the count is 0.
    size_t count = std::min(size, text_.size() - position_);
    std::memcpy(buffer, text_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  const std::string& text_;
  size_t position_ = 0;
};

class CountingSink : public ByteSink {
 public:
  void write(const char*, size_t size) override { bytes += size; }
  size_t bytes = 0;
};

// The time is a zeroed tm and the number is a constant 1, so every load gets the same values and
// no clock is read inside a timed loop.
LogSources fixedSources() {
  return LogSources{[] { return std::tm{}; }, [] { return uint64_t{1}; }};
}

// An unreadable file and an empty one both give an empty string, and the caller treats that as a
// failure.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Interchange {
  std::string text;
  size_t segments = 0;
};

// Text and count change together here. The SE counts and the segment rate depend on it, so
// segments should be added through this function only.
void addSegment(Interchange& interchange, const std::string& segment) {
  interchange.text += segment;
  interchange.text += "~\n";
  ++interchange.segments;
}

// An ISA interchange of functional groups of invoices, in the shape of examples/invoice.x12,
// with values that vary so that no element is a constant and some need escaping.
const Interchange& largeInterchange() {
  // Built on the first call and kept for the life of the process, so later runs with another
  // argument reuse the same text.
  static const Interchange interchange = [] {
    Interchange built;
    // The size is tested before each invoice, so the text can overshoot by one invoice and the
    // closing segments. The extra 4096 bytes hold those without a reallocation.
    built.text.reserve(kInterchangeBytes + 4096);
    addSegment(built,
               "ISA*00*          *00*          *ZZ*ACMESUPPLY     *ZZ*GLOBALRETAIL   "
               "*261222*1544*U*00401*000000101*0*P*:");
    char line[160];
    int group = 0;
    int invoice = 0;
    while (built.text.size() < kInterchangeBytes) {
      ++group;
      std::snprintf(line, sizeof line, "GS*IN*ACMESUPPLY*GLOBALRETAIL*20261222*1544*%d*X*004010",
                    group);
      addSegment(built, line);
      for (int i = 0; i < kInvoicesPerGroup && built.text.size() < kInterchangeBytes; ++i) {
        ++invoice;
        // Taken before ST is added, so the difference at SE includes ST.
        const size_t first = built.segments;
        std::snprintf(line, sizeof line, "ST*810*%04d", invoice % 10000);
        addSegment(built, line);
        std::snprintf(line, sizeof line, "BIG*20261220*INV-%d**PO-%d", invoice, invoice * 7);
        addSegment(built, line);
        addSegment(built, "N1*BT*Global Retail Stores*92*GR-001");
        addSegment(built, "N1*RE*Acme Supply & Co.*92*AC-77");
        for (int item = 1; item <= kItemsPerInvoice; ++item) {
          // Quantities run from 1 to 17 and cents keep two digits: item 1 gives quantity 4 at
          // 11.07, item 20 gives 10 at 26.40. The angle brackets in the part number are what XML
          // must escape.
          std::snprintf(line, sizeof line, "IT1*%d*%d*EA*%d.%02d**VP*PART<%d-%d>", item,
                        item * 3 % 17 + 1, item * 11 % 97, item * 7 % 100, invoice, item);
          addSegment(built, line);
        }
        std::snprintf(line, sizeof line, "TDS*%d", invoice * 131 % 100000);
        addSegment(built, line);
        // The added 1 is the SE itself: ST, BIG, two N1, 20 IT1 and TDS make 25, so SE says 26.
        // The control number repeats the expression used for ST, so both still agree when it
        // wraps, as 12345 becomes 2345.
        std::snprintf(line, sizeof line, "SE*%zu*%04d", built.segments - first + 1,
                      invoice % 10000);
        addSegment(built, line);
      }
      std::snprintf(line, sizeof line, "GE*%d*%d", kInvoicesPerGroup, group);
      addSegment(built, line);
    }
    addSegment(built, "IEA*1*000000101");
    return built;
  }();
  return interchange;
}

// Moves the table out of the load result, and the rest of that result is dropped.
std::unique_ptr<TemplateTable> loadLineTemplate(const std::string& text) {
  return std::move(loadTemplateText(TemplateKind::kLine, text, fixedSources()).table);
}

void BM_ConvertInvoices(benchmark::State& state) {
  // The path is joined by literal concatenation, so the macro must expand to a string literal.
  const std::string templateText = readFile(VELMORA_SOURCE_DIR "/examples/invoice.tpl");
  if (templateText.empty()) {
    state.SkipWithError("cannot read examples/invoice.tpl");
    return;
  }
  std::unique_ptr<TemplateTable> table = loadLineTemplate(templateText);
  const Interchange& input = largeInterchange();
  // Comes from the Arg values of the registration below, so the same input is converted once per
  // capacity.
  const size_t capacity = static_cast<size_t>(state.range(0));

  size_t xmlBytes = 0;
  for (auto _ : state) {
    ViewSource source(input.text);
    CountingSink sink;
    StringConsole console;
    std::optional<std::string> missing =
        convertDocument(*table, source, sink, false, console, capacity).missingTrailer;
    // A failed pass must leave the function at once, so no rates are reported for it.
    if (missing) {
      state.SkipWithError("the conversion reports a missing trailer");
      return;
    }
    // Holds the figure of the latest pass. The counter below multiplies it by the number of runs,
    // which relies on each pass writing the same amount.
    xmlBytes = sink.bytes;
    benchmark::DoNotOptimize(xmlBytes);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(input.text.size()));
  // A kIsRate counter is divided by the elapsed time, so it is given the total over all runs, not
  // the value of one.
  state.counters["segments/s"] =
      benchmark::Counter(static_cast<double>(input.segments) * runs, benchmark::Counter::kIsRate);
  state.counters["xml_MB/s"] =
      benchmark::Counter(static_cast<double>(xmlBytes) * runs / 1e6, benchmark::Counter::kIsRate);
  state.counters["input_MB"] = static_cast<double>(input.text.size()) / 1e6;
  state.counters["segments"] = static_cast<double>(input.segments);
}
BENCHMARK(BM_ConvertInvoices)
    ->Arg(static_cast<int64_t>(kWindowSize))
    ->Arg(257)
    ->Unit(benchmark::kMillisecond);

// A template near the table's size: every header slot but the last used, each with many
// record lines of elements, positions, components, groups and continuation lines.
std::string largeLineTemplate(size_t& lines) {
  constexpr int kHeaders = kHeaderSlots - 1;
  constexpr int kRecordsPerHeader = 40;
  std::string text = "# generated\nHDTXT=<?xml version=\"1.0\"?><Root>\nTLTXT=</Root>\n";
  // Counts the comment, HDTXT and TLTXT lines just written. The count is of physical lines, so it
  // must follow any change to the formats below.
  lines = 3;
  char line[400];
  for (int h = 0; h < kHeaders; ++h) {
    std::snprintf(line, sizeof line,
                  "HEA=H%03d<Level%d>, SEP=P4, SUB=\":\", TER=X80, RLS=\"?\", Id=F1, "
                  "Sender=(35,15), Part=(2,1S)\n",
                  h, h);
    text += line;
    ++lines;
    for (int r = 0; r < kRecordsPerHeader; ++r) {
      // One record spans two physical lines, the second starting with a blank and a comma, hence
      // the step of 2. A header with its 40 records and TRA comes to 82 lines.
      std::snprintf(line, sizeof line,
                    "RID=R%02d<Record%d>, Name=F1, Code=F2, Date=(9,8), Qty=F4,\n"
                    "   ,Address=[Street=F5, City=[Name=F6, Zip=(7,2S)]], Note=\"text %d\", "
                    "Key=KREF\n",
                    r, r, r);
      text += line;
      lines += 2;
    }
    std::snprintf(line, sizeof line, "TRA=T%03d\n", h);
    text += line;
    ++lines;
  }
  return text;
}

void BM_ReadLineTemplate(benchmark::State& state) {
  size_t lines = 0;
  const std::string text = largeLineTemplate(lines);
  for (auto _ : state) {
    std::unique_ptr<TemplateTable> table = loadLineTemplate(text);
    // Reading a member through the pointer keeps the compiler from discarding the load. The table
    // is freed at the end of each pass, inside the timed region.
    benchmark::DoNotOptimize(table->currentSlot);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["template_KB"] = static_cast<double>(text.size()) / 1e3;
}
BENCHMARK(BM_ReadLineTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
