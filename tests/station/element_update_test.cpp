// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_update.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <atomic>
#include <iostream>

#include "platform/error_text.h"
#include "station/fetch_record.h"
#include "station/update_lock.h"
#include "support/element_server.h"
#include "support/working_folder.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

const std::string kFresh = std::string(KY_TEST_DATA) + "/station/fresh_elements.txt";
// ISS at epoch 26300.5; the fresh file has 26355.5.
const std::string kOld =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   26300.50000000  .00016717  00000-0  10000-3 0  9992\r\n"
    "2 25544  51.6400 100.0000 0001234  95.0000 265.0000 15.50000000500002\r\n";
// Long ago, so that no server's file counts as older than the one in place.
constexpr std::time_t kLongAgo = 1'000'000'000;

std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The two entries are access and modification time, in that order. ASSERT_EQ leaves only this
// function, so a calling test runs on after a failure here.
void setModified(const std::string& name, std::time_t at) {
  const struct timespec times[2] = {{at, 0}, {at, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

// EXPECT_EQ is used because ASSERT_EQ cannot stand in a function that returns a value. When stat
// fails, the zeroed struct makes the result 0.
std::time_t modifiedOf(const std::string& name) {
  struct stat info {};
  EXPECT_EQ(::stat(name.c_str(), &info), 0);
  return info.st_mtim.tv_sec;
}

// The failure's line, "" when there is none.
std::string failureOf(const ElementUpdate& update) {
  return update.failure ? plainFailureText(*update.failure) : std::string();
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A port on the loopback on which nothing listens (it was free a moment ago).
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed sin_port asks the system to pick a free port, which getsockname then reports. Since
  // listen is never called and the socket is closed, a connection to that port is refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Short bounds, so the stalled body ends within a second or two.
DownloadLimits testLimits() {
  DownloadLimits limits;
  limits.connectTimeoutS = 5;
  limits.lowSpeedBytesPerS = 100;
  limits.lowSpeedTimeS = 1;
  limits.transferTimeoutS = 10;
  // The cases lean on this number: a body of 4096 bytes must pass and one of 5000 must not. The
  // fixture has to stay within it as well, or the good downloads would fail as too large.
  limits.maxBytes = 4096;
  return limits;
}

class ElementUpdateTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char asked[] = "/tmp/ky_asked_XXXXXX";
    const int fd = ::mkstemp(asked);
    ASSERT_GE(fd, 0);
    ::close(fd);
    asked_ = asked;
    server_ = std::make_unique<ElementServer>(kFresh, std::vector<std::string>{}, asked_);
    char name[] = "/tmp/ky_certificates_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    certificates_ = name;
    const std::string folder = certificates_;
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                                " -addext subjectAltName=IP:127.0.0.1 -keyout " + folder + "/key.pem -out " +
                                folder + "/cert.pem 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    tlsServer_ = std::make_unique<ElementServer>(kFresh, std::vector<std::string>{folder + "/cert.pem", folder + "/key.pem"});
  }
  static void TearDownTestSuite() {
    tlsServer_.reset();
    server_.reset();
    std::error_code ignored;
    fs::remove_all(certificates_, ignored);
    fs::remove(asked_, ignored);
  }
  // The If-Modified-Since of each request to the plain server since the last
  // look ("-" for none).
  static std::vector<std::string> askedSinceLastLook() {
    std::ifstream in(asked_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> fresh(lines.begin() + static_cast<long>(std::min(lines.size(), askedSeen_)), lines.end());
    askedSeen_ = lines.size();
    return fresh;
  }
  static std::string certificate() { return certificates_ + "/cert.pem"; }

  ElementUpdate update(const std::string& url, const DownloadLimits& limits = testLimits(),
                       const DownloadProgressFn& progress = {}) {
    ElementUpdateRequest request;
    request.url = url;
    request.elementFile = "nasa.all";
    request.satelliteName = "ISS (ZARYA)";
    request.limits = limits;
    return updateElementFile(request, progress);
  }
  // The old element file, last changed long ago.
  void putOld(const std::string& content = kOld) {
    folder_.put("nasa.all", content);
    // This has to follow the write, which sets the time to now. A recent time could make a dated
    // source look no newer, and the update would end as Unchanged.
    setModified("nasa.all", kLongAgo);
  }

  static std::unique_ptr<ElementServer> server_, tlsServer_;
  static std::string certificates_, asked_;
  static std::size_t askedSeen_;
  WorkingFolder folder_;
};

std::unique_ptr<ElementServer> ElementUpdateTest::server_, ElementUpdateTest::tlsServer_;
std::string ElementUpdateTest::certificates_, ElementUpdateTest::asked_;
std::size_t ElementUpdateTest::askedSeen_ = 0;

TEST_F(ElementUpdateTest, AGoodFileReplacesTheOldOneWhichIsKept) {
  putOld();
  const ElementUpdate result = update(server_->url("/good"));
  ASSERT_EQ(failureOf(result), "");
  EXPECT_EQ(result.outcome, ElementUpdate::Outcome::Updated);
  EXPECT_EQ(result.setCount, 3u);
  EXPECT_TRUE(result.satelliteFound);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(updateSummary(result, "ISS (ZARYA)"), "3 sets, ISS (ZARYA) among them");
  EXPECT_EQ(folder_.contentOf("nasa.all"), fileText(kFresh));
  EXPECT_EQ(folder_.contentOf("nasa.all.old"), kOld);
  EXPECT_EQ(modifiedOf("nasa.all.old"), kLongAgo) << "the old file itself, kept";
  // The lock file stays: removing it would let two updates lock two files.
  EXPECT_EQ(namesIn(folder_.path()),
            (std::set<std::string>{"nasa.all", "nasa.all.old", "nasa.all.lock", "nasa.all.source"}));
  const std::optional<FetchRecord> record = readFetchRecord("nasa.all");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->address, server_->url("/good"));
  EXPECT_EQ(record->fileBytes, fileText(kFresh).size());
  EXPECT_EQ(record->fileDigest, contentDigest(fileText(kFresh)));
}

TEST_F(ElementUpdateTest, OtherGoodSourcesWorkToo) {
  DownloadLimits trusting = testLimits();
  trusting.certificateAuthorityFile = certificate();
  const struct {
    std::string url;
    DownloadLimits limits;
  } sources[] = {
      {server_->url("/redirect"), testLimits()},
      {server_->url("/good-no-length"), testLimits()},
      {server_->url("/reversed"), testLimits()},
      {server_->url("/zero-names"), testLimits()},  // three-line files with "0 " name lines
      {"file://" + kFresh, testLimits()},
      {tlsServer_->url("/good", "https"), trusting},
  };
  for (const auto& source : sources) {
    putOld();
    const ElementUpdate result = update(source.url, source.limits);
    EXPECT_EQ(failureOf(result), "") << source.url;
    EXPECT_EQ(result.outcome, ElementUpdate::Outcome::Updated) << source.url;
    EXPECT_EQ(result.setCount, 3u) << source.url;
    EXPECT_EQ(folder_.contentOf("nasa.all.old"), kOld) << source.url;
  }
}

// Despite its name, path holds the whole address. The limit function changes the limits for one
// case only, and tryLater tells a passing trouble such as a timeout or HTTP 503 from one that a
// repeat would not cure, such as HTTP 404.
struct FailureCase {
  std::string path;
  std::function<void(DownloadLimits&)> limit;
  std::string failure;
  bool tryLater = false;
};

TEST_F(ElementUpdateTest, EveryFailureLeavesTheOldFileAsItWasAndNoTemporaryFile) {
  const auto none = [](DownloadLimits&) {};
  const std::string longText(120, 'x');
  const std::vector<FailureCase> cases = {
      {server_->url("/missing"), none, "HTTP 404"},
      {server_->url("/status?code=503&text=down%20for%20maintenance%0D%0Aback%20soon"), none,
       "HTTP 503: down for maintenance", true},
      {server_->url("/status?code=429&text=%0A%0A%20slow%20down%20"), none, "HTTP 429: slow down", true},
      {server_->url("/status?code=403&text=" + longText), none, "HTTP 403: " + longText.substr(0, 80)},
      {server_->url("/html"), none, "not an element file: line 1"},
      {server_->url("/pre"), none, "not an element file: line 1"},
      {server_->url("/bad-checksum"), none, "checksum wrong in set 2"},
      {server_->url("/broken-deflate"), none, "the compressed body is damaged"},
      {server_->url("/truncated"), none, "transfer cut short", true},
      {server_->url("/cut-no-length"), none, "element file cut short"},
      {server_->url("/stall"), none, "timed out", true},
      {server_->url("/stall"), [](DownloadLimits& l) { l.lowSpeedBytesPerS = 0; l.transferTimeoutS = 1; }, "timed out",
       true},
      {server_->url("/loop"), none, "too many redirects"},
      {server_->url("/large?bytes=5000"), none, "too large"},
      {server_->url("/large-length?bytes=5000"), none, "too large"},
      {tlsServer_->url("/good", "https"), none, "certificate not trusted"},
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/good", none, "cannot connect", true},
      {server_->url("/not-http"), none, "not an HTTP reply", true},
      {server_->url("/reset"), none, "connection reset", true},
      {server_->url("/status?code=301"), none, "HTTP 301"},
      {"file:///nonexistent/nasa.all", none, "cannot read /nonexistent/nasa.all: no such file or directory"},
      {"file://elsewhere/nasa.all", none, "a file:// address names no other host than localhost"},
      // The address's own faults, named as such.
      {"ftp://127.0.0.1/nasa.all", none, "ftp:// addresses are not supported (https, http or file)"},
      {server_->url("/good?group=amateur radio"), none, "the address has a space"},
      {server_->url("/\"good\""), none, "the address has a double quote"},
      {server_->url("/<good>"), none, "the address has an angle bracket"},
      {"127.0.0.1/good", none, "the address does not begin with https://, http:// or file://"},
      {"https:///good", none, "the address names no host"},
      {"http://127.0.0.1:99999/good", none, "the address's port is not a number from 1 to 65535"},
  };
  putOld();
  folder_.put("nasa.all.old", "the copy before\r\n");
  for (const FailureCase& c : cases) {
    DownloadLimits limits = testLimits();
    c.limit(limits);
    const ElementUpdate result = update(c.path, limits);
    EXPECT_EQ(failureOf(result), c.failure) << c.path;
    EXPECT_EQ(result.outcome, c.tryLater ? ElementUpdate::Outcome::TryLater : ElementUpdate::Outcome::Failed) << c.path;
    EXPECT_EQ(folder_.contentOf("nasa.all"), kOld) << c.path;
    EXPECT_EQ(folder_.contentOf("nasa.all.old"), "the copy before\r\n") << c.path;
    EXPECT_EQ(namesIn(folder_.path()), (std::set<std::string>{"nasa.all", "nasa.all.old", "nasa.all.lock"})) << c.path;
  }
}

TEST_F(ElementUpdateTest, TheSizeLimitLetsAFileJustBelowItThrough) {
  // 4096 bytes of X lines are not an element file, but they are not too large.
  const ElementUpdate result = update(server_->url("/large?bytes=4096"));
  EXPECT_EQ(failureOf(result), "not an element file: line 1");
}

// The request asks the address the file came from only for what changed
// since the server's own time of it; the server's 304 leaves the file as it
// is, a newer file comes with its time, which the new file takes.
TEST_F(ElementUpdateTest, TheSameAddressIsAskedOnlyForWhatChanged) {
  constexpr std::time_t kServerTime = 1'700'000'000;
  const std::string dated = server_->url("/dated?at=" + std::to_string(kServerTime));
  putOld();
  askedSinceLastLook();
  const ElementUpdate first = update(dated);
  ASSERT_EQ(first.outcome, ElementUpdate::Outcome::Updated) << failureOf(first);
  EXPECT_EQ(modifiedOf("nasa.all"), kServerTime);

  const ElementUpdate unchanged = update(dated);
  EXPECT_EQ(failureOf(unchanged), "");
  EXPECT_EQ(unchanged.outcome, ElementUpdate::Outcome::Unchanged);
  EXPECT_EQ(updateSummary(unchanged, "ISS (ZARYA)"), "3 sets, ISS (ZARYA) among them");
  EXPECT_EQ(folder_.contentOf("nasa.all"), fileText(kFresh));
  EXPECT_EQ(folder_.contentOf("nasa.all.old"), kOld) << "nothing was written";
  EXPECT_EQ(askedSinceLastLook(), (std::vector<std::string>{"-", "Tue, 14 Nov 2023 22:13:20 GMT"}));

  // A file changed since it was fetched is not the one the address gave.
  folder_.put("nasa.all", fileText(kFresh) + "\r\n");
  EXPECT_EQ(update(dated).outcome, ElementUpdate::Outcome::Updated);
  EXPECT_EQ(askedSinceLastLook(), std::vector<std::string>{"-"});
}

// A new address is asked for its whole file, whatever the time of the one in
// place, so a source older than the file in place is not "unchanged".
TEST_F(ElementUpdateTest, ANewAddressIsAskedForTheWholeFile) {
  constexpr std::time_t kServerTime = 1'700'000'000;
  const std::string dated = server_->url("/dated?at=" + std::to_string(kServerTime));
  putOld();
  ASSERT_EQ(update(dated).outcome, ElementUpdate::Outcome::Updated);
  askedSinceLastLook();
  const ElementUpdate other = update(dated + "&source=2");
  EXPECT_EQ(other.outcome, ElementUpdate::Outcome::Updated) << failureOf(other);
  EXPECT_EQ(askedSinceLastLook(), std::vector<std::string>{"-"});
  EXPECT_EQ(readFetchRecord("nasa.all")->address, dated + "&source=2");

  // Nor is the time of the file itself taken: a file of the future asks
  // nothing of a server whose file is older.
  putOld();
  setModified("nasa.all", std::time(nullptr) + 3600);
  EXPECT_EQ(update(dated).outcome, ElementUpdate::Outcome::Updated);
  EXPECT_EQ(askedSinceLastLook(), std::vector<std::string>{"-"});
}

// A server's time of the file that is in the future or no date is not
// taken: the file gets the time of the download, and the next update asks
// for the whole file again instead of being told "unchanged" for good.
TEST_F(ElementUpdateTest, AServerTimeInTheFutureOrUnreadableIsNotTaken) {
  for (const char* path : {"/dated?at=4070908800", "/garbage-date"}) {
    SCOPED_TRACE(path);
    putOld();
    askedSinceLastLook();
    for (int round = 0; round < 2; ++round) {
      const std::time_t before = std::time(nullptr);
      const ElementUpdate result = update(server_->url(path));
      EXPECT_EQ(result.outcome, ElementUpdate::Outcome::Updated) << failureOf(result);
      EXPECT_GE(modifiedOf("nasa.all"), before);
      EXPECT_LE(modifiedOf("nasa.all"), std::time(nullptr));
    }
    EXPECT_EQ(askedSinceLastLook(), (std::vector<std::string>{"-", "-"}));
    EXPECT_FALSE(readFetchRecord("nasa.all")->lastModifiedUnixS.has_value());
  }
}

// A server that ignores the question and sends its file (200) with a time
// not after the one asked: the file is taken on its content, not judged
// "unchanged" by the time.
TEST_F(ElementUpdateTest, AWholeReplyIsTakenOnItsContentWhateverItsTime) {
  const std::string ignoring = server_->url("/dated?at=1700000000&ignore=1");
  putOld();
  ASSERT_EQ(update(ignoring).outcome, ElementUpdate::Outcome::Updated);
  const ElementUpdate again = update(ignoring);
  EXPECT_EQ(again.outcome, ElementUpdate::Outcome::Updated) << failureOf(again);
  EXPECT_EQ(folder_.contentOf("nasa.all.old"), fileText(kFresh));
}

// A file:// source is judged by its file's time the same way.
TEST_F(ElementUpdateTest, AFileSourceNotChangedSinceIsUnchanged) {
  putOld();
  folder_.put("source.tle", fileText(kFresh));
  setModified("source.tle", 1'600'000'000);
  const std::string source = "file://" + folder_.path("source.tle");
  ASSERT_EQ(update(source).outcome, ElementUpdate::Outcome::Updated);
  EXPECT_EQ(modifiedOf("nasa.all"), 1'600'000'000);
  EXPECT_EQ(update(source).outcome, ElementUpdate::Outcome::Unchanged);
  setModified("source.tle", 1'600'000'060);
  EXPECT_EQ(update(source).outcome, ElementUpdate::Outcome::Updated);
  EXPECT_EQ(update("file://localhost" + folder_.path("source.tle")).outcome, ElementUpdate::Outcome::Updated)
      << "another address";
}

// A file:// address naming a named pipe, a device or a folder is refused
// without waiting: a pipe is never opened (a read would wait for a writer
// for good).
TEST_F(ElementUpdateTest, AFileAddressThatIsNoRegularFileIsRefusedAtOnce) {
  putOld();
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  fs::create_directory("folder");
  std::vector<std::pair<std::string, std::string>> cases = {
      {"pipe", "cannot read " + folder_.path("pipe") + ": not a regular file"},
      {"folder", "cannot read " + folder_.path("folder") + ": is a directory"}};
  if (::mknod("zero", S_IFCHR | 0666, ::makedev(1, 5)) == 0)  // root only
    cases.emplace_back("zero", "cannot read " + folder_.path("zero") + ": not a regular file");
  // Should the pipe be opened after all, a writer comes after a while, so the
  // test fails instead of hanging.
  std::atomic<bool> done{false};
  std::thread rescue([&] {
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!done) {
      const int fd = ::open(folder_.path("pipe").c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  });
  for (const auto& [name, failure] : cases) {
    const auto began = std::chrono::steady_clock::now();
    const ElementUpdate result = update("file://" + folder_.path(name));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << name;
    EXPECT_EQ(failureOf(result), failure);
    EXPECT_EQ(result.outcome, ElementUpdate::Outcome::Failed);
  }
  done = true;
  rescue.join();
  EXPECT_EQ(folder_.contentOf("nasa.all"), kOld);
}

// A busy server's Retry-After is said, kept beside the file, and the same
// address is not asked again before then (another address is).
TEST_F(ElementUpdateTest, ABusyServersRetryAfterIsHonoured) {
  putOld();
  const std::string busy = server_->url("/status?code=503&text=busy&retry=120");
  askedSinceLastLook();
  const std::time_t before = std::time(nullptr);
  const ElementUpdate first = update(busy);
  EXPECT_EQ(first.outcome, ElementUpdate::Outcome::TryLater);
  EXPECT_EQ(failureOf(first), "HTTP 503: busy; the server asks to retry after 120 s");
  const std::optional<FetchRecord> record = readFetchRecord("nasa.all");
  ASSERT_TRUE(record && record->retryNotBeforeUnixS);
  EXPECT_EQ(record->retryAddress, busy);
  EXPECT_GE(*record->retryNotBeforeUnixS, before + 120);
  EXPECT_LE(*record->retryNotBeforeUnixS, std::time(nullptr) + 120);

  const ElementUpdate second = update(busy);
  EXPECT_EQ(second.outcome, ElementUpdate::Outcome::TryLater);
  EXPECT_EQ(failureOf(second).rfind("the server asks to retry after ", 0), 0u) << failureOf(second);
  EXPECT_EQ(failureOf(second).substr(failureOf(second).size() - 4), " UTC");
  EXPECT_EQ(askedSinceLastLook().size(), 1u) << "the second update did not ask";

  EXPECT_EQ(update(server_->url("/good")).outcome, ElementUpdate::Outcome::Updated);
  EXPECT_FALSE(readFetchRecord("nasa.all")->retryNotBeforeUnixS.has_value());
}

// The whole download ends at its time limit, whatever it waits for.
TEST_F(ElementUpdateTest, TheTimeLimitEndsAStalledDownload) {
  putOld();
  DownloadLimits limited = testLimits();
  limited.lowSpeedBytesPerS = 0;
  limited.timeLimitS = 1;
  const ElementUpdate result = update(server_->url("/stall"), limited);
  EXPECT_EQ(failureOf(result), "no result within the time limit of 1 s");
  EXPECT_EQ(result.outcome, ElementUpdate::Outcome::TryLater);
  EXPECT_EQ(folder_.contentOf("nasa.all"), kOld);
  EXPECT_EQ(UpdateLock("nasa.all").state(), UpdateLock::State::Held) << "the lock went with the update";
}

// A device, a pipe or a folder named as the element file: refused before
// anything is fetched (the address here would fail to connect) or made
// beside it, and left as it was.
TEST_F(ElementUpdateTest, AnElementFileThatIsNoRegularFileIsRefusedBeforeTheDownload) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort()) + "/good";
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  fs::create_directory("folder");
  const bool devices = ::mknod("null", S_IFCHR | 0666, ::makedev(1, 3)) == 0;  // root only
  const std::set<std::string> before = namesIn(folder_.path());
  std::vector<std::pair<std::string, std::string>> cases = {{"pipe", "not a regular file"},
                                                            {"folder", "is a directory"}};
  if (devices) cases.emplace_back("null", "not a regular file");
  for (const auto& [name, failure] : cases) {
    ElementUpdateRequest request;
    request.url = closed;
    request.elementFile = name;
    request.limits = testLimits();
    const ElementUpdate result = updateElementFile(request, {});
    EXPECT_EQ(failureOf(result), "cannot replace " + name + ": " + failure) << name;
    EXPECT_EQ(result.outcome, ElementUpdate::Outcome::Failed) << name;
  }
  EXPECT_EQ(namesIn(folder_.path()), before);
  EXPECT_EQ(fs::status("pipe").type(), fs::file_type::fifo);
  if (devices) {
    EXPECT_TRUE(fs::is_character_file("null"));
  }
}

// A settings file from elsewhere may name any file as the element file: only
// one that already reads as an element file (or none at all) is replaced.
TEST_F(ElementUpdateTest, AFileThatIsNoElementFileIsNotReplaced) {
  const std::string shell = "# ~/.bashrc\nexport PATH=$HOME/bin:$PATH\nalias ll='ls -l'\n";
  folder_.put("bashrc", shell);
  fs::create_symlink("bashrc", "nasa.all");
  const ElementUpdate result = update(server_->url("/good"));
  EXPECT_EQ(failureOf(result), folder_.path("bashrc") + " is not an element file; not replaced");
  EXPECT_EQ(result.outcome, ElementUpdate::Outcome::Failed);
  EXPECT_EQ(folder_.contentOf("bashrc"), shell);
  EXPECT_FALSE(fs::exists("bashrc.old"));
  EXPECT_FALSE(fs::exists("bashrc.lock")) << "nothing is made beside it";

  // An element file that the reader takes although a checksum is wrong is
  // still the operator's element file.
  fs::remove("nasa.all");
  std::string handMade = kOld;
  handMade[handMade.size() - 3] = '7';
  putOld(handMade);
  EXPECT_EQ(failureOf(update(server_->url("/good"))), "");
  EXPECT_EQ(folder_.contentOf("nasa.all.old"), handMade);
}

TEST_F(ElementUpdateTest, AnUpdateAlreadyRunningIsToldAndNothingIsFetched) {
  putOld();
  const UpdateLock running("nasa.all");
  ASSERT_EQ(running.state(), UpdateLock::State::Held);
  const ElementUpdate result = update(server_->url("/good"));
  EXPECT_EQ(failureOf(result), "another update is running");
  EXPECT_EQ(result.outcome, ElementUpdate::Outcome::TryLater);
  EXPECT_EQ(folder_.contentOf("nasa.all"), kOld);
}

TEST_F(ElementUpdateTest, ALockFileThatIsNoRegularFileStopsTheUpdate) {
  putOld();
  ASSERT_EQ(::mkfifo("nasa.all.lock", 0600), 0);
  const ElementUpdate result = update(server_->url("/good"));
  EXPECT_EQ(failureOf(result), "cannot lock nasa.all.lock: not a regular file");
  EXPECT_EQ(folder_.contentOf("nasa.all"), kOld);
}

TEST_F(ElementUpdateTest, KeepMissingAppendsTheOldSetsTheNewFileLacks) {
  const std::string own = "MY CUBESAT\r\n"
                          "1 99999U 26001A   26350.00000000  .00000000  00000-0  00000-0 0  9990\r\n"
                          "2 99999  97.0000   0.0000 0001000   0.0000   0.0000 15.00000000000000\r\n";
  putOld(kOld + own);
  ElementUpdateRequest request;
  request.url = server_->url("/good");
  request.elementFile = "nasa.all";
  request.satelliteName = "MY CUBESAT";
  request.keepMissing = true;
  request.limits = testLimits();
  const ElementUpdate result = updateElementFile(request, {});
  ASSERT_EQ(failureOf(result), "");
  EXPECT_EQ(result.setCount, 4u);
  EXPECT_EQ(result.keptCount, 1u);
  EXPECT_TRUE(result.satelliteFound);
  EXPECT_EQ(updateSummary(result, "MY CUBESAT"), "4 sets (1 kept from the old file), MY CUBESAT among them");
  EXPECT_EQ(folder_.contentOf("nasa.all"), fileText(kFresh) + own);
  EXPECT_EQ(folder_.contentOf("nasa.all.old"), kOld + own);

  // Without the request the set goes.
  putOld(kOld + own);
  request.keepMissing = false;
  const ElementUpdate dropped = updateElementFile(request, {});
  EXPECT_EQ(dropped.setCount, 3u);
  EXPECT_FALSE(dropped.satelliteFound);
  EXPECT_EQ(folder_.contentOf("nasa.all"), fileText(kFresh));
}

TEST_F(ElementUpdateTest, ProgressEndsWithTheWholeLength) {
  std::vector<DownloadProgress> seen;
  const ElementUpdate result = update(server_->url("/good"), testLimits(), [&](const DownloadProgress& p) {
    seen.push_back(p);
    return true;
  });
  ASSERT_EQ(failureOf(result), "");
  ASSERT_FALSE(seen.empty());
  const auto size = fs::file_size(kFresh);
  EXPECT_EQ(seen.back().receivedBytes, size);
  ASSERT_TRUE(seen.back().totalBytes.has_value());
  EXPECT_EQ(*seen.back().totalBytes, size);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1].receivedBytes, seen[i].receivedBytes);
}

TEST_F(ElementUpdateTest, ProgressWithoutALengthHasNoTotal) {
  std::optional<DownloadProgress> last;
  update(server_->url("/good-no-length"), testLimits(), [&](const DownloadProgress& p) {
    last = p;
    return true;
  });
  ASSERT_TRUE(last.has_value());
  EXPECT_FALSE(last->totalBytes.has_value());
}

TEST_F(ElementUpdateTest, ACancelFromTheProgressStopsAStalledTransfer) {
  putOld();
  DownloadLimits patient = testLimits();
  patient.lowSpeedBytesPerS = 0;  // only the cancel can end it
  int calls = 0;
  const ElementUpdate result = update(server_->url("/stall"), patient, [&](const DownloadProgress& p) {
    // Once the first bytes are in, the operator presses Esc.
    return ++calls < 1000 && p.receivedBytes == 0;
  });
  EXPECT_EQ(failureOf(result), "cancelled");
  EXPECT_EQ(folder_.contentOf("nasa.all"), kOld);
  EXPECT_EQ(namesIn(folder_.path()), (std::set<std::string>{"nasa.all", "nasa.all.lock"}));
}

// While nothing arrives the progress is still asked every few tens of
// milliseconds, so Esc and the window's close act at once.
TEST_F(ElementUpdateTest, TheProgressIsAskedOftenWhileNothingArrives) {
  putOld();
  DownloadLimits patient = testLimits();
  patient.lowSpeedBytesPerS = 0;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point began = Clock::now();
  Clock::time_point last = began;
  Clock::duration longestGap{};
  int calls = 0;
  const ElementUpdate result = update(server_->url("/stall"), patient, [&](const DownloadProgress&) {
    const Clock::time_point now = Clock::now();
    longestGap = std::max(longestGap, now - last);
    last = now;
    ++calls;
    return now - began < std::chrono::milliseconds(1500);
  });
  EXPECT_EQ(failureOf(result), "cancelled");
  const auto gapMs = std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count();
  std::cout << "[          ] " << calls << " progress calls in 1.5 s, the longest gap " << gapMs << " ms\n";
  EXPECT_GE(calls, 10);
  EXPECT_LT(gapMs, 1000) << "loose, for a loaded machine: the program's own wait is 40 ms";
}

ElementUpdate counted(std::size_t sets, bool found, std::size_t kept = 0) {
  ElementUpdate update;
  update.outcome = ElementUpdate::Outcome::Updated;
  update.setCount = sets;
  update.satelliteFound = found;
  update.keptCount = kept;
  return update;
}

TEST(UpdateSummary, CountsAndTellsWhetherTheSatelliteIsThere) {
  EXPECT_EQ(updateSummary(counted(1, false), "AO-40"), "1 set, AO-40 not among them");
  EXPECT_EQ(updateSummary(counted(12, true), "AO-40"), "12 sets, AO-40 among them");
  EXPECT_EQ(updateSummary(counted(12, false), "SUN"), "12 sets");
  EXPECT_EQ(updateSummary(counted(12, true, 2), "sun"), "12 sets (2 kept from the old file)");
  // Counts are grouped as every message groups them; no satellite, no name.
  EXPECT_EQ(updateSummary(counted(1234, true, 1001), "AO-40"), "1,234 sets (1,001 kept from the old file), AO-40 among them");
  EXPECT_EQ(updateSummary(counted(1234, false), ""), "1,234 sets");
}

TEST(DownloadProgressText, BytesAndABarWhenTheLengthIsKnown) {
  EXPECT_EQ(downloadProgressText({1234, std::nullopt}), "Fetching 1234 bytes");
  EXPECT_EQ(downloadProgressText({0, 1000}), "Fetching [--------------------] 0 of 1000 bytes");
  // The bar has 20 places: 500 of 1000 bytes fill 20 * 500 / 1000 = 10 of them.
  EXPECT_EQ(downloadProgressText({500, 1000}), "Fetching [##########----------] 500 of 1000 bytes");
  EXPECT_EQ(downloadProgressText({1000, 1000}), "Fetching [####################] 1000 of 1000 bytes");
  // A known length of zero counts as complete and shows a full bar; the share must not be worked
  // out by dividing by that total.
  EXPECT_EQ(downloadProgressText({0, 0}), "Fetching [####################] 0 of 0 bytes");
}

}  // namespace
}  // namespace ky
