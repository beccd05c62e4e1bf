// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace ky {

// tests/support/element_server.py on a free port of 127.0.0.1, serving good
// and bad element files (see the script for its paths); stopped by its
// process id when the object goes.
class ElementServer {
 public:
  // `file` is the good body; `tls` adds a certificate and key (https);
  // `askedFile` gets the If-Modified-Since of every request, a line each.
  explicit ElementServer(const std::string& file, const std::vector<std::string>& tls = {},
                         const std::string& askedFile = {}) {
    // Nothing of a test may go through a proxy: everything stays on the loopback.
    ::setenv("NO_PROXY", "*", 1);
    ::setenv("no_proxy", "*", 1);
    std::vector<std::string> words = {"/usr/bin/python3", std::string(KY_SOURCE_DIR) + "/tests/support/element_server.py",
                                      "--file", file, "--lifetime", "120"};
    if (!tls.empty()) {
      words.push_back("--tls");
      words.insert(words.end(), tls.begin(), tls.end());
    }
    if (!askedFile.empty()) words.insert(words.end(), {"--asked", askedFile});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("no pipe for the element server");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
      ::close(out[0]);
      throw std::runtime_error("cannot start the element server");
    }
    const std::string line = readLine(out[0]);
    ::close(out[0]);
    if (line.rfind("port ", 0) != 0) {
      stop();
      throw std::runtime_error("the element server did not tell its port: " + line);
    }
    port_ = std::stoi(line.substr(5));
  }
  ~ElementServer() { stop(); }
  ElementServer(const ElementServer&) = delete;
  ElementServer& operator=(const ElementServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  static std::string readLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{fd, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char c;
      if (::read(fd, &c, 1) != 1 || c == '\n') break;
      line.push_back(c);
    }
    return line;
  }

  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace ky
