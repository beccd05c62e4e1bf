// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict update-elements as cron runs it: whole processes, two at
// once, and killed at any moment. The element file is always one whole file
// that was served or was there before, and nasa.all.old always the file that
// was last replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/element_server.h"
#include "support/working_folder.h"

extern char** environ;

namespace ky {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kFresh = std::string(KY_TEST_DATA) + "/station/fresh_elements.txt";
const std::string kOld =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   26300.50000000  .00016717  00000-0  10000-3 0  9992\r\n"
    "2 25544  51.6400 100.0000 0001234  95.0000 265.0000 15.50000000500002\r\n";
const std::string kOlder =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   26200.50000000  .00016717  00000-0  10000-3 0  9994\r\n"
    "2 25544  51.6400 100.0000 0001234  95.0000 265.0000 15.50000000500002\r\n";

std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the server's /reversed sends: the fixture's sets in the opposite order.
std::string reversedSets(const std::string& body) {
  std::vector<std::string> sets;
  std::size_t at = 0;
  while (at < body.size()) {
    std::size_t end = at;
    for (int line = 0; line < 3; ++line) end = body.find('\n', end) + 1;
    sets.push_back(body.substr(at, end - at));
    at = end;
  }
  std::string reversed;
  for (auto set = sets.rbegin(); set != sets.rend(); ++set) reversed += *set;
  return reversed;
}

void putLongAgo(const std::string& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
  const struct timespec longAgo[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), longAgo, 0), 0);
}

// One run of the program, its output going to files of the working folder.
class UpdateRun {
 public:
  UpdateRun(const std::string& url, const std::string& tag) : url_(url), out_(tag + ".out"), err_(tag + ".err") {
    std::vector<std::string> words = {KY_PREDICT_PROGRAM, "update-elements", "--elements", "nasa.all", "--url", url};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~UpdateRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }
  UpdateRun(const UpdateRun&) = delete;
  UpdateRun& operator=(const UpdateRun&) = delete;

  bool started() const { return pid_ > 0; }
  void kill() { ::kill(pid_, SIGKILL); }
  // The exit status, or -1 when it did not exit by itself.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return fileText(out_); }
  std::string err() const { return fileText(err_); }
  const std::string& url() const { return url_; }

 private:
  std::string url_, out_, err_;
  pid_t pid_ = -1;
};

class UpdateProcesses : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<ElementServer>(kFresh); }
  static void TearDownTestSuite() { server_.reset(); }

  // No temporary file of a run that ended by itself is left.
  void expectOnlyTheFiles() const {
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      const std::string name = entry.path().filename().string();
      const bool known = name == "nasa.all" || name == "nasa.all.old" || name == "nasa.all.lock" || name == "nasa.all.source" ||
                         name.ends_with(".out") || name.ends_with(".err");
      EXPECT_TRUE(known) << name;
    }
  }

  static std::unique_ptr<ElementServer> server_;
  WorkingFolder folder_;
  const std::string good_ = fileText(kFresh);
  const std::string reversed_ = reversedSets(good_);
};

std::unique_ptr<ElementServer> UpdateProcesses::server_;

