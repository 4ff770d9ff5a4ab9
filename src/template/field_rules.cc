#include "template/field_rules.h"

#include <cstring>

#include "base/ascii.h"
#include "base/console.h"
#include "base/text_format.h"
#include "template/pair_scan.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

bool startsWith(const std::string& keyword, const char* word) {
  return keyword.compare(0, std::strlen(word), word) == 0;
}

// Stores a header directive of a markup HEADER tag; false when the name is none of them.
bool takeHeaderDirective(HeaderRule& header, TemplateTable& table, const std::string& keyword,
                         std::string& value) {
  if (startsWith(keyword, "MATCH")) {
    header.match = cutText(value, kMatchLimit);
  } else if (startsWith(keyword, "TLR")) {
    header.trailerMatch = cutText(value, kMatchLimit);
  } else if (startsWith(keyword, "ALTTAG")) {
    header.tag = cutText(value, kTagLimit);
  } else if (startsWith(keyword, "GRPTAG")) {
    header.groupTag = value;
  } else if (startsWith(keyword, "SUB")) {
    parseDelimiterSpec(value, header.componentSpec);
  } else if (startsWith(keyword, "RLS")) {
    // One character is the release character itself, as it always was; a longer text in a
    // form that names a character of the header segment (P7, KUNA+3) is read at the header.
    DelimiterSpec spec;
    std::string text = value;
    const bool looksLikeAForm =
        value.size() >= 2 &&
        (isAsciiDigit(value[1]) || value.find_first_of("+-") != std::string::npos);
    if (looksLikeAForm) parseDelimiterSpec(text, spec);
    if (namesHeaderByte(spec.kind)) {
      header.releaseSpec = spec;
    } else {
      table.releaseCharacter = value.empty() ? 0 : static_cast<uint8_t>(value[0]);
    }
  } else if (startsWith(keyword, "SEP")) {
    parseDelimiterSpec(value, header.separatorSpec);
  } else if (startsWith(keyword, "TER")) {
    parseDelimiterSpec(value, header.terminatorSpec);
  } else {
    return false;
  }
  return true;
}

}  // namespace

FieldRules buildFieldRules(TemplateContext& context, const std::string& text, bool isHeader) {
  TemplateTable& table = context.table;
  FieldRules rules;
  std::string copy = text;
  size_t firstSpace = copy.find(' ');
  char* rest = &copy[0] + (firstSpace == std::string::npos ? copy.size() : firstSpace);

  std::string name;
  std::string value;
  while (rest != nullptr) {
    rest = nextPair(rest, std::strlen(rest), table.templateKind, name, kPairNameLimit, value,
                    kPairValueLimit);
    if (rest == nullptr) break;

    std::string keyword = name.substr(0, 6);
    upcaseN(&keyword[0], keyword.size());
    if (table.templateKind == TemplateKind::kLine) {
      if (startsWith(keyword, "SUB") || startsWith(keyword, "SEP") || startsWith(keyword, "RLS") ||
          startsWith(keyword, "TER") || startsWith(keyword, "HEA")) {
        continue;
      }
    } else if (isHeader) {
      HeaderRule* header = table.openSlot();
      if (header != nullptr && takeHeaderDirective(*header, table, keyword, value)) continue;
    }
    if (startsWith(keyword, "GROUP") || startsWith(keyword, "ALTTAG") ||
        startsWith(keyword, "MATCH")) {
      continue;
    }

    appendValueRule(context, name, value, rules);
  }
  return rules;
}

bool appendValueRule(TemplateContext& context, const std::string& name, const std::string& value,
                     FieldRules& rules) {
  ValueSpec spec;
  if (!parseValueSpec(value, spec, context.log)) {
    context.console.print(formatText("Fail to process '%s' and it is ignored\n", name.c_str()));
    return false;
  }
  FieldRule rule;
  rule.name = name;
  rule.kind = spec.kind;
  rule.bytes = spec.bytes;
  rules.push_back(std::move(rule));
  return true;
}

}  // namespace velmora
