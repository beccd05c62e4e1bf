// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Peers on free loopback ports, run on threads of the test and stopped at
// their end: a proxy in front of a Hamlib daemon that answers frequency
// readings itself (values that cannot be meant, refusals), or edits the
// daemon's self-description; a peer that floods every connection; a peer
// that sends GPS-like lines twice a second. Nothing here talks to anything
// but the loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ky {

inline int connectLoopback(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// One line from `fd` (without its end), or false at the end of the stream
// or when `stop` is set.
inline bool readPeerLine(int fd, std::string& line, const std::atomic<bool>& stop) {
  line.clear();
  for (;;) {
    if (stop) return false;
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 50) <= 0) continue;
    char c = 0;
    if (::recv(fd, &c, 1, 0) != 1) return false;
    if (c == '\n') return true;
    line += c;
  }
}

inline bool sendPeer(int fd, const std::string& text) {
  return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

// A listening loopback socket whose every connection is served on a thread
// of its own by `serve(fd, stop)`; all end with the server.
class LoopbackServer {
 public:
  using Serve = std::function<void(int fd, const std::atomic<bool>& stop)>;

  explicit LoopbackServer(Serve serve) : serve_(std::move(serve)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
      throw std::runtime_error("no loopback listener");
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptAll(); });
  }

  ~LoopbackServer() {
    stop_ = true;
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (const int fd : fds_) ::shutdown(fd, SHUT_RDWR);
    for (std::thread& t : served_) t.join();
    for (const int fd : fds_) ::close(fd);
    ::close(listener_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  int connections() const { return connections_; }

 private:
  void acceptAll() {
    while (!stop_) {
      pollfd wait{listener_, POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      std::lock_guard lock(mutex_);
      fds_.push_back(fd);
      served_.emplace_back([this, fd] { serve_(fd, stop_); });
    }
  }

  Serve serve_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<int> fds_;
  std::vector<std::thread> served_;
};

// Sends bytes without end, as fast as the connection takes them.
inline LoopbackServer::Serve floodingPeer() {
  return [](int fd, const std::atomic<bool>& stop) {
    const std::string junk(4096, '\x5a');
    while (!stop) {
      pollfd wait{fd, POLLOUT, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      if (::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL) < 0) return;
    }
  };
}

// Sends a GPS-like line twice a second, whatever it is asked.
inline LoopbackServer::Serve nmeaPeer() {
  return [](int fd, const std::atomic<bool>& stop) {
    while (!stop) {
      if (!sendPeer(fd, "$GPGGA,101000.00,6503.0000,N,02530.0000,E,1,08,0.9,10.0,M,,,,*47\r\n")) return;
      for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  };
}

// A proxy in front of a Hamlib daemon on `daemonPort`, line by line: each
// line a client sends is answered by `answer` when it gives a text (sent as
// it is, line ends included), else passed on to the daemon.
struct ProxyRules {
  std::function<std::optional<std::string>(const std::string& line)> answer;
  // Told, on the proxy's thread, of each line passed on with the first line
  // of the daemon's reply to it.
  std::function<void(const std::string& line, const std::string& reply)> heard;
  // True for a line whose answer (from `answer`) is followed by a reset of
  // the connection (RST), as from a peer that dies in the middle of a reply.
  std::function<bool(const std::string& line)> resetAfter;
};

// Resets a connected socket (RST) without closing the descriptor, which
// its owner still closes: a connect to no address disconnects it.
inline void resetConnection(int fd) {
  sockaddr none{};
  none.sa_family = AF_UNSPEC;
  (void)::connect(fd, &none, sizeof none);
}

// True for a reading of the frequency: "f", with or without a VFO.
inline bool isFrequencyReading(const std::string& line) { return line == "f" || line.rfind("f ", 0) == 0; }

inline LoopbackServer::Serve hamlibProxy(int daemonPort, std::shared_ptr<ProxyRules> rules) {
  return [daemonPort, rules](int client, const std::atomic<bool>& stop) {
    const int daemon = connectLoopback(daemonPort);
    if (daemon < 0) return;
    std::string line;
    while (readPeerLine(client, line, stop)) {
      if (rules->answer) {
        if (const std::optional<std::string> text = rules->answer(line)) {
          if (!sendPeer(client, *text)) break;
          if (rules->resetAfter && rules->resetAfter(line)) {
            resetConnection(client);
            break;
          }
          continue;
        }
      }
      if (!sendPeer(daemon, line + "\n")) break;
      const bool state = line == "\\dump_state";  // its reply runs to "done"
      // The daemon's reply: one line for most commands; "q" has none.
      if (line == "q") break;
      std::string reply;
      bool more = true;
      bool first = true;
      while (more && readPeerLine(daemon, reply, stop)) {
        if (first && rules->heard) rules->heard(line, reply);
        first = false;
        if (!sendPeer(client, reply + "\n")) break;
        more = state ? reply != "done" : false;
        // A reply of several values ("p", split "s", "V VFOB f V VFOA") comes in
        // several lines: whatever else waits is passed on as well.
        if (!more) {
          pollfd wait{daemon, POLLIN, 0};
          more = ::poll(&wait, 1, 20) > 0;
        }
      }
    }
    ::close(daemon);
  };
}

// Every line the clients of a recording proxy sent, in order, with when it
// came; read while the proxy runs.
class CommandLog {
 public:
  using Clock = std::chrono::steady_clock;
  struct Line {
    Clock::time_point at;
    std::string text;
  };

  void add(std::string text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({Clock::now(), std::move(text)});
  }
  std::vector<Line> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// A proxy in front of a daemon on `daemonPort` that passes every byte on as
// it comes, both ways, without a wait of its own, and keeps each line a
// client sends in `log`: what a link asked, at the link's own pace.
inline LoopbackServer::Serve recordingProxy(int daemonPort, std::shared_ptr<CommandLog> log) {
  return [daemonPort, log](int client, const std::atomic<bool>& stop) {
    const int daemon = connectLoopback(daemonPort);
    if (daemon < 0) return;
    std::atomic<bool> ended{false};
    std::thread replies([&] {
      char chunk[4096];
      while (!stop && !ended) {
        pollfd wait{daemon, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) continue;
        const ssize_t got = ::recv(daemon, chunk, sizeof chunk, 0);
        if (got <= 0 || !sendPeer(client, std::string(chunk, std::size_t(got)))) break;
      }
      ended = true;
      ::shutdown(client, SHUT_RDWR);
    });
    std::string partial;
    char chunk[4096];
    while (!stop && !ended) {
      pollfd wait{client, POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      partial.append(chunk, std::size_t(got));
      for (std::size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
        log->add(partial.substr(0, end));
      if (!sendPeer(daemon, std::string(chunk, std::size_t(got)))) break;
    }
    ended = true;
    ::shutdown(daemon, SHUT_RDWR);
    replies.join();
    ::close(daemon);
  };
}

}  // namespace ky
