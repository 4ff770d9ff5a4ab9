// The byte stream between velmora and the mailbox server. The submission only sends and
// receives through MailboxConnection, so tests can put a scripted stream in place of the
// socket; the real one is a blocking POSIX TCP socket.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/event_log.h"

namespace velmora {

// How long each step of a submission may take: the connect, the send of the request, and
// the reply after the pause. A server that accepts and then says nothing cannot hold a run
// for longer.
constexpr std::chrono::milliseconds kMailboxTimeLimit{60000};

// A time limit as the log lines show it: "60 s", or "250 ms" when not whole seconds.
std::string timeLimitText(std::chrono::milliseconds limit);

// One open stream to the server. The calls block; errors are reported through errno.
class MailboxConnection {
 public:
  virtual ~MailboxConnection() = default;
  // Sends and receives from now on give up at `deadline`: -1 with errno ETIMEDOUT. A stream
  // that never waits (a test's script) may ignore it.
  virtual void setDeadline(std::chrono::steady_clock::time_point deadline) { (void)deadline; }
  // Sends up to `size` bytes: the number taken, or -1 with errno set.
  virtual ssize_t send(const char* data, size_t size) = 0;
  // Receives up to `size` bytes: the number received, 0 when the server has closed the
  // stream, or -1 with errno set.
  virtual ssize_t receive(char* buffer, size_t size) = 0;
  // The handle that log messages name.
  virtual int handle() const = 0;
};

// A connected TCP socket, closed when the object goes.
class SocketConnection : public MailboxConnection {
 public:
  explicit SocketConnection(int socket) : socket_(socket) {}
  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;
  ~SocketConnection() override;

  void setDeadline(std::chrono::steady_clock::time_point deadline) override {
    deadline_ = deadline;
    hasDeadline_ = true;
  }
  ssize_t send(const char* data, size_t size) override;
  ssize_t receive(char* buffer, size_t size) override;
  int handle() const override { return socket_; }

 private:
  // Waits until the socket is ready for `events`; false with errno set (ETIMEDOUT when the
  // deadline passed).
  bool waitReady(short events);

  int socket_;
  std::chrono::steady_clock::time_point deadline_{};
  bool hasDeadline_ = false;
};

// Resolves `hostName` (by name when it begins with a letter, otherwise as a dotted IPv4
// address that must also resolve back to a name) and connects to it at `port`, giving up
// after `timeLimit`. Every failure is logged at level E here; the result is then null.
std::unique_ptr<SocketConnection> connectMailbox(
    const char* hostName, uint16_t port, EventLog& log,
    std::chrono::milliseconds timeLimit = kMailboxTimeLimit);

}  // namespace velmora
