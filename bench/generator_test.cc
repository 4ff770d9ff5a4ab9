// The benchmark's interchange generator: the same size and seed give the same bytes, the
// envelopes count what they hold, and velmora converts the output with the benchmark's
// templates into well-formed XML that holds every order line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_binary.h"

namespace velmora_test {
namespace {

const char kBanner[] =
    "velmora Version 1.3\n"
    "Converts EDI interchanges to XML as a template describes.\n";

constexpr size_t kSize = 200000;

struct Format {
  const char* name;          // the generator's format argument
  const char* templateName;  // under bench/templates/
  char separator;
  const char* lineSegment;  // the segment of an order line
  const char* lineElement;  // the element the template writes for it
};

const Format kFormats[] = {
    {"x12", "x12_850.tpl", '*', "PO1", "<Line>"},
    {"edifact", "edifact_orders.tpl", '+', "LIN", "<Line>"},
};

// Runs the generator into `path`; its exit status.
int generate(const std::string& path, const char* format, const std::string& size,
             const std::string& seed) {
  std::string command = std::string("'") + EDI_GEN_BINARY + "' " + format + " " + size + " " +
                        seed + " > '" + path + "'";
  return std::system(command.c_str());
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The segments of a generated file, one a line (the generator ends each with a line feed),
// without the terminator.
std::vector<std::string> segments(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string element(const std::string& segment, char separator, int n) {
  size_t at = 0;
  for (int i = 0; i < n && at != std::string::npos; ++i) at = segment.find(separator, at + 1);
  if (at == std::string::npos) return std::string();
  size_t end = segment.find(separator, at + 1);
  return segment.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

TEST(Generator, SameSizeAndSeedGiveTheSameBytes) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    TempDir dir;
    ASSERT_EQ(generate(dir.file("a"), format.name, "200k", "7"), 0);
    ASSERT_EQ(generate(dir.file("b"), format.name, "200000", "7"), 0);
    ASSERT_EQ(generate(dir.file("c"), format.name, "200k", "8"), 0);
    const std::string a = dir.read("a");
    EXPECT_EQ(a, dir.read("b"));
    EXPECT_NE(a, dir.read("c"));
    // At least the size asked for, and no more than one message beyond it.
    EXPECT_GE(a.size(), kSize);
    EXPECT_LT(a.size(), kSize + 40000);
  }
}

TEST(Generator, RefusesWhatItCannotRead) {
  TempDir dir;
  for (const char* arguments : {"", "x12", "csv 10k", "x12 10q", "x12 10k seed"}) {
    SCOPED_TRACE(arguments);
    std::string command = std::string("'") + EDI_GEN_BINARY + "' " + arguments + " > '" +
                          dir.file("out") + "' 2>/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
}

// Every set or message counts its own segments, and every group or interchange its sets, as
// a receiving translator checks them.
TEST(Generator, EnvelopesCountWhatTheyHold) {
  TempDir dir;
  ASSERT_EQ(generate(dir.file("x12"), "x12", "200k", "3"), 0);
  long inSet = 0;
  long setsInGroup = 0;
  long groupsInInterchange = 0;
  for (const std::string& s : segments(dir.read("x12"))) {
    const std::string id = s.substr(0, s.find('*'));
    ++inSet;
    if (id == "ISA") {
      EXPECT_EQ(s.size(), 105u) << "the ISA is 106 bytes with its terminator";
      groupsInInterchange = 0;
    } else if (id == "GS") {
      setsInGroup = 0;
      ++groupsInInterchange;
    } else if (id == "ST") {
      inSet = 1;
      ++setsInGroup;
    } else if (id == "SE") {
      EXPECT_EQ(element(s, '*', 1), std::to_string(inSet)) << s;
    } else if (id == "GE") {
      EXPECT_EQ(element(s, '*', 1), std::to_string(setsInGroup)) << s;
    } else if (id == "IEA") {
      EXPECT_EQ(element(s, '*', 1), std::to_string(groupsInInterchange)) << s;
    }
  }

  ASSERT_EQ(generate(dir.file("edifact"), "edifact", "200k", "3"), 0);
  long inMessage = 0;
  long messages = 0;
  for (const std::string& s : segments(dir.read("edifact"))) {
    const std::string id = s.substr(0, 3);
    ++inMessage;
    if (id == "UNA") {
      EXPECT_EQ(s, "UNA:+.? ");
    } else if (id == "UNB") {
      messages = 0;
    } else if (id == "UNH") {
      inMessage = 1;
      ++messages;
    } else if (id == "UNT") {
      EXPECT_EQ(element(s, '+', 1), std::to_string(inMessage)) << s;
    } else if (id == "UNZ") {
      EXPECT_EQ(element(s, '+', 1), std::to_string(messages)) << s;
    }
  }
}

TEST(Generator, OutputConvertsToWellFormedXmlWithEveryLine) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    TempDir dir;
    ASSERT_EQ(generate(dir.file("in"), format.name, "200k", "1"), 0);
    dir.write("t.tpl", sourceFile(std::string("bench/templates/") + format.templateName));
    RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "-oout.xml", "in"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, kBanner);
    EXPECT_TRUE(wellFormed(dir.file("out.xml")));
    const std::string input = dir.read("in");
    const size_t lines = count(input, std::string("\n") + format.lineSegment + format.separator);
    EXPECT_GT(lines, 100u);
    EXPECT_EQ(count(dir.read("out.xml"), format.lineElement), lines);
  }
}

}  // namespace
}  // namespace velmora_test
