/*
 * Turns command-line arguments into run options in one left-to-right pass, so the value of a
 * repeated option or input name replaces the earlier one. The mailbox request is then copied from
 * those options, with the RID already split and the port already reduced.
 */
#include "run/run_options.h"

#include "base/number_text.h"

namespace velmora {

void splitRid(const std::string& value, std::string& ridText, std::string& ridSuffix) {
  DecimalScan number = scanDecimal(value.c_str(), /*allowDExponent=*/true);
  // Without a leading number only the first character is kept, as the suffix: "AB" gives an empty
  // text and "A".
  if (number.length == 0) {
    ridText.clear();
    ridSuffix = value.empty() ? "S" : value.substr(0, 1);
    return;
  }
  ridText = value.substr(0, number.length);
  // "12AB" gives "12" and "A"; what follows the suffix is dropped.
  ridSuffix = number.length < value.size() ? value.substr(number.length, 1) : "S";
}

// Takes outputPath as it stands, so a default name must be filled in before the call.
MailboxRequest mailboxRequest(const RunOptions& options) {
  MailboxRequest request;
  request.port = options.mbPort;
  request.ridText = options.ridText;
  request.ridSuffix = options.ridSuffix;
  request.trkNo = options.trkNo;
  request.outputPath = options.outputPath;
  return request;
}

uint16_t readPort(const std::string& value) {
  // 70000 becomes 4464, and 65536 becomes 0, which a run takes as no port.
  return static_cast<uint16_t>(readInteger(value.c_str()));
}

RunOptions parseCommandLine(const std::vector<std::string>& arguments) {
  RunOptions options;
  for (const std::string& argument : arguments) {
    if (argument.empty() || argument[0] != '-') {
      options.inputPath = argument;
      options.inputGiven = true;
      continue;
    }
    // On a lone dash substr(2) would throw.
    if (argument.size() < 2) continue;
    std::string value = argument.substr(2);
    switch (argument[1]) {
      case 'e':
      case 'E':
        options.omitEmpty = true;
        break;
      case 'k':
      case 'K':
        options.trkNo = value;
        break;
      case 'm':
      case 'M':
        options.templatePath = value;
        options.templateKind = TemplateKind::kMarkup;
        // Stays set once given: -Ma.xml followed by -tb.tpl still lists, but reads b.tpl as a line
        // template.
        if (argument[1] == 'M') options.listOnly = true;
        break;
      case 'n':
      case 'N':
        options.mbPort = readPort(value);
        break;
      case 'o':
      case 'O':
        options.outputPath = value;
        break;
      case 'r':
      case 'R':
        splitRid(value, options.ridText, options.ridSuffix);
        break;
      case 't':
      case 'T':
        options.templatePath = value;
        options.templateKind = TemplateKind::kLine;
        if (argument[1] == 'T') options.listOnly = true;
        break;
      default:
        break;
    }
  }
  return options;
}

}  // namespace velmora
