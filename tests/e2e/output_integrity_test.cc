// A run that fails says so and destroys nothing: failed writes and reads end with their
// status, the input and template are never overwritten, an existing output is replaced only
// by a whole new one, and no temporary file is left behind, whatever ends the run.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_binary.h"
#include "support/banner.h"
#include "support/loopback_mailbox_server.h"

namespace velmora_test {
namespace {

using velmora::kBanner;

const char kTemplate[] = "HEA=ABC<Top>\nRID=LN, V=F1\nTRA=END\n";
const char kInput[] = "ABC*1\nLN*x\nEND\n";
const char kXml[] = "\n<Top>\n\t<LN>\n\t\t<V>x</V>\n\t</LN>\n</Top>\n";
// Differs from kXml, so the checks can tell an untouched output from a replaced one.
const char kOldOutput[] = "an older output\n";

// The names in `dir`, hidden ones (where a temporary file would be) included.
std::set<std::string> namesIn(const TempDir& dir) {
  std::set<std::string> names;
  DIR* folder = opendir(dir.path().c_str());
  // A folder that cannot be opened gives an empty set. Returning a set keeps the comparisons
  // independent of the order in which readdir gives the names.
  if (folder == nullptr) return names;
  while (dirent* entry = readdir(folder)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(folder);
  return names;
}

// Follows symbolic links, as stat does, and masks off the file type; a path that cannot be
// examined gives 0.
mode_t modeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string tooManyHeaders() {
  std::string text;
  for (int i = 0; i < 401; ++i) text += "HEA=H\nTRA=T\n";
  return text;
}

// The status tells what failed: 91 the template file, 92 the input, 93 the output, 94 too many
// headers, 99 malformed markup. The banner is expected in the two cases that fail during the
// conversion, and not where the run ends while opening files or reading the template.
TEST(OutputIntegrity, FailedRunsLeaveEveryFileAsItWas) {
  struct Case {
    const char* name;
    std::string templateText;
    std::vector<std::string> arguments;  // after the program name
    int status;
    std::string output;  // standard output, as a layout
  };
  const std::string noSpace =
      kBanner + logLine('E', "Fail to write XML output file [/dev/full]: No space left on device");
  // The name is quoted as given or derived, so -o./in.edi is reported as ./in.edi and a link by
  // its own name.
  const std::string refusedInput = "Refuse to write XML output file [%s]: it is the input file";
  // /dev/full can be opened but fails writes with ENOSPC, and /proc/self/mem can be opened but
  // fails a read at offset zero, so these cases reach the errors that come after a successful
  // open. A hard link has no target to resolve, so that case needs the files compared by identity,
  // not by path.
  const Case cases[] = {
      {"no space left", kTemplate, {"-tt.tpl", "-o/dev/full", "in.edi"}, 93, noSpace},
      // /proc takes no new file, so the output cannot even be prepared there.
      {"a file that cannot be replaced",
       kTemplate,
       {"-tt.tpl", "-o/proc/version", "in.edi"},
       93,
       logLine('E', "Fail to open XML output file\n")},
      {"read error on the input",
       kTemplate,
       {"-tt.tpl", "-oout.xml", "/proc/self/mem"},
       92,
       kBanner + logLine('E', "Fail to read input file [/proc/self/mem]: Input/output error")},
      {"read error on the template",
       kTemplate,
       {"-t/proc/self/mem", "-oout.xml", "in.edi"},
       91,
       logLine('E', "Fail to read template file [/proc/self/mem]: Input/output error")},
      {"template error after the output was opened",
       tooManyHeaders(),
       {"-tt.tpl", "-oout.xml", "in.edi"},
       94,
       "Out of array subscription\n"},
      {"malformed markup template",
       "<TEMPLATE><HEADER MATCH=\"A\"><RID ALTTAG=\"x\"></RID></HEADER>",
       {"-mt.tpl", "-oout.xml", "in.edi"},
       99,
       "Attribute 'MATCH' is required for RID element\n"},
      {"-o names the input",
       kTemplate,
       {"-tt.tpl", "-oin.edi", "in.edi"},
       93,
       logLine('E', replaceAll(refusedInput, "%s", "in.edi"))},
      {"-o names the input by another path",
       kTemplate,
       {"-tt.tpl", "-o./in.edi", "in.edi"},
       93,
       logLine('E', replaceAll(refusedInput, "%s", "./in.edi"))},
      {"-o names a symbolic link to the input",
       kTemplate,
       {"-tt.tpl", "-olink.edi", "in.edi"},
       93,
       logLine('E', replaceAll(refusedInput, "%s", "link.edi"))},
      {"-o names a hard link to the input",
       kTemplate,
       {"-tt.tpl", "-ohard.edi", "in.edi"},
       93,
       logLine('E', replaceAll(refusedInput, "%s", "hard.edi"))},
      {"-o names the template",
       kTemplate,
       {"-tt.tpl", "-ot.tpl", "in.edi"},
       93,
       logLine('E', "Refuse to write XML output file [t.tpl]: it is the template file")},
      {"the derived output name is a link to the template",
       kTemplate,
       {"-tt.tpl", "in.edi"},
       93,
       logLine('E', "Refuse to write XML output file [in.edi.XML]: it is the template file")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("t.tpl", c.templateText);
    dir.write("in.edi", kInput);
    dir.write("out.xml", kOldOutput);
    ASSERT_EQ(symlink("in.edi", dir.file("link.edi").c_str()), 0);
    ASSERT_EQ(link(dir.file("in.edi").c_str(), dir.file("hard.edi").c_str()), 0);
    // in.edi.XML is the name derived when there is no -o, so this link makes a plain run aim at
    // its own template.
    ASSERT_EQ(symlink("t.tpl", dir.file("in.edi.XML").c_str()), 0);
    // Taken after the links are made, so that they count among the names that must remain.
    const std::set<std::string> before = namesIn(dir);
    std::vector<std::string> arguments = {"velmora"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());

    RunResult result = runVelmora(dir.path(), arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(compareLayout(c.output, result.output, result.pid), "");
    EXPECT_EQ(dir.read("in.edi"), kInput);
    EXPECT_EQ(dir.read("t.tpl"), c.templateText);
    EXPECT_EQ(dir.read("out.xml"), kOldOutput);
    EXPECT_EQ(namesIn(dir), before);  // no temporary file, nothing new
  }
}

TEST(OutputIntegrity, FailedWriteSubmitsNothing) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  dir.write("in.edi", kInput);
  velmora::LoopbackServer server({{0, "NTPRSP,0,accepted\n"}}, velmora::ServerEnd::kClose);
  // With -n a successful conversion would go on to submit, so the failed write has to end the run
  // first.
  RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "-o/dev/full",
                                             "-n" + std::to_string(server.port()), "in.edi"});
  EXPECT_EQ(result.status, 93);
  EXPECT_EQ(compareLayout(logLine('E',
                                  "Fail to write XML output file [/dev/full]: No space left "
                                  "on device"),
                          result.output, result.pid),
            "");
  EXPECT_FALSE(server.connected());
}

// A full disk met while a regular file is written: the temporary file grows past the limit
// on the size of a file, which the run inherits.
TEST(OutputIntegrity, AFileTooLargeFailsTheRunAndLeavesTheOldOutput) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  std::string input = "ABC*1\n";
  // Each value has 35 characters, so 2000 records need at least 70000 bytes of XML, far beyond the
  // 4096 set below.
  for (int i = 0; i < 2000; ++i) input += "LN*a value long enough to fill the XML\n";
  input += "END\n";
  dir.write("in.edi", input);
  dir.write("out.xml", kOldOutput);
  const std::set<std::string> before = namesIn(dir);
  rlimit previous;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limited = previous;
  // Lowers the soft limit and leaves the hard one, so that an unprivileged test can raise it
  // again. The test process is limited too, which is why its own files are written beforehand.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "-oout.xml", "in.edi"});
  // Restored before the checks, so later tests do not run under the limit. Exceeding it also
  // raises SIGXFSZ, which by default ends a process; status 93 and the message require the run to
  // survive that and report the error.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
  EXPECT_EQ(result.status, 93);
  EXPECT_EQ(compareLayout(kBanner + logLine('E',
                                            "Fail to write XML output file [out.xml]: File "
                                            "too large"),
                          result.output, result.pid),
            "");
  EXPECT_EQ(dir.read("out.xml"), kOldOutput);
  EXPECT_EQ(namesIn(dir), before);
}

TEST(OutputIntegrity, ReplacedOutputKeepsItsPermissionsAndLinks) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  dir.write("in.edi", kInput);
  dir.write("kept.xml", kOldOutput);
  // The usual umask of 022 would give a new file 0644, so finding 0604 afterwards shows that the
  // mode was carried over.
  chmod(dir.file("kept.xml").c_str(), 0604);
  dir.write("target.xml", kOldOutput);
  ASSERT_EQ(symlink("target.xml", dir.file("link.xml").c_str()), 0);
  // umask() tells the old mask only by setting a new one, so it is set to 0 and put back at once.
  // With a mask of 022 the result is 0666 & ~022 = 0644.
  const mode_t fresh = 0666 & ~[] {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
  }();

