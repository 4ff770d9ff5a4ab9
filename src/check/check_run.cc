/*
 * Carries one check from the argument list to an exit status. The template and, when given, the
 * input are opened first, so an unusable path ends the run before the template readers start. The
 * loaded table and the readers' notes give the line of each rule, and both the template check and
 * the input check use that mapping. Both add to one Findings object, which is printed after them;
 * the coverage text waits in a StringConsole so that it follows the findings, and the summary
 * comes last.
 */
#include "check/check_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/event_log.h"
#include "base/text_format.h"
#include "check/coverage.h"
#include "check/findings.h"
#include "check/template_check.h"
#include "engine/byte_io.h"
#include "template/template_loader.h"
#include "template/template_source.h"

namespace velmora {

namespace {

// Shares its value with the status for errors found, as the help text tells the user.
constexpr int kUsageStatus = 2;

void printUsage(Console& console, const std::string& program) {
  console.print(formatText("Usage: %s [-t|-m]TEMPLATE [INPUT]\n", program.c_str()));
  console.print(formatText("   or  %s --help|--version\n", program.c_str()));
}

void printHelp(Console& console, const std::string& program) {
  printUsage(console, program);
  console.print(
      "\n"
      "Reads a velmora template with velmora's own readers and reports, as\n"
      "TEMPLATE:LINE: error|warning: MESSAGE, every place where it will not do what it\n"
      "looks like it does. With an INPUT, also converts it in memory and prints what took\n"
      "each kind of segment, the header levels opened, and where a trailer was missing.\n"
      "\n"
      "  -tTEMPLATE   a template in the line syntax (as velmora -t)\n"
      "  -mTEMPLATE   a template in the markup syntax (as velmora -m)\n"
      "  TEMPLATE     without -t or -m: markup when it begins with '<', else line\n"
      "  INPUT        an interchange to run the template over (/dev/stdin reads standard input)\n"
      "\n"
      "Exit status: 0 nothing found, 1 warnings only, 2 errors (or a command line or file\n"
      "that could not be used). Everything is printed on standard output.\n"
      "The template guide: docs/templates.md (installed as share/doc/velmora/templates.md);\n"
      "the manual page: man velmora-check (man/velmora-check.1 in the sources).\n");
}

// Opens a file for reading; a folder, which opens but reads as empty, counts as no file.
std::FILE* openForReading(const std::string& path, std::string& why) {
  // The caller owns the file returned; why is filled just when null comes back.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return nullptr;
  }
  struct stat info;
  // If fstat itself fails, the file is taken as usable and the folder test is passed over.
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    why = "it is a folder";
    return nullptr;
  }
  return file;
}

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The syntax of a template given without -t or -m: markup when its first byte that is no
// blank is '<'.
TemplateKind guessKind(std::FILE* file) {
  // An int, so that EOF stays apart from the byte 255. A blank or empty file ends with EOF and
  // counts as line syntax.
  int c;
  while ((c = std::getc(file)) != EOF && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
  }
  // The template reader has to see the file from its first byte; rewind also clears the
  // end-of-file mark that a blank file leaves.
  std::rewind(file);
  return c == '<' ? TemplateKind::kMarkup : TemplateKind::kLine;
}

std::string summary(const std::string& file, const Findings& findings) {
  if (findings.errors() == 0 && findings.warnings() == 0) {
    return formatText("%s: no findings\n", file.c_str());
  }
  return formatText("%s: %d error%s, %d warning%s\n", file.c_str(), findings.errors(),
                    findings.errors() == 1 ? "" : "s", findings.warnings(),
                    findings.warnings() == 1 ? "" : "s");
}

}  // namespace

