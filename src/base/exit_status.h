// The process exit statuses of velmora: the one table every subsystem raises from.
#pragma once

namespace velmora {

enum ExitStatus : int {
  kExitOk = 0,
  kExitNoTemplate = 88,         // no template option on the command line
  kExitTemplateOpen = 91,       // the template file cannot be opened
  kExitInputOpen = 92,          // the input file cannot be opened
  kExitOutputOpen = 93,         // the output file cannot be opened
  kExitTooManyHeaders = 94,     // a template needs more header slots than the table has
  kExitMailboxRefused = 95,     // the mailbox server's reply does not accept the file
  kExitGroupMemory = 96,        // memory for a group's saved text cannot be obtained
  kExitMailboxDisconnect = 97,  // the server ends the connection before its reply is complete
  kExitMailboxSend = 98,        // the request cannot be sent
  kExitFailure = 99,            // missing trailer, no mailbox connection, malformed markup template
};

// A failure deep inside a reader that ends the whole run. Its message has already been
// shown; the run sequence catches it and exits with `status`.
struct RunStop {
  int status;
};

}  // namespace velmora
