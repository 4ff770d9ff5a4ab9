// velmora-draft end to end: its command line, byte-exact drafts of two files made of the
// traps a draft must avoid, and every X12 and EDIFACT sample of the corpus drafted, listed and
// converted with its own draft.
//
// After a deliberate change of the drafts, regenerate the goldens with VELMORA_UPDATE_GOLDENS=1
// (`VELMORA_UPDATE_GOLDENS=1 build/e2e_tests --gtest_filter='Draft.*'`) and review
// `git diff tests/e2e/draft/`.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draft/draft_run.h"
#include "e2e/run_binary.h"
#include "run/run.h"

namespace velmora_test {
namespace {

const std::string kBanner =
    "velmora Version 1.3\n"
    "Converts EDI interchanges to XML as a template describes.\n";

// The tools are built beside velmora.
std::string toolPath(const std::string& name) {
  return std::filesystem::path(VELMORA_BINARY).parent_path().string() + "/" + name;
}

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `binary` with `arguments` (the program name first) in `dir`: standard input from
// `stdinPath` when given, standard output captured or, with `closedOutput`, a pipe nobody
// reads; standard error captured through a file of the folder.
ToolResult runTool(const std::string& binary, const TempDir& dir,
                   const std::vector<std::string>& arguments, const std::string& stdinPath = "",
                   bool closedOutput = false) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  if (closedOutput) close(ends[0]);
  const std::string errPath = dir.file(".stderr");
  pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    if (!closedOutput) close(ends[0]);
    close(ends[1]);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    if (!stdinPath.empty()) {
      int in = open(stdinPath.c_str(), O_RDONLY);
      dup2(in, STDIN_FILENO);
    }
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(ends[1]);
  ToolResult result;
  if (!closedOutput) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, n);
    close(ends[0]);
  }
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.err = dir.read(".stderr");
  std::remove(errPath.c_str());
  return result;
}

