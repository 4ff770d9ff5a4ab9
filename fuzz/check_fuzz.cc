// velmora-check on any template and any interchange: the readers with their notes, every
// template finding, and the coverage of the input. A checker must survive the templates it
// is meant to catch.
//
// Input layout as for conversion_fuzz: one selector byte (bit 6 markup syntax), the template,
// "\n===\n", the interchange; without the separator the whole rest is the template.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "check/coverage.h"
#include "check/findings.h"
#include "check/template_check.h"
#include "engine/byte_io.h"
#include "fuzz_support.h"
#include "template/template_diagnostics.h"
#include "template/template_loader.h"
#include "template/template_source.h"

namespace {

constexpr char kSeparator[] = "\n===\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  const std::string rest = fuzz::bytesText(data + 1, size - 1);
  const size_t cut = rest.find(kSeparator);
  const std::string templateText = cut == std::string::npos ? rest : rest.substr(0, cut);
  const bool withInput = cut != std::string::npos;
  const std::string interchange = withInput ? rest.substr(cut + sizeof(kSeparator) - 1) : "";
  const TemplateKind kind = (selector & 0x40) != 0 ? TemplateKind::kMarkup : TemplateKind::kLine;

  StringConsole readerConsole;
  EventLog log(readerConsole, fuzz::fuzzLogSources());
  TemplateDiagnostics notes;
  TemplateSource source = TemplateSource::fromText(templateText);
  LoadedTemplate loaded = loadTemplate(kind, source, readerConsole, log, &notes);
  const TemplateTable& table = *loaded.table;

  Findings findings;
  const RuleLines lines = mapRuleLines(table, notes);
  checkTemplate(table, notes, lines, "t", findings);
  StringConsole out;
  if (withInput && loaded.stopStatus == 0) {
    StringSource input(interchange, (selector & 0x10) != 0 ? 7 : 0);
    checkInput(table, lines, CoverageNames{"t", "in"}, input, findings, out);
  }
  findings.print("t", out);
  return 0;
}
