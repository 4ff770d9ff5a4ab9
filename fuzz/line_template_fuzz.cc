// Line-syntax templates of any bytes: read, then listed, as -T does.
#include <cstddef>
#include <cstdint>

#include "base/console.h"
#include "fuzz_support.h"
#include "template/listing.h"
#include "template/template_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  // A reader that ends the run leaves the table as far as it was filled: it must still be
  // sound to list.
  LoadedTemplate loaded = fuzz::loadTemplate(TemplateKind::kLine, fuzz::bytesText(data, size));
  StringConsole console;
  listTemplate(*loaded.table, console);
  return 0;
}
