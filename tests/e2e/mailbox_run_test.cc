// Runs that end with a submission to a mailbox server on loopback, started by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "support/loopback_mailbox_server.h"

namespace velmora_test {
namespace {

using velmora::LoopbackServer;
using velmora::ReplyPiece;
using velmora::ServerEnd;

// A server that answers the request with `reply`, or closes without answering when it is
// empty.
std::vector<ReplyPiece> answer(const std::string& reply) {
  if (reply.empty()) return {};
  return {{0, reply}};
}

const char kTemplate[] = "HEA=ABC<Top>\nRID=LN, V=F1\nTRA=END\n";
// Under RID=LN, V=F1 the line LN*x gives V the value x, and <Top> in the template names the outer
// element.
const char kInput[] = "ABC*1\nLN*x\nEND\n";
const char kXml[] = "\n<Top>\n\t<LN>\n\t\t<V>x</V>\n\t</LN>\n</Top>\n";

std::string connectedLine(int port) {
  return logLine('I',
                 "Sucessfully connected to port: " + std::to_string(port) + " on host: localhost");
}

// The server has to exist before the arguments are built, since its port goes into -n. The request
// line is checked twice: as the run logs it and as the server received it.
TEST(MailboxRun, AcceptedSubmission) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string output;  // the output file name the request names
    std::string fields;  // RID, suffix
    std::string trkNo;
  };
  // -r810 gives 810,S and -r810RX gives 810,R: S stands in when no letter follows the number, and
  // the X after the R is dropped. Without -r both fields are empty and the comma stays. With a
  // port, -T converts to in.edi.XML instead of listing.
  const Case cases[] = {
      {"rid and trkno", {"-tt.tpl", "-r810", "-kTRK7", "-oout.xml"}, "out.xml", "810,S", "TRK7"},
      {"rid with suffix", {"-tt.tpl", "-r810RX", "-oout.xml"}, "out.xml", "810,R", ""},
      {"no rid", {"-tt.tpl", "-oout.xml"}, "out.xml", ",", ""},
      {"listing option with a port converts", {"-Tt.tpl"}, "in.edi.XML", ",", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("t.tpl", kTemplate);
    dir.write("in.edi", kInput);
    LoopbackServer server(answer("NTPRSP,0,accepted\n"), ServerEnd::kClose);
    std::vector<std::string> arguments = {"velmora"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("-n" + std::to_string(server.port()));
    arguments.push_back("in.edi");
    RunResult result = runVelmora(dir.path(), arguments);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(dir.read(c.output), kXml);
    // The connection line takes stamp 1, the request stamp 2.
    std::string request =
        "NTPREQ,14," + c.fields + ", , ,{STAMP}2," + c.trkNo + ", ," + c.output + "\n";
    // No banner is expected here: with -n the output is the connection line and the request.
    EXPECT_EQ(compareLayout(connectedLine(server.port()) + logLine('I', request), result.output,
                            result.pid),
              "");
    EXPECT_EQ(compareLayout(request, server.finish(), result.pid), "");
  }
}

TEST(MailboxRun, FailedSubmissions) {
  struct Case {
    const char* name;
    std::string reply;
    int status;
    std::string lastLine;
  };
  // A 1 in the second field is a refusal, and a reply without commas is treated the same way even
  // though it holds a 0. A connection closed with no reply has its own status, 97.
  const Case cases[] = {
      {"refused", "NTPRSP,1,refused\n", 95, logLine('E', "Fail to mailbox the XML data file")},
      {"no comma", "NTPRSP_0_accepted\n", 95, logLine('E', "Fail to mailbox the XML data file")},
      {"closed without reply", "", 97, logLine('E', "Mailbox server disconnected the session")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("t.tpl", kTemplate);
    dir.write("in.edi", kInput);
    LoopbackServer server(answer(c.reply), ServerEnd::kClose);
    RunResult result = runVelmora(
        dir.path(), {"velmora", "-tt.tpl", "-n" + std::to_string(server.port()), "in.edi"});
    EXPECT_EQ(result.status, c.status);
    // This also keeps size() - 2 below from wrapping around, as it would on an output of fewer
    // than two bytes.
    ASSERT_GE(result.output.size(), c.lastLine.size() - 7);
    // Cuts out the last line. The search starts at size() - 2 to pass over the final line feed: in
    // "a\nb\n" it starts at 2, finds the feed at 1 and yields "b\n". If there is no earlier feed,
    // npos + 1 is 0 and the whole output is taken.
    std::string tail =
        result.output.substr(result.output.rfind('\n', result.output.size() - 2) + 1);
    EXPECT_EQ(compareLayout(c.lastLine, tail, result.pid), "");
    // The XML stays on disk whatever the mailbox answers.
    EXPECT_EQ(dir.read("in.edi.XML"), kXml);
  }
}

// Values that would change the shape of the request line are refused before anything is
// converted or connected.
TEST(MailboxRun, FieldsThatWouldChangeTheRequestAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string input;
    const char* field;
  };
  // The last case has no -o, so the output name would be a,b.edi.XML and the comma comes in
  // through the input name.
  const Case cases[] = {
      {"comma in -k", {"-kTRK,7"}, "in.edi", "the -k value"},
      {"line feed in -k", {"-kTRK\nNTPREQ,14"}, "in.edi", "the -k value"},
      {"carriage return in -r", {"-r810\r"}, "in.edi", "the -r value"},
      {"comma in -o", {"-oa,b.xml"}, "in.edi", "the output file name"},
      {"comma in the input name the output name comes from", {}, "a,b.edi", "the output file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("t.tpl", kTemplate);
    dir.write(c.input, kInput);
    // This server would accept, so a run that got as far as sending would not end with 98.
    LoopbackServer server(answer("NTPRSP,0,accepted\n"), ServerEnd::kClose);
    std::vector<std::string> arguments = {"velmora", "-tt.tpl"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("-n" + std::to_string(server.port()));
    arguments.push_back(c.input);
    RunResult result = runVelmora(dir.path(), arguments);

    EXPECT_EQ(result.status, 98);
    EXPECT_EQ(
        compareLayout(logLine('E', std::string("Refuse to send the mailbox request: ") + c.field +
                                       " holds a comma, carriage return, line feed or "
                                       "zero byte"),
                      result.output, result.pid),
        "");
    EXPECT_FALSE(dir.exists("a,b.xml"));
    EXPECT_FALSE(dir.exists(c.input + ".XML"));
    EXPECT_EQ(dir.read(c.input), kInput);
  }
}

TEST(MailboxRun, NothingListening) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  dir.write("in.edi", kInput);
  int port;
  {
    // Borrows a free port and gives it up at the end of the block, so that nothing listens there
    // when the run connects. The 111 expected below is ECONNREFUSED on Linux.
    LoopbackServer probe({}, ServerEnd::kClose);
    port = probe.port();
  }
  RunResult result =
      runVelmora(dir.path(), {"velmora", "-tt.tpl", "-n" + std::to_string(port), "in.edi"});
  EXPECT_EQ(result.status, 99);
  EXPECT_EQ(compareLayout(logLine('E', "connect() failed: 111") +
                              logLine('E', "Fail to connect to MB server"),
                          result.output, result.pid),
            "");
  EXPECT_EQ(dir.read("in.edi.XML"), kXml);
}

TEST(MailboxRun, MissingTrailerEndsTheRunBeforeAnySubmission) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  // Without the END line the run stops with 99 and must not have connected, although a server is
  // ready to accept.
  dir.write("in.edi", "ABC*1\nLN*x\n");
  LoopbackServer server(answer("NTPRSP,0,accepted\n"), ServerEnd::kClose);
  RunResult result = runVelmora(
      dir.path(), {"velmora", "-tt.tpl", "-n" + std::to_string(server.port()), "in.edi"});
  EXPECT_EQ(result.status, 99);
  EXPECT_EQ(result.output, "Error: Missing trailer [END] from input data\n");
  EXPECT_FALSE(server.connected());
}

}  // namespace
}  // namespace velmora_test
