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
// - the template sets no delimiters (a header's delimiters are evaluated on the unread data
//   as far as the window reaches, so they may depend on it) and no match offset ("@");
// - every segment, with its line feed, is at most kLongestLine bytes and the last one ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "base/exit_status.h"
#include "engine/byte_io.h"
#include "engine/document_walker.h"
#include "fuzz_support.h"
#include "template/field_rules.h"
#include "template/line_reader.h"
#include "template/markup_reader.h"
#include "template/template_source.h"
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

bool windowMayMatter(const std::string& templateText) {
  for (size_t i = 0; i < templateText.size(); ++i) {
    if (templateText[i] == '@') return true;
    if (i + 3 > templateText.size()) continue;
    char word[4] = {};
    for (size_t k = 0; k < 3; ++k) {
      char c = templateText[i + k];
      word[k] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string w(word);
    if (w == "SEP" || w == "SUB" || w == "TER") return true;
  }
  return false;
}

bool segmentsFit(const std::string& interchange) {
  size_t line = 0;
  for (char c : interchange) {
    ++line;
    if (line > kLongestLine) return false;
    if (c == '\n') line = 0;
  }
  return line == 0;
}

// A header whose match text is at least as long as what is left of the data cannot be decided,
// and the header scan then ends without trying the slots after it; a line feed more makes it
// decidable, so a later slot may take the last segment. That is how the rules read, not a
// fault: with more than one header slot and such a match text, the line feed may matter.
bool lineFeedMayMatter(const velmora::TemplateTable& table, const std::string& interchange) {
  const std::string body = interchange.substr(0, interchange.size() - 1);
  const size_t lastLine = interchange.size() - (body.rfind('\n') + 1);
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
  if (windowMayMatter(templateText) || !segmentsFit(interchange)) return 0;
  const bool markup = cut != std::string::npos && (selector & 0x40) != 0;

  LoadedTemplate loaded =
      fuzz::loadTemplate(markup ? TemplateKind::kMarkup : TemplateKind::kLine, templateText);
  if (loaded.stopStatus != 0) return 0;  // the run ends before any conversion
  const TemplateTable& table = *loaded.table;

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