int runCheck(const std::vector<std::string>& arguments, Console& console) {
  const std::string program = arguments.empty() ? "velmora-check" : arguments[0];
  std::string templatePath;
  std::string inputPath;
  bool templateGiven = false;
  bool inputGiven = false;
  TemplateKind kind = TemplateKind::kNone;
  // Arguments are handled strictly from left to right: a b --help prints the help, while a b c
  // --help fails at c before the help is seen.
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      printHelp(console, program);
      return 0;
    }
    if (argument == "--version") {
      console.print(kCheckVersionLine);
      return 0;
    }
    // Takes anything that begins with -t or -m, so -text means the template ext in the line
    // syntax.
    if (argument.size() >= 2 && argument[0] == '-' && (argument[1] == 't' || argument[1] == 'm')) {
      if (argument.size() == 2) {
        console.print(
            formatText("%s: error: %s needs the template name glued to it (%sx.tpl), "
                       "as velmora takes it\n",
                       program.c_str(), argument.c_str(), argument.c_str()));
        printUsage(console, program);
        return kUsageStatus;
      }
      // Order matters here: -tA B takes B as the input, but B -tA fails, since the bare B has
      // already become the template.
      if (templateGiven) {
        console.print(formatText("%s: error: more than one template\n", program.c_str()));
        return kUsageStatus;
      }
      templatePath = argument.substr(2);
      templateGiven = true;
      kind = argument[1] == 't' ? TemplateKind::kLine : TemplateKind::kMarkup;
      continue;
    }
    // A lone - is too short for this test and is taken as a file name further down.
    if (argument.size() >= 2 && argument[0] == '-') {
      console.print(
          formatText("%s: error: unknown option %s\n", program.c_str(), argument.c_str()));
      printUsage(console, program);
      return kUsageStatus;
    }
    // A bare template name leaves kind at kNone, which the guess after opening resolves.
    if (!templateGiven) {
      templatePath = argument;
      templateGiven = true;
    } else if (!inputGiven) {
      inputPath = argument;
      inputGiven = true;
    } else {
      console.print(formatText("%s: error: more than one input\n", program.c_str()));
      printUsage(console, program);
      return kUsageStatus;
    }
  }
  if (!templateGiven) {
    printUsage(console, program);
    return kUsageStatus;
  }

  std::string why;
  FileHandle templateFile(openForReading(templatePath, why));
  if (!templateFile) {
    console.print(formatText("%s: error: cannot open the template file: %s\n", templatePath.c_str(),
                             why.c_str()));
    return kUsageStatus;
  }
  FileHandle inputFile;
  if (inputGiven) {
    inputFile.reset(openForReading(inputPath, why));
    if (!inputFile) {
      console.print(formatText("%s: error: cannot open the input file: %s\n", inputPath.c_str(),
                               why.c_str()));
      return kUsageStatus;
    }
  }
  if (kind == TemplateKind::kNone) kind = guessKind(templateFile.get());

  // The readers' own messages are not shown: each one becomes a finding with its line.
  StringConsole readerConsole;
  // The log must be given sources, but its lines end in readerConsole, whose text is not printed,
  // so a zero time and thread 0 will do.
  LogSources quietSources{[] { return std::tm{}; }, [] { return uint64_t{0}; }};
  EventLog log(readerConsole, quietSources);
  TemplateDiagnostics notes;
  TemplateSource source = TemplateSource::fromFile(templateFile.get());
  LoadedTemplate loaded = loadTemplate(kind, source, readerConsole, log, &notes);
  // A reference into loaded, so loaded has to live as long as table is used. The template check
  // below runs on whatever was read, even when stopStatus is not 0.
  const TemplateTable& table = *loaded.table;

  Findings findings;
  RuleLines lines = mapRuleLines(table, notes);
  checkTemplate(table, notes, lines, templatePath, findings);

  StringConsole coverage;
  // The conversion needs a template that was read without a stop; otherwise a note tells why the
  // coverage is empty.
  if (inputGiven && loaded.stopStatus == 0) {
    FileSource input(inputFile.get());
    checkInput(table, lines, CoverageNames{templatePath, inputPath}, input, findings, coverage);
  } else if (inputGiven) {
    findings.note(inputPath, 0, "not converted: velmora stops while it reads the template");
  }
  findings.print(templatePath, console);
  console.print(coverage.text);
  console.print(summary(templatePath, findings));
  return checkStatus(findings);
}

}  // namespace velmora