  struct Case {
    const char* output;
    const char* written;  // the file that holds the XML afterwards
    mode_t mode;
  };
  const Case cases[] = {{"kept.xml", "kept.xml", 0604},
                        {"new.xml", "new.xml", fresh},
                        {"link.xml", "target.xml", 0644}};
  chmod(dir.file("target.xml").c_str(), 0644);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    RunResult result =
        runVelmora(dir.path(), {"velmora", "-tt.tpl", std::string("-o") + c.output, "in.edi"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(dir.read(c.written), kXml);
    EXPECT_EQ(modeOf(dir.file(c.written)), c.mode);
  }
  struct stat info;
  // lstat looks at the link itself: the XML must land in target.xml while link.xml stays a link,
  // not a regular file put in its place.
  ASSERT_EQ(lstat(dir.file("link.xml").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"in.edi", "kept.xml", "link.xml", "new.xml",
                                                 "target.xml", "t.tpl"}));
}

TEST(OutputIntegrity, StandardOutputRedirectedToAFileTakesTheXmlAfterTheMessages) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  dir.write("in.edi", kInput);
  // The shell supplies a regular file as standard output. On Linux, opening /dev/stdout anew on a
  // file starts at offset zero, so XML written that way would land on the banner instead of after
  // it.
  const std::string command = "cd '" + dir.path() + "' && '" + std::string(VELMORA_BINARY) +
                              "' -tt.tpl -o/dev/stdout in.edi > all.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(dir.read("all.txt"), kBanner + std::string(kXml));
}

