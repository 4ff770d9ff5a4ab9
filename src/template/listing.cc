/*
 * Prints the loaded table back as text, one block per finished header: its match, tags and
 * delimiters on one line, then its attributes, its records with their element rules, and the
 * trailer match. Values go through printValueLine, whether they belong to an attribute list or to
 * a record's elements. The table is only read.
 */
#include "template/listing.h"

#include <cstdint>

#include "base/text_format.h"
#include "template/value_spec.h"

namespace velmora {

namespace {

// The listing shows spec bytes as signed numbers, as the template's author has always seen
// them: a byte of 200 lists as -56.
int signedByte(uint8_t byte) { return static_cast<int8_t>(byte); }

void printValueLine(Console& console, const FieldRule& rule) {
  // A text rule shows its whole string; any other kind shows just its first two bytes as numbers.
  // A group's opening marker "GG" therefore lists as 71,71 and its closing "gg" as 103,103.
  if (rule.kind == kKindText) {
    console.print(formatText("%c|%s\n", rule.kind, rule.bytes.c_str()));
  } else {
    console.print(formatText("%c|%d,%d\n", rule.kind, signedByte(rule.byteAt(0)),
                             signedByte(rule.byteAt(1))));
  }
}

void printRules(Console& console, const FieldRules& rules, const char* indent) {
  for (const FieldRule& rule : rules) {
    console.print(formatText("%s%s=", indent, rule.name.c_str()));
    printValueLine(console, rule);
  }
}

// The format brings the label and any line end, and must take one character and two integers in
// that order.
std::string delimiterText(const char* format, const DelimiterSpec& spec) {
  return formatText(format, spec.kind, signedByte(spec.code[0]), signedByte(spec.code[1]));
}

}  // namespace

void listTemplate(const TemplateTable& table, Console& console) {
  for (int slot = 0; slot < table.currentSlot; ++slot) {
    const HeaderRule& header = table.headerRules[static_cast<size_t>(slot)];
    console.print(formatText("Header: [%s]", header.match.c_str()));
    if (!header.tag.empty()) console.print(formatText(" Tag: <%s>", header.tag.c_str()));
    // Tested for presence, not for content, so an empty group tag still prints.
    if (header.groupTag) console.print(formatText(" gTag: <%s>", header.groupTag->c_str()));
    console.print(delimiterText(", sub=%c|%d,%d", header.componentSpec));
    console.print(delimiterText(", sep=%c|%d,%d", header.separatorSpec));
    console.print(delimiterText(", term=%c|%d,%d\n", header.terminatorSpec));
    if (!header.attributeRules.empty()) {
      console.print("  Att:\n");
      printRules(console, header.attributeRules, "    ");
    }
    for (const RecordRule& record : header.recordRules) {
      console.print(formatText("  RID:[%s]", record.match.c_str()));
      if (record.altTag) console.print(formatText(" Tag:<%s>", record.altTag->c_str()));
      console.print("\n");
      // Not left to printRules, which does not descend into a rule's own attributes; here they
      // follow their element, indented two columns deeper.
      for (const FieldRule& rule : record.elementRules) {
        console.print(formatText("    %s=", rule.name.c_str()));
        printValueLine(console, rule);
        if (!rule.attributeRules.empty()) {
          console.print("    Element Att:\n");
          printRules(console, rule.attributeRules, "      ");
        }
      }
      if (!record.attributeRules.empty()) {
        console.print("  Att:\n");
        printRules(console, record.attributeRules, "    ");
      }
    }
    console.print(formatText("Trailer:>%s<\n", header.trailerMatch.c_str()));
  }
}

}  // namespace velmora
