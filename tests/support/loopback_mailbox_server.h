// One mailbox server on loopback for every mailbox test, in process and end to end. It
// serves one connection the way a test scripts it: reply pieces after delays, then a close,
// a hold, or a close or reset at once.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {

// A mailbox server on 127.0.0.1 for one connection: it reads the request line, then sends
// its reply pieces, each after its delay, and then closes or waits for the client to close.
struct ReplyPiece {
  int delayMs;
  std::string bytes;
};

enum class ServerEnd {
  kClose,          // close once the pieces are out
  kHold,           // keep the connection until the client closes it
  kCloseAtAccept,  // close the connection before reading anything
  kResetAtAccept,  // abort the connection before reading anything
  kStall,          // read nothing and send nothing until the test ends
};

// Opens `listener` on a free loopback port with a queue of `backlog`; `address` is then
// where it listens. A failure fails the test, naming `who`.
inline bool listenOnLoopback(int backlog, int& listener, sockaddr_in& address, const char* who) {
  listener = ::socket(AF_INET, SOCK_STREAM, 0);
  address = sockaddr_in{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener, backlog) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << who << " cannot listen: " << std::strerror(errno);
    return false;
  }
  return true;
}

class LoopbackServer {
 public:
  LoopbackServer(std::vector<ReplyPiece> pieces, ServerEnd end)
      : pieces_(std::move(pieces)), end_(end) {
    sockaddr_in address{};
    if (!listenOnLoopback(1, listener_, address, "loopback server")) return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    stop_ = true;
    finish();
    if (listener_ >= 0) ::close(listener_);
  }

  uint16_t port() const { return port_; }
  // Whether a client has connected so far.
  bool connected() const { return connected_.load(); }

  // Waits for the session to end and gives the request bytes the server received.
  const std::string& finish() {
    if (thread_.joinable()) thread_.join();
    return request_;
  }

 private:
  void serve() {
    // Wakes up now and then, so a test whose client never connects still ends quickly.
    int connection = -1;
    for (int waited = 0; connection < 0 && !stop_ && waited < 10000; waited += 20) {
      pollfd ready{listener_, POLLIN, 0};
      if (::poll(&ready, 1, 20) > 0) connection = ::accept(listener_, nullptr, nullptr);
    }
    if (connection < 0) return;
    connected_ = true;
    if (end_ == ServerEnd::kCloseAtAccept || end_ == ServerEnd::kResetAtAccept) {
      if (end_ == ServerEnd::kResetAtAccept) {
        linger abort{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      }
      ::close(connection);
      return;
    }
    if (end_ == ServerEnd::kStall) {
      for (int waited = 0; !stop_ && waited < 10000; waited += 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ::close(connection);
      return;
    }
    timeval limit{10, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char buffer[4096];
    while (request_.find('\n') == std::string::npos) {
      ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request_.append(buffer, static_cast<size_t>(n));
    }
    for (const ReplyPiece& piece : pieces_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(piece.delayMs));
      size_t sent = 0;
      while (sent < piece.bytes.size()) {
        ssize_t n =
            ::send(connection, piece.bytes.data() + sent, piece.bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
    if (end_ == ServerEnd::kHold) {
      while (::recv(connection, buffer, sizeof buffer, 0) > 0) {
      }
    }
    ::close(connection);
  }

  std::vector<ReplyPiece> pieces_;
  ServerEnd end_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> connected_{false};
  std::string request_;
  std::thread thread_;
};

// A port whose listener never accepts and whose queue is already full: a connect to it waits
// until the client gives up.
class FullListener {
 public:
  FullListener() {
    sockaddr_in address{};
    if (!listenOnLoopback(0, listener_, address, "full listener")) return;
    port_ = ntohs(address.sin_port);
    // A queue of length 0 takes one connection; the second one makes sure, and waits itself.
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
  }
  FullListener(const FullListener&) = delete;
  FullListener& operator=(const FullListener&) = delete;
  ~FullListener() {
    for (int filler : fillers_) ::close(filler);
    if (listener_ >= 0) ::close(listener_);
  }
  uint16_t port() const { return port_; }

 private:
  int listener_ = -1;
  int fillers_[2] = {-1, -1};
  uint16_t port_ = 0;
};

}  // namespace velmora
