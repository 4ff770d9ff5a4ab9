// The examples of the template guide, docs/templates.md, run the way the guide shows them, so
// the guide cannot say one thing while velmora does another. The guide's last section tells
// how its example blocks are written; this file is the reader of that markup.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_binary.h"

namespace velmora_test {
namespace {

// Turns the example blocks of a Markdown guide into end-to-end tests. parseGuide splits the text
// into examples made of fenced blocks and collects a problem for what it cannot accept; runExample
// then replays one example in a fresh folder, writing its files, running its commands and
// comparing exit status, written files, standard output and standard error with the blocks shown.
// The order of blocks carries meaning: files stand before the command that reads them, results
// directly after the command they belong to. The tests send the real guide down this path, and
// also small guides made up here that must be refused or must fail.
const char kGuidePath[] = "docs/templates.md";
// Expected on standard output when a velmora command has no stdout block and is not redirected
// into a file; runExample falls back to it.
const char kBanner[] =
    "velmora Version 1.3\n"
    "Converts EDI interchanges to XML as a template describes.\n";
// The control pictures U+2400 to U+241F, the visible stand-ins for the bytes 0 to 31: the zero
// byte a listing writes, the control bytes of an input that velmora leaves out of values. Their
// UTF-8 forms are E2 90 80 to E2 90 9F.
const char kControlPicturePrefix[] = "\xE2\x90";
// Both ends are matched exactly, blanks included. A marker with a blank behind its closing part
// yields an empty name, which parseGuide then reports.
const std::string kMarkerOpen = "<!-- example: ";
const std::string kMarkerClose = " -->";
const char kStatusPrefix[] = "# exit status ";

// One fenced block: parseInfo fills kind and attributes from the info string, parseGuide the text
// and the line.
struct Block {
  std::string kind;
  std::map<std::string, std::string> attributes;  // a bare flag maps to the empty text
  std::string text;                               // every line with its line feed
  int line = 0;                                   // of the opening fence, from 1
};

// The blocks keep the order of the guide, because runExample pairs results with their command by
// position alone.
struct Example {
  std::string name;
  int line = 0;
  std::vector<Block> blocks;
};

// Parsing goes on after a problem, so one run can list several. An example may therefore hold
// blocks that a problem already names.
struct Guide {
  std::vector<Example> examples;
  std::vector<std::string> problems;  // blocks that cannot be run, each with its line
};

std::string at(int line) { return std::string(kGuidePath) + ":" + std::to_string(line); }

// The text kind is missing here on purpose of its handling: parseGuide skips it before asking. A
// new kind needs an entry here, in allowedAttribute if it takes attributes, and a branch in
// runExample.
bool isExampleKind(const std::string& kind) {
  return kind == "input" || kind == "template" || kind == "command" || kind == "stdout" ||
         kind == "stderr" || kind == "output";
}

// What a command may print or write, read with its command.
bool isResultKind(const std::string& kind) {
  return kind == "stdout" || kind == "stderr" || kind == "output";
}

// Kinds that stand for a file of the example's folder and so need a file= name. An output block is
// also a result: it is compared with the file, not written.
bool isFileKind(const std::string& kind) {
  return kind == "input" || kind == "template" || kind == "output";
}

// Accepts a single path component. Without a slash the file stays in the example's folder, the
// rule on a leading dot also shuts out . and .., and a leading dash could be read as an option. So
// t.tpl passes, while ../x and a/b do not.
bool validName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name[0] == '-') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Narrower than validName: no capitals, dots or underscores. The empty name fails too, which is
// how a marker without its closing part comes to be reported.
bool validExampleName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

// "kind key=value key="two words" flag": false when the text cannot be read that way.
bool parseInfo(const std::string& info, Block& block) {
  // One cursor shared by both lambdas and the loop; it stands on the first character not yet
  // consumed.
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < info.size() && info[i] == ' ') ++i;
  };
  // Stops at a blank, an equals sign or the end, and gives the empty text when it already stands
  // on one of these.
  auto word = [&] {
    size_t start = i;
    while (i < info.size() && info[i] != ' ' && info[i] != '=') ++i;
    return info.substr(start, i - start);
  };
  skipBlanks();
  block.kind = word();
  // For "input file=in no-final-newline" the kind is input, the first round stores file as in, the
  // second meets the end behind no-final-newline and stores it as a bare flag, and the third finds
  // nothing left and returns true.
  for (;;) {
    skipBlanks();
    // The one way to succeed. An empty info string gets here as well, with an empty kind that
    // parseGuide later reports as unknown.
    if (i >= info.size()) return true;
    std::string key = word();
    // An empty key means an equals sign with no word before it, as in "input =x". Refusing a
    // repeated key keeps a second value from silently replacing the first.
    if (key.empty() || block.attributes.count(key) != 0) return false;
    if (i >= info.size() || info[i] != '=') {
      block.attributes[key] = "";
      continue;
    }
    ++i;
    std::string value;
    // Quotes let a value hold blanks and are not part of it; there is no escape for a quote
    // inside. An opening quote without its partner makes the whole info string unreadable.
    if (i < info.size() && info[i] == '"') {
      size_t close = info.find('"', i + 1);
      if (close == std::string::npos) return false;
      value = info.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      // An unquoted value runs to the next blank, so it may contain further equals signs, and it
      // is empty when a blank or the end follows at once.
      size_t start = i;
      while (i < info.size() && info[i] != ' ') ++i;
      value = info.substr(start, i - start);
    }
    block.attributes[key] = value;
  }
}

