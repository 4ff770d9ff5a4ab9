// The command line of velmora, read into RunOptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/template_kind.h"
#include "mailbox/mailbox_client.h"

namespace velmora {

struct RunOptions {
  std::string templatePath;
  bool listOnly = false;
  bool inputGiven = false;
  std::string inputPath;
  std::string outputPath;
  uint16_t mbPort = 0;
  std::string ridText;
  std::string ridSuffix;  // one character, or empty when no -r was given
  std::string trkNo;
  bool omitEmpty = false;
  TemplateKind templateKind = TemplateKind::kNone;  // the syntax the last template option chose
};

// Reads the arguments after the program name. Options are a dash, a letter and the value
// glued to it; unknown letters and a lone dash are ignored; any other argument is the input
// file name.
RunOptions parseCommandLine(const std::vector<std::string>& arguments);

// The submission the options ask for: their port, RID, suffix, TrkNo and output name.
MailboxRequest mailboxRequest(const RunOptions& options);

// Splits a -r value into the RID text (its leading decimal number) and the suffix character
// after it ("S" when the number runs to the end).
void splitRid(const std::string& value, std::string& ridText, std::string& ridSuffix);

// Reads a -n value: a decimal integer as strtol reads it, reduced to its low 16 bits.
uint16_t readPort(const std::string& value);

}  // namespace velmora