TEST_F(UpdateProcesses, TwoUpdatesAtOnceEachSayWhatHappened) {
  ASSERT_NE(good_, reversed_);
  const std::string updated = "nasa.all updated: 3 sets\n";
  const auto busy = [&](const UpdateRun* run) {
    return "ky_pz-predict: nasa.all in " + fs::current_path().string() + " not updated from " +
           run->url() + ": another update is running\n";
  };
  // The second starts together with the first, or a little later: then the
  // first may already be done.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> laterUs(0, 30000);
  int busyRounds = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    putLongAgo("nasa.all", kOld);
    fs::remove("nasa.all.old");
    UpdateRun a(server_->url("/good"), "a");
    if (round % 2 == 1) std::this_thread::sleep_for(std::chrono::microseconds(laterUs(random)));
    UpdateRun b(server_->url("/reversed"), "b");
    ASSERT_TRUE(a.started() && b.started());
    const int statusA = a.wait(), statusB = b.wait();
    const std::string content = fileText("nasa.all"), old = fileText("nasa.all.old");
    for (const auto& [status, run] : {std::pair{statusA, &a}, std::pair{statusB, &b}}) {
      if (status == 0) {
        EXPECT_EQ(run->out(), updated);
        EXPECT_EQ(run->err(), "");
      } else {
        EXPECT_EQ(status, 75) << run->err();
        EXPECT_EQ(run->err(), busy(run));
        EXPECT_EQ(run->out(), "");
      }
    }
    ASSERT_TRUE(statusA == 0 || statusB == 0) << "one of them held the lock and updated";
    if (statusA != 0 || statusB != 0) {
      ++busyRounds;
      EXPECT_EQ(content, statusA == 0 ? good_ : reversed_) << "the one that said so updated the file";
      EXPECT_EQ(old, kOld);
    } else {
      // One after the other: the second replaced the first.
      EXPECT_TRUE((content == good_ && old == reversed_) || (content == reversed_ && old == good_));
    }
    expectOnlyTheFiles();
  }
  std::cout << "[          ] " << busyRounds << " of 50 rounds met a running update\n";
}

TEST_F(UpdateProcesses, KilledAtAnyMomentTheOldFileIsTheLastGoodOne) {
  // How long one whole run takes here; the kills fall anywhere within it.
  putLongAgo("nasa.all", kOld);
  const auto began = Clock::now();
  {
    UpdateRun timing(server_->url("/good"), "timing");
    ASSERT_EQ(timing.wait(), 0) << timing.err();
  }
  const auto runUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();

  putLongAgo("nasa.all", kOld);
  putLongAgo("nasa.all.old", kOlder);
  std::string current = kOld, kept = kOlder;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<long> delayUs(0, runUs * 3 / 2);
  int killed = 0, replaced = 0, keptEarly = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool sendGood = current != good_;
    const std::string& served = sendGood ? good_ : reversed_;
    UpdateRun run(server_->url(sendGood ? "/good" : "/reversed"), "killed");
    ASSERT_TRUE(run.started());
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    run.kill();
    const int status = run.wait();
    if (status == -1) ++killed;
    else EXPECT_EQ(status, 0) << run.err();

    const std::string now = fileText("nasa.all"), old = fileText("nasa.all.old");
    if (now == served) {
      ++replaced;
      EXPECT_EQ(old, current) << "the file just replaced is kept";
    } else {
      ASSERT_EQ(now, current) << "the element file is always a whole one";
      EXPECT_TRUE(old == kept || old == current) << "the old file is a good one that was in place";
      EXPECT_NE(status, 0) << "a run that ended by itself updated the file";
      if (old != kept) ++keptEarly;
    }
    current = now;
    kept = old;
  }
  // The copy is made in the moment before the new file goes in, two renames
  // apart: a kill that falls between them leaves the file and its copy alike.
  std::cout << "[          ] a run takes " << runUs << " us; " << killed << " of 100 killed, " << replaced
            << " replaced the file, " << keptEarly << " killed between the copy and the replace\n";
}

// A run killed while it downloads has not touched the file nor its copy.
TEST_F(UpdateProcesses, KilledWhileDownloadingTheOldFileIsUntouched) {
  putLongAgo("nasa.all", kOld);
  putLongAgo("nasa.all.old", kOlder);
  for (const int afterMs : {20, 100, 300}) {
    UpdateRun run(server_->url("/stall"), "stalled");
    ASSERT_TRUE(run.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    run.kill();
    EXPECT_EQ(run.wait(), -1) << "the server never ends the body";
    EXPECT_EQ(fileText("nasa.all"), kOld) << afterMs;
    EXPECT_EQ(fileText("nasa.all.old"), kOlder) << afterMs;
  }
  expectOnlyTheFiles();
}

}  // namespace
}  // namespace ky