// Which attributes each kind takes; a misspelt one would otherwise change nothing silently.
bool allowedAttribute(const std::string& kind, const std::string& key) {
  if (kind == "input" || kind == "template") {
    return key == "file" || key == "source" || key == "no-final-newline";
  }
  if (kind == "output") return key == "file" || key == "no-final-newline";
  if (kind == "command") return key == "mailbox" || key == "reply";
  // Blocks of kind stdout and stderr end up here: they take no attributes at all.
  return false;
}

// Judges one block by its attributes and the text line above it. Rules about neighbouring blocks
// are checked at the end of parseGuide, and the command line itself when runExample parses it.
void checkBlock(const Block& block, const std::string& captionLine, Guide& guide) {
  auto problem = [&](const std::string& text) {
    guide.problems.push_back(at(block.line) + ": " + text);
  };
  for (const auto& attribute : block.attributes) {
    if (!allowedAttribute(block.kind, attribute.first)) {
      problem("a " + block.kind + " block takes no attribute " + attribute.first);
    }
  }
  if (isFileKind(block.kind)) {
    auto file = block.attributes.find("file");
    if (file == block.attributes.end() || !validName(file->second)) {
      problem("a " + block.kind + " block needs file=NAME with a plain file name");
    } else if (captionLine.find("`" + file->second + "`") == std::string::npos) {
      // The info string does not show when the guide is rendered; the text above does.
      problem("the line above the block does not name `" + file->second + "`");
    }
    auto source = block.attributes.find("source");
    // runExample puts the value behind docs/, so two dots anywhere in it are refused. An empty
    // value is reported here because runExample would take it for no source at all and skip the
    // comparison.
    if (source != block.attributes.end() &&
        (source->second.empty() || source->second.find("..") != std::string::npos)) {
      problem("source= must name a file under docs/");
    }
  }
  if (block.kind == "command") {
    auto mailbox = block.attributes.find("mailbox");
    bool replies = mailbox != block.attributes.end() && mailbox->second == "replies";
    if (mailbox != block.attributes.end() && !replies && mailbox->second != "closes" &&
        mailbox->second != "absent") {
      problem("mailbox= is replies, closes or absent");
    }
    // Both sides are truth values, so one comparison catches replies without reply= as well as
    // reply= beside closes, absent or no mailbox.
    if (replies != (block.attributes.count("reply") != 0)) {
      problem("reply= goes with mailbox=replies, and only with it");
    }
  }
}

