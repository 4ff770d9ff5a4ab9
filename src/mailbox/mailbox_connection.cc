#include "mailbox/mailbox_connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

SocketConnection::~SocketConnection() { ::close(socket_); }

// MSG_NOSIGNAL: a server that has gone away must give a failed send, not a SIGPIPE that
// ends the process before the run can report it.
ssize_t SocketConnection::send(const char* data, size_t size) {
  ssize_t n;
  do {
    n = ::send(socket_, data, size, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n;
}

ssize_t SocketConnection::receive(char* buffer, size_t size) {
  ssize_t n;
  do {
    n = ::recv(socket_, buffer, size, 0);
  } while (n < 0 && errno == EINTR);
  return n;
}

std::unique_ptr<SocketConnection> connectMailbox(const char* hostName, uint16_t port,
                                                 EventLog& log) {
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

  int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) {
    logText(log, formatText("Error opening socket: Error %d", errno), 'E');
    return nullptr;
  }
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    error = errno;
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
