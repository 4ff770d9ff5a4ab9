/*
 * Turns a list of field rules into steps whose tag text is already joined. The attribute rules of
 * a group or element go through the same function recursively and end up in the step that owns
 * them. Steps point into the rule list, so it must outlive the program and keep its rules in
 * place.
 */
#include "engine/field_program.h"

#include "template/value_spec.h"

namespace velmora {

Fragment::Fragment(const std::string& text) : bytes_(text.begin(), text.end()), size_(text.size()) {
  // Even an empty text gets these zero bytes, because putPadded copies a first block of 16
  // whatever the size.
  bytes_.resize(size_ + kPadding, '\0');
}

FieldProgram compileFields(const FieldRules& rules, bool asAttributes) {
  FieldProgram program;
  program.steps.reserve(rules.size());
  program.lean = !asAttributes;
  for (const FieldRule& rule : rules) {
    FieldStep step;
    step.rule = &rule;
    if (rule.kind == kKindGroup) {
      // A group marker that is neither an opening nor a closing one writes nothing.
      const uint8_t marker = rule.byteAt(0);
      if (marker != 'G' && marker != 'g') continue;
      step.op = marker == 'G' ? FieldStep::Op::kGroupOpen : FieldStep::Op::kGroupClose;
      step.open = Fragment("<" + rule.name + ">\n");
      step.close = Fragment("</" + rule.name + ">\n");
      step.attributes = compileFields(rule.attributeRules, /*asAttributes=*/true);
      program.lean = program.lean && step.attributes.empty();
      program.steps.push_back(std::move(step));
      continue;
    }
    if (rule.kind == kKindElement) step.quick = FieldStep::Quick::kElement;
    if (rule.kind == kKindComponent) step.quick = FieldStep::Quick::kComponent;
    step.element = rule.byteAt(0);
    step.component = rule.byteAt(1);
    if (asAttributes) {
      step.open = Fragment(" " + rule.name + "=\"");
      step.close = Fragment("\"");
    } else {
      step.open = Fragment("<" + rule.name + (rule.attributeRules.empty() ? ">" : ""));
      step.close = Fragment("</" + rule.name + ">\n");
      step.attributes = compileFields(rule.attributeRules, /*asAttributes=*/true);
    }
    // A fragment's copy may run up to 16 bytes past its end. A one-letter name without attributes
    // needs 3 + 5 + 48 = 56 bytes.
    step.lineRoom = step.open.size() + step.close.size() + 3 * Fragment::kPadding;
    program.lean = program.lean && step.quick != FieldStep::Quick::kNone && step.attributes.empty();
    program.steps.push_back(std::move(step));
  }
  return program;
}

}  // namespace velmora
