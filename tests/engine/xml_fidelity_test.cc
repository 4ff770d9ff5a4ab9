// Every complete conversion is well-formed XML, and every value an XML parser reads back is
// the value the segment held: generated values of every byte, in element content, header
// attributes, record attributes, group attributes and element attributes, in both template
// syntaxes, with and without a declared 8-bit encoding. libxml2 reads the documents.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/console.h"
#include "engine/byte_io.h"
#include "engine/document_walker.h"
#include "support/pinned_log.h"
#include "template/template_loader.h"

namespace velmora {
namespace {

// A value as the engine takes it out of a segment's element: trailing control bytes go
// (never the first byte), a zero byte ends it, trailing blanks go (never the first).
std::string takenFromElement(std::string value) {
  while (value.size() > 1 && static_cast<uint8_t>(value.back()) < 0x20) value.pop_back();
  // The order matters: "ab \0cd\n" first loses the line feed, then everything from the zero byte,
  // then the blank, leaving "ab". A control byte that only the zero cut brings to the end stays.
  // Without a zero byte, find returns npos and substr keeps the whole value.
  value = value.substr(0, value.find('\0'));
  while (value.size() > 1 && value.back() == ' ') value.pop_back();
  return value;
}

// The lead byte carries the length mark and the top bits, each further byte six bits: 0xE9 gives 3
// and 0x29, written as C3 A9. The caller must pass a valid code point, as nothing is checked here.
void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code point of a well-formed UTF-8 sequence of an XML character at `at`, and its
// length; length 0 when there is none.
uint32_t decodeUtf8(const std::string& text, size_t at, size_t& length) {
  const auto byte = [&](size_t i) -> uint32_t {
    // Past the end this yields 0, which is no continuation byte, so a sequence cut short is
    // refused without reading outside the text.
    return at + i < text.size() ? static_cast<uint8_t>(text[at + i]) : 0;
  };
  const auto tail = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
  uint32_t lead = byte(0);
  // Set before any return, so each refusal leaves 0. The returned code alone cannot tell failure
  // from success.
  length = 0;
  uint32_t code = 0;
  size_t need = 0;
  // Here need counts the lead byte too. ASCII bytes, stray continuation bytes and leads from 0xF8
  // up match none of the three ranges and leave it 0.
  if (lead >= 0xC0 && lead < 0xE0) code = lead & 0x1F, need = 2;
  if (lead >= 0xE0 && lead < 0xF0) code = lead & 0x0F, need = 3;
  if (lead >= 0xF0 && lead < 0xF8) code = lead & 0x07, need = 4;
  if (need == 0) return 0;
  for (size_t i = 1; i < need; ++i) {
    if (!tail(i)) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Indexed by sequence length, this refuses overlong forms: C0 AF decodes to 0x2F, below the 0x80
  // that two bytes must reach. Surrogates such as ED A0 80 and the noncharacter EF BF BE fail the
  // other tests.
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[need] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
      code == 0xFFFE || code == 0xFFFF) {
    return 0;
  }
  length = need;
  return code;
}

// What a parser reads back for a value the writer was given, as UTF-8.
std::string readBack(const std::string& value, bool latin1) {
  // A value of control bytes alone is expected back empty, even when it holds tabs or line feeds
  // that XML could carry. An empty value takes the same way out.
  bool onlyControl = true;
  for (char c : value) onlyControl = onlyControl && static_cast<uint8_t>(c) < 0x20;
  std::string out;
  if (onlyControl) return out;
  for (size_t i = 0; i < value.size();) {
    const uint8_t b = static_cast<uint8_t>(value[i]);
    // Tab, line feed and carriage return must come back unchanged. A parser turns a raw carriage
    // return into a line feed, and raw white space in an attribute into blanks, so this holds only
    // if the writer escapes them there.
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
      ++i;  // XML cannot hold it
      continue;
    }
    size_t length = 0;
    // The length stays 0 for ASCII, for a declared 8-bit encoding and for broken UTF-8, and the
    // byte then stands for itself: a lone E9 is expected as C3 A9.
    const uint32_t code = b >= 0x80 && !latin1 ? decodeUtf8(value, i, length) : 0;
    if (length > 0) {
      appendUtf8(out, code);
      i += length;
    } else {
      appendUtf8(out, b);  // a byte of its own: its ISO-8859-1 reading
      ++i;
    }
  }
  return out;
}

// Values that reach every path of the writer: markup characters, quotes, CDATA ends, every
// control byte, blanks at the ends, valid and broken UTF-8, and plain letters.
std::string generateValue(std::mt19937& random) {
  // The zero byte is built by count because a literal would end at it and give an empty string. No
  // piece holds a delimiter.
  static const std::vector<std::string> pieces = {"&",
                                                  "<",
                                                  ">",
                                                  "\"",
                                                  "'",
                                                  "]]>",
                                                  "\r",
                                                  "\n",
                                                  "\t",
                                                  "\r\n",
                                                  " ",
                                                  std::string(1, '\0'),
                                                  "\x01",
                                                  "\x08",
                                                  "\x0B",
                                                  "\x0C",
                                                  "\x1F",
                                                  "\x7F",
                                                  "\xC3\xA9",
                                                  "\xE2\x82\xAC",
                                                  "\xF0\x9F\x98\x80",
                                                  "\xEF\xBF\xBE",
                                                  "\xED\xA0\x80",
                                                  "\xC0\xAF",
                                                  "\xE9",
                                                  "\xFF",
                                                  "\xC3",
                                                  "abc",
                                                  "Z",
                                                  "0"};
  std::string value;
  // From 0 to 7 parts, so empty values occur as well.
  const size_t count = random() % 8;
  for (size_t i = 0; i < count; ++i) {
    if (random() % 4 == 0) {
      // Any byte at all, but for the delimiters of the segment.
      char b = static_cast<char>(random() % 256);
      // A '*' or '~' inside a value would shift the elements or end the segment, and the expected
      // values would no longer line up with the fields.
      if (b != '*' && b != ':' && b != '~') value += b;
    } else {
      value += pieces[random() % pieces.size()];
    }
  }
  return value;
}

// Owns the parsed tree and frees it at scope end, so nodes taken from it are valid only while it
// lives. A text that does not parse leaves doc null, which the test has to check first.
struct Document {
  xmlDocPtr doc = nullptr;
  explicit Document(const std::string& text)
      : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "out.xml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
  ~Document() {
    if (doc != nullptr) xmlFreeDoc(doc);
  }
};

std::string contentOf(xmlNodePtr node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  // libxml2 returns an allocated copy that the caller must release, so the text is copied out
  // before this.
  xmlFree(text);
  return result;
}

std::string attributeOf(xmlNodePtr node, const char* name) {
  xmlChar* text = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  // A missing attribute reads as an empty string, the same as an attribute that is present but
  // empty.
  std::string result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return result;
}

std::vector<xmlNodePtr> elements(xmlNodePtr parent) {
  std::vector<xmlNodePtr> found;
  for (xmlNodePtr child = parent != nullptr ? parent->children : nullptr; child != nullptr;
       child = child->next) {
    // Text nodes, such as line breaks between tags, are passed over, so positions in the result
    // count elements only.
    if (child->type == XML_ELEMENT_NODE) found.push_back(child);
  }
  return found;
}

std::string lineTemplate(const std::string& declaration) {
  return "HDTXT=" + declaration + "<Root>\nTLTXT=</Root>\n" +
         "HEA=HDR<Top>, TER=\"~\", HA=F1\n"
         "RID=REC<Rec>, E1=F1, G=[E2=F2], E3=F3\n"
         "TRA=END\n";
}

std::string markupTemplate(const std::string& declaration) {
  // Maps the same three fields as the line syntax and adds attributes on the record, the group and
  // an element: RA from F2, GA from F3 and EA from F1.
  return "<TEMPLATE>\n<HDTXT><!--" + declaration + "<Root>--></HDTXT>\n" +
         "<TLTXT><!--</Root>\n--></TLTXT>\n"
         "<HEADER MATCH=\"HDR\" ALTTAG=\"Top\" TER=\"'~'\" TLR=\"END\" HA=\"F1\">\n"
         "<RID MATCH=\"REC\" ALTTAG=\"Rec\" RA=\"F2\">\n"
         "<E1>F1</E1>\n<G GROUP=\"1\" GA=\"F3\">\n<E2>F2</E2>\n</G>\n"
         "<E3 EA=\"F1\">F3</E3>\n</RID>\n</HEADER>\n</TEMPLATE>\n";
}

TEST(XmlFidelity, ValuesOfEveryByteReadBackAsTheSegmentHeldThem) {
  // The standard fixes this generator's sequence for a given seed, and taking remainders keeps the
  // values alike on every platform.
  std::mt19937 random(15);
  const std::string utf8Declaration = "<?xml version=\"1.0\"?>";
  const std::string latin1Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  for (int round = 0; round < 300; ++round) {
    // Four rounds cover both syntaxes with both declarations: 0 is line with UTF-8, 1 markup with
    // UTF-8, 2 line with ISO-8859-1, 3 markup with ISO-8859-1.
    const bool markup = round % 2 == 1;
    const bool latin1 = round % 4 >= 2;
    const std::string declaration = latin1 ? latin1Declaration : utf8Declaration;
    const std::string templateText =
        markup ? markupTemplate(declaration) : lineTemplate(declaration);
    LoadedTemplate loaded =
        loadTemplateText(markup ? TemplateKind::kMarkup : TemplateKind::kLine, templateText,
                         pinnedLogSources(pinnedTime(2026, 12, 23), 1));
    ASSERT_EQ(loaded.stopStatus, 0);
    ASSERT_EQ(loaded.printed, "");

    const std::string headerValue = generateValue(random);
    std::vector<std::vector<std::string>> records(1 + random() % 4);
    std::string input = "HDR*" + headerValue + "~";
    for (auto& record : records) {
      // A braced list is evaluated left to right, so the three values are drawn in a fixed order.
      record = {generateValue(random), generateValue(random), generateValue(random)};
      input += "REC*" + record[0] + "*" + record[1] + "*" + record[2] + "~";
    }
    input += "END~";

    StringSource source(input);
    StringSink sink;
    StringConsole console;
    Conversion conversion = convertDocument(*loaded.table, source, sink, false, console);
    ASSERT_FALSE(conversion.missingTrailer);
    SCOPED_TRACE("round " + std::to_string(round) + "\n" + sink.text);

    Document parsed(sink.text);
    // Has to stop the round here, because everything below walks the parsed tree.
    ASSERT_NE(parsed.doc, nullptr) << "not well-formed";
    xmlNodePtr root = xmlDocGetRootElement(parsed.doc);
    std::vector<xmlNodePtr> tops = elements(root);
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_EQ(attributeOf(tops[0], "HA"), readBack(takenFromElement(headerValue), latin1));
    std::vector<xmlNodePtr> recs = elements(tops[0]);
    // Checked before indexing, and a test in itself: a value that broke out of its markup or ended
    // its segment would change the count.
    ASSERT_EQ(recs.size(), records.size());
    for (size_t r = 0; r < records.size(); ++r) {
      std::vector<std::string> expected;
      for (const std::string& value : records[r]) {
        // The expectation applies both losses in the engine's order: first what cutting the
        // element removes, then what XML cannot carry.
        expected.push_back(readBack(takenFromElement(value), latin1));
      }
      std::vector<xmlNodePtr> fields = elements(recs[r]);
      ASSERT_EQ(fields.size(), 3u);  // E1, the group G around E2, E3
      EXPECT_EQ(contentOf(fields[0]), expected[0]);
      std::vector<xmlNodePtr> grouped = elements(fields[1]);
      ASSERT_EQ(grouped.size(), 1u);
      EXPECT_EQ(contentOf(grouped[0]), expected[1]);
      EXPECT_EQ(contentOf(fields[2]), expected[2]);
      // Only the markup template defines these attributes. Each repeats a field already checked as
      // content, so one value is tested under the rules for both places.
      if (markup) {
        EXPECT_EQ(attributeOf(recs[r], "RA"), expected[1]);
        EXPECT_EQ(attributeOf(fields[1], "GA"), expected[2]);
        EXPECT_EQ(attributeOf(fields[2], "EA"), expected[0]);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
