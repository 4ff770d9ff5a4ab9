/*
 * Checks how buildFieldRules turns the name=value pairs of a tag or template line into a rule
 * list, and which pairs it diverts or drops. build() sets the template kind on the same table that
 * context works on, so header directives land in the table's open slot while ordinary pairs come
 * back as rules. view() reduces those rules to name, kind and bytes for comparison with a literal
 * list. The table and console keep their contents between builds within one test.
 */
#include "template/field_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "support/pinned_log.h"
#include "template/value_spec.h"

namespace velmora {
namespace {

// This overload hides the shared five-number helper inside the unnamed namespace, so the call must
// be qualified. Its digits reappear in the log stamp 011112131415 that the refused-value test
// expects.
std::tm pinnedTime() { return velmora::pinnedTime(2001, 11, 12, 13, 14, 15); }

// One rule as name, kind and stored bytes, for comparing whole lists.
struct RuleView {
  std::string name;
  uint8_t kind;
  std::string bytes;
  bool operator==(const RuleView& other) const {
    return name == other.name && kind == other.kind && bytes == other.bytes;
  }
};

// GoogleTest prints mismatches through this operator. Bytes go out as unsigned numbers because
// many are unprintable: the rule ID="(6,9)" shows as "ID kind ( bytes 6 9".
std::ostream& operator<<(std::ostream& out, const RuleView& rule) {
  out << rule.name << " kind " << rule.kind << " bytes";
  for (char c : rule.bytes) out << ' ' << static_cast<int>(static_cast<uint8_t>(c));
  return out;
}

// RuleView has no place for attribute rules, so a rule that carries some fails here instead of
// losing them unnoticed in the comparison.
std::vector<RuleView> view(const FieldRules& rules) {
  std::vector<RuleView> result;
  for (const FieldRule& rule : rules) {
    EXPECT_TRUE(rule.attributeRules.empty()) << rule.name;
    result.push_back({rule.name, rule.kind, rule.bytes});
  }
  return result;
}

// Builds from numbers because stored bytes may be zero: {0, 3} written as a plain string literal
// would end at its first byte.
std::string bytes(std::initializer_list<int> values) {
  std::string result;
  for (int v : values) result.push_back(static_cast<char>(v));
  return result;
}

class FieldRulesTest : public ::testing::Test {
 protected:
  FieldRulesTest() : log(console, LogSources{pinnedTime, [] { return uint64_t{9}; }}) {}

  FieldRules build(TemplateKind kind, const std::string& text, bool isHeader) {
    table.templateKind = kind;
    return buildFieldRules(context, text, isHeader);
  }

