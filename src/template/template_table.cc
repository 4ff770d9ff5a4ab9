/*
 * Fills a fixed row of header slots in order. beginHeader resets the slot at currentSlot, and
 * finishHeader moves on to the next, while recordSlot_ separately remembers which slot takes
 * records.
 */
#include "template/template_table.h"

#include "base/console.h"
#include "base/exit_status.h"

namespace velmora {

TemplateTable::TemplateTable() : headerRules(kHeaderSlots) {}

HeaderRule& TemplateTable::beginHeader(Console& console) {
  if (currentSlot >= kHeaderSlots) {
    console.print("Out of array subscription\n");
    throw RunStop{kExitTooManyHeaders};
  }
  HeaderRule& slot = headerRules[static_cast<size_t>(currentSlot)];
  slot.begun = true;
  slot.attributeRules.clear();
  slot.recordRules.clear();
  slot.componentSpec.kind = 0;
  slot.separatorSpec.kind = 0;
  slot.terminatorSpec.kind = 0;
  slot.releaseSpec.kind = 0;
  recordSlot_ = -1;
  return slot;
}

// The first record after beginHeader picks the current slot and empties its list; later ones join
// it even once finishHeader has moved on. The pointer lasts only until the next append.
RecordRule* TemplateTable::appendRecord() {
  if (recordSlot_ < 0) {
    if (currentSlot >= kHeaderSlots) return nullptr;
    recordSlot_ = currentSlot;
    headerRules[static_cast<size_t>(recordSlot_)].recordRules.clear();
  }
  std::vector<RecordRule>& list = headerRules[static_cast<size_t>(recordSlot_)].recordRules;
  list.emplace_back();
  return &list.back();
}

void TemplateTable::finishHeader() {
  // Stays at kHeaderSlots once full, which makes the next beginHeader throw.
  if (currentSlot < kHeaderSlots) ++currentSlot;
}

HeaderRule* TemplateTable::openSlot() {
  if (currentSlot >= kHeaderSlots) return nullptr;
  return &headerRules[static_cast<size_t>(currentSlot)];
}

}  // namespace velmora
