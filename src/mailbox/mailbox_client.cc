/*
 * Submits one finished file to the mailbox server as a single comma-separated line and turns the
 * server's reply into an exit status. Control runs from submitToMailbox through the field check
 * and the connect to exchangeWithMailbox, which sends with sendAll and then collects the reply.
 * The steps share the connection and its deadline, which is set afresh before the send and again
 * before the reply is read. The first step that fails ends the submission with its own status;
 * nothing is retried.
 */
#include "mailbox/mailbox_client.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "base/console.h"
#include "base/exit_status.h"
#include "base/text_format.h"

namespace velmora {

namespace {

// Fixed messages are logged with the length of their literal.
template <size_t N>
void logFixed(EventLog& log, const char (&text)[N], char level) {
  // N counts the literal's closing zero byte, so N - 1 is the text alone.
  log.logEvent(text, N - 1, level);
}

// The status character sits at this index of the reply; '0' accepts the file.
constexpr size_t kStatusIndex = 7;

}  // namespace

bool requestFieldsFit(const MailboxRequest& request, EventLog& log) {
  struct Field {
    const std::string& value;
    const char* name;
  };
  const Field fields[] = {{request.ridText, "the -r value"},
                          {request.ridSuffix, "the -r value"},
                          {request.trkNo, "the -k value"},
                          {request.outputPath, "the output file name"}};
  for (const Field& field : fields) {
    // The explicit length 4 keeps the zero byte in the search set; built from the pointer alone,
    // the string would end before it and hold three characters.
    if (field.value.find_first_of(std::string(",\r\n\0", 4)) == std::string::npos) continue;
    std::string text = formatText(
        "Refuse to send the mailbox request: %s holds a comma, carriage return, line feed or "
        "zero byte",
        field.name);
    log.logEvent(text.c_str(), text.size(), 'E');
    return false;
  }
  return true;
}

bool sendAll(MailboxConnection& connection, const char* data, size_t length, EventLog& log,
             std::chrono::milliseconds timeLimit) {
  size_t sent = 0;
  while (sent < length) {
    // A send may take only part: with 100 bytes to go and 60 taken, the next call starts at data +
    // 60 and offers 40.
    ssize_t n = connection.send(data + sent, length - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    // A send that takes nothing would loop for ever; it fails like an error.
    const int error = errno;
    // Zero is tested first because errno tells nothing about a send that did not fail.
    std::string reason = n == 0               ? std::string("no bytes taken")
                         : error == ETIMEDOUT ? "time ran out after " + timeLimitText(timeLimit)
                                              : std::string(std::strerror(error));
    if (log.logEnabled()) {
      std::string text =
          formatText("Socket (%i) write return error %s\n", connection.handle(), reason.c_str());
      log.logEvent(text.c_str(), text.size(), 'W');
    }
    return false;
  }
  return true;
}

int exchangeWithMailbox(MailboxConnection& connection, const MailboxRequest& request, EventLog& log,
                        std::chrono::milliseconds replyPause, std::chrono::milliseconds timeLimit) {
  // A request whose fields could be misread is never sent.
  if (!requestFieldsFit(request, log)) return kExitMailboxSend;
  char stamp[EventLog::kStampSize];
  log.makeStamp(stamp);
  // An empty ridSuffix still leaves its commas in place, so the line has ten fields either way.
  std::string line = formatText("NTPREQ,14,%s,%s, , ,%s,%s, ,%s\n", request.ridText.c_str(),
                                request.ridSuffix.c_str(), stamp, request.trkNo.c_str(),
                                request.outputPath.c_str());
  log.logEvent(line.c_str(), line.size(), 'I');
  connection.setDeadline(std::chrono::steady_clock::now() + timeLimit);
  if (!sendAll(connection, line.data(), line.size(), log, timeLimit)) return kExitMailboxSend;

  if (replyPause.count() > 0) std::this_thread::sleep_for(replyPause);
  // Set after the pause, so the pause uses up none of the reply's time. One deadline covers all
  // the receives together: a reply that trickles in does not extend it.
  connection.setDeadline(std::chrono::steady_clock::now() + timeLimit);

  // The extra byte holds the closing zero when all 2000 reply bytes are used.
  char reply[kReplyCapacity + 1];
  size_t held = 0;
  bool lineFeedSeen = false;
  while (!lineFeedSeen) {
    // A full buffer without a line feed leaves no room to read on: a broken session too.
    ssize_t n = held < kReplyCapacity ? connection.receive(reply + held, kReplyCapacity - held) : 0;
    // errno counts only with a negative n; the 0 that stands for a full buffer must not pick up an
    // old ETIMEDOUT.
    if (n < 0 && errno == ETIMEDOUT) {
      std::string text = "Mailbox server sent no complete reply within " + timeLimitText(timeLimit);
      log.logEvent(text.c_str(), text.size(), 'E');
      return kExitMailboxDisconnect;
    }
    if (n <= 0) {
      if (log.logEnabled()) logFixed(log, "Mailbox server disconnected the session", 'E');
      return kExitMailboxDisconnect;
    }
    // Only the new bytes are searched, so this has to come before held moves past them.
    lineFeedSeen = std::memchr(reply + held, '\n', static_cast<size_t>(n)) != nullptr;
    held += static_cast<size_t>(n);
  }
  reply[held] = '\0';
  // The loop ends only after a receive of at least one byte, so held - 1 is a valid index.
  if (reply[held - 1] == '\n') reply[held - 1] = '\0';

  // The reply is a text: a zero byte from the server ends it.
  if (std::strlen(reply) <= kStatusIndex || reply[kStatusIndex] != '0' ||
      std::strrchr(reply, ',') == nullptr) {
    // Reached when the reply has fewer than eight characters, another character than '0' at index
    // 7, or no comma. "ABCDEF,0,x" passes; "ABCDEF,1,x" is refused.
    logFixed(log, "Fail to mailbox the XML data file", 'E');
    return kExitMailboxRefused;
  }
  return kExitOk;
}

int submitToMailbox(const MailboxRequest& request, EventLog& log, const char* hostName,
                    std::chrono::milliseconds replyPause, std::chrono::milliseconds timeLimit) {
  // Checked before connecting, so unfit fields open no connection; exchangeWithMailbox checks
  // again for callers that bring their own.
  if (!requestFieldsFit(request, log)) return kExitMailboxSend;
  std::unique_ptr<SocketConnection> connection =
      connectMailbox(hostName, request.port, log, timeLimit);
  if (!connection) {
    logFixed(log, "Fail to connect to MB server", 'E');
    return kExitFailure;
  }
  return exchangeWithMailbox(*connection, request, log, replyPause, timeLimit);
}

int submitToMailbox(const MailboxRequest& request, EventLog& log) {
  return submitToMailbox(request, log, kMailboxHost);
}

}  // namespace velmora
