/*
 * Walks an attribute text pair by pair: header directives are stored in the open header slot or
 * passed over, and the rest become field rules through appendValueRule. The line reader looks up
 * its directives itself before calling here, so for a line template they are skipped; a markup
 * header has them stored during the walk. Names are compared on an upper-cased copy of their first
 * six characters, while a rule keeps the name as written.
 */
#include "template/field_rules.h"

#include <cstring>

#include "base/ascii.h"
#include "base/console.h"
#include "base/text_format.h"
#include "template/pair_scan.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

// A prefix test: a longer name such as SUBJECT counts as SUB, while a keyword shorter than the
// word does not match.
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
    // Set even when the value is empty; the listing tests for presence and then prints an empty
    // gTag.
    header.groupTag = value;
  } else if (startsWith(keyword, "SUB")) {
    parseDelimiterSpec(value, header.componentSpec);
  } else if (startsWith(keyword, "RLS")) {
    // One character is the release character itself, as it always was; a longer text in a
    // form that names a character of the header segment (P7, KUNA+3) is read at the header.
    if (!readReleaseSpec(value, table.templateKind, header.releaseSpec)) {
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

// The header directive word a keyword begins with, tried in takeHeaderDirective's order.
const char* headerDirectiveWord(const std::string& keyword) {
  // A directive added to takeHeaderDirective needs its word here too, or its note would carry a
  // null directive.
  for (const char* word : {"MATCH", "TLR", "ALTTAG", "GRPTAG", "SUB", "RLS", "SEP", "TER"}) {
    if (startsWith(keyword, word)) return word;
  }
  return nullptr;
}

}  // namespace

FieldRules buildFieldRules(TemplateContext& context, const std::string& text, bool isHeader,
                           std::vector<RuleNote>* notes) {
  TemplateTable& table = context.table;
  FieldRules rules;
  std::string copy = text;
  size_t firstSpace = copy.find(' ');
  // The scan starts at the first space, index 6 in "HEADER MATCH=A"; with no space it starts at
  // the terminating zero, so there is nothing to scan.
  char* rest = &copy[0] + (firstSpace == std::string::npos ? copy.size() : firstSpace);

  std::string name;
  std::string value;
  PairExtent extent;
  while (rest != nullptr) {
    // Taken before nextPair moves rest, because the extent's offsets count from where this scan
    // began: a start of 6 and a nameOffset of 1 put the name at 7.
    const size_t scanned = static_cast<size_t>(rest - &copy[0]);
    rest = nextPair(rest, std::strlen(rest), table.templateKind, name, kPairNameLimit, value,
                    kPairValueLimit, notes != nullptr ? &extent : nullptr);
    if (rest == nullptr) break;
    RuleNote* note = nullptr;
    if (notes != nullptr) {
      notes->push_back(RuleNote{});
      note = &notes->back();
      note->name = name;
      note->value = value;
      note->offset = scanned + extent.nameOffset;
      note->valueOffset = scanned + extent.valueOffset;
      note->valueEndOffset = scanned + extent.valueEndOffset;
      note->end = extent.end;
      // Stays for pairs that a continue below skips; the other outcomes overwrite it.
      note->use = PairUse::kPassedOver;
    }

    std::string keyword = name.substr(0, 6);
    upcaseN(&keyword[0], keyword.size());
    if (table.templateKind == TemplateKind::kLine) {
      if (startsWith(keyword, "SUB") || startsWith(keyword, "SEP") || startsWith(keyword, "RLS") ||
          startsWith(keyword, "TER") || startsWith(keyword, "HEA")) {
        continue;
      }
    } else if (isHeader) {
      HeaderRule* header = table.openSlot();
      if (header != nullptr && takeHeaderDirective(*header, table, keyword, value)) {
        if (note != nullptr) {
          note->use = PairUse::kDirective;
          note->directive = headerDirectiveWord(keyword);
        }
        continue;
      }
    }
    // With an open slot, a markup header's MATCH and ALTTAG were taken above; here they and GROUP
    // are kept out of the rules of RID and child tags, whose reader looks them up itself.
    if (startsWith(keyword, "GROUP") || startsWith(keyword, "ALTTAG") ||
        startsWith(keyword, "MATCH")) {
      continue;
    }

    bool appended = appendValueRule(context, name, value, rules);
    if (note != nullptr) {
      note->use = appended ? PairUse::kRule : PairUse::kRefused;
      note->ruleIndex = appended ? static_cast<int>(rules.size()) - 1 : -1;
    }
  }
  return rules;
}

// The value is parsed before anything is appended, so a refusal leaves the list and the indexes
// already noted as they were.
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
