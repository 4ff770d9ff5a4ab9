/*
 * Checks how the mailbox client turns command line values into one request line, sends it, and
 * turns the reply or a failure into an exit status and log lines. Some tests talk to a loopback
 * server over a real socket; those that need exact partial sends and receives drive the exchange
 * through a scripted connection. The log goes to a string with a pinned time and thread
 * identifier, so its text can be compared byte for byte. Log lines and the request draw their
 * stamps from one sequence, so a line logged earlier changes the bytes that are sent.
 */
#include "mailbox/mailbox_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/console.h"
#include "base/event_log.h"
#include "base/exit_status.h"
#include "base/text_format.h"
#include "run/run_options.h"
#include "support/loopback_mailbox_server.h"
#include "support/pinned_log.h"

namespace velmora {
namespace {

using std::chrono::milliseconds;

// Every log line of these tests carries this time and thread identifier.
LogSources fixedSources() { return pinnedLogSources(pinnedTime(2024, 3, 5, 14, 7, 9), 4321); }

// The pinned time above as two digits each for year, month, day, hour, minute and second. It
// begins the request's stamp as well as the log lines, so the two must change together.
constexpr const char* kTimeDigits = "240305140709";

// Adds one line feed of its own, so a message that already ends in one is followed by an empty
// line.
std::string logLine(char level, const std::string& message) {
  return std::string(1, level) + " " + kTimeDigits + " 4321  " + message + "\n";
}

// The wording is compared byte for byte, spelling included, so it has to follow the client's text
// exactly.
std::string connectedLine(const char* host, uint16_t port) {
  return logLine('I', formatText("Sucessfully connected to port: %d on host: %s",
                                 static_cast<int>(port), host));
}

const std::string kRefusedLine = logLine('E', "Fail to mailbox the XML data file");
const std::string kDisconnectLine = logLine('E', "Mailbox server disconnected the session");
// Comes second when a connect fails: the line before it gives the cause.
const std::string kNoConnectionLine = logLine('E', "Fail to connect to MB server");

// Keeps empty fields, so positions stay fixed: "A,,B" gives "A", "" and "B". The last field runs
// to the end of the text and so keeps the request's line feed; an empty text gives one empty
// field.
std::vector<std::string> splitFields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// The request a command line asks for, sent to `port`.
MailboxRequest requestFor(const std::vector<std::string>& arguments, uint16_t port) {
  // Goes through the real command line parser, so these tests also cover how options become
  // request fields. Only the port is replaced afterwards.
  MailboxRequest request = mailboxRequest(parseCommandLine(arguments));
  request.port = port;
  return request;
}

// Shared by the reply cases, which copy it and set the port of their own server.
const MailboxRequest kSampleRequest =
    mailboxRequest(parseCommandLine({"-r810R", "-kTRK7", "-oout/sample.XML", "in.edi"}));

TEST(MailboxReply, StatusFollowsTheReplyLine) {
  // "NTPRSP,0" is 8 characters, so the filler brings the text to exactly kReplyCapacity bytes: an
  // otherwise good reply that leaves no room for its line feed.
  const std::string fullWithoutLineFeed = "NTPRSP,0" + std::string(kReplyCapacity - 8, 'x');
  struct Case {
    const char* name;
    std::vector<ReplyPiece> pieces;
    ServerEnd end;
    int status;
    std::string laterLog;
  };
  // A reply is accepted when it has at least eight characters, a comma anywhere and '0' as its
  // eighth character. "NTPRS,70" passes because its index 7 is '0', although the comma is not
  // right before it; "NTPR,S0" has only seven characters before the line feed and is refused. The
  // text ends at a zero byte, so the comma after one does not count. A reply that never gets its
  // line feed, because the server closes or the buffer is full, counts as a disconnect, even when
  // it starts with "NTPRSP,0".
  const std::vector<Case> cases = {
      {"accepted", {{0, "NTPRSP,0,accepted\n"}}, ServerEnd::kClose, kExitOk, ""},
      {"eight characters are enough", {{0, "NTPRS,70\n"}}, ServerEnd::kClose, kExitOk, ""},
      {"the comma may come before the status", {{0, "A,CDEFG0\n"}}, ServerEnd::kClose, kExitOk, ""},
      {"pieces arriving after the pause are collected",
       {{0, "NTPRSP"}, {700, ",0,"}, {100, "late\n"}},
       ServerEnd::kHold,
       kExitOk,
       ""},
      {"a line feed inside the reception keeps the rest",
       {{0, "AB\nDEFG0,x"}},
       ServerEnd::kHold,
       kExitOk,
       ""},
      {"a reply that fills the buffer with its line feed",
       {{0, fullWithoutLineFeed.substr(0, kReplyCapacity - 1) + "\n"}},
       ServerEnd::kHold,
       kExitOk,
       ""},
      {"status not zero",
       {{0, "NTPRSP,1,refused\n"}},
       ServerEnd::kClose,
       kExitMailboxRefused,
       kRefusedLine},
      {"no comma",
       {{0, "NTPRSPX0 accepted\n"}},
       ServerEnd::kClose,
       kExitMailboxRefused,
       kRefusedLine},
      {"shorter than eight characters",
       {{0, "A,0\n"}},
       ServerEnd::kClose,
       kExitMailboxRefused,
       kRefusedLine},
      {"seven characters and the line feed",
       {{0, "NTPR,S0\n"}},
       ServerEnd::kClose,
       kExitMailboxRefused,
       kRefusedLine},
      {"a zero byte ends the reply text",
       {{0, std::string("NTPRSPX0\0,x\n", 12)}},
       ServerEnd::kClose,
       kExitMailboxRefused,
       kRefusedLine},
      {"closed without a reply", {}, ServerEnd::kClose, kExitMailboxDisconnect, kDisconnectLine},
      {"closed in the middle of the reply",
       {{0, "NTPRSP,0"}},
       ServerEnd::kClose,
       kExitMailboxDisconnect,
       kDisconnectLine},
      {"2000 bytes without a line feed",
       {{0, fullWithoutLineFeed}, {0, "\n"}},
       ServerEnd::kHold,
       kExitMailboxDisconnect,
       kDisconnectLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.pieces, c.end);
    StringConsole console;
    EventLog log(console, fixedSources());
    MailboxRequest request = kSampleRequest;
    request.port = server.port();

    // Only the first case waits the real pause before reading; the others skip it.
    const bool realPause = &c == &cases.front();
    auto started = std::chrono::steady_clock::now();
    // The short call uses the default host and pause, which keeps those defaults under test; a
    // zero pause keeps the other cases quick.
    int status = realPause ? submitToMailbox(request, log)
                           : submitToMailbox(request, log, kMailboxHost, milliseconds(0));
    auto elapsed = std::chrono::steady_clock::now() - started;
    // What the server received is compared with the logged request below, which shows that the log
    // holds the very bytes that were sent.
    const std::string& received = server.finish();

    EXPECT_EQ(status, c.status);
    if (realPause) {
      // Only a lower bound is checked, since a busy machine can stretch the wait but not shorten
      // it.
      EXPECT_GE(elapsed, kReplyPause);
    }
    // The request is logged whole, its own line feed giving an empty line after it.
    EXPECT_EQ(console.text,
              connectedLine("localhost", server.port()) + logLine('I', received) + c.laterLog);
  }
}

TEST(MailboxRequest, FieldsCarryTheCommandLineValues) {
  struct Case {
    std::vector<std::string> arguments;
    const char* ridText;
    const char* ridSuffix;
    const char* trkNo;
  };
  // An R or D that ends the -r value moves to a field of its own, and S stands there when there is
  // none. In "810RX" the R is still taken and the X is dropped, while the D inside "1D2" stays in
  // the text. Without -r both fields are empty, so S is not filled in.
  const std::vector<Case> cases = {
      {{"-r810", "-kTRK7"}, "810", "S", "TRK7"},
      {{"-r810R", "-kTRK7"}, "810", "R", "TRK7"},
      {{"-r810RX", "-kTRK7"}, "810", "R", "TRK7"},
      {{"-rR", "-kTRK7"}, "", "R", "TRK7"},
      {{"-r12D", "-kTRK7"}, "12", "D", "TRK7"},
      {{"-r1D2", "-kTRK7"}, "1D2", "S", "TRK7"},
      {{}, "", "", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    SCOPED_TRACE(arguments.empty() ? std::string("no -r, no -k") : arguments[0]);
    // Added after the trace, which names the case by its first argument and needs to see whether
    // the case had none.
    arguments.push_back("-orel/dir/out.XML");
    arguments.push_back("in.edi");
    LoopbackServer server({{0, "NTPRSP,0,ok\n"}}, ServerEnd::kClose);
    StringConsole console;
    EventLog log(console, fixedSources());

    EXPECT_EQ(
        submitToMailbox(requestFor(arguments, server.port()), log, kMailboxHost, milliseconds(0)),
        kExitOk);
    std::vector<std::string> fields = splitFields(server.finish());
    // Fatal on purpose: the indexing below would run past the end of a shorter list.
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0], "NTPREQ");
    EXPECT_EQ(fields[1], "14");
    EXPECT_EQ(fields[2], c.ridText);
    EXPECT_EQ(fields[3], c.ridSuffix);
    // Fields 4, 5 and 8 carry a single blank, not an empty text.
    EXPECT_EQ(fields[4], " ");
    EXPECT_EQ(fields[5], " ");
    // The connection's log line took stamp 1, so the request carries 2.
    EXPECT_EQ(fields[6], std::string(kTimeDigits) + "2");
    EXPECT_EQ(fields[7], c.trkNo);
    EXPECT_EQ(fields[8], " ");
    // The output path goes out as it was given, directories included, and the line feed after it
    // ends the request.
    EXPECT_EQ(fields[9], "rel/dir/out.XML\n");
  }
}

TEST(MailboxRequest, StampFollowsTheEarlierLogLines) {
  struct Case {
    int earlierLines;
    const char* sequence;
  };
  // Each earlier line and the connection's line take a stamp of their own; 99 wraps to 1.
  const std::vector<Case> cases = {{0, "2"}, {7, "9"}, {8, "10"}, {97, "99"}, {98, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlierLines);
    LoopbackServer server({{0, "NTPRSP,0,ok\n"}}, ServerEnd::kClose);
    StringConsole console;
    EventLog log(console, fixedSources());
    // The second argument is the length of the text.
    for (int i = 0; i < c.earlierLines; ++i) log.logEvent("earlier", 7, 'I');

    EXPECT_EQ(submitToMailbox(requestFor({"-oout.XML"}, server.port()), log, kMailboxHost,
                              milliseconds(0)),
              kExitOk);
    std::vector<std::string> fields = splitFields(server.finish());
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[6], std::string(kTimeDigits) + c.sequence);
  }
}

