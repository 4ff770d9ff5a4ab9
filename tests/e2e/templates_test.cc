// The shipped templates (templates/) on the sample interchanges of templates/samples: each
// template loads cleanly in both syntaxes, every sample converts with its template, and one
// sample per template gives its golden output byte for byte.
//
// To regenerate the goldens after a deliberate change of the output, run this suite with
// VELMORA_UPDATE_GOLDENS=1 (for example
// `VELMORA_UPDATE_GOLDENS=1 build/e2e_tests --gtest_filter='Templates.*'`): the golden test
// then writes what velmora produced into tests/e2e/golden/templates/ instead of comparing,
// and `git diff` shows what changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_binary.h"

namespace velmora_test {
namespace {

const std::string kBanner =
    "velmora Version 1.3\n"
    "Converts EDI interchanges to XML as a template describes.\n";

const char* const kTemplates[] = {
    "x12_850_purchase_order",        "x12_810_invoice",           "x12_856_ship_notice",
    "x12_997_acknowledgment",        "x12_835_remittance_advice", "x12_837_health_care_claim",
    "edifact_orders_purchase_order", "edifact_invoic_invoice",    "edifact_desadv_despatch_advice",
};

// The two syntaxes: the option that converts, the one that lists, the file extension.
struct Syntax {
  const char* convert;
  const char* list;
  const char* extension;
  const char* goldenSuffix;
};
const Syntax kSyntaxes[] = {{"-t", "-T", ".tpl", ".line.xml"}, {"-m", "-M", ".xml", ".markup.xml"}};

struct Sample {
  const char* templateName;
  const char* file;
  // 99 when the file lacks a trailer on purpose (or in effect), with the trailer velmora
  // reports and the reason; 0 otherwise.
  int status;
  const char* missingTrailer;
  const char* why;
  // Holds bytes of an 8-bit character set (not UTF-8), which go to the XML as they are.
  bool latin1;
  // The UNA declares a segment terminator other than the apostrophe: converted with the
  // template adapted as templates/README.md says (the fixed terminator of UNB removed).
  bool unaTerminator;
};

const Sample kSamples[] = {
    {"x12_850_purchase_order", "node-x12__850.edi", 0, "", "", false, false},
    {"x12_850_purchase_order", "node-x12__850_fat.edi", 0, "", "", false, false},
    {"x12_850_purchase_order", "indice-edinet__x12.850.edi", 99, "SE",
     "the ISA is padded with non-breaking spaces, so it is longer than 106 bytes and P105/P106 "
     "name bytes inside it",
     false, false},
    {"x12_850_purchase_order", "indice-edinet__x12.850.issue135.edi", 99, "IEA",
     "the segment terminator is the line feed and the file ends without one, so its IEA is "
     "never a whole segment",
     false, false},
    {"x12_850_purchase_order", "staedi__invoice810_po850_dual.edi", 0, "", "", false, false},
    {"x12_810_invoice", "staedi__simple810.edi", 0, "", "", false, false},
    {"x12_810_invoice", "staedi__invoice810_po850_dual.edi", 0, "", "", false, false},
    {"x12_810_invoice", "indice-edinet__x12.810a.edi", 99, "IEA",
     "truncated on purpose (no IEA); besides, its ISA is not fixed width", false, false},
    {"x12_810_invoice", "edifabric__X12_810_00204_NonDefaultSeparators.txt", 0, "", "", false,
     false},
    {"x12_810_invoice", "edifabric__X12_810_00204_RepetitionSeparator.txt", 0, "", "", false,
     false},
    {"x12_810_invoice", "edifabric__X12_810_00204_MultipleInterchanges.txt", 0, "", "", false,
     false},
    {"x12_810_invoice", "edifabric__X12_810_00204_MissingGroupTrailer.txt", 99, "GE",
     "truncated on purpose: the GE is missing", false, false},
    {"x12_810_invoice", "edifabric__X12_810_00204_MissingInterchangeTrailer.txt", 99, "IEA",
     "truncated on purpose: the IEA is missing", false, false},
    {"x12_810_invoice", "edifabric__X12_810_00204_InvalidHeader.txt", 0, "", "", false, false},
    {"x12_810_invoice", "edifabric__X12_810_00204_TA1.txt", 0, "", "", false, false},
    {"x12_810_invoice", "edifabric__X12_810_00204_InvalidTrailers.txt", 0, "", "", false, false},
    {"x12_810_invoice", "edifabric__X12_810_00204_MultipleInvalidMessages.txt", 99, "SE",
     "malformed on purpose: two of its five sets have no SE", false, false},
    {"x12_856_ship_notice", "node-x12__856.edi", 0, "", "", false, false},
    {"x12_997_acknowledgment", "staedi__simple997-multiple-interchanges.edi", 0, "", "", false,
     false},
    {"x12_997_acknowledgment", "staedi__extraDelimiter997.edi", 0, "", "", false, false},
    {"x12_835_remittance_advice", "remittance_835.edi", 0, "", "", false, false},
    {"x12_837_health_care_claim", "staedi__sample837-original.edi", 0, "", "", false, false},
    {"x12_837_health_care_claim", "imsweb-x12__x12_valid.txt", 0, "", "", false, false},
    {"x12_837_health_care_claim", "imsweb-x12__x12_valid_different_separators.txt", 0, "", "",
     false, false},
    {"x12_837_health_care_claim", "imsweb-x12__x12_multiple_isa.txt", 0, "", "", false, false},
    {"x12_837_health_care_claim", "imsweb-x12__x12_bad_first_line.txt", 0, "", "", false, false},
    {"x12_837_health_care_claim", "imsweb-x12__x12_no_isa_line.txt", 0, "", "", false, false},
    {"x12_837_health_care_claim", "imsweb-x12__x223-test.txt", 0, "", "", false, false},
    {"x12_837_health_care_claim", "imsweb-x12__x12_many_claims.txt", 0, "", "", false, false},
    {"edifact_orders_purchase_order", "staedi__orders-with-group.edi", 0, "", "", false, false},
    {"edifact_orders_purchase_order", "pydifact__wikipedia_de.edi", 0, "", "", false, false},
    {"edifact_orders_purchase_order", "pydifact__order.edi", 99, "UNZ",
     "truncated on purpose: the UNZ is missing", false, false},
    {"edifact_invoic_invoice", "staedi__invoic_d93a_una.edi", 0, "", "", false, false},
    {"edifact_invoic_invoice", "staedi__invoic_d97b.edi", 0, "", "", false, false},
    {"edifact_invoic_invoice", "staedi__invoic_d97b_una.edi", 0, "", "", false, true},
    {"edifact_invoic_invoice", "staedi__invoic_d97b_bad.edi", 0, "", "", false, false},
    {"edifact_invoic_invoice", "staedi__wrapped_invoic_d97b.edi", 0, "", "", false, false},
    {"edifact_invoic_invoice", "pydifact__invoice_with_colon_at_end.edi", 0, "", "", false, false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_EscapedSegmentTerminator.txt", 0, "",
     "", true, false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_EscapedEscape.txt", 0, "", "", true,
     false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_EscapedRepetition.txt", 0, "", "",
     true, false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_TrailingSeparator.txt", 0, "", "",
     true, false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_NonDefaultSeparators.txt", 0, "", "",
     true, false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_MultipleInterchange.txt", 0, "", "",
     true, false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_RepeatingDataElement.txt", 0, "", "",
     true, false},
    // Its first interchange lacks the UNZ, so the second one nests in it and the UNZ at the end
    // closes both.
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_MissingInterchangeTrailer.txt", 0,
     "", "", true, false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_InvalidHeader.txt", 0, "", "", true,
     false},
    {"edifact_invoic_invoice", "edifabric__Edifact_INVOIC_D00A_InvalidTrailers.txt", 0, "", "",
     true, false},
    {"edifact_invoic_invoice", "indice-edinet__edifact.Issue188.edi", 0, "", "", false, false},
    {"edifact_desadv_despatch_advice", "despatch_advice_desadv.edi", 0, "", "", false, false},
};

// The sample each template's golden outputs are made from.
struct Golden {
  const char* templateName;
  const char* file;
};
const Golden kGoldens[] = {
    {"x12_850_purchase_order", "node-x12__850.edi"},
    {"x12_810_invoice", "staedi__simple810.edi"},
    {"x12_856_ship_notice", "node-x12__856.edi"},
    {"x12_997_acknowledgment", "staedi__simple997-multiple-interchanges.edi"},
    {"x12_835_remittance_advice", "remittance_835.edi"},
    {"x12_837_health_care_claim", "imsweb-x12__x12_valid.txt"},
    {"edifact_orders_purchase_order", "staedi__orders-with-group.edi"},
    {"edifact_invoic_invoice", "staedi__invoic_d93a_una.edi"},
    {"edifact_desadv_despatch_advice", "despatch_advice_desadv.edi"},
};

std::string templateText(const std::string& name, const Syntax& syntax) {
  return sourceFile("templates/" + name + syntax.extension);
}

std::string sampleText(const std::string& file) { return sourceFile("templates/samples/" + file); }

// The README's adaptation for a UNA that declares its own segment terminator: the UNB no
// longer sets one, so the terminator the UNA set stays in force.
std::string withoutUnbTerminator(std::string text, const Syntax& syntax) {
  const std::string fixed = syntax.extension == std::string(".tpl") ? ", TER=39" : " TER=\"39\"";
  size_t unb = text.find(syntax.extension == std::string(".tpl") ? "\nHEA=UNB" : "MATCH=\"UNB\"");
  size_t at = text.find(fixed, unb);
  if (unb == std::string::npos || at == std::string::npos || text.find('\n', unb + 1) < at) {
    ADD_FAILURE() << "no fixed terminator on the UNB header";
    return text;
  }
  return text.erase(at, fixed.size());
}

// Bytes of an 8-bit character set read as ISO 8859-1, as UTF-8: an output written from such
// input is then checked for its markup alone. Pure ASCII (character references) is unchanged.
std::string latin1ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct Conversion {
  int status;
  std::string output;  // standard output
  std::string xml;
  bool wellFormed;
};

Conversion convert(const std::string& templateText, const Syntax& syntax, const std::string& input,
                   bool latin1) {
  TempDir dir;
  dir.write("t", templateText);
  dir.write("in", input);
  RunResult result =
      runVelmora(dir.path(), {"velmora", std::string(syntax.convert) + "t", "-oout.xml", "in"});
  Conversion c{result.status, result.output, dir.read("out.xml"), false};
  if (latin1) dir.write("out.xml", latin1ToUtf8(c.xml));
  c.wellFormed = wellFormed(dir.file("out.xml"));
  return c;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every header and record definition of the file shows in the listing, and nothing else: a
// record line taken for a header or trailer line (a name beginning with HEA or TRA), a
// comment the markup reader took for an element, or a refused value would show here.
TEST(Templates, LoadAsWritten) {
  for (const char* name : kTemplates) {
    for (const Syntax& syntax : kSyntaxes) {
      SCOPED_TRACE(std::string(name) + syntax.extension);
      std::string text = templateText(name, syntax);
      ASSERT_FALSE(text.empty());
      bool line = syntax.extension == std::string(".tpl");
      size_t headers = count(text, line ? "\nHEA=" : "<HEADER ");
      size_t records = count(text, line ? "\nRID=" : "<RID ");
      TempDir dir;
      dir.write("t", text);
      RunResult result = runVelmora(dir.path(), {"velmora", std::string(syntax.list) + "t"});
      EXPECT_EQ(result.status, 0);
      ASSERT_EQ(result.output.compare(0, kBanner.size(), kBanner), 0) << result.output;
      EXPECT_EQ(count(result.output, "\nHeader: ["), headers);
      EXPECT_EQ(count(result.output, "\n  RID:["), records);
      EXPECT_EQ(count(result.output, "Trailer:>"), headers);
      EXPECT_EQ(result.output.find("!--"), std::string::npos);
    }
  }
}

// velmora-check finds nothing to say about a shipped template.
TEST(Templates, CheckerFindsNothing) {
  for (const char* name : kTemplates) {
    for (const Syntax& syntax : kSyntaxes) {
      SCOPED_TRACE(std::string(name) + syntax.extension);
      TempDir dir;
      dir.write("t", templateText(name, syntax));
      const bool line = syntax.extension == std::string(".tpl");
      RunResult result = runVelmoraCheck(dir.path(), {"velmora-check", line ? "-tt" : "-mt"});
      EXPECT_EQ(result.status, 0) << result.output;
      EXPECT_EQ(result.output, "t: no findings\n");
    }
  }
}

TEST(Templates, EverySampleConverts) {
  for (const Sample& s : kSamples) {
    for (const Syntax& syntax : kSyntaxes) {
      SCOPED_TRACE(std::string(s.file) + " with " + s.templateName + syntax.extension +
                   (*s.why != '\0' ? std::string(": ") + s.why : ""));
      std::string text = templateText(s.templateName, syntax);
      if (s.unaTerminator) text = withoutUnbTerminator(text, syntax);
      std::string input = sampleText(s.file);
      ASSERT_FALSE(input.empty());
      Conversion c = convert(text, syntax, input, s.latin1);
      EXPECT_EQ(c.status, s.status);
      if (s.status == 0) {
        EXPECT_EQ(c.output, kBanner);
        EXPECT_TRUE(c.wellFormed);
      } else {
        EXPECT_EQ(c.output,
                  kBanner + "Error: Missing trailer [" + s.missingTrailer + "] from input data\n");
      }
      if (s.unaTerminator) {
        EXPECT_NE(c.xml.find("<Interchange "), std::string::npos);
      }
    }
  }
}

TEST(Templates, GoldenOutputs) {
  bool update = std::getenv("VELMORA_UPDATE_GOLDENS") != nullptr;
  for (const Golden& g : kGoldens) {
    for (const Syntax& syntax : kSyntaxes) {
      std::string golden =
          std::string("tests/e2e/golden/templates/") + g.templateName + syntax.goldenSuffix;
      SCOPED_TRACE(golden + " from " + g.file);
      Conversion c =
          convert(templateText(g.templateName, syntax), syntax, sampleText(g.file), false);
      EXPECT_EQ(c.status, 0);
      if (update) {
        std::ofstream(std::string(VELMORA_SOURCE_DIR) + "/" + golden, std::ios::binary) << c.xml;
        continue;
      }
      std::string expected = sourceFile(golden);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(c.xml, expected);
    }
  }
}

// Each sample carries its source and license in the MANIFEST, and each is converted above.
TEST(Templates, SamplesAreListedWithTheirLicense) {
  std::string samples = std::string(VELMORA_SOURCE_DIR) + "/templates/samples/";
  std::istringstream manifest(sourceFile("templates/samples/MANIFEST.tsv"));
  std::set<std::string> listed;
  std::string row;
  std::getline(manifest, row);  // the column names
  while (std::getline(manifest, row)) {
    std::vector<std::string> fields;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    ASSERT_EQ(fields.size(), 10u) << row;
    listed.insert(fields[0]);
    if (fields[8] != "-") {
      EXPECT_FALSE(sourceFile("templates/samples/" + fields[8]).empty()) << row;
    }
  }
  std::set<std::string> converted;
  for (const Sample& s : kSamples) converted.insert(s.file);
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    std::string name = entry.path().filename().string();
    if (name == "MANIFEST.tsv" || name.rfind("LICENSE.", 0) == 0) continue;
    EXPECT_EQ(listed.count(name), 1u) << name << " has no MANIFEST row";
    EXPECT_EQ(converted.count(name), 1u) << name << " is not converted";
  }
}

}  // namespace
}  // namespace velmora_test
