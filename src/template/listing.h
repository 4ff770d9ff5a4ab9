// The template listing of -T and -M: how each header, record and field rule was understood.
#pragma once

#include "base/console.h"
#include "template/template_table.h"

namespace velmora {

// Prints the finished header definitions (slots below currentSlot) to `console`.
void listTemplate(const TemplateTable& table, Console& console);

}  // namespace velmora
