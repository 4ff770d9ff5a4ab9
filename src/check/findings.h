// What velmora-check found, in the form compilers use: `file:line: error|warning: message`,
// so that editors and CI pick the places up. A finding without a line names the file alone;
// a note points at a line that belongs to the finding before it.
#pragma once

#include <string>
#include <vector>

#include "base/console.h"

namespace velmora {

enum class Severity { kError, kWarning, kNote };

struct Finding {
  std::string file;
  int line = 0;  // 0: the file as a whole
  Severity severity = Severity::kWarning;
  std::string message;
};

class Findings {
 public:
  void error(const std::string& file, int line, const std::string& message) {
    add(file, line, Severity::kError, message);
  }
  void warning(const std::string& file, int line, const std::string& message) {
    add(file, line, Severity::kWarning, message);
  }
  // A note goes with the finding added just before it and is printed right after it.
  void note(const std::string& file, int line, const std::string& message) {
    add(file, line, Severity::kNote, message);
  }

  void add(const std::string& file, int line, Severity severity, const std::string& message);

  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  bool empty() const { return list_.empty(); }
  const std::vector<Finding>& list() const { return list_; }

  // Prints every finding of `file` in line order (the file-wide ones first), each with its
  // notes, then those of other files in the order they came.
  void print(const std::string& file, Console& console) const;

 private:
  std::vector<Finding> list_;
  int errors_ = 0;
  int warnings_ = 0;
};

// The exit status of velmora-check: 0 nothing found, 1 warnings only, 2 errors.
int checkStatus(const Findings& findings);

}  // namespace velmora