  // Declaration order matters: log is constructed from console, and context from the three members
  // above it.
  StringConsole console;
  EventLog log;
  TemplateTable table;
  TemplateContext context{table, console, log};
};

const char kMarkupHeader[] =
    "<HEADER MATCH=\"ISA\" ALTTAG=\"Interchange\" SEP=\"P4\" SUB=\"P105\" TER=\"P106\" RLS=\"?\" "
    "ID=\"(6,9)\">";

TEST_F(FieldRulesTest, MarkupHeaderDirectivesFillTheOpenSlot) {
  // Slot 2 is used instead of 0 so that the checks on slots 1 and 3 can show that the directives
  // reach the open slot and not its neighbours.
  table.currentSlot = 2;
  table.beginHeader(console);
  FieldRules rules = build(TemplateKind::kMarkup, kMarkupHeader, true);

  const HeaderRule& header = table.headerRules[2];
  EXPECT_EQ(header.match, "ISA");
  EXPECT_EQ(header.tag, "Interchange");
  EXPECT_EQ(header.separatorSpec.kind, 'P');
  EXPECT_EQ(header.separatorSpec.code[0], 4);
  EXPECT_EQ(header.componentSpec.kind, 'P');
  EXPECT_EQ(header.componentSpec.code[0], 105);
  EXPECT_EQ(header.terminatorSpec.kind, 'P');
  EXPECT_EQ(header.terminatorSpec.code[0], 106);
  EXPECT_EQ(table.releaseCharacter, '?');
  EXPECT_EQ(view(rules), (std::vector<RuleView>{{"ID", '(', bytes({6, 9})}}));
  EXPECT_EQ(table.headerRules[1].match, "");
  EXPECT_EQ(table.headerRules[3].match, "");
  EXPECT_EQ(console.text, "");
}

TEST_F(FieldRulesTest, WithoutTheHeaderFlagDirectivesBecomeLiterals) {
  FieldRules rules = build(TemplateKind::kMarkup, kMarkupHeader, false);
  // MATCH and ALTTAG are missing from this list although they set nothing in the header either;
  // without the flag they are simply dropped. The other four directives come back as quoted
  // literals, with "P4" as text and not as a position.
  const std::vector<RuleView> expected = {{"SEP", '"', "P4"},
                                          {"SUB", '"', "P105"},
                                          {"TER", '"', "P106"},
                                          {"RLS", '"', "?"},
                                          {"ID", '(', bytes({6, 9})}};
  EXPECT_EQ(view(rules), expected);
  const HeaderRule& header = table.headerRules[0];
  EXPECT_EQ(header.match, "");
  EXPECT_EQ(header.tag, "");
  EXPECT_EQ(header.separatorSpec.kind, 0);
  EXPECT_EQ(table.releaseCharacter, 0);
}

TEST_F(FieldRulesTest, MarkupDirectivesMatchByBeginningInAnyCase) {
  table.beginHeader(console);
  // Matches, sepx and TERM count as MATCH, SEP and TER because the beginning of the name decides.
  // The empty RLS leaves the release character at 0, and GROUP yields no rule, so Sender alone
  // remains.
  FieldRules rules = build(TemplateKind::kMarkup,
                           "<HEADER Matches=\"UNB\" tlr=\"UNZ\" GrpTag=\"Batch\" sepx=\"'+'\" "
                           "TERM=\"KUNA+3\" RLS=\"\" Sender=\"F2\" GROUP=\"1\">",
                           true);
  const HeaderRule& header = table.headerRules[0];
  EXPECT_EQ(header.match, "UNB");
  EXPECT_EQ(header.trailerMatch, "UNZ");
  ASSERT_TRUE(header.groupTag.has_value());
  EXPECT_EQ(*header.groupTag, "Batch");
  EXPECT_EQ(header.separatorSpec.kind, '\'');
  EXPECT_EQ(header.separatorSpec.code[0], '+');
  EXPECT_EQ(header.terminatorSpec.kind, '+');
  EXPECT_EQ(header.terminatorSpec.code[0], 3);
  // "KUNA+3" is stored with its number first and its text behind it: code[0] is 3 and the
  // zero-terminated "UNA" starts at code + 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.terminatorSpec.code + 1)), "UNA");
  EXPECT_EQ(table.releaseCharacter, 0);
  EXPECT_EQ(view(rules), (std::vector<RuleView>{{"Sender", 'F', bytes({2})}}));
}

TEST_F(FieldRulesTest, MarkupDirectiveValuesAreCutToTheirFields) {
  table.beginHeader(console);
  const std::string longText(120, 'm');
  build(TemplateKind::kMarkup,
        "<HEADER MATCH=\"" + longText + "\" TLR=\"" + longText + "\" ALTTAG=\"" + longText + "\">",
        true);
  const HeaderRule& header = table.headerRules[0];
  EXPECT_EQ(header.match, longText.substr(0, kMatchLimit));
  EXPECT_EQ(header.trailerMatch, longText.substr(0, kMatchLimit));
  // The scanner's value buffer holds 99 characters, fewer than the tag field's 100.
  EXPECT_EQ(header.tag, longText.substr(0, kPairValueLimit));
}

TEST_F(FieldRulesTest, LineHeaderLinesGiveAttributesOnly) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<RuleView> rules;
  };
  // Attributes are looked for after the first blank, so the second case finds none. Directive
  // names match by their beginning in any case here too, which means that a line header cannot
  // have an attribute called Terminal or SUBTOTAL.
  const Case cases[] = {
      {"directives passed over",
       "HEA=ISA<Interchange>, SEP=P4, Sender=(35,15), Date=F9",
       {{"Sender", '(', bytes({35, 15})}, {"Date", 'F', bytes({9})}}},
      {"no blank, no attributes", "HEA=ISA<Interchange>,Sender=(35,15)", {}},
      {"directive prefixes", "HEA=X SUBTOTAL=F3, SEPARATOR=1, rls=?, Terminal=2, header=3", {}},
      {"reader's own names passed over",
       "HEA=X GROUP=1, MATCH=2, ALTTAG=3, Keep=F1",
       {{"Keep", 'F', bytes({1})}}},
      {"quoted literal keeps its comma",
       "HEA=X Name=\"Hello, World\", K=KBGM",
       {{"Name", '"', "Hello, World"}, {"K", 'K', "BGM"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view(build(TemplateKind::kLine, c.text, true)), c.rules);
  }
  // Line templates never take directives from the pairs, header flag or not.
  EXPECT_EQ(table.headerRules[0].match, "");
  EXPECT_EQ(table.currentSlot, 0);
}

TEST_F(FieldRulesTest, RecordElementRulesKeepEveryByteAndTemplateOrder) {
  FieldRules rules = build(TemplateKind::kMarkup,
                           "<RID SUBTOTAL=\"F3\" A=\"(0,3)\" B=\"(5,0)\" C=\"F0\" D=\"F7\" "
                           "E=\"(2,4S)\" F=\"KDTM\" G=\"text\" MATCH=\"BGM\" ALTTAG=\"x\">",
                           false);
  // SUBTOTAL survives here because SUB is a directive on headers alone, while MATCH and ALTTAG are
  // dropped from records as well. Zeros inside "(0,3)", "(5,0)" and "F0" must stay as stored
  // bytes.
  const std::vector<RuleView> expected = {
      {"SUBTOTAL", 'F', bytes({3})},
      {"A", '(', bytes({0, 3})},
      {"B", '(', bytes({5, 0})},
      {"C", 'F', bytes({0})},
      {"D", 'F', bytes({7})},
      {"E", 'S', bytes({2, 4})},
      {"F", 'K', "DTM"},
      {"G", '"', "text"},
  };
  EXPECT_EQ(view(rules), expected);
  EXPECT_EQ(rules[1].byteAt(0), 0);
  EXPECT_EQ(rules[1].byteAt(1), 3);
  // Rule C holds one byte, so index 1 lies past its end and must read as 0.
  EXPECT_EQ(rules[3].byteAt(1), 0);
}

TEST_F(FieldRulesTest, RefusedValueIsReportedAndDropped) {
  FieldRules rules = build(TemplateKind::kMarkup, "<RID A=\"F1\" ID=\"(6)\" B=\"F2\">", false);
  EXPECT_EQ(view(rules), (std::vector<RuleView>{{"A", 'F', bytes({1})}, {"B", 'F', bytes({2})}}));
  EXPECT_EQ(console.text,
            "W 011112131415 9     Length for the positioned parameter is zero\n\n"
            "Fail to process 'ID' and it is ignored\n");

  // Without the log only the message remains.
  console.text.clear();
  // An event whose write fails switches the log off, and it stays off after writes work again. The
  // next refusal therefore prints its message without the W line.
  console.failWrites = true;
  log.logEvent("x", 1, 'E');
  console.failWrites = false;
  rules = build(TemplateKind::kLine, "HEA=X ID=(6)", true);
  EXPECT_TRUE(rules.empty());
  EXPECT_EQ(console.text, "Fail to process 'ID' and it is ignored\n");
}

TEST_F(FieldRulesTest, TextWithoutPairsGivesNoRules) {
  // Each text lacks an '=', including the last one, which does have words after a blank.
  for (const char* text : {"", "<RID", "<RID>", "<RID >", "Name", "HEA=X", "<X just words>"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(build(TemplateKind::kMarkup, text, false).empty());
    EXPECT_TRUE(build(TemplateKind::kLine, text, true).empty());
  }
  EXPECT_EQ(console.text, "");
}

TEST_F(FieldRulesTest, LongNamesAndValuesAreCut) {
  const std::string longName(150, 'N');
  const std::string longValue(300, 'v');
  FieldRules rules =
      build(TemplateKind::kMarkup, "<E " + longName + "=\"" + longValue + "\" B=\"F2\">", false);
  // Cutting the first pair must not disturb the scan: B is still found behind the 300-character
  // value.
  const std::vector<RuleView> expected = {
      {longName.substr(0, kPairNameLimit), '"', longValue.substr(0, kPairValueLimit)},
      {"B", 'F', bytes({2})}};
  EXPECT_EQ(view(rules), expected);
}

}  // namespace
}  // namespace velmora
