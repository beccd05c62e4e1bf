#include "station/element_update.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <set>

#include "support/element_server.h"
#include "support/working_folder.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

const std::string kFresh = std::string(KY_TEST_DATA) + "/station/fresh_elements.txt";
const std::string kOld = "OLD SET\r\n1 00001U\r\n2 00001\r\n";

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A port on the loopback on which nothing listens (it was free a moment ago).
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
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
  limits.maxBytes = 4096;
  return limits;
}

class ElementUpdateTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<ElementServer>(kFresh);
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
  }
  static std::string certificate() { return certificates_ + "/cert.pem"; }

  ElementUpdate update(const std::string& url, const DownloadLimits& limits = testLimits(),
                       const DownloadProgressFn& progress = {}) {
    return updateElementFile(url, "nasa.all", "ISS (ZARYA)", limits, progress);
  }

  static std::unique_ptr<ElementServer> server_, tlsServer_;
  static std::string certificates_;
  WorkingFolder folder_;
};

std::unique_ptr<ElementServer> ElementUpdateTest::server_, ElementUpdateTest::tlsServer_;
std::string ElementUpdateTest::certificates_;

TEST_F(ElementUpdateTest, AGoodFileReplacesTheOldOneWhichIsKept) {
  folder_.put("nasa.all", kOld);
  const ElementUpdate result = update(server_->url("/good"));
  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.setCount, 3u);
  EXPECT_TRUE(result.satelliteFound);
  EXPECT_EQ(updateSummary(result, "ISS (ZARYA)"), "3 sets, ISS (ZARYA) among them");
  EXPECT_EQ(folder_.contentOf("nasa.all"), [] {
    std::ifstream in(kFresh, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  EXPECT_EQ(folder_.contentOf("nasa.all.old"), kOld);
  EXPECT_EQ(namesIn(folder_.path()), (std::set<std::string>{"nasa.all", "nasa.all.old"}));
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
      {"file://" + kFresh, testLimits()},
      {tlsServer_->url("/good", "https"), trusting},
  };
  for (const auto& source : sources) {
    folder_.put("nasa.all", kOld);
    const ElementUpdate result = update(source.url, source.limits);
    EXPECT_EQ(result.failure, "") << source.url;
    EXPECT_EQ(result.setCount, 3u) << source.url;
  }
}

struct FailureCase {
  std::string path;
  std::function<void(DownloadLimits&)> limit;
  std::string failure;
};

TEST_F(ElementUpdateTest, EveryFailureLeavesTheOldFileAsItWasAndNoTemporaryFile) {
  const auto none = [](DownloadLimits&) {};
  const std::vector<FailureCase> cases = {
      {server_->url("/missing"), none, "HTTP 404"},
      {server_->url("/html"), none, "not an element file"},
      {server_->url("/truncated"), none, "transfer cut short"},
      {server_->url("/cut-no-length"), none, "element file cut short"},
      {server_->url("/stall"), none, "timed out"},
      {server_->url("/stall"), [](DownloadLimits& l) { l.lowSpeedBytesPerS = 0; l.transferTimeoutS = 1; }, "timed out"},
      {server_->url("/loop"), none, "too many redirects"},
      {server_->url("/large?bytes=5000"), none, "too large"},
      {server_->url("/large-length?bytes=5000"), none, "too large"},
      {tlsServer_->url("/good", "https"), none, "certificate not trusted"},
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/good", none, "cannot connect"},
      {"file:///nonexistent/nasa.all", none, "file not found"},
      {"ftp://127.0.0.1/nasa.all", none, "address not supported"},
  };
  for (const FailureCase& c : cases) {
    folder_.put("nasa.all", kOld);
    DownloadLimits limits = testLimits();
    c.limit(limits);
    const ElementUpdate result = update(c.path, limits);
    EXPECT_EQ(result.failure, c.failure) << c.path;
    EXPECT_EQ(folder_.contentOf("nasa.all"), kOld) << c.path;
    EXPECT_EQ(namesIn(folder_.path()), (std::set<std::string>{"nasa.all"})) << c.path;
  }
}

TEST_F(ElementUpdateTest, TheSizeLimitLetsAFileJustBelowItThrough) {
  // 4096 bytes of X lines are not an element file, but they are not too large.
  const ElementUpdate result = update(server_->url("/large?bytes=4096"));
  EXPECT_EQ(result.failure, "not an element file");
}

TEST_F(ElementUpdateTest, ProgressEndsWithTheWholeLength) {
  std::vector<DownloadProgress> seen;
  const ElementUpdate result = update(server_->url("/good"), testLimits(), [&](const DownloadProgress& p) {
    seen.push_back(p);
    return true;
  });
  ASSERT_EQ(result.failure, "");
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
  folder_.put("nasa.all", kOld);
  DownloadLimits patient = testLimits();
  patient.lowSpeedBytesPerS = 0;  // only the cancel can end it
  int calls = 0;
  const ElementUpdate result = update(server_->url("/stall"), patient, [&](const DownloadProgress& p) {
    // Once the first bytes are in, the operator presses Esc.
    return ++calls < 1000 && p.receivedBytes == 0;
  });
  EXPECT_EQ(result.failure, "cancelled");
  EXPECT_EQ(folder_.contentOf("nasa.all"), kOld);
  EXPECT_EQ(namesIn(folder_.path()), (std::set<std::string>{"nasa.all"}));
}

TEST(UpdateSummary, CountsAndTellsWhetherTheSatelliteIsThere) {
  EXPECT_EQ(updateSummary({"", 1, false}, "AO-40"), "1 set, AO-40 not among them");
  EXPECT_EQ(updateSummary({"", 12, true}, "AO-40"), "12 sets, AO-40 among them");
  EXPECT_EQ(updateSummary({"", 12, false}, "SUN"), "12 sets");
}

TEST(DownloadProgressText, BytesAndABarWhenTheLengthIsKnown) {
  EXPECT_EQ(downloadProgressText({1234, std::nullopt}), "Fetching 1234 bytes");
  EXPECT_EQ(downloadProgressText({0, 1000}), "Fetching [--------------------] 0 of 1000 bytes");
  EXPECT_EQ(downloadProgressText({500, 1000}), "Fetching [##########----------] 500 of 1000 bytes");
  EXPECT_EQ(downloadProgressText({1000, 1000}), "Fetching [####################] 1000 of 1000 bytes");
  EXPECT_EQ(downloadProgressText({0, 0}), "Fetching [####################] 0 of 0 bytes");
}

}  // namespace
}  // namespace ky