// Splits the text into lines, walks over them while each fence consumes its own content, then
// checks the order of blocks in every example. Problems stand in the order they were found, those
// about block order last; the tests look at the first one.
Guide parseGuide(const std::string& markdown) {
  Guide guide;
  std::vector<std::string> lines;
  // A last line without a line feed still counts as a line, while a final line feed adds no empty
  // line behind it.
  for (size_t start = 0; start < markdown.size();) {
    size_t end = markdown.find('\n', start);
    if (end == std::string::npos) end = markdown.size();
    lines.push_back(markdown.substr(start, end - start));
    start = end + 1;
  }

  // The latest line outside blocks that is neither blank nor a marker, handed to checkBlock as the
  // caption. Blank lines leave it alone, so a caption may be set off from its block by an empty
  // line.
  std::string lastTextLine;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i) + 1;
    if (line.compare(0, kMarkerOpen.size(), kMarkerOpen) == 0) {
      std::string name;
      // The strict comparison leaves room for at least one character of name. Otherwise the name
      // stays empty and validExampleName refuses it.
      if (line.size() > kMarkerOpen.size() + kMarkerClose.size() &&
          line.compare(line.size() - kMarkerClose.size(), kMarkerClose.size(), kMarkerClose) == 0) {
        name =
            line.substr(kMarkerOpen.size(), line.size() - kMarkerOpen.size() - kMarkerClose.size());
      }
      if (!validExampleName(name)) {
        guide.problems.push_back(at(number) + ": an example marker is <!-- example: NAME -->");
      }
      for (const Example& example : guide.examples) {
        if (example.name == name) {
          guide.problems.push_back(at(number) + ": a second example named " + name);
        }
      }
      // Added even when the name was refused, so that the blocks below still have an example to
      // belong to and do not raise problems of their own for lack of one.
      guide.examples.push_back(Example{name, number, {}});
      continue;
    }

    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || line.compare(indent, 3, "```") != 0) {
      if (indent != std::string::npos) lastTextLine = line;
      continue;
    }
    size_t fenceEnd = line.find_first_not_of('`', indent);
    if (fenceEnd == std::string::npos) fenceEnd = line.size();
    // The number of backticks, at least three. The closing fence must have no fewer, so a block
    // opened with four can show a line of three as content.
    const size_t fence = fenceEnd - indent;
    Block block;
    block.line = number;
    // Reading goes on after a bad info string: the block must still be consumed up to its closing
    // fence, or its content would be taken for text, markers and fences of the guide.
    if (!parseInfo(line.substr(fenceEnd), block)) {
      guide.problems.push_back(at(number) + ": cannot read the info string");
    }
    bool closed = false;
    // Advances the outer index itself, so the outer loop resumes behind the closing fence. A block
    // that is not closed swallows the rest of the guide.
    for (++i; i < lines.size(); ++i) {
      const std::string& inner = lines[i];
      size_t innerIndent = inner.find_first_not_of(' ');
      // The closing fence may stand up to three blanks deeper than the opening one and may hold
      // nothing but backticks and blanks. A line of backticks followed by a word is content.
      if (innerIndent != std::string::npos && innerIndent <= indent + 3 &&
          inner.compare(innerIndent, fence, std::string(fence, '`')) == 0 &&
          inner.find_first_not_of("` ", innerIndent) == std::string::npos) {
        closed = true;
        break;
      }
      // Content lines lose the indentation of their fence, as a renderer shows them.
      size_t strip = 0;
      while (strip < indent && strip < inner.size() && inner[strip] == ' ') ++strip;
      // Every line gets a line feed, even one at the end of the guide that had none. parseCommand
      // depends on this to split the text, and fileContent to take the last one off again.
      block.text += inner.substr(strip) + "\n";
    }
    if (!closed) guide.problems.push_back(at(number) + ": the block is never closed");

    // Once its info string is readable and its fence closed, a text block meets no further rule:
    // it may be indented or stand outside any example.
    if (block.kind == "text") continue;
    if (!isExampleKind(block.kind)) {
      // An unknown kind would be an example that nothing runs.
      guide.problems.push_back(at(number) + ": unknown block kind '" + block.kind +
                               "' (use text for a block that is no example)");
      continue;
    }
    if (indent != 0)
      guide.problems.push_back(at(number) + ": an example block must not be indented");
    if (guide.examples.empty()) {
      guide.problems.push_back(at(number) + ": a " + block.kind + " block outside any example");
      continue;
    }
    // The content of a block does not touch lastTextLine, so it still holds the caption above the
    // opening fence.
    checkBlock(block, lastTextLine, guide);
    guide.examples.back().blocks.push_back(std::move(block));
  }

  for (const Example& example : guide.examples) {
    // hasCommand holds for the whole example, afterCommand only until the next input or template
    // block. In the order command, stdout, input, stdout the second stdout is reported, as it
    // shows the result of nothing.
    bool hasCommand = false;
    bool afterCommand = false;
    for (const Block& block : example.blocks) {
      if (block.kind == "command") hasCommand = afterCommand = true;
      if (block.kind == "input" || block.kind == "template") afterCommand = false;
      if (isResultKind(block.kind) && !afterCommand) {
        guide.problems.push_back(at(block.line) + ": a " + block.kind +
                                 " block that follows no command");
      }
    }
    if (!hasCommand) guide.problems.push_back(at(example.line) + ": an example without a command");
  }
  return guide;
}

