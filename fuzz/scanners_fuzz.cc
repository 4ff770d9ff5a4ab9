// The attribute-text scanners and the value and delimiter parsers on any bytes. The first byte
// picks the template kind (quotes are kept or taken off) and the value limits, so short limits cut
// names and values where the callers' buffers would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "fuzz_support.h"
#include "support/reference_find_attribute.h"
#include "template/pair_scan.h"
#include "template/template_table.h"
#include "template/value_spec.h"

namespace {

constexpr size_t kLimits[4] = {99, 2999, 1, 7};
const char* const kNames[] = {"HEA", "SUB",   "SEP",    "TER",   "RLS",
                              "TRA", "MATCH", "ALTTAG", "GROUP", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  const TemplateKind kind = (selector & 1) != 0 ? TemplateKind::kMarkup : TemplateKind::kLine;
  const size_t nameLimit = kLimits[(selector >> 1) & 3];
  const size_t valueLimit = kLimits[(selector >> 3) & 3];
  const std::string text = fuzz::bytesText(data + 1, size - 1);

  StringConsole console;
  EventLog log(console, fuzz::fuzzLogSources());

  // nextPair writes terminators into its text, so it works on its own copy, which has no
  // terminator of its own: a scan must stop at the length it is given.
  std::vector<char> scanned(text.begin(), text.end());
  char* position = scanned.data();
  size_t left = scanned.size();
  std::string name;
  std::string value;
  ValueSpec spec;
  // Every pair moves the scan forward, so a text gives fewer pairs than it has bytes; more
  // means a scan that stands still or runs backwards, a finding rather than a hang.
  size_t pairs = 0;
  while (position != nullptr) {
    char* next = nextPair(position, left, kind, name, nameLimit, value, valueLimit);
    if (next == nullptr) break;
    if (next <= position || next > scanned.data() + scanned.size()) __builtin_trap();
    if (++pairs > scanned.size()) __builtin_trap();
    left -= static_cast<size_t>(next - position);
    position = next;
    parseValueSpec(value, spec, log);
    parseValueSpec(value, spec, log, valueLimit & 15);
    DelimiterSpec delimiter;
    parseDelimiterSpec(value, delimiter);
  }

  // The linear look-up must give what the first, quadratic one gave, for every name (also
  // one taken from the text itself, which may hold '=', blanks and commas) and every text,
  // message included.
  std::vector<std::string> wanted(std::begin(kNames), std::end(kNames));
  wanted.push_back(text.substr(0, std::min<size_t>(text.find('\n'), 12)));
  std::string found;
  std::string scratch;
  std::string expected;
  for (const std::string& key : wanted) {
    for (size_t limit : {size_t{400}, valueLimit}) {
      StringConsole linearConsole;
      StringConsole referenceConsole;
      const bool linear = findAttribute(text.data(), text.size(), key.c_str(), limit, kind,
                                        linearConsole, found, scratch);
      const bool reference = referenceFindAttribute(text.data(), text.size(), key.c_str(), limit,
                                                    kind, referenceConsole, expected, scratch);
      if (linear != reference || (linear && found != expected) ||
          linearConsole.text != referenceConsole.text) {
        __builtin_trap();
      }
    }
  }

  std::string whole = text;
  parseValueSpec(whole, spec, log);
  DelimiterSpec delimiter;
  parseDelimiterSpec(whole, delimiter);

  std::vector<char> upper(text.begin(), text.end());
  upper.push_back('\0');
  upcaseN(upper.data(), valueLimit);
  return 0;
}
