#include "run/run.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "base/exit_status.h"
#include "base/text_format.h"
#include "engine/byte_io.h"
#include "engine/document_walker.h"
#include "mailbox/mailbox_client.h"
#include "run/output_file.h"
#include "run/run_options.h"
#include "run/template_names.h"
#include "template/listing.h"
#include "template/template_loader.h"
#include "template/template_source.h"
#include "template/template_table.h"

namespace velmora {

namespace {

constexpr size_t kInputReadSize = 256 * 1024;

// Closes a file when the run ends, whichever way it ends.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(); }

  // A folder opens for reading here but reads as empty; it is reported as a file that
  // cannot be opened, so a mistyped name never converts into an empty document.
  bool open(const std::string& path, const char* mode) {
    file_ = std::fopen(path.c_str(), mode);
    if (file_ == nullptr) return false;
    struct stat info;
    if (fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode)) {
      close();
      return false;
    }
    return true;
  }
  void close() {
    std::FILE* file = file_;
    file_ = nullptr;
    if (file != nullptr) std::fclose(file);
  }
  std::FILE* get() const { return file_; }
  // The file's device and inode, to tell whether a name means the same file.
  bool identity(struct stat& info) const { return fstat(fileno(file_), &info) == 0; }
  // Reads the file `size` bytes at a time, whatever the pieces its reader asks for. The
  // buffer is the file's own: the C library sizes one it makes itself by the file system's
  // block, not by the size it is told.
  void readInPiecesOf(size_t size) {
    buffer_.resize(size);
    std::setvbuf(file_, buffer_.data(), _IOFBF, size);
  }

 private:
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;  // outlives the file: close() runs before it goes
};

void printUsage(Console& console, const std::string& program) {
  const char* name = program.c_str();
  console.print(
      formatText("Usage: %s [-e] -ttemplate|-mXML_template -ooutput_file input_file\n", name));
  console.print(formatText(
      "   or  %s [-e] -rRID -nMBport -ttemplate -mXML_template -kTrkNo input_file\n", name));
  console.print(formatText("   or  %s -Ttemplate|-MXML_template\n", name));
}

// `velmora --help`: the usage and where the guide and the checker's manual page are.
void printHelp(Console& console, const std::string& program) {
  printUsage(console, program);
  console.print(formatText("   or  %s --help|--version\n", program.c_str()));
  console.print(
      "\n"
      "Converts EDI interchanges to XML as a template describes. Options are a dash, a letter\n"
      "and the value glued to it (-tx.tpl); -T/-M list how the template was read, -e leaves\n"
      "out empty elements. Every message goes to standard output; /dev/stdin as input_file\n"
      "reads standard input (give -o then).\n"
      "The template guide: docs/templates.md (installed as share/doc/velmora/templates.md).\n"
      "Check a template before use with velmora-check; its manual page: man velmora-check\n"
      "(man/velmora-check.1 in the sources).\n");
}

void logError(EventLog& log, const std::string& message) {
  log.logEvent(message.c_str(), message.size(), 'E');
}

// Which of the open files `outputPath` names (the same device and inode, whatever the path,
// links included): writing it would destroy that file. A character device such as /dev/null
// loses nothing by being written, so it is never refused.
const char* outputClash(const std::string& outputPath, const OpenFile& templateFile,
                        const OpenFile& inputFile) {
  struct stat output;
  if (stat(outputPath.c_str(), &output) != 0 || S_ISCHR(output.st_mode)) return nullptr;
  struct stat open;
  auto same = [&output, &open] {
    return open.st_dev == output.st_dev && open.st_ino == output.st_ino;
  };
  if (inputFile.identity(open) && same()) return "input";
  if (templateFile.identity(open) && same()) return "template";
  return nullptr;
}

void logFailure(EventLog& log, const char* what, const std::string& path, int error) {
  logError(log, formatText("Fail to %s [%s]: %s", what, path.c_str(), std::strerror(error)));
}