// Accepts one connection and answers the request line the way the example asks.
class MailboxServer {
 public:
  // Port 0 in the zeroed address lets the system choose a free port, which getsockname reads back.
  // Since listen is called before the constructor returns, a client started afterwards can connect
  // even if the thread has not reached accept yet.
  MailboxServer(const std::string& mode, const std::string& reply) : reply_(reply) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    if (mode == "absent") {
      // A port just given back by the system has nobody listening on it.
      close(listener_);
      listener_ = -1;
      return;
    }
    listen(listener_, 1);
    // With replies even an empty reply= sends a bare line feed. With closes the text stays empty,
    // and serve hangs up without an answer.
    if (mode == "replies") reply_ += "\n";
    // Started last, because serve uses listener_ and reply_ without a lock.
    thread_ = std::thread([this] { serve(); });
  }
  // When the command did not connect, the thread still waits in accept. On Linux the shutdown
  // makes that call return with an error; without it the join would wait forever. In the absent
  // mode there is no thread and nothing to stop.
  ~MailboxServer() {
    if (listener_ < 0) return;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  MailboxServer(const MailboxServer&) = delete;
  MailboxServer& operator=(const MailboxServer&) = delete;

  int port() const { return port_; }

 private:
  // Serves a single connection and ends. The request may arrive in pieces, so it reads until a
  // line feed has come or the peer closes or fails; what the request says is not looked at.
  void serve() {
    int peer = accept(listener_, nullptr, nullptr);
    if (peer < 0) return;
    std::string request;
    char buffer[512];
    ssize_t n;
    while (request.find('\n') == std::string::npos &&
           (n = recv(peer, buffer, sizeof buffer, 0)) > 0) {
      request.append(buffer, static_cast<size_t>(n));
    }
    // MSG_NOSIGNAL turns a client that has already gone into a plain error. A SIGPIPE would end
    // the whole test process.
    if (!reply_.empty()) send(peer, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    close(peer);
  }

  std::string reply_;
  // -1 stands for no listener, and so no thread to join.
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// The regular files of a folder and their contents.
std::map<std::string, std::string> snapshot(const TempDir& dir) {
  // Subfolders and the entries . and .. drop out at the S_ISREG test below. A folder that cannot
  // be opened gives an empty map.
  std::map<std::string, std::string> files;
  DIR* folder = opendir(dir.path().c_str());
  if (folder == nullptr) return files;
  while (dirent* entry = readdir(folder)) {
    std::string name = entry->d_name;
    struct stat info;
    if (stat(dir.file(name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      files[name] = dir.read(name);
    }
  }
  closedir(folder);
  return files;
}

// `text` with each control picture replaced by the byte it stands for.
std::string withControlBytes(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The third byte of a possible picture, or 0 near the end so that nothing past the text is
    // read; 0 fails the range test below.
    const unsigned char last = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    // E2 90 87 becomes the byte 7, as 0x87 - 0x80 is 7. Skipping two here and one in the loop
    // header passes all three bytes. Pictures from U+2420 on, with a last byte of A0 or more, stay
    // as they are.
    if (text.compare(i, 2, kControlPicturePrefix) == 0 && last >= 0x80 && last <= 0x9F) {
      bytes += static_cast<char>(last - 0x80);
      i += 2;
      continue;
    }
    bytes += text[i];
  }
  return bytes;
}

// The exact bytes of the file a block stands for, used both to write inputs and to judge outputs.
// A block of the one line X gives X and a line feed, or X alone with no-final-newline. An empty
// block gives an empty file.
std::string fileContent(const Block& block) {
  std::string text = block.text;
  if (block.attributes.count("no-final-newline") != 0 && !text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return withControlBytes(text);
}

// Finds the first byte where the texts part; when one is the beginning of the other, that is the
// length of the shorter one. The byte counts from 0 at the start of the text, the line from 1.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  size_t lineStart = expected.rfind('\n', i == 0 ? 0 : i - 1);
  lineStart = lineStart == std::string::npos || i == 0 ? 0 : lineStart + 1;
  int lineNumber = 1;
  for (size_t k = 0; k < lineStart; ++k) lineNumber += expected[k] == '\n';
  return "first difference in line " + std::to_string(lineNumber) + " of the block, at byte " +
         std::to_string(i) + "\nexpected:\n" + expected + "\nactual:\n" + actual;
}

// The programs a command block may run, each built beside the others.
const char* binaryOf(const std::string& program) {
  if (program == "velmora") return VELMORA_BINARY;
  if (program == "velmora-check") return VELMORA_CHECK_BINARY;
  if (program == "velmora-draft") return VELMORA_DRAFT_BINARY;
  // Null marks a program that may not be run. parseCommand refuses it, so runExample can use the
  // result without asking again.
  return nullptr;
}

// Filled step by step by parseCommand; its content counts only when that returned true.
struct Command {
  std::vector<std::string> arguments;  // the program name first
  std::string stdoutFile;              // the NAME of a final "> NAME"; empty when none
  int status = -1;
};

// "PROGRAM ARGUMENTS [> NAME]" and "# exit status N"; false with a reason when it is not that.
bool parseCommand(const std::string& text, Command& command, std::string& reason) {
  std::vector<std::string> lines;
  // Relies on the text ending with a line feed, as parseGuide builds it, because the next line is
  // taken to begin at end + 1.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The sizeof of the array includes its terminating zero, hence the - 1 here and below. The test
  // of the size comes first, so that lines[1] is not touched in an empty or one-line block.
  if (lines.size() != 2 || lines[1].compare(0, sizeof kStatusPrefix - 1, kStatusPrefix) != 0) {
    reason = "a command block is one command line and one line '# exit status N'";
    return false;
  }
  const std::string status = lines[1].substr(sizeof kStatusPrefix - 1);
  // std::stoi would accept leading blanks and a sign and would throw on text without digits, so
  // the digits are checked first.
  if (status.empty() || status.find_first_not_of("0123456789") != std::string::npos) {
    reason = "the exit status is not a number";
    return false;
  }
  command.status = std::stoi(status);
  // Words are split at blanks only and a run of blanks counts as one. There is no quoting, so an
  // argument cannot contain a blank.
  for (size_t start = 0; start < lines[0].size();) {
    size_t end = lines[0].find(' ', start);
    if (end == std::string::npos) end = lines[0].size();
    if (end > start) command.arguments.push_back(lines[0].substr(start, end - start));
    start = end + 1;
  }
  // A draft is saved the way its users save it; the redirection must be the last two words,
  // into a plain file name of the folder.
  const size_t count = command.arguments.size();
  // Three words are the least, so that a program name stays in front. "velmora -tt.tpl in > log"
  // has five words: log becomes stdoutFile and three arguments remain. A > in another place stays
  // among the arguments and is refused below.
  if (count >= 3 && command.arguments[count - 2] == ">" && validName(command.arguments.back())) {
    command.stdoutFile = command.arguments.back();
    command.arguments.resize(count - 2);
  }
  // Only what can be run without a shell; anything a shell would read differently is refused.
  for (const std::string& argument : command.arguments) {
    if (argument.find_first_of("'\"$|;&<>`\\\t") != std::string::npos) {
      reason =
          "the command line holds a character that a shell would interpret (only a last "
          "'> NAME' may stand there)";
      return false;
    }
  }
  if (command.arguments.empty() || binaryOf(command.arguments[0]) == nullptr) {
    reason = "a command begins with velmora, velmora-check or velmora-draft";
    return false;
  }
  return true;
}

// A missing key and a bare flag both give the empty text. Where the difference matters, as for
// no-final-newline, ask the attributes map itself.
std::string attribute(const Block& block, const std::string& key) {
  auto found = block.attributes.find(key);
  return found == block.attributes.end() ? "" : found->second;
}

struct ProgramRun {
  // Stays -1 when the program could not be started at all. A documented status consists of digits,
  // so the two cannot match.
  int status = -1;
  std::string out;  // empty when standard output went to a file
  std::string err;
  int pid = 0;  // the thread id column of velmora's log lines
};

// Reads to the end of the file; on a pipe that comes only when every write end is closed. A read
// error ends it the same way and keeps what has arrived.
std::string readAll(int descriptor) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, n);
  return text;
}

// Runs `binary` with `arguments` in `directory`, standard input empty; standard output is
// captured, or written into the folder's file `stdoutFile` when that is given. Standard error
// is captured apart, outside the folder, so it never counts as a file the command wrote.
ProgramRun runProgram(const char* binary, const std::string& directory,
                      const std::vector<std::string>& arguments, const std::string& stdoutFile) {
  ProgramRun run;
  int outEnds[2];
  // A file takes any amount of standard error without a reader. With a second pipe the child could
  // block on a full one while the parent is still waiting for the end of standard output.
  std::FILE* errFile = std::tmpfile();
  if (errFile == nullptr || pipe(outEnds) != 0) {
    run.err = "cannot capture the output of " + arguments[0];
    if (errFile != nullptr) std::fclose(errFile);
    return run;
  }
  // Made before the fork: a mailbox server's thread may be running, so the child only calls
  // what is safe there.
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which outlive the fork. execv asks for char*
  // but does not change the text, and the null behind them ends the list.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int errDescriptor = fileno(errFile);
  pid_t child = fork();
  // The child leaves through _exit, which neither runs exit handlers nor flushes the buffers
  // copied from the test process. A status of 126 or 127 can thus come from this preparation
  // instead of the program.
  if (child == 0) {
    // Comes before the open below, so that the bare name in stdoutFile lands in the example's
    // folder. A relative path in binary would be looked up from there too.
    if (chdir(directory.c_str()) != 0) _exit(127);
    int in = open("/dev/null", O_RDONLY);
    int out = stdoutFile.empty() ? outEnds[1]
                                 : open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(errDescriptor, STDERR_FILENO);
    close(outEnds[0]);
    close(outEnds[1]);
    execv(binary, argv.data());
    _exit(127);
  }
  // The parent must give up its own write end, or readAll would not see the end of the pipe.
  // Reading comes before waitpid because a child that prints more than the pipe holds cannot exit
  // until somebody reads.
  close(outEnds[1]);
  run.pid = child;
  run.out = readAll(outEnds[0]);
  close(outEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The convention of shells: a program ended by signal 11 is reported as 139.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The child shares the file position through the fork, so it now stands behind what the child
  // wrote. Without going back there would be nothing to read.
  std::rewind(errFile);
  run.err = readAll(fileno(errFile));
  std::fclose(errFile);
  return run;
}

// Runs one example in a fresh folder; gives what differs from the guide, each with its line.
std::vector<std::string> runExample(const Example& example) {
  std::vector<std::string> failures;
  auto fail = [&](const Block& about, const std::string& text) {
    failures.push_back(at(about.line) + ": " + text);
  };
  // One folder for the whole example: a later command finds the files that earlier blocks and
  // commands left there.
  TempDir dir;
  const std::vector<Block>& blocks = example.blocks;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& block = blocks[i];
    if (block.kind == "input" || block.kind == "template") {
      std::string content = fileContent(block);
      std::string source = attribute(block, "source");
      // A block with source= must repeat that file under docs/ byte for byte. A difference is
      // reported, but the block's own text is still written, so the commands that need it can run.
      if (!source.empty()) {
        std::string original = sourceFile("docs/" + source);
        if (original.empty()) {
          fail(block, "docs/" + source + " is missing or empty");
        } else if (original != content) {
          fail(block,
               "the block is not docs/" + source + ": " + firstDifference(original, content));
        }
      }
      // checkBlock reports this as well, but a guide with problems is run all the same, and
      // without a name there is nothing to write to.
      if (attribute(block, "file").empty()) {
        fail(block, "a file block without file=NAME");
        continue;
      }
      dir.write(attribute(block, "file"), content);
      continue;
    }
    if (block.kind != "command") continue;  // results are read with their command below

    Command command;
    std::string reason;
    if (!parseCommand(block.text, command, reason)) {
      fail(block, reason);
      continue;
    }
    const bool velmora = command.arguments[0] == "velmora";
    const std::string mailbox = attribute(block, "mailbox");
    if (!mailbox.empty() && !velmora) {
      fail(block, "mailbox= goes with a velmora command only");
      continue;
    }
    // The guide shows a fixed port; the run gets a free one, here and in what it prints.
    std::unique_ptr<MailboxServer> server;
    std::string documentedPort;
    std::string realPort;
    bool runnable = true;
    // Taken by reference, because the port is replaced in place. Programs other than velmora keep
    // their arguments untouched.
    for (std::string& argument : command.arguments) {
      if (!velmora || argument.size() < 2 || argument[0] != '-' ||
          (argument[1] != 'n' && argument[1] != 'N')) {
        continue;
      }
      documentedPort = argument.substr(2);
      // A server that already exists here means a second -n argument, and one command gets one
      // mailbox.
      if (mailbox.empty() || documentedPort.empty() || server != nullptr ||
          documentedPort.find_first_not_of("0123456789") != std::string::npos) {
        fail(block,
             "a command with -n needs one numeric -nPORT and mailbox=replies, closes or "
             "absent");
        runnable = false;
        break;
      }
      server = std::make_unique<MailboxServer>(mailbox, attribute(block, "reply"));
      realPort = std::to_string(server->port());
      // With a server on port 40001, -n7 is run as -n40001, while documentedPort keeps the 7 for
      // the comparison of the output.
      argument = argument.substr(0, 2) + realPort;
    }
    // The test of runnable keeps a port argument that was refused above from being reported a
    // second time as missing.
    if (!mailbox.empty() && server == nullptr && runnable) {
      fail(block, "mailbox= needs a -nPORT in the command");
      runnable = false;
    }
    if (!runnable) continue;

    // Taken right before the run, so that files from earlier blocks and commands do not count as
    // written by this one.
    std::map<std::string, std::string> before = snapshot(dir);
    ProgramRun result = runProgram(binaryOf(command.arguments[0]), dir.path(), command.arguments,
                                   command.stdoutFile);
    // Stops the server's thread now that the command has ended, including one that is still
    // waiting because no connection came.
    server.reset();
    std::map<std::string, std::string> written;
    for (const auto& file : snapshot(dir)) {
      auto old = before.find(file.first);
      // New files and files with other content count as written. One that was rewritten with the
      // same bytes does not, since contents are compared and not times.
      if (old == before.end() || old->second != file.second) written.insert(file);
    }

    if (result.status != command.status) {
      fail(block, "exit status " + std::to_string(result.status) + ", the guide says " +
                      std::to_string(command.status) + "; standard output:\n" + result.out +
                      "standard error:\n" + result.err);
    }
    const Block* stdoutBlock = nullptr;
    const Block* stderrBlock = nullptr;
    // The results of a command are the unbroken run of result blocks behind it. The outer index
    // does not move; the outer loop passes over these blocks by their kind.
    for (size_t j = i + 1; j < blocks.size() && isResultKind(blocks[j].kind); ++j) {
      const Block& next = blocks[j];
      if (next.kind == "stdout" || next.kind == "stderr") {
        // A reference to the pointer, so that the assignment below sets stdoutBlock or stderrBlock
        // itself. When a second block of the kind is reported, the later one is the one compared.
        const Block*& seen = next.kind == "stdout" ? stdoutBlock : stderrBlock;
        if (seen != nullptr) fail(next, "a second " + next.kind + " block for one command");
        if (next.kind == "stdout" && !command.stdoutFile.empty()) {
          fail(next, "the command's standard output goes to " + command.stdoutFile +
                         ": show it in an output block");
        }
        seen = &next;
        continue;
      }
      const std::string name = attribute(next, "file");
      // Looks only among the files this command wrote. An input that merely lies in the folder
      // does not satisfy an output block.
      auto file = written.find(name);
      if (file == written.end()) {
        fail(next, "the command did not write " + name);
        continue;
      }
      std::string expected = fileContent(next);
      if (file->second != expected) {
        fail(next, name + ": " + firstDifference(expected, file->second));
      }
      // What is left after the loop is what the guide fails to show. A file that differed is
      // removed too, so it is reported once, and a second output block for the same file is
      // reported as not written.
      written.erase(file);
    }
    for (const auto& file : written) {
      fail(block, "the command wrote " + file.first + ", which the guide does not show");
    }

    // Only a conversion or listing of velmora says something when nothing is shown: its banner.
    std::string expectedOutput = stdoutBlock != nullptr                  ? stdoutBlock->text
                                 : velmora && command.stdoutFile.empty() ? kBanner
                                                                         : "";
    std::string expectedError = stderrBlock != nullptr ? stderrBlock->text : "";
    expectedOutput = withControlBytes(expectedOutput);
    expectedError = withControlBytes(expectedError);
    // Applies to standard output alone; the expected standard error is compared with the port as
    // the guide writes it.
    if (!documentedPort.empty())
      expectedOutput = replaceAll(expectedOutput, documentedPort, realPort);
    // An empty result means a match. The process id goes along because it is part of velmora's log
    // lines and changes from run to run.
    std::string difference = compareLayout(expectedOutput, result.out, result.pid);
    if (!difference.empty()) {
      if (stdoutBlock != nullptr) {
        fail(*stdoutBlock, "standard output: " + difference);
      } else {
        fail(block, "no stdout block, so " +
                        std::string(expectedOutput.empty() ? "nothing" : "only the banner") +
                        " was expected on standard output: " + difference);
      }
    }
    difference = compareLayout(expectedError, result.err, result.pid);
    if (!difference.empty()) {
      if (stderrBlock != nullptr) {
        fail(*stderrBlock, "standard error: " + difference);
      } else {
        fail(block, "no stderr block, so nothing was expected on standard error: " + difference);
      }
    }
  }
  return failures;
}

Guide loadGuide() { return parseGuide(sourceFile(kGuidePath)); }

TEST(Guide, EveryExampleBlockCanBeRun) {
  Guide guide = loadGuide();
  // An empty text parses into no examples and no problems. Without this lower bound both tests of
  // the real guide would pass with nothing run.
  EXPECT_GT(guide.examples.size(), 10u) << kGuidePath << " is missing or holds no examples";
  for (const std::string& problem : guide.problems) ADD_FAILURE() << problem;
}

// Runs the examples even when parsing found problems; those are reported by the test above.
TEST(Guide, ExamplesDoWhatTheGuideShows) {
  Guide guide = loadGuide();
  for (const Example& example : guide.examples) {
    SCOPED_TRACE("example " + example.name + " (" + at(example.line) + ")");
    for (const std::string& failure : runExample(example)) ADD_FAILURE() << failure;
  }
}

// The reader of the guide must refuse what it cannot run, or a broken example would pass.
TEST(Guide, TheReaderRefusesBlocksItCannotRun) {
  struct Case {
    const char* name;
    std::string markdown;
    std::string problem;  // a part of the first problem reported
  };
  // A well-formed command, added to most cases so that the lack of one is not a further problem.
  // It is parsed here and not run, since this test stops at parseGuide.
  const std::string run = "```command\nvelmora -tt.tpl in.edi\n# exit status 0\n```\n";
  const Case cases[] = {
      {"block outside an example", "The template, `t.tpl`:\n```template file=t.tpl\nX\n```\n",
       "outside any example"},
      {"unknown kind", "<!-- example: a -->\n```shell\nls\n```\n" + run, "unknown block kind"},
      {"no info string", "<!-- example: a -->\n```\nls\n```\n" + run, "unknown block kind"},
      {"file block without a name", "<!-- example: a -->\n```input\nX\n```\n" + run, "file=NAME"},
      {"name not shown above the block",
       "<!-- example: a -->\nThe template:\n```template file=t.tpl\nX\n```\n" + run,
       "does not name `t.tpl`"},
      {"misspelt attribute",
       "<!-- example: a -->\n`t.tpl`:\n```template file=t.tpl no-final-newlines\nX\n```\n" + run,
       "no attribute no-final-newlines"},
      {"result before any command", "<!-- example: a -->\n```stdout\nX\n```\n" + run,
       "follows no command"},
      {"standard error before any command", "<!-- example: a -->\n```stderr\nX\n```\n" + run,
       "follows no command"},
      {"example without a command",
       "<!-- example: a -->\n`t.tpl`:\n```template file=t.tpl\nX\n```\n", "without a command"},
      {"two examples of one name", "<!-- example: a -->\n" + run + "<!-- example: a -->\n" + run,
       "a second example named a"},
      {"unclosed block", "<!-- example: a -->\n" + run + "```stdout\nX\n", "never closed"},
      {"mailbox without its reply",
       "<!-- example: a -->\n```command mailbox=replies\nvelmora -tt.tpl -n7 in\n# exit status "
       "0\n```\n",
       "reply= goes with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Guide guide = parseGuide(c.markdown);
    // An assertion and not an expectation, because the next line reads the first problem.
    ASSERT_FALSE(guide.problems.empty());
    EXPECT_NE(guide.problems[0].find(c.problem), std::string::npos) << guide.problems[0];
  }
}

// And it must report an example whose results are not what velmora does.
TEST(Guide, ExamplesThatDifferFromVelmoraFail) {
  // The common start of most cases: the marker, a template and an input. A command and then its
  // results are appended, in the order runExample needs.
  const std::string files =
      "<!-- example: a -->\nThe template, `t.tpl`:\n```template file=t.tpl\nHEA=A<Top>\nTRA=Z\n"
      "```\nThe input, `in`:\n```input file=in\nA\nZ\n```\n";
  const std::string convert = "```command\nvelmora -tt.tpl -oout.xml in\n# exit status 0\n```\n";
  // The expected file begins with an empty line, so the block shows one directly behind its
  // opening fence.
  const std::string xml = "`out.xml`:\n```output file=out.xml\n\n<Top>\n</Top>\n```\n";
  // velmora-check finds nothing to say about a template with a root element.
  const std::string rooted =
      "The template, `r.tpl`:\n```template file=r.tpl\nHDTXT=<All>\nTLTXT=</All>\nHEA=A<Top>\n"
      "TRA=Z\n```\n";
  struct Case {
    const char* name;
    std::string markdown;
    std::string failure;  // a part of the first failure reported; empty when none is expected
  };
  // Only the first failure is compared, so the order of checks in runExample matters: command
  // line, exit status, result blocks, files not shown, standard output, standard error. A case may
  // cause more failures after the one it names; the last one, for instance, runs its command
  // without a template.
  const Case cases[] = {
      {"as velmora does it", files + convert + xml, ""},
      {"wrong status",
       files + "```command\nvelmora -tt.tpl -oout.xml in\n# exit status 99\n```\n" + xml,
       "exit status 0, the guide says 99"},
      {"wrong output file", files + convert + "`out.xml`:\n```output file=out.xml\n<Top>\n```\n",
       "out.xml: first difference"},
      {"output file not shown", files + convert, "which the guide does not show"},
      {"file the command did not write",
       files + convert + xml + "`in`:\n```output file=in\nA\nZ\n```\n", "did not write in"},
      {"stdout other than the banner",
       files + convert + "```stdout\nvelmora Version 1.3\n```\n" + xml, "standard output"},
      {"listing without its stdout block",
       files + "```command\nvelmora -Tt.tpl\n# exit status 0\n```\n", "only the banner"},
      {"command that needs a shell",
       files + "```command\nvelmora -tt.tpl -oout.xml in | tee log\n# exit status 0\n```\n",
       "a shell would interpret"},
      {"redirection that is not the last words",
       files + "```command\nvelmora -tt.tpl > log in\n# exit status 0\n```\n",
       "a shell would interpret"},
      {"standard output into a file",
       files + "```command\nvelmora -tt.tpl -oout.xml in > log\n# exit status 0\n```\n" + xml +
           "`log`:\n```output file=log\nvelmora Version 1.3\nConverts EDI interchanges to XML as "
           "a template describes.\n```\n",
       ""},
      {"stdout block of a command whose output goes to a file",
       files + "```command\nvelmora -tt.tpl -oout.xml in > log\n# exit status 0\n```\n" +
           "```stdout\nvelmora Version 1.3\n```\n" + xml,
       "show it in an output block"},
      {"program other than the three", files + "```command\nls -l\n# exit status 0\n```\n",
       "begins with velmora, velmora-check or velmora-draft"},
      {"velmora-check as it reports",
       files + rooted +
           "```command\nvelmora-check -tr.tpl\n# exit status 0\n```\n```stdout\n"
           "r.tpl: no findings\n```\n",
       ""},
      {"velmora-check without its stdout block",
       files + rooted + "```command\nvelmora-check -tr.tpl\n# exit status 0\n```\n",
       "nothing was expected on standard output"},
      {"velmora-check with a mailbox",
       files + "```command mailbox=absent\nvelmora-check -tt.tpl "
               "-n7\n# exit status 2\n```\n",
       "mailbox= goes with a velmora command only"},
      {"velmora-draft's message on standard error",
       files + "```command\nvelmora-draft in\n# exit status 1\n```\n```stderr\n"
               "velmora-draft: [in] is neither X12 nor EDIFACT: no line begins with an ISA, UNA "
               "or UNB segment\n```\n",
       ""},
      {"standard error not shown", files + "```command\nvelmora-draft in\n# exit status 1\n```\n",
       "nothing was expected on standard error"},
      {"standard error other than shown",
       files + "```command\nvelmora-draft in\n# exit status 1\n```\n```stderr\n"
               "velmora-draft: [in] is neither X12 nor EDIFACT\n```\n",
       "standard error:"},
      {"a control picture is the byte it pictures",
       "<!-- example: a -->\nThe template, `t.tpl`:\n```template file=t.tpl\nHEA=A<Top>\n"
       "RID=B<Rec>, V=F1\nTRA=Z\n```\nThe input, `in`:\n```input file=in\nA\nB*x\xE2\x90\x87y\n"
       "Z\n```\n" +
           convert +
           "```stdout\nvelmora Version 1.3\nConverts EDI interchanges to XML "
           "as a template describes.\nW {STAMP} {TID}Control bytes left out of values: 1\n```\n"
           "`out.xml`:\n```output file=out.xml\n\n<Top>\n\t<Rec>\n\t\t<V>xy</V>\n\t</Rec>\n"
           "</Top>\n```\n",
       ""},
      {"command without its status", files + "```command\nvelmora -Tt.tpl\n```\n",
       "# exit status N"},
      {"source that is not the file",
       "<!-- example: a -->\nThe input, `in`:\n```input file=in source=examples/README.md\nX\n"
       "```\n" +
           convert,
       "is not docs/examples/README.md"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Guide guide = parseGuide(c.markdown);
    // The guides of this test must parse cleanly, so that a failure comes from running them and
    // not from the reader.
    ASSERT_TRUE(guide.problems.empty()) << guide.problems[0];
    ASSERT_EQ(guide.examples.size(), 1u);
    std::vector<std::string> failures = runExample(guide.examples[0]);
    if (c.failure.empty()) {
      // The message is evaluated only when the expectation fails, and then there is a first
      // failure to print.
      EXPECT_TRUE(failures.empty()) << failures[0];
    } else {
      ASSERT_FALSE(failures.empty());
      EXPECT_NE(failures[0].find(c.failure), std::string::npos) << failures[0];
    }
  }
}

}  // namespace
}  // namespace velmora_test
