// velmora-check over every fuzz seed (the odd, cut and malformed templates and inputs the
// fuzz targets start from): it ends, and every line it names lies in the template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "check/coverage.h"
#include "check/template_check.h"
#include "engine/byte_io.h"
#include "support/pinned_log.h"
#include "support/seed_files.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return text.empty() || text.back() == '\n' ? lines : lines + 1;
}

// Checks `templateText` (and `input`, when there is one) and looks at every finding's line.
void checkSeed(TemplateKind kind, const std::string& templateText, const std::string* input,
               size_t window) {
  StringConsole console;
  EventLog log(console, pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  TemplateDiagnostics notes;
  TemplateSource source = TemplateSource::fromText(templateText);
  LoadedTemplate loaded = loadTemplate(kind, source, console, log, &notes);
  Findings findings;
  RuleLines lines = mapRuleLines(*loaded.table, notes);
  checkTemplate(*loaded.table, notes, lines, "t", findings);
  if (input != nullptr && loaded.stopStatus == 0) {
    StringSource data(*input);
    StringConsole table;
    checkInput(*loaded.table, lines, CoverageNames{"t", "in"}, data, findings, table, window);
    EXPECT_EQ(table.text.compare(0, 12, "Coverage of "), 0);
  }
  const int last = lineCount(templateText);
  for (const Finding& finding : findings.list()) {
    if (finding.file != "t") continue;
    EXPECT_GE(finding.line, 0) << finding.message;
    EXPECT_LE(finding.line, last) << finding.message;
  }
}

TEST(SeedTemplates, EveryTemplateSeedInEitherSyntax) {
  for (const char* folder : {"line_template_fuzz", "markup_template_fuzz"}) {
    for (const std::string& seed : seedFiles(folder)) {
      SCOPED_TRACE(seed);
      const std::string text = fileText(seed);
      checkSeed(TemplateKind::kLine, text, nullptr, 2000);
      checkSeed(TemplateKind::kMarkup, text, nullptr, 2000);
    }
  }
}

TEST(SeedTemplates, EveryConversionSeedWithItsInput) {
  // The conversion seeds' layout: a selector byte (bits 0-2 the window, bit 6 markup), the
  // template, "\n===\n" and the interchange.
  const size_t windows[8] = {2000, 64, 257, 1, 7, 100, 1999, 4096};
  const std::vector<std::string> all = seedFiles("conversion_fuzz");
  ASSERT_FALSE(all.empty());
  for (const std::string& seed : all) {
    SCOPED_TRACE(seed);
    const std::string bytes = fileText(seed);
    if (bytes.empty()) continue;
    const uint8_t selector = static_cast<uint8_t>(bytes[0]);
    const std::string rest = bytes.substr(1);
    const size_t cut = rest.find("\n===\n");
    if (cut == std::string::npos) continue;
    const std::string input = rest.substr(cut + 5);
    checkSeed((selector & 0x40) != 0 ? TemplateKind::kMarkup : TemplateKind::kLine,
              rest.substr(0, cut), &input, windows[selector & 7]);
  }
}

}  // namespace
}  // namespace velmora
