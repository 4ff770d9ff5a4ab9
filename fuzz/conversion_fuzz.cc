// Whole conversions: a template and an interchange from one input, converted in memory.
//
// Input layout: one selector byte, then the template, the separator "\n===\n" and the
// interchange. Without the separator the rest is all interchange, converted with a fixed
// invoice template, so inputs whose separator a mutation broke still reach the engine.
//
// Selector bits: 0-2 the window capacity (small and odd ones reach the refill and overlong
// segment paths on short inputs), 3 omit empty elements, 4-5 the read chunk of the source
// (a pipe delivers short reads), 6 read the template in the markup syntax.
#include <cstddef>
#include <cstdint>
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

constexpr size_t kCapacities[8] = {2000, 64, 257, 1, 7, 100, 1999, 4096};
constexpr size_t kChunks[4] = {0, 1, 13, 500};
constexpr char kSeparator[] = "\n===\n";

const char kFallbackTemplate[] =
    "HDTXT=<?xml version=\"1.0\"?>\n"
    "HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15), Date=F9\n"
    "RID=ISA, Control=F13, Usage=F15\n"
    "TRA=IEA\n"
    "HEA=GS<FunctionalGroup>, Code=F1, Control=F6\n"
    "TRA=GE\n"
    "HEA=ST<Invoice>, Type=F1, Control=F2\n"
    "RID=N1<Party>, Role=F1, Name=F2, Id=F4\n"
    "RID=IT1<Item>, Line=F1, Product=[Qualifier=F6, Id=(0,3)], Part=(2,3S)\n"
    "TRA=SE\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  std::string rest = fuzz::bytesText(data + 1, size - 1);

  std::string templateText;
  std::string interchange;
  size_t cut = rest.find(kSeparator);
  if (cut == std::string::npos) {
    templateText = kFallbackTemplate;
    interchange = rest;
  } else {
    templateText = rest.substr(0, cut);
    interchange = rest.substr(cut + sizeof(kSeparator) - 1);
  }
  const bool markup = cut != std::string::npos && (selector & 0x40) != 0;

  LoadedTemplate loaded =
      fuzz::loadTemplate(markup ? TemplateKind::kMarkup : TemplateKind::kLine, templateText);
  if (loaded.stopStatus != 0) return 0;  // the run ends before any conversion
  const TemplateTable& table = *loaded.table;

  StringSource input(interchange, kChunks[(selector >> 4) & 3]);
  StringSink output;
  StringConsole console;
  convertDocument(table, input, output, (selector & 0x08) != 0, console, kCapacities[selector & 7]);
  return 0;
}
