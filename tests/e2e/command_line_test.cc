// The run sequence seen from outside: modes, exit statuses and their messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "e2e/run_binary.h"
#include "support/banner.h"

namespace velmora_test {
namespace {

using velmora::kBanner;

const char kUsage[] =
    "Usage: velmora [-e] -ttemplate|-mXML_template -ooutput_file input_file\n"
    "   or  velmora [-e] -rRID -nMBport -ttemplate -mXML_template -kTrkNo input_file\n"
    "   or  velmora -Ttemplate|-MXML_template\n";

// The smallest template that yields a whole document: header ABC opens Top, record LN puts its
// first element into V, and END closes the level, so "ABC*1\nLN*x\nEND\n" converts with status 0.
const char kSmallTemplate[] = "HEA=ABC<Top>\nRID=LN, V=F1\nTRA=END\n";
// The delimiters this template leaves unset are listed as real NUL bytes, so the expected text has
// three of them inside it.
const char kSmallListing[] =
    "Header: [ABC] Tag: <Top>, sub=\0|0,0, sep=\0|0,0, term=\0|0,0\n"
    "  RID:[LN]\n"
    "    V=F|1,0\n"
    "Trailer:>END<\n";

// Built from pointer and length because a plain conversion from const char* would stop at the
// first NUL, right after "sub="; the - 1 drops only the literal's own terminator.
std::string smallListing() { return std::string(kSmallListing, sizeof kSmallListing - 1); }

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string output;
};

TEST(CommandLine, ModesAndStatuses) {
  // Option values must be attached: in "-t t.tpl in.edi" the template name stays empty, hence []
  // in the message, and t.tpl counts as an input name that in.edi then replaces. Both usage cases
  // end with 0, while a missing template option ends with 88.
  const std::vector<Case> cases = {
      {"no arguments", {"velmora"}, 0, kUsage},
      {"template but no input", {"velmora", "-tt.tpl"}, 0, kUsage},
      {"input but no template", {"velmora", "in.edi"}, 88, "No template file is specified.\n"},
      {"value in the next argument",
       {"velmora", "-t", "t.tpl", "in.edi"},
       91,
       logLine('E', "Error opening template file []\n")},
      {"template missing",
       {"velmora", "-tnone.tpl", "in.edi"},
       91,
       logLine('E', "Error opening template file [none.tpl]\n")},
      {"input missing",
       {"velmora", "-tt.tpl", "missing.edi"},
       92,
       logLine('E', "Error opening input file [missing.edi]\n")},
      {"template is a folder",
       {"velmora", "-tsub", "in.edi"},
       91,
       logLine('E', "Error opening template file [sub]\n")},
      {"input is a folder",
       {"velmora", "-tt.tpl", "sub"},
       92,
       logLine('E', "Error opening input file [sub]\n")},
      {"output cannot be created",
       {"velmora", "-tt.tpl", "-ono/such/dir.xml", "in.edi"},
       93,
       logLine('E', "Fail to open XML output file\n")},
      {"listing does not open the input",
       {"velmora", "-Tt.tpl", "missing.edi"},
       0,
       kBanner + smallListing()},
      {"listing wins over a later -t",
       {"velmora", "-Tt.tpl", "-tt.tpl"},
       0,
       kBanner + smallListing()},
      {"listing with a port and no input",
       {"velmora", "-Tt.tpl", "-n5000"},
       92,
       logLine('E', "Error opening input file []\n")},
      {"ignored options", {"velmora", "-q", "-", "-exyz", "-tt.tpl", "in.edi"}, 0, kBanner},
      {"last input name counts", {"velmora", "-tt.tpl", "missing.edi", "in.edi"}, 0, kBanner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("t.tpl", kSmallTemplate);
    dir.write("in.edi", "ABC*1\nLN*x\nEND\n");
    // Gives the two folder cases a name that exists but must still be refused as template or
    // input.
    mkdir(dir.file("sub").c_str(), 0700);
    RunResult result = runVelmora(dir.path(), c.arguments);
    EXPECT_EQ(result.status, c.status);
    // compareLayout returns an empty string on a match; it takes the pid because log lines carry
    // it in their thread id column.
    EXPECT_EQ(compareLayout(c.output, result.output, result.pid), "");
  }
}

// The input has no END, so converting it would end with 99; status 0 therefore also shows that the
// listing ran instead of a conversion.
TEST(CommandLine, ListingCreatesNoOutputFile) {
  TempDir dir;
  dir.write("t.tpl", kSmallTemplate);
  dir.write("in.edi", "ABC*1\n");
  RunResult result = runVelmora(dir.path(), {"velmora", "-Tt.tpl", "in.edi"});
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(dir.exists("in.edi.XML"));
}

TEST(CommandLine, OutputNameDerivedFromTheWholeInputName) {
  for (const char* option : {"", "-o"}) {
    SCOPED_TRACE(option);
    TempDir dir;
    dir.write("t.tpl", kSmallTemplate);
    dir.write("data.edi", "ABC*1\nLN*x\nEND\n");
    std::vector<std::string> arguments = {"velmora", "-tt.tpl", "data.edi"};
    // The empty entry stands for no option at all, since pushing it would pass an empty argument.
    // A bare -o, here placed after the input name, must give the same derived name: data.edi
    // becomes data.edi.XML, not data.XML.
    if (*option != '\0') arguments.push_back(option);
    RunResult result = runVelmora(dir.path(), arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(dir.read("data.edi.XML"), "\n<Top>\n\t<LN>\n\t\t<V>x</V>\n\t</LN>\n</Top>\n");
  }
}

// Nobody reads standard output: the run still converts and ends with its own status.
TEST(CommandLine, ClosedStandardOutputIsNoSignal) {
  for (const char* input : {"ABC*1\nLN*x\nEND\n", "ABC*1\n"}) {
    SCOPED_TRACE(input);
    TempDir dir;
    dir.write("t.tpl", kSmallTemplate);
    dir.write("in.edi", input);
    RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "in.edi"}, true);
    // Only the first input holds the trailer END; the second leaves Top open and must still report
    // 99.
    EXPECT_EQ(result.status, std::string(input).find("END") != std::string::npos ? 0 : 99);
    EXPECT_TRUE(dir.exists("in.edi.XML"));
  }
}

// A template too large for the memory the run may have ends the run with a message.
TEST(CommandLine, TemplateBeyondMemoryEndsWithStatus96) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  TempDir dir;
  // One line is 1696 bytes with 200 elements, so 24 MiB takes 14839 lines and nearly three million
  // elements. Under the 96 MiB limit that leaves less than 34 bytes for each, while the text alone
  // would fit.
  std::string line = "RID=R";
  for (int i = 0; i < 200; ++i) line += ", A" + std::to_string(i) + "=F1";
  line += "\n";
  std::string text = "HEA=H\n";
  while (text.size() < 24u * 1024 * 1024) text += line;
  dir.write("t.tpl", text);
  dir.write("in.edi", "H\n");
  RunResult result =
      runVelmora(dir.path(), {"velmora", "-tt.tpl", "in.edi"}, false, size_t{96} * 1024 * 1024);
  EXPECT_EQ(result.status, 96);
  // This line is the whole output, with neither the banner nor a logLine prefix.
  EXPECT_EQ(result.output, "Fail to allocate memory for template parsing\n");
#endif
}

}  // namespace
}  // namespace velmora_test