// Commas separate the request's fields and a line feed ends it, so a value holding one would shift
// the fields or start a second request. Such a value is refused, not escaped or cut.
TEST(MailboxRequest, FieldsThatWouldChangeTheLineAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* field;
  };
  // The zero byte case gives its length, 5, because a string built from the bare literal would
  // stop at the zero byte. The expected text names the option at fault, not its value.
  const std::vector<Case> cases = {
      {"comma in -k", {"-kA,B", "-oout.XML"}, "the -k value"},
      {"line feed in -k: two requests", {"-kA\nNTPREQ", "-oout.XML"}, "the -k value"},
      {"zero byte in -k", {std::string("-kA\0B", 5), "-oout.XML"}, "the -k value"},
      {"carriage return as the RID suffix", {"-r810\r", "-oout.XML"}, "the -r value"},
      {"comma in the RID text", {"-r8,10", "-oout.XML"}, "the -r value"},
      {"comma in the output name", {"-oa,b.XML"}, "the output file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringConsole console;
    EventLog log(console, fixedSources());
    // Nothing listens on port 1: a connect would show as a log line of its own.
    EXPECT_EQ(submitToMailbox(requestFor(c.arguments, 1), log, kMailboxHost, milliseconds(0)),
              kExitMailboxSend);
    // This is the whole log: with neither a connection line nor a connect error before it, the
    // check must come before the connect.
    EXPECT_EQ(console.text,
              logLine('E', std::string("Refuse to send the mailbox request: ") + c.field +
                               " holds a comma, carriage return, line feed or "
                               "zero byte"));
  }
}

