#include "mailbox/mailbox_connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "base/ascii.h"
#include "base/console.h"
#include "base/text_format.h"

namespace velmora {

namespace {

void logText(EventLog& log, const std::string& text, char level) {
  log.logEvent(text.c_str(), text.size(), level);
}

int resolverError(int code) { return code == EAI_SYSTEM ? errno : code; }

// Finds the host's first IPv4 address. A name is looked up as a name; anything else must
// be a dotted address that also resolves back to a host name, the way a host entry is
// looked up by its address. On failure `error` gets the resolver's code.
bool resolveHost(const char* hostName, in_addr& address, int& error) {
  if (isAsciiLetter(hostName[0])) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int code = ::getaddrinfo(hostName, nullptr, &hints, &found);
    if (code != 0) {
      error = resolverError(code);
      return false;
    }
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
  }
  if (::inet_pton(AF_INET, hostName, &address) != 1) {
    error = EAI_NONAME;
    return false;
  }
  sockaddr_in numeric{};
  numeric.sin_family = AF_INET;
  numeric.sin_addr = address;
  char name[NI_MAXHOST];
  int code = ::getnameinfo(reinterpret_cast<const sockaddr*>(&numeric), sizeof numeric, name,
                           sizeof name, nullptr, 0, NI_NAMEREQD);
  if (code != 0) {
    error = resolverError(code);
    return false;
  }
  return true;
}

// Waits for `events` on `socket` until `deadline` (for ever without one): 1 ready, 0 the
// time ran out, -1 an error with errno set.
int pollUntil(int socket, short events, bool hasDeadline,
              std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    int wait = -1;
    if (hasDeadline) {
      auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return 0;
      wait = left.count() > INT_MAX ? INT_MAX : static_cast<int>(left.count());
    }
    pollfd ready{socket, events, 0};
    int n = ::poll(&ready, 1, wait);
    if (n < 0 && errno == EINTR) continue;
    if (n != 0 || !hasDeadline) return n < 0 ? -1 : 1;
  }
}

}  // namespace

std::string timeLimitText(std::chrono::milliseconds limit) {
  long long ms = limit.count();
  return ms % 1000 == 0 ? formatText("%lld s", ms / 1000) : formatText("%lld ms", ms);
}

SocketConnection::~SocketConnection() { ::close(socket_); }

bool SocketConnection::waitReady(short events) {
  int ready = pollUntil(socket_, events, hasDeadline_, deadline_);
  if (ready == 0) errno = ETIMEDOUT;
  return ready > 0;
}

// The socket does not block: each call waits for it with poll, so no step outlasts its
// deadline. MSG_NOSIGNAL: a server that has gone away must give a failed send, not a SIGPIPE
// that ends the process before the run can report it.
ssize_t SocketConnection::send(const char* data, size_t size) {
  for (;;) {
    ssize_t n = ::send(socket_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitReady(POLLOUT)) return -1;
  }
}

ssize_t SocketConnection::receive(char* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::recv(socket_, buffer, size, MSG_DONTWAIT);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitReady(POLLIN)) return -1;
  }
}

std::unique_ptr<SocketConnection> connectMailbox(const char* hostName, uint16_t port, EventLog& log,
                                                 std::chrono::milliseconds timeLimit) {
  // POSIX sockets need no library start-up, so "Fail to startup Socket" cannot happen here.
  in_addr hostAddress{};
  int error = 0;
  if (!resolveHost(hostName, hostAddress, error)) {
    logText(log, formatText("Cannot resolve address [%s]: Error %d\n", hostName, error), 'E');
    return nullptr;
  }

  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_addr = hostAddress;
  server.sin_port = htons(port);

  int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) {
    logText(log, formatText("Error opening socket: Error %d", errno), 'E');
    return nullptr;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  error =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 ? 0 : errno;
  if (error == EINPROGRESS || error == EINTR) {
    // A listener whose queue is full lets the connect wait; the limit ends the wait.
    int ready = pollUntil(socket, POLLOUT, true, deadline);
    if (ready == 0) {
      ::close(socket);
      logText(log, "connect() timed out after " + timeLimitText(timeLimit), 'E');
      return nullptr;
    }
    socklen_t size = sizeof error;
    if (ready < 0) {
      error = errno;
    } else if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
      error = errno;
    }
  }
  if (error != 0) {
    ::close(socket);
    logText(log, formatText("connect() failed: %d", error), 'E');
    return nullptr;
  }
  logText(
      log,
      formatText("Sucessfully connected to port: %d on host: %s", static_cast<int>(port), hostName),
      'I');
  return std::make_unique<SocketConnection>(socket);
}

}  // namespace velmora
