// The window is an implementation detail: a conversion whose segments all fit in the window
// must give the same XML and the same missing trailer through a window of 2000 bytes and
// through small ones. A difference aborts, so the fuzzer reports it like a crash.
//
// Input layout as for conversion_fuzz: one selector byte (bit 3 omit empty elements, bits 4-5
// the read chunk, bit 6 markup syntax), the template, "\n===\n", the interchange; without the
// separator the rest is the interchange for a fixed template.
//
// Appending a line feed to such an interchange must not change the result either.
//
// Only inputs for which the window truly cannot matter are compared; others return at once:
// - the template reads no delimiter or release character out of the data, sets no fixed
//   segment length and no match offset ("@") (see windowMayMatter);
// - every segment is at most kLongestLine bytes under any terminator the template sets, and
//   the interchange ends with a line feed (see segmentsFit).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/ascii.h"
#include "base/console.h"
#include "base/event_log.h"
#include "base/exit_status.h"
#include "engine/byte_io.h"
#include "engine/document_walker.h"
#include "fuzz_support.h"
#include "template/template_table.h"

namespace {

constexpr size_t kLongestLine = 60;
constexpr size_t kSmallCapacities[] = {61, 64, 97, 257};
constexpr size_t kChunks[4] = {0, 1, 13, 500};
constexpr char kSeparator[] = "\n===\n";

// Two header kinds, the inner one without a trailer, whose first record kind repeats the
// header's match: the shape in which a header segment can also be read as a record.
const char kFallbackTemplate[] =
    "HDTXT=<?xml version=\"1.0\"?>\n"
    "HEA=HDR<Batch>, id=F1\n"
    "RID=HDR, Sender=F2\n"
    "TRA=END\n"
    "HEA=DOC<Document>, no=F1\n"
    "RID=DOC, Type=F2\n"
    "RID=LIN<Line>, unit=(2,1S), Item=F1, Qty=(2,0S), Tag=KREF\n"
    "RID=NTE, Text=F1, Lead=(0,3)\n";

bool atOffset(const std::string& match) { return !match.empty() && match[0] == '@'; }

// A setting that gives a character of its own, whatever the data holds.
bool fixedSetting(const velmora::DelimiterSpec& spec) {
  return spec.kind == 0 || spec.kind == '\'' || spec.kind == '"' || spec.kind == 'V';
}

// The window may matter where a header reads its delimiters or release character out of the
// data (they are evaluated on the unread data as far as the window reaches), where segments
// have a fixed length (which may exceed a small window), and where a match text has an
// offset.
bool windowMayMatter(const velmora::TemplateTable& table) {
  const int last = std::min(table.currentSlot, velmora::kHeaderSlots - 1);
  for (int slot = 0; slot <= last; ++slot) {
    const velmora::HeaderRule& header = table.headerRules[static_cast<size_t>(slot)];
    if (atOffset(header.match) || atOffset(header.trailerMatch)) return true;
    if (!fixedSetting(header.componentSpec) || !fixedSetting(header.separatorSpec) ||
        !fixedSetting(header.terminatorSpec) || header.releaseSpec.kind != 0) {
      return true;
    }
    for (const velmora::RecordRule& record : header.recordRules) {
      if (atOffset(record.match)) return true;
    }
  }
  return false;
}

// The terminators the template can set, and the line feed.
std::string terminatorsOf(const velmora::TemplateTable& table) {
  std::string terminators = "\n";
  const int last = std::min(table.currentSlot, velmora::kHeaderSlots - 1);
  for (int slot = 0; slot <= last; ++slot) {
    const velmora::DelimiterSpec& spec =
        table.headerRules[static_cast<size_t>(slot)].terminatorSpec;
    if (spec.kind != 0 && terminators.find(static_cast<char>(spec.code[0])) == std::string::npos) {
      terminators += static_cast<char>(spec.code[0]);
    }
  }
  return terminators;
}

// Every segment fits the smallest window whatever terminator is in force: cut at each
// terminator the template can set (and the line feed), the data has no run longer than
// kLongestLine bytes; a terminator the release character releases cuts nothing. The
// interchange ends with a line feed that is not released.
bool segmentsFit(const std::string& interchange, const velmora::TemplateTable& table) {
  if (interchange.empty() || interchange.back() != '\n') return false;
  // The last line feed must end a segment: a released one leaves the last segment open, and
  // a line feed more would close it.
  const char release = static_cast<char>(table.releaseCharacter);
  size_t before = 0;
  while (release != 0 && before + 1 < interchange.size() &&
         interchange[interchange.size() - 2 - before] == release) {
    ++before;
  }
  if ((before & 1) != 0) return false;
  for (char terminator : terminatorsOf(table)) {
    size_t run = 0;
    size_t releases = 0;  // release characters right before the current byte
    for (char c : interchange) {
      ++run;
      if (run > kLongestLine) return false;
      const bool released = release != 0 && (releases & 1) != 0;
      releases = release != 0 && c == release ? releases + 1 : 0;
      if (c == terminator && !released) run = 0;
    }
  }
  return true;
}

// A header whose match text is at least as long as what is left of the data cannot be decided,
// and the header scan then ends without trying the slots after it; a line feed more makes it
// decidable, so a later slot may take the last segment. That is how the rules read, not a
// fault: with more than one header slot and such a match text, the line feed may matter.
bool lineFeedMayMatter(const velmora::TemplateTable& table, const std::string& interchange) {
  // What is left when the last segment comes to the header scan: from the last terminator
  // (of any the template can set) before the final line feed on, less the bytes that cannot
  // begin a segment, which the scan passes over first.
  const std::string body = interchange.substr(0, interchange.size() - 1);
  const size_t cut = body.find_last_of(terminatorsOf(table));
  size_t start = cut == std::string::npos ? 0 : cut + 1;
  while (start < interchange.size() &&
         !velmora::isSegmentStart(static_cast<uint8_t>(interchange[start]))) {
    ++start;
  }
  const size_t lastLine = interchange.size() - start;
  int slots = 0;
  size_t longest = 0;
  const int last = std::min(table.currentSlot, velmora::kHeaderSlots - 1);
  for (int slot = 0; slot <= last; ++slot) {
    const velmora::HeaderRule& header = table.headerRules[static_cast<size_t>(slot)];
    if (slot == table.currentSlot && !header.begun) continue;
    ++slots;
    longest = std::max(longest, header.match.size());
  }
  return slots > 1 && longest >= lastLine;
}

struct Result {
  std::string xml;
  std::optional<std::string> missingTrailer;
};

Result convert(const velmora::TemplateTable& table, const std::string& interchange,
               uint8_t selector, size_t capacity) {
  velmora::StringSource input(interchange, kChunks[(selector >> 4) & 3]);
  velmora::StringSink output;
  velmora::StringConsole console;
  Result result;
  result.missingTrailer =
      velmora::convertDocument(table, input, output, (selector & 0x08) != 0, console, capacity)
          .missingTrailer;
  result.xml = output.text;
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  std::string rest = fuzz::bytesText(data + 1, size - 1);
  std::string templateText = kFallbackTemplate;
  std::string interchange = rest;
  size_t cut = rest.find(kSeparator);
  if (cut != std::string::npos) {
    templateText = rest.substr(0, cut);
    interchange = rest.substr(cut + sizeof(kSeparator) - 1);
  }
  const bool markup = cut != std::string::npos && (selector & 0x40) != 0;

  LoadedTemplate loaded =
      fuzz::loadTemplate(markup ? TemplateKind::kMarkup : TemplateKind::kLine, templateText);
  if (loaded.stopStatus != 0) return 0;  // the run ends before any conversion
  const TemplateTable& table = *loaded.table;
  if (windowMayMatter(table) || !segmentsFit(interchange, table)) return 0;

  const Result reference = convert(table, interchange, selector, kWindowSize);
  // Nor may the end of the input: a line feed more at the end is a blank that no rule takes,
  // so a walk that stops at the end of the data one pass too early shows up here.
  const Result longer = convert(table, interchange + "\n", selector, kWindowSize);
  if (lineFeedMayMatter(table, interchange)) {
    // skip: see lineFeedMayMatter
  } else if (longer.xml != reference.xml || longer.missingTrailer != reference.missingTrailer) {
    std::fprintf(stderr,
                 "a line feed more at the end converts differently\n--- as given:\n%s\n"
                 "--- with a line feed more:\n%s\n",
                 reference.xml.c_str(), longer.xml.c_str());
    std::abort();
  }
  for (size_t capacity : kSmallCapacities) {
    const Result small = convert(table, interchange, selector, capacity);
    if (small.xml != reference.xml || small.missingTrailer != reference.missingTrailer) {
      std::fprintf(stderr,
                   "window %zu converts differently from window %zu\n--- %zu:\n%s\n"
                   "--- %zu:\n%s\n",
                   capacity, kWindowSize, kWindowSize, reference.xml.c_str(), capacity,
                   small.xml.c_str());
      std::abort();
    }
  }
  return 0;
}
