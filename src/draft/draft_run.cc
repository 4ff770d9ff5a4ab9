/*
 * Runs the drafting command from its arguments to the printed template. The input is read once to
 * recognise its format and then surveyed repeatedly, each survey giving the plan for the next,
 * until the plan stops changing or the pass limit is reached. One object holds the input for all
 * these passes, and it must be prepared anew before each, since reading uses a source up. The
 * template is written only after the surveys are done, so a read error leaves standard output
 * empty.
 */
#include "draft/draft_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/exit_status.h"
#include "base/text_format.h"
#include "draft/draft_plan.h"
#include "draft/draft_text.h"
#include "draft/input_survey.h"
#include "engine/byte_io.h"

namespace velmora {

namespace {

// Surveys rarely need more than two: the first finds the identifiers and the UNAs, the second
// walks by the match texts and delimiters that those call for.
constexpr int kSurveyLimit = 5;

const char* const kUsage =
    "Usage: velmora-draft INPUT\n"
    "Prints a starter line template for the X12 or EDIFACT interchange file INPUT on\n"
    "standard output: a header line for each envelope level, a record line for each segment\n"
    "identifier, with one element for each position seen.\n"
    "\n"
    "  velmora-draft partner.edi > partner.tpl\n"
    "  velmora -tpartner.tpl -opartner.xml partner.edi\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this text\n"
    "  --version    show the version\n";

// The input, read once per survey: from its start again where it can seek, from memory
// where it cannot (a pipe).
class SurveyedInput {
 public:
  // Takes over an open file, which the destructor closes, so runDraft must not close it after this
  // point. Whether the first seek succeeds decides how every later pass is fed.
  explicit SurveyedInput(std::FILE* file) : file_(file) {
    seekable_ = std::fseek(file_, 0, SEEK_SET) == 0;
  }
  ~SurveyedInput() { std::fclose(file_); }
  // A copy would close the same FILE a second time.
  SurveyedInput(const SurveyedInput&) = delete;
  SurveyedInput& operator=(const SurveyedInput&) = delete;

  // Makes the next pass's source; gives the errno of a failure, 0 when it is ready.
  int prepare() {
    if (seekable_) {
      // A failed seek must not give 0, which means ready, so EIO stands in where errno was left at
      // 0.
      if (std::fseek(file_, 0, SEEK_SET) != 0) return errno != 0 ? errno : EIO;
      source_ = std::make_unique<FileSource>(file_);
      return 0;
    }
    if (!held_) {
      FileSource reader(file_);
      uint8_t buffer[65536];
      // A read of 0 bytes ends the loop at the end of the input and on an error alike; only
      // error() tells them apart. held_ is set after that check, so later passes reuse text_ only
      // when it is complete.
      for (size_t got; (got = reader.read(buffer, sizeof buffer)) > 0;) {
        text_.append(reinterpret_cast<const char*>(buffer), got);
      }
      if (reader.error() != 0) return reader.error();
      held_ = true;
    }
    source_ = std::make_unique<StringSource>(text_);
    return 0;
  }
  // Valid only after prepare() has given 0, as source_ is null until then; each successful
  // prepare() replaces the source and ends earlier references.
  ByteSource& source() { return *source_; }

 private:
  std::FILE* file_;
  bool seekable_ = false;
  bool held_ = false;
  std::string text_;
  std::unique_ptr<ByteSource> source_;
};

void printError(Console& err, const std::string& message) {
  err.print("velmora-draft: " + message + "\n");
}

}  // namespace

// write may take only part of the data: if 60 of 100 bytes go out, the loop comes round for the
// other 40. An interrupted call is repeated, and a result of 0 counts as failure, so the loop
// cannot spin.
bool StderrConsole::write(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDERR_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int runDraft(const std::vector<std::string>& arguments, Console& out, Console& err) {
  std::string inputName;
  bool haveInput = false;
  bool optionsEnd = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone - is too short to be an option and is taken as the input name, as is anything after
    // --, which lets a file name begin with a dash.
    if (!optionsEnd && argument.size() > 1 && argument[0] == '-') {
      if (argument == "--") {
        optionsEnd = true;
      } else if (argument == "-h" || argument == "--help") {
        return out.print(kUsage) && out.flush() ? kExitOk : kExitOutputOpen;
      } else if (argument == "--version") {
        return out.print(kDraftVersionLine) && out.flush() ? kExitOk : kExitOutputOpen;
      } else {
        printError(err, "unknown option [" + argument + "]; see velmora-draft --help");
        return kDraftUsage;
      }
      continue;
    }
    if (haveInput) {
      printError(err, "more than one input file given; see velmora-draft --help");
      return kDraftUsage;
    }
    inputName = argument;
    haveInput = true;
  }
  if (!haveInput) {
    printError(err, "no input file given");
    err.print(kUsage);
    return kDraftUsage;
  }

  std::FILE* file = std::fopen(inputName.c_str(), "rb");
  int openError = file == nullptr ? errno : 0;
  struct stat info;
  // fopen can succeed on a directory, where only the reading would fail, so this is turned into an
  // open error here.
  if (file != nullptr && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    file = nullptr;
    openError = EISDIR;
  }
  if (file == nullptr) {
    printError(err, formatText("cannot open input file [%s]: %s", inputName.c_str(),
                               std::strerror(openError)));
    return kExitInputOpen;
  }
  SurveyedInput input(file);
  auto readFailure = [&](int error) {
    printError(err, formatText("cannot read input file [%s]: %s", inputName.c_str(),
                               std::strerror(error)));
    return kExitInputOpen;
  };

  if (int error = input.prepare()) return readFailure(error);
  const DraftFormat format = recogniseFormat(input.source());
  if (input.source().error() != 0) return readFailure(input.source().error());
  if (format == DraftFormat::kNone) {
    printError(err, formatText("[%s] is neither X12 nor EDIFACT: no line begins with an ISA, "
                               "UNA or UNB segment",
                               inputName.c_str()));
    return kDraftUnrecognised;
  }

  DraftPlan plan = initialPlan(format);
  Survey survey;
  // Recognition has used up the first source, so every pass prepares its own. An unchanged plan
  // ends the loop, because another walk by it would only repeat this survey.
  for (int pass = 0; pass < kSurveyLimit; ++pass) {
    if (int error = input.prepare()) return readFailure(error);
    survey = surveyInput(input.source(), plan);
    if (input.source().error() != 0) return readFailure(input.source().error());
    DraftPlan next = planFromSurvey(plan, survey);
    if (next == plan) break;
    plan = next;
  }
  // planFromSurvey keeps only levels whose header was entered, so an empty plan means that the
  // format was recognised but no header could be walked.
  if (plan.levels.empty()) {
    printError(err, formatText("[%s] is neither X12 nor EDIFACT: its ISA, UNA or UNB segment "
                               "cannot be read whole",
                               inputName.c_str()));
    return kDraftUnrecognised;
  }

  const std::string text = writeDraft(plan, survey, inputName);
  if (!out.print(text) || !out.flush()) {
    // errno is saved before the message is built and printed, as those calls may change it.
    const int error = errno;
    printError(
        err, formatText("cannot write the template to standard output: %s", std::strerror(error)));
    return kExitOutputOpen;
  }
  return kExitOk;
}

}  // namespace velmora