// Standard output on a pipe, named as the output: the XML comes between the banner and the
// message that follows the conversion, as it would were it written with the messages.
TEST(OutputIntegrity, StandardOutputOnAPipeTakesTheXmlInItsPlace) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  // The missing END brings an error message after the conversion, which lets the order be checked.
  // It also leaves the XML without </Top>, and what has gone into a pipe cannot be taken back.
  dir.write("in.edi", "ABC*1\nLN*x\n");
  RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "-o/dev/stdout", "in.edi"});
  EXPECT_EQ(result.status, 99);
  EXPECT_EQ(result.output, kBanner + std::string("\n<Top>\n\t<LN>\n\t\t<V>x</V>\n\t</LN>\n") +
                               "Error: Missing trailer [END] from input data\n");
}

TEST(OutputIntegrity, FifoOutputIsWrittenDirectly) {
  TempDir dir;
  dir.write("t.tpl", kTemplate);
  dir.write("in.edi", kInput);
  ASSERT_EQ(mkfifo(dir.file("out.fifo").c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO waits for the other end, so the reader needs its own thread while the run
  // writes. read returns 0 once the last writer has closed, which ends the loop.
  std::thread reader([&] {
    int fifo = open(dir.file("out.fifo").c_str(), O_RDONLY);
    char buffer[256];
    ssize_t n;
    while ((n = read(fifo, buffer, sizeof buffer)) > 0) received.append(buffer, n);
    close(fifo);
  });
  RunResult result = runVelmora(dir.path(), {"velmora", "-tt.tpl", "-oout.fifo", "in.edi"});
  // A run that never opened the FIFO would leave the reader waiting for a writer.
  int unblock = open(dir.file("out.fifo").c_str(), O_WRONLY | O_NONBLOCK);
  // If the reader has already finished, the non-blocking open fails at once and there is nothing
  // to close.
  if (unblock >= 0) close(unblock);
  reader.join();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(received, kXml);
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"in.edi", "out.fifo", "t.tpl"}));
}

// The run is stopped by a signal while it writes: the input comes from a FIFO that gives half
// of the interchange and then nothing, so the run is caught in the middle of its output.
TEST(OutputIntegrity, SignalInTheMiddleLeavesTheOldOutput) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    dir.write("t.tpl", kTemplate);
    dir.write("out.xml", kOldOutput);
    ASSERT_EQ(mkfifo(dir.file("in.edi").c_str(), 0600), 0);

    pid_t child = fork();
    if (child == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      execl(VELMORA_BINARY, "velmora", "-tt.tpl", "-oout.xml", "in.edi", nullptr);
      // _exit rather than exit, because the child is a copy of the test program and must not run
      // its exit handlers or flush its buffers.
      _exit(127);
    }
    // Waits until the run opens its input. The descriptor stays open until after waitpid; closing
    // it sooner would end the input and let the run finish by itself.
    int fifo = open(dir.file("in.edi").c_str(), O_WRONLY);
    ASSERT_GE(fifo, 0);
    ASSERT_EQ(write(fifo, "ABC*1\nLN*x\n", 11), 11);
    // The temporary file shows that the output is being written.
    bool writing = false;
    // Polls every 10 ms for about 10 seconds at most. The directory starts with three names,
    // in.edi, out.xml and t.tpl, so a fourth is the temporary file. A signal sent sooner might
    // come before there was anything to clean up.
    for (int waited = 0; waited < 10000 && !writing; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      writing = namesIn(dir).size() > 3;
    }
    EXPECT_TRUE(writing);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    close(fifo);
    // The run must be seen to die of the signal itself; an ordinary exit, whatever its status,
    // fails here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(dir.read("out.xml"), kOldOutput);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"in.edi", "out.xml", "t.tpl"}));
  }
}

}  // namespace
}  // namespace velmora_test
