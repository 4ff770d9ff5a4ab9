// The input half of velmora-check: the template run over an input in memory through the
// library's walker, what took each segment, and what the run shows about the template (it
// takes nothing, a trailer is missing, the delimiters it reads cannot be right, the XML is
// not one document).
#pragma once

#include <string>

#include "base/console.h"
#include "check/findings.h"
#include "check/template_check.h"
#include "engine/byte_io.h"
#include "template/template_table.h"

namespace velmora {

struct CoverageNames {
  std::string templateFile;  // as findings and the table name it
  std::string inputFile;
};

// Converts `input` with `table` into a sink that keeps only the shape of the XML, adds the
// findings about the input to `findings` and prints the coverage table to `out`.
// `windowCapacity` other than 2000 serves tests only.
void checkInput(const TemplateTable& table, const RuleLines& lines, const CoverageNames& names,
                ByteSource& input, Findings& findings, Console& out, size_t windowCapacity = 2000);

}  // namespace velmora
