// The byte stream between velmora and the mailbox server. The submission only sends and
// receives through MailboxConnection, so tests can put a scripted stream in place of the
// socket; the real one is a blocking POSIX TCP socket.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/event_log.h"

namespace velmora {

// One open stream to the server. The calls block; errors are reported through errno.
class MailboxConnection {
 public:
  virtual ~MailboxConnection() = default;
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

  ssize_t send(const char* data, size_t size) override;
  ssize_t receive(char* buffer, size_t size) override;
  int handle() const override { return socket_; }

 private:
  int socket_;
};

// Resolves `hostName` (by name when it begins with a letter, otherwise as a dotted IPv4
// address that must also resolve back to a name) and connects to it at `port`. Every
// failure is logged at level E here; the result is then null.
std::unique_ptr<SocketConnection> connectMailbox(const char* hostName, uint16_t port,
                                                 EventLog& log);

}  // namespace velmora
