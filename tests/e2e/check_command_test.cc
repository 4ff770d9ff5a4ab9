// velmora-check and velmora's --help and --version, run as built: exact output and status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "support/banner.h"

namespace velmora_test {
namespace {

// Runs the two programs in a temporary folder and compares their exit status and output with fixed
// expectations. Each case gets a folder of its own and writes the templates and inputs there, so
// the command lines and the messages can use short file names that do not change from run to run.
// Reports on real interchanges are compared in full with a stored text, the checker's command-line
// cases by the start of the output, and velmora's help and version in full again.
std::string corpusFile(const std::string& name) { return sourceFile("tests/e2e/corpus/" + name); }

// Two real interchanges through the checker: the report it prints is kept next to them.
TEST(CheckCommand, CoverageOfRealFiles) {
  struct Case {
    const char* templateName;
    const char* input;
    // The checker's exit status; the status expected of velmora for the same files is derived from
    // it at the end of the loop.
    int status;
  };
  const Case cases[] = {
      // An X12 810 whose interchange trailer is missing: the offset where it was expected.
      {"x12.tpl", "edifabric__X12_810_00204_MissingInterchangeTrailer.txt", 2},
      // An EDIFACT ORDERS with a functional group and the default delimiters.
      {"edifact_orders.tpl", "staedi__orders-with-group.edi", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TempDir dir;
    dir.write(c.templateName, corpusFile(c.templateName));
    dir.write(c.input, corpusFile(c.input));
    // The option letter and the template name form a single argument; a name in the next argument
    // is refused, as a case of the next test shows.
    RunResult result =
        runVelmoraCheck(dir.path(), {"velmora-check", std::string("-t") + c.templateName, c.input});
    EXPECT_EQ(result.status, c.status);
    const std::string input = c.input;
    // The report shares the input's name up to the last dot: staedi__orders-with-group.edi leads
    // to staedi__orders-with-group.check.txt.
    std::string expected = corpusFile(input.substr(0, input.rfind('.')) + ".check.txt");
    // Without this check an empty expectation would agree with a program that printed nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(result.output, expected);
    // The coverage agrees with velmora on the same files: the missing trailer is its 99.
    RunResult converted = runVelmora(
        dir.path(), {"velmora", std::string("-t") + c.templateName, "-oout.xml", c.input});
    // The two programs number their results differently: a 2 from the checker stands against a 99
    // from velmora, and any other status against 0.
    EXPECT_EQ(converted.status, c.status == 2 ? 99 : 0);
  }
}

// The status follows the worst finding: 0 for none, 1 for warnings, 2 for errors. A wrong command
// line or a file that cannot be opened gives 2 as well.
TEST(CheckCommand, StatusesAndCommandLine) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string begins;  // the output's first line
    // Empty unless a case sets it, and the case of the empty input relies on that: it reads
    // /dev/stdin and finds no segment.
    std::string standardInput = "";
  };
  // Expected both without arguments and for --help; the status, 2 or 0, tells the two apart.
  const std::string usage = "Usage: velmora-check [-t|-m]TEMPLATE [INPUT]\n";
  // The counts in the standard input row add up from its text: ISA*1 and IEA with a line break
  // each are 6 + 4 = 10 bytes in 2 segments.
  const Case cases[] = {
      {"no findings", {"velmora-check", "-tgood.tpl"}, 0, "good.tpl: no findings\n"},
      {"warnings only", {"velmora-check", "-tnoroot.tpl"}, 1, "noroot.tpl: warning: no root"},
      {"errors", {"velmora-check", "-tbad.tpl"}, 2, "bad.tpl:3: error: line ignored: 'HAE'"},
      {"the syntax guessed from the first character",
       {"velmora-check", "good.xml"},
       0,
       "good.xml: no findings\n"},
      {"an X12 template on an EDIFACT file",
       {"velmora-check", "-tgood.tpl", "edifact.edi"},
       2,
       "edifact.edi: error: the template takes nothing from this input"},
      {"standard input as the input",
       {"velmora-check", "-tgood.tpl", "/dev/stdin"},
       0,
       "Coverage of /dev/stdin: 2 segments in 10 bytes\n",
       "ISA*1\nIEA\n"},
      {"an empty input",
       {"velmora-check", "-tgood.tpl", "/dev/stdin"},
       1,
       "/dev/stdin: warning: the input holds no segment\n"},
      {"no arguments", {"velmora-check"}, 2, usage},
      {"the template name in the next argument",
       {"velmora-check", "-t", "good.tpl"},
       2,
       "velmora-check: error: -t needs the template name glued to it"},
      {"an unknown option",
       {"velmora-check", "-x", "good.tpl"},
       2,
       "velmora-check: error: unknown option -x\n"},
      {"a template that cannot be opened",
       {"velmora-check", "-tnone.tpl"},
       2,
       "none.tpl: error: cannot open the template file: No such file or directory\n"},
      {"an input that is a folder",
       {"velmora-check", "-tgood.tpl", "sub"},
       2,
       "sub: error: cannot open the input file: it is a folder\n"},
      {"help", {"velmora-check", "--help"}, 0, usage},
      {"version", {"velmora-check", "--version"}, 0, "velmora-check Version 1.3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // This template and the markup one after it bring their own root element, so they give no
    // findings and a case that uses them shows what its input or options cause.
    dir.write("good.tpl", "HDTXT=<r>\nTLTXT=</r>\nHEA=ISA<I>\nTRA=IEA\n");
    dir.write("good.xml",
              "<TEMPLATE><HDTXT><!--<r>--></HDTXT><TLTXT><!--</r>--></TLTXT>\n"
              "<HEADER MATCH=\"ISA\" ALTTAG=\"I\" TLR=\"IEA\"></HEADER></TEMPLATE>\n");
    dir.write("noroot.tpl", "HEA=ISA<I>\nTRA=IEA\n");
    dir.write("bad.tpl", "HDTXT=<r>\nTLTXT=</r>\nHAE=ISA<I>\nHEA=GS<G>\nTRA=GE\n");
    // UNB and UNZ match neither the ISA nor the IEA of good.tpl, so the template takes nothing
    // from this input.
    dir.write("edifact.edi", "UNB+UNOA:3'\nUNZ+1'\n");
    mkdir(dir.file("sub").c_str(), 0700);
    RunResult result = runVelmoraCheck(dir.path(), c.arguments, c.standardInput);
    EXPECT_EQ(result.status, c.status) << result.output;
    // Compares as far as begins reaches, which may be the middle of a line; output shorter than
    // that is unequal and fails too.
    EXPECT_EQ(result.output.compare(0, c.begins.size(), c.begins), 0) << result.output;
  }
}

// Written out in full, so a change to the program's help needs the same change here. Its usage
// part has one line more than the usage printed for a wrong call: the one for --help and
// --version.
const char kVelmoraHelp[] =
    "Usage: velmora [-e] -ttemplate|-mXML_template -ooutput_file input_file\n"
    "   or  velmora [-e] -rRID -nMBport -ttemplate -mXML_template -kTrkNo input_file\n"
    "   or  velmora -Ttemplate|-MXML_template\n"
    "   or  velmora --help|--version\n"
    "\n"
    "Converts EDI interchanges to XML as a template describes. Options are a dash, a letter\n"
    "and the value glued to it (-tx.tpl); -T/-M list how the template was read, -e leaves\n"
    "out empty elements. Every message goes to standard output; /dev/stdin as input_file\n"
    "reads standard input (give -o then).\n"
    "The template guide: docs/templates.md (installed as share/doc/velmora/templates.md).\n"
    "Check a template before use with velmora-check; its manual page: man velmora-check\n"
    "(man/velmora-check.1 in the sources).\n";

TEST(VelmoraCommand, HelpAndVersion) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
  };
  const Case cases[] = {
      {"help", {"velmora", "--help"}, kVelmoraHelp},
      {"version", {"velmora", "--version"}, "velmora Version 1.3\n"},
      // Anywhere else --help is the option letter '-', ignored as it always was.
      {"--help with other arguments converts",
       {"velmora", "--help", "-tt.tpl", "in.edi"},
       velmora::kBanner},
      {"--version with a template only shows the usage",
       {"velmora", "--version", "-tt.tpl"},
       "Usage: velmora [-e] -ttemplate|-mXML_template -ooutput_file input_file\n"
       "   or  velmora [-e] -rRID -nMBport -ttemplate -mXML_template -kTrkNo input_file\n"
       "   or  velmora -Ttemplate|-MXML_template\n"},
      {"-help is no help",
       {"velmora", "-help"},
       "Usage: velmora [-e] -ttemplate|-mXML_template -ooutput_file input_file\n"
       "   or  velmora [-e] -rRID -nMBport -ttemplate -mXML_template -kTrkNo input_file\n"
       "   or  velmora -Ttemplate|-MXML_template\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // A minimal pair that converts: the segment A*1 enters the header A, and Z is its trailer.
    dir.write("t.tpl", "HEA=A<A>\nTRA=Z\n");
    dir.write("in.edi", "A*1\nZ\n");
    RunResult result = runVelmora(dir.path(), c.arguments);
    // velmora ends with 0 even when it shows the usage, unlike velmora-check, which gives 2 for a
    // call without arguments.
    EXPECT_EQ(result.status, 0);
    // The whole output is compared, so the conversion case also shows that nothing but the banner
    // is printed.
    EXPECT_EQ(result.output, c.output);
  }
}

}  // namespace
}  // namespace velmora_test
