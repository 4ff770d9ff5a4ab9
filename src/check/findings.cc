/*
 * Keeps findings in the order they arrive while counting errors and warnings, and formats them as
 * compiler-style lines. Printing regroups them through index ranges and leaves the stored list as
 * it is. checkStatus turns the two counters into an exit status in which one error outranks any
 * number of warnings.
 */
#include "check/findings.h"

#include <algorithm>

#include "base/text_format.h"

namespace velmora {

namespace {

const char* severityWord(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      return "note";
  }
  return "note";
}

std::string formatFinding(const Finding& finding) {
  if (finding.line > 0) {
    return formatText("%s:%d: %s: %s\n", finding.file.c_str(), finding.line,
                      severityWord(finding.severity), finding.message.c_str());
  }
  return formatText("%s: %s: %s\n", finding.file.c_str(), severityWord(finding.severity),
                    finding.message.c_str());
}

}  // namespace

void Findings::add(const std::string& file, int line, Severity severity,
                   const std::string& message) {
  if (severity == Severity::kError) ++errors_;
  if (severity == Severity::kWarning) ++warnings_;
  list_.push_back(Finding{file, line, severity, message});
}

void Findings::print(const std::string& file, Console& console) const {
  // A finding and its notes move together: group them, then order the groups.
  struct Group {
    size_t first;
    size_t end;
    bool ofFile;
    int line;
  };
  std::vector<Group> groups;
  for (size_t i = 0; i < list_.size(); ++i) {
    // A note with nothing before it still starts a group of its own, so it is printed rather than
    // lost.
    if (list_[i].severity == Severity::kNote && !groups.empty()) {
      groups.back().end = i + 1;
      continue;
    }
    groups.push_back(Group{i, i + 1, list_[i].file == file, list_[i].line});
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    if (a.ofFile != b.ofFile) return a.ofFile;
    // Both belong to other files: neither goes first, so the stable sort keeps them as they were
    // added.
    if (!a.ofFile) return false;
    return a.line < b.line;
  });
  for (const Group& group : groups) {
    for (size_t i = group.first; i < group.end; ++i) console.print(formatFinding(list_[i]));
  }
}

int checkStatus(const Findings& findings) {
  if (findings.errors() > 0) return 2;
  if (findings.warnings() > 0) return 1;
  return 0;
}

}  // namespace velmora
