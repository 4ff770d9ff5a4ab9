// Whole runs in process: arguments in; status, everything printed and the output file out.
#include "run/run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/console.h"
#include "support/banner.h"
#include "support/isa_example.h"
#include "support/loopback_mailbox_server.h"
#include "support/pinned_log.h"
#include "support/worked_example.h"

namespace velmora {
namespace {

// A temporary folder of the test's own, removed with its files.
class Folder {
 public:
  // mkdtemp writes the final name into its argument, so the pattern must be a writable array. An
  // empty path_ records that no folder was made, which keeps the destructor from running rm.
  Folder() {
    char pattern[] = "/tmp/velmora-run-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made != nullptr ? made : "";
  }
  ~Folder() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The temporary stream closes at the end of the statement, so the file is complete before a run
  // opens it.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so MainPaths uses access where it must
  // tell missing from empty.
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

struct Outcome {
  int status;
  std::string printed;
};

// logged spells this number out as 77, so the two must change together.
constexpr uint64_t kThread = 77;

// Runs the program in process with a fresh console, a fixed clock and a fixed thread number, so
// the printed text can be compared byte for byte. Tests lower the capacity or the time limit to
// exercise small windows and quick timeouts.
Outcome runWith(const std::vector<std::string>& arguments, size_t capacity = kWindowSize,
                std::chrono::milliseconds mailboxTimeLimit = kMailboxTimeLimit) {
  StringConsole console;
  // This time appears in log lines as 261223093005: year, month, day, hour, minute and second, two
  // digits each.
  RunIo io{console, pinnedLogSources(pinnedTime(2026, 12, 23, 9, 30, 5), kThread), capacity,
           mailboxTimeLimit};
  int status = run(arguments, io);
  return {status, console.text};
}

// The log line of `message` at `level` under the pinned clock and thread.
std::string logged(char level, const std::string& message) {
  // A message that brings its own newline is followed by an empty line, as the expected texts for
  // files that cannot be opened show.
  return std::string(1, level) + " 261223093005 77    " + message + "\n";
}

TEST(Run, MainPaths) {
  Folder dir;
  dir.write("t.tpl", kWorkedLineTemplate);
  dir.write("isa.tpl", kIsaLineTemplate);
  dir.write("in.edi", kWorkedInput);
  // The RID element has no MATCH, which ends the run with 99 before the output file is made.
  dir.write("bad.xml", "<TEMPLATE><HEADER MATCH=\"A\"><RID ALTTAG=\"x\"></RID></HEADER>");
  dir.write("nomark.xml", "<HEADER MATCH=\"HDR\">\n</HEADER>\n");
  std::string many;
  for (int i = 0; i < 401; ++i) many += "HEA=H\nTRA=T\n";
  dir.write("many.tpl", many);
  const std::string t = "-t" + dir.file("t.tpl");
  const std::string in = dir.file("in.edi");
  const std::string out = "-o" + dir.file("out.xml");
  const std::string usage =
      "Usage: velmora [-e] -ttemplate|-mXML_template -ooutput_file input_file\n"
      "   or  velmora [-e] -rRID -nMBport -ttemplate -mXML_template -kTrkNo input_file\n"
      "   or  velmora -Ttemplate|-MXML_template\n";
  // Cuts the input at the first END, so the trailer is gone. The expected XML likewise stops
  // before the closing Batch tag, because what was converted until then stays in the file.
  const std::string noTrailer =
      std::string(kWorkedInput).substr(0, std::string(kWorkedInput).find("END"));
  dir.write("short.edi", noTrailer);

  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string printed;
    std::string xml;  // the output file afterwards ("-" for none written)
  };
  const std::string missing = dir.file("missing.tpl");
  // The cases that fail on reading the template or opening a file print no banner and leave no
  // output file, so those steps must come before the banner. A markup template without TEMPLATE is
  // reported after it, yet still converted with status 0.
  const Case cases[] = {
      {"no arguments", {"velmora"}, 0, usage, "-"},
      {"template only", {"velmora", t}, 0, usage, "-"},
      {"no template", {"velmora", in}, 88, "No template file is specified.\n", "-"},
      {"template cannot be opened",
       {"velmora", "-t" + missing, out, in},
       91,
       logged('E', "Error opening template file [" + missing + "]\n"),
       "-"},
      {"input cannot be opened",
       {"velmora", t, out, dir.file("none.edi")},
       92,
       logged('E', "Error opening input file [" + dir.file("none.edi") + "]\n"),
       "-"},
      {"output cannot be opened",
       {"velmora", t, "-o" + dir.file("no/such/folder.xml"), in},
       93,
       logged('E', "Fail to open XML output file\n"),
       "-"},
      {"listing",
       {"velmora", "-T" + dir.file("isa.tpl")},
       0,
       kBanner + std::string(kIsaListing),
       "-"},
      {"conversion", {"velmora", t, out, in}, 0, kBanner, kWorkedLineXml},
      {"missing trailer",
       {"velmora", t, out, dir.file("short.edi")},
       99,
       kBanner + std::string("Error: Missing trailer [END] from input data\n"),
       std::string(kWorkedLineXml).substr(0, std::string(kWorkedLineXml).find("</Batch>"))},
      {"too many headers",
       {"velmora", "-t" + dir.file("many.tpl"), out, in},
       94,
       "Out of array subscription\n",
       "-"},
      {"malformed markup template",
       {"velmora", "-m" + dir.file("bad.xml"), out, in},
       99,
       "Attribute 'MATCH' is required for RID element\n",
       "-"},
      {"markup template without TEMPLATE",
       {"velmora", "-m" + dir.file("nomark.xml"), out, in},
       0,
       kBanner + std::string("Invalid XML template file [") + dir.file("nomark.xml") +
           "] specified\n",
       "\n<HDR>\n</HDR>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(dir.file("out.xml").c_str());
    Outcome outcome = runWith(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.printed, c.printed);
    if (c.xml == "-") {
      EXPECT_NE(::access(dir.file("out.xml").c_str(), F_OK), 0);
    } else {
      EXPECT_EQ(dir.read("out.xml"), c.xml);
    }
  }
}

// A mailbox server that never lets a step finish ends the run after the run's time limit,
// with the status of that step; the converted file stays.
TEST(Run, MailboxStepsThatRunOutOfTime) {
  Folder dir;
  dir.write("t.tpl", kWorkedLineTemplate);
  dir.write("in.edi", kWorkedInput);
  struct Case {
    const char* name;
    bool fullQueue;
    int status;
    std::string lastLines;
  };
  // In the first case the full queue keeps connect waiting. In the second the server takes the
  // request, has no pieces to send and holds the connection, so the client's 300 ms limit ends the
  // wait.
  const Case cases[] = {
      {"connect", true, 99,
       logged('E', "connect() timed out after 300 ms") +
           logged('E', "Fail to connect to MB server")},
      {"reply", false, 97, logged('E', "Mailbox server sent no complete reply within 300 ms")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(dir.file("out.xml").c_str());
    // Both listeners exist in each case though one port is used. The server that gets no client
    // leaves its accept loop when its destructor sets stop_, which the loop checks about every 20
    // ms.
    FullListener full;
    LoopbackServer server({}, ServerEnd::kHold);
    int port = c.fullQueue ? full.port() : server.port();
    Outcome outcome = runWith({"velmora", "-t" + dir.file("t.tpl"), "-o" + dir.file("out.xml"),
                               "-n" + std::to_string(port), dir.file("in.edi")},
                              kWindowSize, std::chrono::milliseconds(300));
    EXPECT_EQ(outcome.status, c.status);
    // Without this check a shorter text would make the subtraction below wrap around and substr
    // throw.
    ASSERT_GE(outcome.printed.size(), c.lastLines.size());
    EXPECT_EQ(outcome.printed.substr(outcome.printed.size() - c.lastLines.size()), c.lastLines);
    EXPECT_EQ(dir.read("out.xml"), kWorkedLineXml);
  }
}

// The golden conversions give the same bytes through small windows as through 2000 bytes:
// every segment of these files is shorter than the smallest window here.
TEST(Run, GoldenConversionsThroughSmallWindows) {
  struct Golden {
    const char* templateFile;
    const char* input;
    const char* xml;
  };
  const Golden goldens[] = {
      {"examples/invoice.tpl", "examples/invoice.x12", "tests/e2e/golden/invoice.xml"},
      {"tests/e2e/corpus/x12.tpl", "tests/e2e/corpus/staedi__simple810.edi",
       "tests/e2e/corpus/staedi__simple810.expected.xml"},
      {"tests/e2e/corpus/x12.tpl",
       "tests/e2e/corpus/imsweb-x12__x12_valid_different_separators.txt",
       "tests/e2e/corpus/imsweb-x12__x12_valid_different_separators.expected.xml"},
      {"tests/e2e/corpus/edifact_una.tpl", "tests/e2e/corpus/staedi__invoic_d97b_una.edi",
       "tests/e2e/corpus/staedi__invoic_d97b_una.expected.xml"},
  };
  // The macro must expand to a string literal, since it is joined with the slash at compile time.
  const std::string source = VELMORA_SOURCE_DIR "/";
  for (const Golden& g : goldens) {
    std::ifstream in(source + g.xml, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string expected((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // A golden file that cannot be opened reads as empty; stopping here names it instead of
    // letting an empty output match.
    ASSERT_FALSE(expected.empty()) << g.xml;
    for (size_t capacity : {size_t{131}, size_t{257}, size_t{1009}, kWindowSize}) {
      SCOPED_TRACE(std::string(g.input) + ", window " + std::to_string(capacity));
      // Each window size gets a new folder, so output from an earlier size cannot satisfy the
      // comparison.
      Folder dir;
      Outcome outcome = runWith(
          {"velmora", "-t" + source + g.templateFile, "-o" + dir.file("out.xml"), source + g.input},
          capacity);
      EXPECT_EQ(outcome.status, 0);
      // Equality with the banner alone also shows that no log line was printed.
      EXPECT_EQ(outcome.printed, kBanner);
      EXPECT_EQ(dir.read("out.xml"), expected);
    }
  }
}

}  // namespace
}  // namespace velmora
