// Hands a finished XML file to the mailbox server on this machine: one request line over
// TCP, one reply line back.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/event_log.h"
#include "mailbox/mailbox_connection.h"

namespace velmora {

// The loopback host the submission connects to.
constexpr const char* kMailboxHost = "localhost";

// How long the server is given to answer before the reply is read.
constexpr std::chrono::milliseconds kReplyPause{500};

// Most reply bytes collected; a reply that fills them without a line feed counts as a
// broken session.
constexpr size_t kReplyCapacity = 2000;

// What one submission names: the server's port and the fields of the request line.
struct MailboxRequest {
  uint16_t port = 0;
  std::string ridText;
  std::string ridSuffix;  // one character, or empty when no RID was given
  std::string trkNo;
  std::string outputPath;  // the XML file, as the command line named it
};

// Whether every field can go into the one-line request as it stands: a comma, carriage
// return, line feed or zero byte would change the line's shape. A field that cannot is
// logged at level E, naming its option, and gives false.
bool requestFieldsFit(const MailboxRequest& request, EventLog& log);

// Submits request.outputPath to the server at request.port and gives the run's exit status:
// 0 accepted, 95 refused, 97 disconnected or no complete reply in time, 98 not sent (or
// fields that do not fit), 99 no connection.
int submitToMailbox(const MailboxRequest& request, EventLog& log);

// The same against another host, pause and time limit per step; for tests, the run always
// uses kMailboxHost.
int submitToMailbox(const MailboxRequest& request, EventLog& log, const char* hostName,
                    std::chrono::milliseconds replyPause = kReplyPause,
                    std::chrono::milliseconds timeLimit = kMailboxTimeLimit);

// Everything after the connection is up: builds, logs and sends the request line, waits
// `replyPause`, reads the reply and checks it. The send and the reply may each take
// `timeLimit`. Gives 0, 95, 97 or 98.
int exchangeWithMailbox(MailboxConnection& connection, const MailboxRequest& request, EventLog& log,
                        std::chrono::milliseconds replyPause,
                        std::chrono::milliseconds timeLimit = kMailboxTimeLimit);

// Sends all `length` bytes in as many sends as the connection needs. A failed send is
// logged at level W (while the log is enabled) and gives false at once; `timeLimit` is
// named when the send ran out of time.
bool sendAll(MailboxConnection& connection, const char* data, size_t length, EventLog& log,
             std::chrono::milliseconds timeLimit = kMailboxTimeLimit);

}  // namespace velmora
