// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace ky {

// Waits until `done` holds, looking every 20 ms, at most `limit`; true when
// it came. The dummy rotator turns at a few degrees a second, so tests wait
// for it to arrive instead of assuming a time.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// How long `f` took, for the calls of the screen loop that must not wait.
template <class F>
std::chrono::milliseconds timed(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// A loopback port nobody listens on at this moment.
inline int freeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t size = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    ::close(s);
    throw std::runtime_error("no free loopback port");
  }
  ::close(s);
  return ntohs(a.sin_port);
}

// A daemon takes connections on `port`. The look ends its session with "q",
// as a client leaves: rigctld 4.5 drops the next connection after one closed
// without a word.
inline bool acceptsConnections(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (ok) {
    const timeval limit{1, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    (void)::send(s, "q\n", 2, MSG_NOSIGNAL);
    char c = 0;
    (void)::recv(s, &c, 1, 0);  // the daemon closes its end
  }
  ::close(s);
  return ok;
}

// One session with a daemon, kept open: a line asked, a line answered, as
// quick as the loopback is (a client program per reading takes far longer).
// rigctld 4.5 may close a connection it takes while another client's is
// ending (it closes the reused descriptor): a session closed before its
// first answer connects again and asks once more.
class DaemonSession {
 public:
  explicit DaemonSession(int port) : port_(port) { connect(); }
  ~DaemonSession() {
    (void)::send(fd_, "q\n", 2, MSG_NOSIGNAL);
    ::close(fd_);
  }
  DaemonSession(const DaemonSession&) = delete;
  DaemonSession& operator=(const DaemonSession&) = delete;

  // The first line of the answer to `command`.
  std::string ask(const std::string& command) { return askLines(command, 1)[0]; }
  // The first `lines` lines of it ("m" answers with the mode and the passband).
  std::vector<std::string> askLines(const std::string& command, std::size_t lines) {
    std::vector<std::string> answer;
    if (exchange(command, lines, answer) || answered_) return answer;
    ::close(fd_);
    connect();
    exchange(command, lines, answer);
    return answer;
  }
  double number(const std::string& command) { return std::stod(ask(command)); }

 private:
  void connect() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port_));
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("no daemon");
  }
  // False when the connection ended before the whole answer.
  bool exchange(const std::string& command, std::size_t lines, std::vector<std::string>& answer) {
    const std::string line = command + "\n";
    (void)::send(fd_, line.data(), line.size(), MSG_NOSIGNAL);
    answer.assign(lines, "");
    for (std::string& text : answer) {
      char c = 0;
      for (;;) {
        if (::recv(fd_, &c, 1, 0) != 1) return false;
        answered_ = true;
        if (c == '\n') break;
        text += c;
      }
    }
    return true;
  }

  int port_;
  int fd_ = -1;
  bool answered_ = false;  // a connection that answered once is not taken again
};

// rotctld or rigctld with Hamlib's dummy model on a free loopback port,
// started by the test and stopped by its process id (also when the test
// ends). stop() and start() again on the same port stand for a daemon that
// died and was started anew. `options` are passed on: "-o" (rigctld's
// commands name the VFO), "-C", "max_az=450".
class HamlibDaemon {
 public:
  explicit HamlibDaemon(std::string program, std::vector<std::string> options = {})
      : program_(std::move(program)), options_(std::move(options)), port_(freeLoopbackPort()) {
    start();
  }
  ~HamlibDaemon() { stop(); }
  HamlibDaemon(const HamlibDaemon&) = delete;
  HamlibDaemon& operator=(const HamlibDaemon&) = delete;

  // Another program may take the free port before the daemon binds it (an
  // outgoing connection's own port, another test's daemon): a daemon that
  // has ended by the time the port answers did not get it, and a first start
  // moves to another free port. A start again keeps the port.
  void start() {
    if (pid_ > 0) return;
    for (int attempt = 0;; ++attempt) {
      spawn();
      const bool answers =
          eventually([&] { return exited() || acceptsConnections(port_); }, std::chrono::seconds(10)) && !exited();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (answers && !exited()) {
        started_ = true;
        return;
      }
      stop();
      if (started_ || attempt == 4) throw std::runtime_error(program_ + " does not listen on " + std::to_string(port_));
      port_ = freeLoopbackPort();
    }
  }

  void stop() {
    if (pid_ <= 0) return;
    if (!ended_) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    pid_ = 0;
    ended_ = false;
  }

  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  // A second client of the daemon: rotctl or rigctl with one command, its
  // output (one value a line).
  std::string client(const std::string& command) const {
    const std::string tool = program_ == "rotctld" ? "rotctl" : "rigctl";
    const std::string vfo = namesVfo() ? " --vfo" : "";
    const std::string line = "/usr/bin/" + tool + " -m 2 -r " + address() + vfo + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      ::pclose(pipe);
    }
    return out;
  }

  // The dummy behind rigctld keeps the split transmit frequency in VFO B but
  // answers "i" with the receive one: VFO B is read itself and VFO A put back
  // at once, in one client session. In satellite mode the transmit frequency
  // is on the sub VFO.
  std::vector<double> transmitHz() const { return clientNumbers("V VFOB f V VFOA"); }
  std::vector<double> subHz() const { return clientNumbers(namesVfo() ? "f Sub" : "V Sub f V Main"); }
  std::vector<double> receiveHz() const { return clientNumbers(namesVfo() ? "f currVFO" : "f"); }
  // The dummy's satellite mode and split, as a client reads them.
  bool satelliteMode() const {
    return clientNumbers(namesVfo() ? "u currVFO SATMODE" : "u SATMODE") == std::vector<double>{1};
  }
  bool split() const {
    const std::vector<double> s = clientNumbers(namesVfo() ? "s currVFO" : "s");
    return !s.empty() && s[0] == 1;
  }
  // Started with -o: the daemon's commands name the VFO, and so must a client's.
  bool namesVfo() const { return std::find(options_.begin(), options_.end(), "-o") != options_.end(); }

  // The numbers a client command printed, in order.
  std::vector<double> clientNumbers(const std::string& command) const {
    std::vector<double> numbers;
    const std::string out = client(command);
    std::size_t i = 0;
    while (i < out.size()) {
      const std::size_t end = out.find('\n', i);
      const std::string line = out.substr(i, end == std::string::npos ? std::string::npos : end - i);
      try {
        numbers.push_back(std::stod(line));
      } catch (const std::exception&) {
      }
      if (end == std::string::npos) break;
      i = end + 1;
    }
    return numbers;
  }

 private:
  void spawn() {
    const std::string portText = std::to_string(port_);
    std::vector<std::string> args{program_, "-m", "1", "-T", "127.0.0.1", "-t", portText};
    args.insert(args.end(), options_.begin(), options_.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawn(&pid_, ("/usr/bin/" + program_).c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) {
      pid_ = 0;
      throw std::runtime_error("cannot start " + program_);
    }
  }

  // The daemon has ended (reaped here, so stop() does not wait for it).
  bool exited() {
    if (ended_) return true;
    int status = 0;
    ended_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
    return ended_;
  }

  std::string program_;
  std::vector<std::string> options_;
  int port_;
  pid_t pid_ = 0;
  bool ended_ = false;    // pid_ has ended and was reaped
  bool started_ = false;  // the daemon listened once: a start again keeps the port
};

}  // namespace ky