// A server that takes the connection and then does nothing: each step gives up after the
// limit with its own status.
TEST(MailboxTimeLimits, EveryStepGivesUp) {
  // The expected lines below spell out "200 ms", so they have to change with this value.
  const milliseconds limit(200);
  struct Case {
    const char* name;
    bool fullQueue;  // the connect cannot complete
    std::vector<ReplyPiece> pieces;
    ServerEnd end;
    bool hugeRequest;  // more than the socket buffers hold, so the send must wait
    int status;
    std::string lastLine;  // a regular expression
  };
  // The last lines are regular expressions: the parentheses of "connect()" are escaped, and the
  // socket number, which differs from run to run, is matched as digits. The send line ends in two
  // line feeds because its message brings one of its own. Half a reply gets the same line and
  // status as none at all.
  const std::vector<Case> cases = {
      {"connect",
       true,
       {},
       ServerEnd::kClose,
       false,
       kExitFailure,
       "E 240305140709 4321  connect\\(\\) timed out after 200 ms\n" + kNoConnectionLine},
      {"send",
       false,
       {},
       ServerEnd::kStall,
       true,
       kExitMailboxSend,
       "W 240305140709 4321  Socket \\([0-9]+\\) write return error time ran out after 200 ms\n\n"},
      {"no reply",
       false,
       {},
       ServerEnd::kHold,
       false,
       kExitMailboxDisconnect,
       "E 240305140709 4321  Mailbox server sent no complete reply within 200 ms\n"},
      {"half a reply",
       false,
       {{0, "NTPRSP,0"}},
       ServerEnd::kHold,
       false,
       kExitMailboxDisconnect,
       "E 240305140709 4321  Mailbox server sent no complete reply within 200 ms\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullListener full;
    LoopbackServer server(c.pieces, c.end);
    StringConsole console;
    EventLog log(console, fixedSources());
    // Both listeners exist in each case; the port chosen here decides which one the client meets.
    MailboxRequest request =
        requestFor({"-r810", "-oout.XML"}, c.fullQueue ? full.port() : server.port());
    // 16 << 20 is 16,777,216 bytes.
    if (c.hugeRequest) request.outputPath.assign(size_t{16} << 20, 'p');

    int status = submitToMailbox(request, log, kMailboxHost, milliseconds(0), limit);
    EXPECT_EQ(status, c.status);
    // Only the end of the log is matched, as the lines before it differ from case to case. The
    // failure message is cut to 300 characters because the log can hold the huge request.
    EXPECT_TRUE(std::regex_search(console.text, std::regex("(^|\n)" + c.lastLine + "$")))
        << console.text.substr(0, 300);
  }
}

TEST(MailboxConnect, NothingListening) {
  // A bound socket that does not listen holds the port, so nobody else can take it.
  int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zero initialisation leaves the port at 0, so bind picks a free one, and getsockname then reads
  // back which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size), 0);
  StringConsole console;
  EventLog log(console, fixedSources());

  // The default pause costs no time here, since the connect fails before there is a reply to wait
  // for.
  EXPECT_EQ(submitToMailbox(requestFor({"-oout.XML"}, ntohs(address.sin_port)), log), kExitFailure);
  // Two lines in a fixed order: the cause with its error number, then the general failure.
  EXPECT_EQ(console.text,
            logLine('E', formatText("connect() failed: %d", ECONNREFUSED)) + kNoConnectionLine);
  ::close(holder);
}

TEST(MailboxConnect, HostNames) {
  struct Case {
    const char* host;
    bool resolves;
  };
  const std::vector<Case> cases = {
      {"localhost", true},
      {"127.0.0.1", true},  // a numeric address that resolves back to a name
      {"1.2.3", false},     // begins with a digit but is no dotted address
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    LoopbackServer server({{0, "NTPRSP,0,ok\n"}}, ServerEnd::kClose);
    StringConsole console;
    EventLog log(console, fixedSources());

    // The server listens in each case, so a failure can only come from the host name.
    int status =
        submitToMailbox(requestFor({"-oout.XML"}, server.port()), log, c.host, milliseconds(0));
    if (c.resolves) {
      EXPECT_EQ(status, kExitOk);
      EXPECT_EQ(console.text.substr(0, console.text.find('\n') + 1),
                connectedLine(c.host, server.port()));
    } else {
      EXPECT_EQ(status, kExitFailure);
      // The resolver message ends in a line feed of its own, which leaves an empty line between
      // the two entries.
      EXPECT_EQ(console.text, logLine('E', formatText("Cannot resolve address [%s]: Error %d\n",
                                                      c.host, EAI_NONAME)) +
                                  kNoConnectionLine);
    }
  }
}

TEST(MailboxSend, PeerGoneBeforeReadingIsAFailureNotASignal) {
  // A request far larger than the socket buffers is still being sent when the peer's close
  // lands. After a plain close the next send fails with EPIPE, which raises SIGPIPE unless
  // the send asks not to; after a reset it fails with ECONNRESET.
  struct Case {
    const char* name;
    ServerEnd end;
  };
  const std::vector<Case> cases = {{"closed", ServerEnd::kCloseAtAccept},
                                   {"reset", ServerEnd::kResetAtAccept}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server({}, c.end);
    StringConsole console;
    EventLog log(console, fixedSources());
    MailboxRequest request = requestFor({"-r810"}, server.port());
    // Set directly because the arguments above give no output name.
    request.outputPath.assign(size_t{16} << 20, 'p');

    int status = submitToMailbox(request, log, kMailboxHost, milliseconds(0));
    server.finish();

    // A reset may land before the client has seen its connect done: then the connect fails.
    const bool resetAtConnect = c.end == ServerEnd::kResetAtAccept && status == kExitFailure;
    // How far the client gets before the close lands depends on timing, so more than one status is
    // accepted, and the branches below check the log that belongs to each. The failure message
    // shows only the last 300 characters, because the logged request is huge.
    ASSERT_TRUE(status == kExitMailboxSend || status == kExitMailboxDisconnect || resetAtConnect)
        << status << "\n"
        << console.text.substr(console.text.size() > 300 ? console.text.size() - 300 : 0);
    if (resetAtConnect) {
      EXPECT_NE(console.text.find(formatText("connect() failed: %d", ECONNRESET)),
                std::string::npos)
          << console.text;
    } else if (status == kExitMailboxSend) {
      // Which of the two errors appears depends on timing as well. On a mismatch, the search from
      // size() - 3 steps over the two closing line feeds and finds the start of the last line, so
      // the huge request is not printed.
      EXPECT_TRUE(std::regex_search(
          console.text, std::regex("\nW 240305140709 4321  Socket \\([0-9]+\\) write return error "
                                   "(Broken pipe|Connection reset by peer)\n\n$")))
          << console.text.substr(console.text.rfind('\n', console.text.size() - 3));
    } else {
      // Only the tail is compared, since the connection and request lines come before it.
      EXPECT_EQ(console.text.substr(console.text.size() - kDisconnectLine.size()), kDisconnectLine);
    }
  }
}

// A stream that plays a script, for the paths a real socket gives only by chance.
class ScriptedConnection : public MailboxConnection {
 public:
  // Results of the sends in turn: n > 0 takes up to n bytes, 0 takes nothing, -1 fails
  // with EPIPE. Once the script is used up every send takes all it is offered.
  std::vector<ssize_t> sendScript;
  // Pieces handed out by the receives in turn, each cut to the room offered; then
  // receiveEnd (0 closed, -1 an error).
  std::vector<std::string> receivePieces;
  ssize_t receiveEnd = 0;
  // The bytes taken so far, in order, across all sends.
  std::string sent;

  // Mimics a socket that may take less than it is offered. Offered 46 bytes with 5 as the next
  // result, it keeps the first 5 and returns 5; the caller has to offer the rest again.
  ssize_t send(const char* data, size_t size) override {
    ssize_t result = static_cast<ssize_t>(size);
    if (sends_ < sendScript.size()) result = sendScript[sends_];
    ++sends_;
    // Must come before the cast below, which would turn -1 into a huge size and so take
    // everything.
    if (result < 0) {
      errno = EPIPE;
      return -1;
    }
    size_t taken = std::min(size, static_cast<size_t>(result));
    sent.append(data, taken);
    return static_cast<ssize_t>(taken);
  }
  // Gives at most one piece a call, so the caller sees the same boundaries as the script. A piece
  // larger than the room offered is handed out over several calls.
  ssize_t receive(char* buffer, size_t size) override {
    if (receivePieces.empty()) {
      // Set only for an error; an orderly close returns 0 and leaves errno alone.
      if (receiveEnd < 0) errno = ECONNRESET;
      return receiveEnd;
    }
    std::string& piece = receivePieces.front();
    size_t n = std::min(size, piece.size());
    std::memcpy(buffer, piece.data(), n);
    piece.erase(0, n);
    // An emptied piece must go, or the next call would return 0 and look like a close by the
    // server.
    if (piece.empty()) receivePieces.erase(receivePieces.begin());
    return static_cast<ssize_t>(n);
  }
  // The number that the expected "Socket (7)" lines show.
  int handle() const override { return 7; }

 private:
  size_t sends_ = 0;
};

// Makes the log's next write fail, so logEnabled is clear from then on.
void disableLog(StringConsole& console, EventLog& log) {
  // Writes fail for one line only. They work again afterwards, so a line that is missing later was
  // held back by the disabled log and not lost by the console. The lost line still uses up a
  // stamp.
  console.failWrites = true;
  log.logEvent("lost", 4, 'I');
  console.failWrites = false;
  // A fatal assertion needs a function returning void, and it leaves only this helper, not the
  // test that called it.
  ASSERT_FALSE(log.logEnabled());
}

TEST(MailboxSend, SendAllKeepsSendingUntilDoneOrFailed) {
  const std::string data = "NTPREQ,14,810,S, , ,2403051407091,T, ,out.XML\n";
  struct Case {
    const char* name;
    std::vector<ssize_t> script;
    size_t repeatLimit;  // when not 0: every send takes at most this many bytes
    bool logDisabled;
    bool ok;
    size_t delivered;
    std::string logText;
  };
  // In {5, 4, -1} two sends deliver 5 + 4 = 9 bytes before the failure. In {10, 0} the second send
  // takes nothing, which counts as a failure; going on would risk an endless loop. The failure is
  // still returned when the log is disabled, only without a line.
  const std::vector<Case> cases = {
      {"one send", {}, 0, false, true, data.size(), ""},
      {"three bytes a send", {}, 3, false, true, data.size(), ""},
      {"fails after a partial send",
       {5, 4, -1},
       0,
       false,
       false,
       9,
       logLine('W', "Socket (7) write return error Broken pipe\n")},
      {"a send that takes nothing",
       {10, 0},
       0,
       false,
       false,
       10,
       logLine('W', "Socket (7) write return error no bytes taken\n")},
      {"failure while the log is disabled", {-1}, 0, true, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConnection connection;
    connection.sendScript = c.script;
    if (c.repeatLimit != 0) {
      // One entry for each byte is more than enough: the 46 bytes need 16 sends of up to three, so
      // the script does not run out and fall back to taking everything.
      connection.sendScript.assign(data.size(), static_cast<ssize_t>(c.repeatLimit));
    }
    StringConsole console;
    EventLog log(console, fixedSources());
    if (c.logDisabled) disableLog(console, log);

    EXPECT_EQ(sendAll(connection, data.data(), data.size(), log), c.ok);
    // The delivered bytes must be a prefix of the data, which shows that nothing was repeated or
    // skipped between partial sends.
    EXPECT_EQ(connection.sent, data.substr(0, c.delivered));
    EXPECT_EQ(console.text, c.logText);
  }
}

// With the log disabled, the request line and the refusal line are still written, while the send
// failure and disconnect lines are not. The exit status is the same either way.
TEST(MailboxReply, OnlyTheSendAndDisconnectLinesDependOnTheLog) {
  struct Case {
    const char* name;
    std::vector<ssize_t> sendScript;
    std::vector<std::string> pieces;
    ssize_t receiveEnd;
    bool logDisabled;
    int status;
    std::string laterLog;
  };
  const std::string sendFailed = logLine('W', "Socket (7) write return error Broken pipe\n");
  // The pieces are joined until a line feed arrives, so six small ones make one accepted reply. A
  // close and a receive error in the middle of a reply give the same status and line.
  const std::vector<Case> cases = {
      {"send fails", {-1}, {}, 0, false, kExitMailboxSend, sendFailed},
      {"send fails, log disabled", {-1}, {}, 0, true, kExitMailboxSend, ""},
      {"server closes", {}, {"NTPRSP"}, 0, false, kExitMailboxDisconnect, kDisconnectLine},
      {"receive fails", {}, {"NTPRSP"}, -1, false, kExitMailboxDisconnect, kDisconnectLine},
      {"server closes, log disabled", {}, {}, 0, true, kExitMailboxDisconnect, ""},
      {"refused, log disabled", {}, {"NTPRSP,1\n"}, 0, true, kExitMailboxRefused, kRefusedLine},
      {"reply in many small pieces",
       {},
       {"NT", "PR", "SP", ",0", ",o", "k\n"},
       0,
       false,
       kExitOk,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConnection connection;
    connection.sendScript = c.sendScript;
    connection.receivePieces = c.pieces;
    connection.receiveEnd = c.receiveEnd;
    StringConsole console;
    EventLog log(console, fixedSources());
    if (c.logDisabled) disableLog(console, log);
    console.text.clear();

    // The port is not used: the exchange starts on a connection that is already open.
    MailboxRequest request = requestFor({"-r810", "-kT", "-oout.XML"}, 1);
    EXPECT_EQ(exchangeWithMailbox(connection, request, log, milliseconds(0)), c.status);
    // No connection line is logged here, so the request takes stamp 1, or 2 when disableLog has
    // spent the first on its lost line.
    std::string stamp = std::string(kTimeDigits) + (c.logDisabled ? "2" : "1");
    std::string line = "NTPREQ,14,810,S, , ," + stamp + ",T, ,out.XML\n";
    EXPECT_EQ(console.text, logLine('I', line) + c.laterLog);
  }
}

}  // namespace
}  // namespace velmora