int runSteps(const std::vector<std::string>& arguments, RunIo& io, EventLog& log) {
  Console& console = io.console;
  // Only these two arguments, each alone on the command line, are new; everywhere else an
  // argument "--help" stays the ignored option letter '-' it always was.
  if (arguments.size() == 2 && arguments[1] == "--help") {
    printHelp(console, arguments[0]);
    return kExitOk;
  }
  if (arguments.size() == 2 && arguments[1] == "--version") {
    console.print(kBannerLine);
    return kExitOk;
  }
  std::vector<std::string> options_text(
      arguments.empty() ? arguments.begin() : arguments.begin() + 1, arguments.end());
  RunOptions options = parseCommandLine(options_text);

  if (!options.listOnly && !options.inputGiven) {
    printUsage(console, arguments.empty() ? std::string("velmora") : arguments[0]);
    return kExitOk;
  }
  if (options.templateKind == TemplateKind::kNone) {
    console.print("No template file is specified.\n");
    return kExitNoTemplate;
  }

  OpenFile templateFile;
  if (!templateFile.open(options.templatePath, "rb")) {
    logError(log, formatText("Error opening template file [%s]\n", options.templatePath.c_str()));
    return kExitTemplateOpen;
  }

  bool converts = !options.listOnly || options.mbPort != 0;
  OpenFile inputFile;
  OutputFile outputFile;
  if (converts) {
    // A listing with a port and no input name still converts; the missing name is reported
    // as the input file that cannot be opened.
    if (!inputFile.open(options.inputPath, "rb")) {
      logError(log, formatText("Error opening input file [%s]\n", options.inputPath.c_str()));
      return kExitInputOpen;
    }
    // The window takes 2000 bytes at a time; the file is read in far larger pieces beneath it,
    // so a large input costs few reads.
    inputFile.readInPiecesOf(kInputReadSize);
    if (options.outputPath.empty()) options.outputPath = options.inputPath + ".XML";
    // A request that could not be sent as it stands is known now: nothing is converted for it.
    if (options.mbPort != 0 && !requestFieldsFit(mailboxRequest(options), log)) {
      return kExitMailboxSend;
    }
    // Refused before anything is opened for writing, so the file stays as it is.
    if (const char* clash = outputClash(options.outputPath, templateFile, inputFile)) {
      logError(log, formatText("Refuse to write XML output file [%s]: it is the %s file",
                               options.outputPath.c_str(), clash));
      return kExitOutputOpen;
    }
    if (!outputFile.open(options.outputPath)) {
      logError(log, "Fail to open XML output file\n");
      return kExitOutputOpen;
    }
  }

  TemplateSource source = TemplateSource::fromFile(templateFile.get());
  LoadedTemplate loaded = loadTemplate(options.templateKind, source, console, log);
  // A template that cannot be read to its end is not taken for a shorter one.
  if (source.error() != 0) {
    logFailure(log, "read template file", options.templatePath, source.error());
    return kExitTemplateOpen;
  }
  if (loaded.stopStatus != 0) return loaded.stopStatus;
  const TemplateTable& table = *loaded.table;
  // A name that XML cannot hold would make the document ill-formed whatever the input: a
  // conversion refuses the template before anything is written; a listing still lists it.
  const std::optional<std::string> invalidName =
      invalidNameMessage(table, options.templateKind, templateFile.get());
  if (invalidName) {
    console.print(*invalidName);
    if (converts) return kExitFailure;
  }

  if (options.mbPort == 0) {
    console.print(kBannerLine);
    console.print(kNoticeLine);
    if (options.listOnly) {
      listTemplate(table, console);
      return kExitOk;
    }
    if (table.templateKind == TemplateKind::kMarkup && !table.templateSeen) {
      console.print(
          formatText("Invalid XML template file [%s] specified\n", options.templatePath.c_str()));
    }
  }

  // What was printed goes out before the XML does, should the XML go to standard output too.
  console.flush();
  FileSource input(inputFile.get());
  Conversion conversion = convertDocument(table, input, outputFile.sink(), options.omitEmpty,
                                          console, io.windowCapacity);
  // A damaged input or output is never taken for a finished one: the output is not moved
  // into place (the OutputFile removes what it wrote) and nothing is submitted.
  if (input.error() != 0) {
    logFailure(log, "read input file", options.inputPath, input.error());
    return kExitInputOpen;
  }
  if (!outputFile.commit()) {
    logFailure(log, "write XML output file", options.outputPath, outputFile.error());
    return kExitOutputOpen;
  }
  if (conversion.leftOutControlBytes > 0) {
    // Nothing is lost without a word: the bytes XML cannot hold are counted once.
    std::string text =
        formatText("Control bytes left out of values: %zu", conversion.leftOutControlBytes);
    log.logEvent(text.c_str(), text.size(), 'W');
  }
  // The file is in place before a missing trailer is reported, so what was written stays.
  if (conversion.missingTrailer) {
    console.print(formatText("Error: Missing trailer [%s] from input data\n",
                             conversion.missingTrailer->c_str()));
    return kExitFailure;
  }
  if (options.mbPort == 0) return kExitOk;
  console.flush();
  return submitToMailbox(mailboxRequest(options), log, kMailboxHost, kReplyPause,
                         io.mailboxTimeLimit);
}

}  // namespace

int run(const std::vector<std::string>& arguments, RunIo& io) {
  EventLog log(io.console, io.logSources);
  int status = runSteps(arguments, io, log);
  io.console.flush();
  return status;
}

}  // namespace velmora