ToolResult draft(const TempDir& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"velmora-draft"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return runTool(toolPath("velmora-draft"), dir, all);
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every line of the draft reads as the line it was written as, and nothing of the data
// became a line of its own: the listing holds one header kind per header line, each an
// envelope identifier, one record kind per record line, each an identifier (with the
// separator after it where one identifier begins another), and elements named after an
// identifier and a position. A name beginning with HEA or TRA would have turned a record line
// into a header or trailer line; a first occurrence spilled out of its comment would show
// here as a definition of its own.
void expectListedAsWritten(const TempDir& dir, const std::string& templateName,
                           const std::string& text) {
  RunResult listing = runVelmora(dir.path(), {"velmora", "-T" + templateName});
  EXPECT_EQ(listing.status, 0);
  ASSERT_EQ(listing.output.compare(0, kBanner.size(), kBanner), 0) << listing.output;
  const size_t headers = count(text, "\nHEA=");
  EXPECT_GT(headers, 0u);
  EXPECT_EQ(count(listing.output, "\nHeader: ["), headers);
  EXPECT_EQ(count(listing.output, "Trailer:>"), headers);
  EXPECT_EQ(count(listing.output, "\n  RID:["), count(text, "\nRID="));
  EXPECT_EQ(count(text, "\nTRA="),
            count(listing.output, "Trailer:>") - count(listing.output, "Trailer:><"));

  const std::regex header(R"(Header: \[(ISA|GS|ST|UNA|UNB|UNG|UNH)[^A-Za-z0-9\]]?\] Tag: <\w+>.*)");
  const std::regex trailer(R"(Trailer:>((IEA|GE|SE|UNZ|UNE|UNT)[^A-Za-z0-9<]?)?<)");
  const std::regex record(R"(  RID:\[([A-Za-z0-9]+)[^A-Za-z0-9\]]?\] Tag:<(X_)?\1>)");
  const std::regex element(R"(    (X_)?[A-Za-z0-9]+[0-9]{2,3}=(F\|-?\d+,0|\(\|\d,1))");
  std::istringstream lines(listing.output.substr(kBanner.size()));
  for (std::string line; std::getline(lines, line);) {
    const bool known = std::regex_match(line, header) || std::regex_match(line, trailer) ||
                       std::regex_match(line, record) || std::regex_match(line, element);
    EXPECT_TRUE(known) << "not a line of the draft's kinds: " << line;
  }
}

// velmora-check, the template checker, finds nothing to say about a draft.
void expectCheckerPasses(const TempDir& dir, const std::string& templateName) {
  const std::string checker = toolPath("velmora-check");
  ASSERT_EQ(access(checker.c_str(), X_OK), 0) << checker;
  ToolResult result = runTool(checker, dir, {"velmora-check", "-t" + templateName});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(result.out.find("error:"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("warning:"), std::string::npos) << result.out;
}

std::string usage() {
  return "Usage: velmora-draft INPUT\n"
         "Prints a starter line template for the X12 or EDIFACT interchange file INPUT on\n"
         "standard output: a header line for each envelope level, a record line for each "
         "segment\n"
         "identifier, with one element for each position seen.\n"
         "\n"
         "  velmora-draft partner.edi > partner.tpl\n"
         "  velmora -tpartner.tpl -opartner.xml partner.edi\n"
         "\n"
         "Options:\n"
         "  -h, --help   show this text\n"
         "  --version    show the version\n";
}

TEST(Draft, CommandLine) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
  };
  const std::string x12 = sourceFile("tests/e2e/draft/x12_traps.edi");
  const Case cases[] = {
      {"no input", {}, 2, "", "velmora-draft: no input file given\n" + usage()},
      {"help", {"--help"}, 0, usage(), ""},
      {"short help", {"-h"}, 0, usage(), ""},
      {"version", {"--version"}, 0, "velmora-draft Version 1.3\n", ""},
      {"unknown option",
       {"-x", "in.edi"},
       2,
       "",
       "velmora-draft: unknown option [-x]; see velmora-draft --help\n"},
      {"two inputs",
       {"in.edi", "in.edi"},
       2,
       "",
       "velmora-draft: more than one input file given; see velmora-draft --help\n"},
      {"missing input",
       {"missing.edi"},
       92,
       "",
       "velmora-draft: cannot open input file [missing.edi]: No such file or directory\n"},
      {"a folder", {"."}, 92, "", "velmora-draft: cannot open input file [.]: Is a directory\n"},
      {"plain text",
       {"notes.txt"},
       1,
       "",
       "velmora-draft: [notes.txt] is neither X12 nor EDIFACT: no line begins with an ISA, "
       "UNA or UNB segment\n"},
      {"empty file",
       {"empty.edi"},
       1,
       "",
       "velmora-draft: [empty.edi] is neither X12 nor EDIFACT: no line begins with an ISA, "
       "UNA or UNB segment\n"},
      {"header never whole",
       {"cut.edi"},
       1,
       "",
       "velmora-draft: [cut.edi] is neither X12 nor EDIFACT: its ISA, UNA or UNB segment "
       "cannot be read whole\n"},
      // An identifier found only inside a line is no interchange of velmora's.
      {"header inside a line",
       {"inside.edi"},
       1,
       "",
       "velmora-draft: [inside.edi] is neither X12 nor EDIFACT: no line begins with an ISA, "
       "UNA or UNB segment\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in.edi", x12);
    dir.write("notes.txt", "Dear partner,\nplease find the orders attached.\n");
    dir.write("empty.edi", "");
    dir.write("cut.edi", "UNB+UNOA:3+SENDER+RECEIVER");
    dir.write("inside.edi", "Forwarded: " + replaceAll(x12, "\n", " "));
    ToolResult result = draft(dir, c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

// After "--" a name that begins with a dash is an input file; the name shows in the draft.
TEST(Draft, DashedInputName) {
  TempDir dir;
  dir.write("-in.edi", sourceFile("tests/e2e/draft/x12_traps.edi"));
  ToolResult result = draft(dir, {"--", "-in.edi"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("# Convert with: velmora -tTEMPLATE -oOUTPUT.xml -in.edi\n"),
            std::string::npos)
      << result.out;
}

TEST(Draft, VersionIsVelmoras) {
  EXPECT_EQ(replaceAll(velmora::kDraftVersionLine, "velmora-draft", "velmora"),
            velmora::kBannerLine);
}

// The files of tests/e2e/draft/: each is drafted (compared with NAME.tpl), and converted with
// its draft (compared with NAME.xml).
TEST(Draft, GoldenDrafts) {
  const bool update = std::getenv("VELMORA_UPDATE_GOLDENS") != nullptr;
  for (const char* name : {"x12_traps", "edifact_mixed"}) {
    SCOPED_TRACE(name);
    const std::string golden = std::string("tests/e2e/draft/") + name;
    TempDir dir;
    dir.write("in.edi", sourceFile(golden + ".edi"));
    ToolResult result = draft(dir, {"in.edi"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    dir.write("draft.tpl", result.out);
    RunResult converted = runVelmora(dir.path(), {"velmora", "-tdraft.tpl", "-oout.xml", "in.edi"});
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.output, kBanner);
    EXPECT_TRUE(wellFormed(dir.file("out.xml")));
    expectListedAsWritten(dir, "draft.tpl", result.out);
    expectCheckerPasses(dir, "draft.tpl");
    if (update) {
      std::ofstream(std::string(VELMORA_SOURCE_DIR) + "/" + golden + ".tpl", std::ios::binary)
          << result.out;
      std::ofstream(std::string(VELMORA_SOURCE_DIR) + "/" + golden + ".xml", std::ios::binary)
          << dir.read("out.xml");
      continue;
    }
    EXPECT_EQ(result.out, sourceFile(golden + ".tpl"));
    EXPECT_EQ(dir.read("out.xml"), sourceFile(golden + ".xml"));
  }
}

// A pipe cannot be read twice: the drafter holds such an input in memory, and drafts the
// same template as from the file.
TEST(Draft, ReadsAPipe) {
  TempDir dir;
  const std::string input = sourceFile("tests/e2e/draft/edifact_mixed.edi");
  dir.write("in.edi", input);
  ToolResult fromFile = draft(dir, {"in.edi"});
  ASSERT_EQ(fromFile.status, 0);
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  pid_t writer = fork();
  if (writer == 0) {
    std::ofstream(dir.file("pipe"), std::ios::binary) << input;
    _exit(0);
  }
  ToolResult fromPipe = draft(dir, {"pipe"});
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
  EXPECT_EQ(fromPipe.out, replaceAll(fromFile.out, "in.edi", "pipe"));
}

TEST(Draft, StandardOutputThatNobodyReads) {
  TempDir dir;
  dir.write("in.edi", sourceFile("tests/e2e/draft/x12_traps.edi"));
  ToolResult result =
      runTool(toolPath("velmora-draft"), dir, {"velmora-draft", "in.edi"}, "", true);
  EXPECT_EQ(result.status, 93);
  EXPECT_EQ(result.err,
            "velmora-draft: cannot write the template to standard output: Broken pipe\n");
}

// Every X12 and EDIFACT file of the corpus, drafted, then converted with its draft. The
// corpus files live in the repository in two places: templates/samples/ (those the shipped
// templates are tested on) and tests/e2e/draft_corpus/ (the others).
struct CorpusCase {
  const char* file;
  bool inTemplateSamples;
  // 1 when velmora-draft does not recognise the file; the conversion is then not tried.
  int draftStatus;
  // 99 when the conversion ends with a missing trailer, which is then named; 0 otherwise.
  int convertStatus;
  const char* missingTrailer;
  const char* why;  // for every case with a status other than 0
};

const CorpusCase kCorpus[] = {
    // X12
    {"edifabric__X12_810_00204_InvalidHeader.txt", true, 1, 0, "",
     "malformed on purpose: the interchange header is FSA, not ISA"},
    {"edifabric__X12_810_00204_InvalidTrailers.txt", true, 0, 0, "", ""},
    {"edifabric__X12_810_00204_MissingGroupTrailer.txt", true, 0, 99, "GE",
     "truncated on purpose: the GE is missing"},
    {"edifabric__X12_810_00204_MissingInterchangeTrailer.txt", true, 0, 99, "IEA",
     "truncated on purpose: the IEA is missing"},
    {"edifabric__X12_810_00204_MultipleInterchanges.txt", true, 0, 0, "", ""},
    {"edifabric__X12_810_00204_MultipleInvalidMessages.txt", true, 0, 99, "SE",
     "malformed on purpose: two of its five sets have no SE"},
    {"edifabric__X12_810_00204_NonDefaultSeparators.txt", true, 0, 0, "", ""},
    {"edifabric__X12_810_00204_RepetitionSeparator.txt", true, 0, 0, "", ""},
    {"edifabric__X12_810_00204_TA1.txt", true, 0, 0, "", ""},
    {"imsweb-x12__x12_277CA_rejected.txt", false, 0, 0, "", ""},
    {"imsweb-x12__x12_bad_first_line.txt", true, 0, 0, "", ""},
    {"imsweb-x12__x12_many_claims.txt", true, 0, 0, "", ""},
    {"imsweb-x12__x12_multiple_isa.txt", true, 0, 0, "", ""},
    {"imsweb-x12__x12_no_isa_line.txt", true, 1, 0, "",
     "malformed on purpose: the file begins at the GS, without an ISA"},
    {"imsweb-x12__x12_valid.txt", true, 0, 0, "", ""},
    {"imsweb-x12__x12_valid_different_separators.txt", true, 0, 0, "", ""},
    {"imsweb-x12__x223-test.txt", true, 0, 0, "", ""},
    {"imsweb-x12__x270.txt", false, 0, 0, "", ""},
    {"imsweb-x12__x271.txt", false, 0, 0, "", ""},
    {"indice-edinet__204-MGCTLYST-SAMPLE.EDI", false, 0, 0, "", ""},
    {"indice-edinet__214-MGCTLYST-SAMPLE.EDI", false, 0, 0, "", ""},
    {"indice-edinet__x12.810a.edi", true, 0, 99, "IEA",
     "truncated on purpose (no IEA); besides, its ISA is not fixed width, so P105 and P106 "
     "name bytes of the next segment"},
    {"indice-edinet__x12.820.issue140.edi", false, 0, 0, "", ""},
    {"indice-edinet__x12.850.edi", true, 0, 99, "SE",
     "the ISA is padded with non-breaking spaces, so it is longer than 106 bytes and P105 and "
     "P106 name bytes inside it"},
    {"indice-edinet__x12.850.issue135.edi", true, 0, 99, "IEA",
     "the segment terminator is the line feed and the file ends without one, so its IEA is "
     "never a whole segment"},
    {"node-x12__271.edi", false, 0, 99, "GE",
     "truncated on purpose: it ends after the SE, without GE and IEA"},
    {"node-x12__850.edi", true, 0, 0, "", ""},
    {"node-x12__850_fat.edi", true, 0, 0, "", ""},
    {"node-x12__856.edi", true, 0, 0, "", ""},
    {"staedi__extraDelimiter997.edi", true, 0, 0, "", ""},
    {"staedi__invalid999.edi", false, 0, 0, "", ""},
    {"staedi__invoice810_po850_dual.edi", true, 0, 0, "", ""},
    {"staedi__multi-tx-transaction-type.edi", false, 0, 0, "", ""},
    {"staedi__sample275_with_HL7_valid_BIN01.edi", false, 0, 0, "", ""},
    {"staedi__sample837-original.edi", true, 0, 0, "", ""},
    {"staedi__simple810.edi", true, 0, 0, "", ""},
    {"staedi__simple997-multiple-interchanges.edi", true, 0, 0, "", ""},
    {"staedi__simple999.edi", false, 0, 0, "", ""},
    {"staedi__ts210_80char.edi", false, 0, 99, "IEA",
     "its lines are wrapped at 80 columns inside segments, so the ISA is not 106 bytes long "
     "and P105 and P106 name the wrong bytes"},
    {"staedi__ts214_ellipses_segterm.edi", false, 0, 0, "", ""},
    {"staedi__x12_interchange_ack.txt", false, 0, 0, "", ""},
    // EDIFACT
    {"ediclean__A.txt", false, 0, 0, "", ""},
    {"ediclean__B.txt", false, 0, 0, "", ""},
    {"ediclean__D.txt", false, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_EscapedEscape.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_EscapedRepetition.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_EscapedSegmentTerminator.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_InvalidHeader.txt", true, 1, 0, "",
     "malformed on purpose: the interchange header is FNB, not UNB, and there is no UNA"},
    {"edifabric__Edifact_INVOIC_D00A_InvalidTrailers.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_MissingInterchangeTrailer.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_MultipleInterchange.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_NonDefaultSeparators.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_RepeatingDataElement.txt", true, 0, 0, "", ""},
    {"edifabric__Edifact_INVOIC_D00A_TrailingSeparator.txt", true, 0, 0, "", ""},
    {"indice-edinet__edifact.D01B.IFCSUM.NewLines.EDI", false, 0, 0, "", ""},
    {"indice-edinet__edifact.D95B.CUSCAR.EDI", false, 0, 0, "", ""},
    {"indice-edinet__edifact.Issue188.edi", true, 0, 0, "", ""},
    {"indice-edinet__edifact.Paiement.Issue139.EDI", false, 0, 0, "", ""},
    {"pydifact__invoice_with_colon_at_end.edi", true, 0, 0, "", ""},
    {"pydifact__order.edi", true, 0, 99, "UNZ", "truncated on purpose: the UNZ is missing"},
    {"pydifact__patient2.edi", false, 0, 0, "", ""},
    {"pydifact__patient3.edi", false, 0, 99, "UNT",
     "truncated on purpose: no UNT and no UNZ, and the last segment has no terminator"},
    {"pydifact__wikipedia_de.edi", true, 0, 0, "", ""},
    {"staedi__invoic_d93a_una.edi", true, 0, 0, "", ""},
    {"staedi__invoic_d97b.edi", true, 0, 0, "", ""},
    {"staedi__invoic_d97b_bad.edi", true, 0, 0, "", ""},
    {"staedi__invoic_d97b_una.edi", true, 0, 0, "", ""},
    {"staedi__orders-with-group.edi", true, 0, 0, "", ""},
    {"staedi__pnrgov.edi", false, 0, 0, "", ""},
    {"staedi__wrapped_invoic_d97b.edi", true, 0, 0, "", ""},
};

std::string corpusPath(const CorpusCase& c) {
  return std::string(c.inTemplateSamples ? "templates/samples/" : "tests/e2e/draft_corpus/") +
         c.file;
}

TEST(Draft, EveryCorpusFileConverts) {
  for (const CorpusCase& c : kCorpus) {
    SCOPED_TRACE(std::string(c.file) + (*c.why != '\0' ? std::string(": ") + c.why : ""));
    const std::string input = sourceFile(corpusPath(c));
    ASSERT_FALSE(input.empty());
    TempDir dir;
    dir.write("in.edi", input);
    ToolResult drafted = draft(dir, {"in.edi"});
    EXPECT_EQ(drafted.status, c.draftStatus) << drafted.err;
    if (c.draftStatus != 0) {
      EXPECT_EQ(drafted.out, "");
      EXPECT_NE(drafted.err.find("is neither X12 nor EDIFACT"), std::string::npos);
      continue;
    }
    EXPECT_EQ(drafted.err, "");
    dir.write("draft.tpl", drafted.out);
    expectListedAsWritten(dir, "draft.tpl", drafted.out);
    expectCheckerPasses(dir, "draft.tpl");

    RunResult converted = runVelmora(dir.path(), {"velmora", "-tdraft.tpl", "-oout.xml", "in.edi"});
    EXPECT_EQ(converted.status, c.convertStatus);
    if (c.convertStatus == 0) {
      EXPECT_EQ(converted.output, kBanner);
      EXPECT_TRUE(wellFormed(dir.file("out.xml")));
    } else {
      EXPECT_EQ(converted.output,
                kBanner + "Error: Missing trailer [" + c.missingTrailer + "] from input data\n");
    }
  }
}

// Where the shared corpus is at hand (beside the repository), the table above names each of
// its X12 and EDIFACT files, and the copies in the repository are the same bytes.
TEST(Draft, CorpusTableIsComplete) {
  const std::filesystem::path shared =
      std::filesystem::path(VELMORA_SOURCE_DIR).parent_path() / "shared" / "corpus";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no corpus at " << shared;
  std::set<std::string> named;
  for (const CorpusCase& c : kCorpus) named.insert(c.file);
  size_t files = 0;
  for (const char* format : {"x12", "edifact"}) {
    for (const auto& entry : std::filesystem::directory_iterator(shared / format)) {
      const std::string name = entry.path().filename().string();
      ++files;
      EXPECT_EQ(named.count(name), 1u) << name << " is not in the table";
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const CorpusCase& c : kCorpus) {
        if (name == c.file) {
          EXPECT_EQ(sourceFile(corpusPath(c)), bytes) << name;
        }
      }
    }
  }
  EXPECT_EQ(files, named.size());
}

// Each copy in tests/e2e/draft_corpus/ has its MANIFEST row, and each license named there is
// kept beside it.
TEST(Draft, CorpusCopiesKeepTheirLicense) {
  std::string manifest = sourceFile("tests/e2e/draft_corpus/MANIFEST.tsv");
  ASSERT_FALSE(manifest.empty());
  for (const CorpusCase& c : kCorpus) {
    if (c.inTemplateSamples) continue;
    SCOPED_TRACE(c.file);
    size_t row = manifest.find(std::string("\n") + c.file + "\t");
    ASSERT_NE(row, std::string::npos);
    std::string source = std::string(c.file).substr(0, std::string(c.file).find("__"));
    EXPECT_FALSE(sourceFile("tests/e2e/draft_corpus/LICENSE." + source + ".txt").empty());
  }
}

}  // namespace
}  // namespace velmora_test
