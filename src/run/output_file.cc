#include "run/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace velmora {

namespace {

// The temporary file being written, for the signal handler. It is process-wide because a
// handler can reach nothing else; a run writes one output at a time.
std::atomic<const char*> pendingTemporary{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free,
              "the signal handler may only read a lock-free atomic");

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A temporary name keeps this much of the output's name, so it stays within the limit of a
// file name.
constexpr size_t kTemporaryNameLimit = 200;

// A file that replaces another is sent on to the disk in pieces of this size as it is
// written (FileSink::startWriteBackEvery).
constexpr uint64_t kWriteBackStep = 8u << 20;

extern "C" void removePendingTemporary(int signal) {
  const char* path = pendingTemporary.load();
  if (path != nullptr) ::unlink(path);
  // The disposition is the default again (SA_RESETHAND): once this handler returns, the
  // signal ends the process as it would have without it.
  ::raise(signal);
}

void installCleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : kCleanupSignals) {
    struct sigaction previous;
    // A signal the caller ignores (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removePendingTemporary;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
}

// Holds the cleanup signals back while the temporary file and the slot that names it change
// together, so a signal never finds a file that the slot does not name.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kCleanupSignals) sigaddset(&set, signal);
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() {
    int saved = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = saved;
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Whether `info` is the file behind this process's standard output.
bool isStandardOutput(const struct stat& info) {
  struct stat open;
  return ::fstat(STDOUT_FILENO, &open) == 0 && open.st_dev == info.st_dev &&
         open.st_ino == info.st_ino;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path) {
  target_ = path;
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  struct stat link;
  const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  // A FIFO or a device has nothing to replace; a link to nothing is written through, as the
  // file it names cannot be found before it is created. A file that is this process's
  // standard output (-o/dev/stdout with the output redirected to a file) is written through
  // standard output itself: replaced or opened anew, it would lose the messages or have them
  // written over.
  if (exists && S_ISREG(info.st_mode) && isStandardOutput(info)) {
    // The XML joins the messages where they stand, through the same open file.
    descriptor_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (descriptor_ < 0) return false;
    sink_ = FileSink(descriptor_);
    return true;
  }
  if ((exists && !S_ISREG(info.st_mode)) || (!exists && isLink)) {
    descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) return false;
    sink_ = FileSink(descriptor_);
    // Standard output itself (/dev/stdout on a pipe or a terminal) takes the XML from this
    // thread, so it keeps its place among the messages.
    if (!(exists && isStandardOutput(info))) background_ = std::make_unique<BackgroundSink>(sink_);
    return true;
  }

  mode_t mode;
  if (exists) {
    // Replacing a file the run could not write would get round its permission bits.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    mode = info.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (isLink) {
    // The link stays; the file it names is replaced.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return false;
    target_ = resolved;
    std::free(resolved);
  }

  size_t slash = target_.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string pattern = folder + "." + name.substr(0, kTemporaryNameLimit) + ".XXXXXX";
  installCleanup();
  {
    SignalsHeld held;
    descriptor_ = ::mkostemp(&pattern[0], O_CLOEXEC);
    if (descriptor_ < 0) return false;
    temporary_ = pattern;
    pendingTemporary.store(temporary_.c_str());
  }
  if (::fchmod(descriptor_, mode) != 0) {
    int error = errno;
    discard();
    errno = error;
    return false;
  }
  sink_ = FileSink(descriptor_);
  if (exists) sink_.startWriteBackEvery(kWriteBackStep);
  background_ = std::make_unique<BackgroundSink>(sink_);
  return true;
}

bool OutputFile::commit() {
  if (background_) background_->finish();
  if (error() != 0 || descriptor_ < 0) {
    discard();
    return false;
  }
  // No sync to disk: it would double the time of a conversion that runs at the speed of the
  // disk, and a failure of velmora itself cannot hurt a file that was renamed only once it was
  // whole. What a crash of the machine leaves is the file system's to decide.
  bool ok = true;
  int descriptor = descriptor_;
  descriptor_ = -1;
  // A close that a signal interrupted has closed the file all the same.
  if (::close(descriptor) != 0 && errno != EINTR) ok = false;
  if (ok && !temporary_.empty()) {
    SignalsHeld held;
    ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (ok) {
      pendingTemporary.store(nullptr);
      temporary_.clear();
    }
  }
  if (!ok) {
    commitError_ = errno != 0 ? errno : EIO;
    discard();
  }
  return ok;
}

void OutputFile::discard() {
  // The thread is done with the file before it is closed.
  if (background_) background_->finish();
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (temporary_.empty()) return;
  SignalsHeld held;
  ::unlink(temporary_.c_str());
  pendingTemporary.store(nullptr);
  temporary_.clear();
}

}  // namespace velmora
