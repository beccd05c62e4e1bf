// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/update_elements_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/element_server.h"
#include "support/without_file_rights.h"
#include "support/working_folder.h"
#include "station/settings_file.h"
#include "station/update_lock.h"
#include "tools/command_messages.h"
#include "tools/exit_status.h"
#include "tools/predict_program.h"

namespace ky {
namespace {

// A path, not the contents: the server is given it, and tests compare through fileText(kFresh).
const std::string kFresh = std::string(KY_TEST_DATA) + "/station/fresh_elements.txt";
// ISS at epoch 26300.5, written long ago.
const std::string kOld =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   26300.50000000  .00016717  00000-0  10000-3 0  9992\r\n"
    "2 25544  51.6400 100.0000 0001234  95.0000 265.0000 15.50000000500002\r\n";

// The name is relative to the current folder for both the write and the time stamp, so the
// WorkingFolder must already be in place.
void putOld(const WorkingFolder& folder, const std::string& name) {
  folder.put(name, kOld);
  // Access and modification time, both 1,000,000,000 s after 1970, in September 2001. Without this
  // the file would carry the present time and count as newer than what the server dates.
  const struct timespec longAgo[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ::utimensat(AT_FDCWD, name.c_str(), longAgo, 0);
}

// Binary mode keeps the \r\n line ends, so comparisons are byte for byte. A missing file reads as
// an empty string; where absence matters, test with exists().
std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
  int status;
  std::string out, err;
};

class UpdateElementsCommand : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ElementServer(kFresh); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // Members are constructed before this body runs, so the folder exists when the file is written.
  UpdateElementsCommand() { putOld(folder, "nasa.all"); }

  Outcome run(const std::vector<std::string>& arguments, bool progress = false, bool journal = false) {
    std::ostringstream out, err;
    if (journal) markAsJournal(err);
    const int status = runUpdateElementsCommand(arguments, out, err, progress);
    return {status, out.str(), err.str()};
  }

  // The start of a failure line: the file, the folder it is in and the
  // address it was to come from.
  static std::string notUpdated(const std::string& url) {
    return "ky_pz-predict: nasa.all in " + std::filesystem::current_path().string() + " not updated from " + url +
           ": ";
  }

  static ElementServer* server_;
  WorkingFolder folder;
};

ElementServer* UpdateElementsCommand::server_ = nullptr;

TEST_F(UpdateElementsCommand, ReplacesTheFileAndSaysSoOnOneLine) {
  const Outcome r = run({"update-elements", "--url", server_->url("/good"), "--elements", "fresh.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "fresh.txt updated: 3 sets\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(fileText("fresh.txt"), fileText(kFresh));
  EXPECT_EQ(fileText("nasa.all"), kOld) << "only the file named is touched";
}

TEST_F(UpdateElementsCommand, TheSettingsGiveTheFileTheSatelliteAndTheAddress) {
  StationSettings settings;
  applyDefaultSettings(settings);
  settings.satelliteName = "SO-50";
  settings.elementFileName = "mine.tle";
  settings.elementsUrl = server_->url("/good");
  ASSERT_EQ(writeSettings(settings, "station.dat").text(), "");
  const Outcome r = run({"--settings", "station.dat", "update-elements"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "mine.tle updated: 3 sets, SO-50 among them\n");
  EXPECT_EQ(fileText("mine.tle"), fileText(kFresh));
}

// Run from cron in the home folder with the station's settings: the element
// file beside the settings is the one updated, and the messages name it by
// the path used.
TEST_F(UpdateElementsCommand, ARelativeElementFileIsBesideTheSettingsFile) {
  std::filesystem::create_directory("station");
  StationSettings settings;
  applyDefaultSettings(settings);
  settings.satelliteName = "SO-50";
  settings.elementsUrl = server_->url("/good");
  ASSERT_EQ(writeSettings(settings, "station/ky_pz1.dat").text(), "");
  putOld(folder, "station/nasa.all");
  const Outcome r = run({"update-elements", "--settings", folder.path("station/ky_pz1.dat")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, folder.path("station/nasa.all") + " updated: 3 sets, SO-50 among them\n");
  EXPECT_EQ(fileText("station/nasa.all"), fileText(kFresh));
  EXPECT_EQ(fileText("station/nasa.all.old"), kOld);
  EXPECT_EQ(fileText("nasa.all"), kOld) << "the current folder's file is not the station's";

  // Named on the command line, a file is where the command runs.
  const Outcome given = run({"update-elements", "--settings", "station/ky_pz1.dat", "--elements", "nasa.all"});
  EXPECT_EQ(given.out, "nasa.all updated: 3 sets, SO-50 among them\n");
}

// For cron: nothing on standard output when all went well, and the status
// tells a failure worth trying again later (3) from one that is not (2).
TEST_F(UpdateElementsCommand, StatusesForCron) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string out, err;
  } cases[] = {
      {"quiet", {"update-elements", "--quiet", "--url", server_->url("/good")}, 0, "", ""},
      {"unchanged", {"update-elements", "--url", server_->url("/dated?at=1000000000")}, 0,
       "nasa.all unchanged: 3 sets\n", ""},
      {"quiet and unchanged", {"--quiet", "update-elements", "--url", server_->url("/dated?at=1000000000")}, 0, "", ""},
      {"server busy",
       {"update-elements", "--quiet", "--url", server_->url("/status?code=503&text=Service%20Unavailable")}, 75, "",
       notUpdated(server_->url("/status?code=503&text=Service%20Unavailable")) + "HTTP 503: Service Unavailable\n"},
      {"bad content", {"update-elements", "--url", server_->url("/bad-checksum")}, 65, "",
       notUpdated(server_->url("/bad-checksum")) + "checksum wrong in set 2\n"},
      {"not found", {"update-elements", "--url", server_->url("/missing")}, 65, "",
       notUpdated(server_->url("/missing")) + "HTTP 404\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    putOld(folder, "nasa.all");
    if (std::string(c.what).find("unchanged") != std::string::npos) {
      // Fetched from there once already, and not changed since.
      ASSERT_EQ(run(c.arguments).status, 0);
    }
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// What a script branches on: an input that cannot be had (the settings file
// or the file of a file:// address) is 66, an output that cannot be made or
// written here (the element file, its lock, its folder) 73, a refusal of
// what is there 65.
TEST_F(UpdateElementsCommand, InputsAndOutputsThatCannotBeHadHaveTheirStatuses) {
  namespace fs = std::filesystem;
  const std::string here = fs::current_path().string();
  folder.put("closed.tle", kOld);
  ASSERT_EQ(::chmod("closed.tle", 0), 0);
  folder.put("closed.dat", "65,25,10,\"AO-40\",\"nasa.all\",0,0,0,0,0,0,90,0,360,2,10,10,0\r\n");
  ASSERT_EQ(::chmod("closed.dat", 0), 0);
  fs::create_directory("dir.tle");
  ASSERT_EQ(::mkfifo("pipe.tle", 0600), 0);
  fs::create_directory("shut");
  ASSERT_EQ(::chmod("shut", 0500), 0);
  const std::string good = server_->url("/good");
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    ExitStatus status;
    std::string said;  // the end of the line on standard error
  } cases[] = {
      {"target folder missing", {"--elements", "no/such/nasa.all", "--url", good}, ExitStatus::CannotCreate,
       "cannot lock no/such/nasa.all.lock: no such file or directory"},
      {"target folder not writable", {"--elements", "shut/nasa.all", "--url", good}, ExitStatus::CannotCreate,
       "cannot lock shut/nasa.all.lock: permission denied"},
      {"target a pipe", {"--elements", "pipe.tle", "--url", good}, ExitStatus::DataError,
       "cannot replace pipe.tle: not a regular file"},
      {"source missing", {"--url", "file://" + here + "/none.tle"}, ExitStatus::NoInput,
       "cannot read " + here + "/none.tle: no such file or directory"},
      {"source unreadable", {"--url", "file://" + here + "/closed.tle"}, ExitStatus::NoInput,
       "cannot read " + here + "/closed.tle: permission denied"},
      {"source a folder", {"--url", "file://" + here + "/dir.tle"}, ExitStatus::NoInput,
       "cannot read " + here + "/dir.tle: is a directory"},
      {"source a pipe", {"--url", "file://" + here + "/pipe.tle"}, ExitStatus::NoInput,
       "cannot read " + here + "/pipe.tle: not a regular file"},
      {"settings unreadable", {"--settings", "closed.dat", "--url", good}, ExitStatus::NoInput,
       "the settings file closed.dat cannot be read: permission denied"},
      {"settings a folder", {"--settings", "dir.tle", "--url", good}, ExitStatus::NoInput,
       "the settings file dir.tle cannot be read: is a directory"},
      {"settings a pipe", {"--settings", "pipe.tle", "--url", good}, ExitStatus::NoInput,
       "the settings file pipe.tle cannot be read: not a regular file"},
      {"download no element file", {"--url", server_->url("/bad-checksum")}, ExitStatus::DataError,
       "checksum wrong in set 2"},
      {"address at fault", {"--url", "http://a b/"}, ExitStatus::DataError, "the address has a space"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = {"update-elements"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    Outcome r{};
    ASSERT_TRUE(withoutOverridingPermissions([&] { r = run(arguments); }));
    EXPECT_EQ(r.status, exitCode(c.status));
    EXPECT_TRUE(r.err.ends_with(c.said + "\n")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(fileText("nasa.all"), kOld);
  }
  ::chmod("shut", 0700);
}

TEST_F(UpdateElementsCommand, AnotherUpdateRunningIsTryLater) {
  const UpdateLock running("nasa.all");
  const Outcome r = run({"update-elements", "--url", server_->url("/good")});
  EXPECT_EQ(r.status, exitCode(ExitStatus::TryLater));
  EXPECT_EQ(r.err, notUpdated(server_->url("/good")) + "another update is running\n");
  EXPECT_EQ(fileText("nasa.all"), kOld);
}

// From cron the whole run has a time limit, after which it ends with the
// status of a failure worth trying again, and the lock is free.
TEST_F(UpdateElementsCommand, TheTimeLimitEndsARunThatHangsAsTryLater) {
  const auto began = std::chrono::steady_clock::now();
  const Outcome r = run({"update-elements", "--quiet", "--time-limit", "1", "--url", server_->url("/stall")});
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(15)) << "the server stalls for 30 s";
  EXPECT_EQ(r.status, exitCode(ExitStatus::TryLater));
  EXPECT_EQ(r.err, notUpdated(server_->url("/stall")) + "no result within the time limit of 1 s\n");
  EXPECT_EQ(fileText("nasa.all"), kOld);
  EXPECT_EQ(UpdateLock("nasa.all").state(), UpdateLock::State::Held);
}

TEST_F(UpdateElementsCommand, TheFailuresOfTheReplyAndOfTheAddressAreNamed) {
  const struct {
    std::string url;
    int status;
    std::string err;
  } cases[] = {
      {server_->url("/not-http"), 75, "not an HTTP reply"},
      {server_->url("/reset"), 75, "connection reset"},
      {server_->url("/status?code=503&text=busy&retry=60"), 75,
       "HTTP 503: busy; the server asks to retry after 60 s"},
      {"https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur radio", 65, "the address has a space"},
  };
  for (const auto& c : cases) {
    const Outcome r = run({"update-elements", "--url", c.url});
    EXPECT_EQ(r.status, c.status) << c.url;
    EXPECT_EQ(r.err, notUpdated(c.url) + c.err + "\n");
  }
}

// A password in the address is the operator's own: the failure line, the
// journal and the record beside the file show it as ***. The record still
// tells the address from others, so the next update from it asks only for
// what changed.
TEST_F(UpdateElementsCommand, APasswordInTheAddressIsNeverShown) {
  const auto withPassword = [](std::string url) { return url.insert(url.find("://") + 3, "op:s3cret@"); };
  const std::string busy = withPassword(server_->url("/status?code=503&text=busy"));
  Outcome r = run({"update-elements", "--url", busy}, false, true);
  EXPECT_EQ(r.status, exitCode(ExitStatus::TryLater));
  EXPECT_EQ(r.err.find("s3cret"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" not updated from http://op:***@127.0.0.1:"), std::string::npos) << r.err;

  const std::string dated = withPassword(server_->url("/dated?at=1000000000"));
  r = run({"update-elements", "--url", dated});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string record = fileText("nasa.all.source");
  EXPECT_EQ(record.find("s3cret"), std::string::npos) << record;
  EXPECT_NE(record.find("\"http://op:***@127.0.0.1:"), std::string::npos) << record;
  r = run({"update-elements", "--url", dated});
  EXPECT_EQ(r.out, "nasa.all unchanged: 3 sets\n") << r.err;
  // Another user is another address: the whole file again.
  r = run({"update-elements", "--url", server_->url("/dated?at=1000000000").insert(7, "other:s3cret@")});
  EXPECT_EQ(r.out, "nasa.all updated: 3 sets\n") << r.err;
}

// What fails once the new file is in place does not undo the update, but
// is told: here the record of where the file came from.
TEST_F(UpdateElementsCommand, AFailureAfterTheFileIsInPlaceIsAWarning) {
  std::filesystem::create_directory("nasa.all.source");
  const Outcome r = run({"update-elements", "--url", server_->url("/good")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "nasa.all updated: 3 sets\n");
  EXPECT_EQ(r.err, "ky_pz-predict: warning: cannot replace nasa.all.source: is a directory\n");
  EXPECT_EQ(fileText("nasa.all"), fileText(kFresh));
}

TEST_F(UpdateElementsCommand, ASatelliteTheNewFileLacksIsAWarning) {
  const Outcome r = run({"update-elements", "--quiet", "--url", server_->url("/good"), "--elements", "nasa.all"});
  EXPECT_EQ(r.err, "");
  StationSettings settings;
  applyDefaultSettings(settings);
  settings.satelliteName = "FO-29";
  ASSERT_EQ(writeSettings(settings, "ky_pz1.dat").text(), "");
  const Outcome missing = run({"update-elements", "--url", server_->url("/good")});
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out, "nasa.all updated: 3 sets, FO-29 not among them\n");
  EXPECT_EQ(missing.err, "ky_pz-predict: warning: FO-29 is not in nasa.all\n");
}

TEST_F(UpdateElementsCommand, KeepMissingKeepsTheOldSetsAndCountsThem) {
  folder.put("own.tle", "MY CUBESAT\r\n"
                        "1 99999U 26001A   26350.00000000  .00000000  00000-0  00000-0 0  9990\r\n"
                        "2 99999  97.0000   0.0000 0001000   0.0000   0.0000 15.00000000000000\r\n");
  const Outcome r = run({"update-elements", "--keep-missing", "--elements", "own.tle", "--url", server_->url("/good")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "own.tle updated: 4 sets (1 kept from the old file)\n");
  EXPECT_NE(fileText("own.tle").find("MY CUBESAT"), std::string::npos);
}

TEST_F(UpdateElementsCommand, AFailedDownloadIsOneLineWithTheDataErrorStatus) {
  const Outcome r = run({"update-elements", "--url=" + server_->url("/missing")});
  EXPECT_EQ(r.status, exitCode(ExitStatus::DataError));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, notUpdated(server_->url("/missing")) + "HTTP 404\n");
  EXPECT_EQ(fileText("nasa.all"), kOld);
  EXPECT_FALSE(std::filesystem::exists("nasa.all.old"));
}

TEST_F(UpdateElementsCommand, BadCommandLinesAreRefusedOnOneLine) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
    int status = 64;
  } cases[] = {
      {{"update-elements", "--url"}, "ky_pz-predict: --url needs a value; see ky_pz-predict --help\n"},
      {{"update-elements", "--elements="}, "ky_pz-predict: --elements needs a value; see ky_pz-predict --help\n"},
      {{"update-elements", "--count", "5"},
       "ky_pz-predict: unknown option for update-elements: --count; see ky_pz-predict --help\n"},
      {{"update-elements", "passes"},
       "ky_pz-predict: update-elements takes no other command: passes; see ky_pz-predict --help\n"},
      {{"update-elements", "update-elements"},
       "ky_pz-predict: update-elements takes no other command: update-elements; see ky_pz-predict --help\n"},
      {{"update-elements", "--elements", "-"},
       "ky_pz-predict: update-elements puts the file in place: --elements names a file, not -; see ky_pz-predict "
       "--help\n"},
      {{"update-elements", "--no-settings", "--settings", "x.dat"},
       "ky_pz-predict: --settings or --no-settings, not both; see ky_pz-predict --help\n"},
      {{"update-elements", "--time-limit", "0"},
       "ky_pz-predict: --time-limit takes whole seconds from 1 to 86400: 0; see ky_pz-predict --help\n"},
      {{"update-elements", "--time-limit=5m"},
       "ky_pz-predict: --time-limit takes whole seconds from 1 to 86400: 5m; see ky_pz-predict --help\n"},
      {{"update-elements", "--settings", "none.dat", "--url", "file:///nonexistent"},
       "ky_pz-predict: cannot read the settings file none.dat: no such file\n", 66},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(fileText("nasa.all"), kOld);
}

TEST_F(UpdateElementsCommand, ProgressGoesToStandardErrorOnOneRewrittenLine) {
  const Outcome r = run({"update-elements", "--url", server_->url("/good")}, true);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "nasa.all updated: 3 sets\n");
  EXPECT_NE(r.err.find("\rFetching ["), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), std::string::npos) << "the line is rewritten, never ended";
  EXPECT_EQ(r.err.back(), '\r') << "and blanked at the end";
}

TEST_F(UpdateElementsCommand, ThePredictProgramHandsTheCommandOver) {
  std::ostringstream out, err;
  const int status =
      runPredictProgram({"--elements", "other.txt", "update-elements", "--url", server_->url("/good")}, 0, out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(out.str(), "other.txt updated: 3 sets\n");

  std::ostringstream helpOut, helpErr;
  EXPECT_EQ(runPredictProgram({"update-elements", "--help"}, 0, helpOut, helpErr), 0);
  EXPECT_NE(helpOut.str().find("ky_pz-predict update-elements [--url URL] [--elements FILE] [--settings FILE]"),
            std::string::npos);
}

// Under systemd the lines carry their priority for the journal, and a quiet
// run that went well leaves one information line there (cron, whose
// standard error is no journal, gets nothing).
TEST_F(UpdateElementsCommand, TheJournalGetsPrioritiesAndOneLineOfAQuietRun) {
  const Outcome quiet = run({"update-elements", "--quiet", "--url", server_->url("/good")}, false, true);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "<6>ky_pz-predict: nasa.all updated: 3 sets\n");
  // Fetched from there once already, and not changed since.
  ASSERT_EQ(run({"update-elements", "--url", server_->url("/dated?at=1000000000")}).status, 0);
  const Outcome unchanged =
      run({"update-elements", "--quiet", "--url", server_->url("/dated?at=1000000000")}, false, true);
  EXPECT_EQ(unchanged.err, "<6>ky_pz-predict: nasa.all unchanged\n");
  const Outcome failed = run({"update-elements", "--quiet", "--url", server_->url("/missing")}, false, true);
  EXPECT_EQ(failed.err, "<3>" + notUpdated(server_->url("/missing")).substr(0) + "HTTP 404\n");

  StationSettings settings;
  applyDefaultSettings(settings);
  settings.satelliteName = "FO-29";
  ASSERT_TRUE(writeSettings(settings, "ky_pz1.dat").ok());
  const Outcome warned = run({"update-elements", "--quiet", "--url", server_->url("/good")}, false, true);
  EXPECT_EQ(warned.err,
            "<6>ky_pz-predict: nasa.all updated: 3 sets\n<4>ky_pz-predict: warning: FO-29 is not in nasa.all\n");
  // --no-settings names no satellite of the operator's: nothing to warn of.
  const Outcome plain = run({"update-elements", "--quiet", "--no-settings", "--url", server_->url("/good")});
  EXPECT_EQ(plain.err, "");
  // Nor does its summary name one: the settings' satellite is named only
  // when a settings file was read.
  EXPECT_EQ(run({"update-elements", "--no-settings", "--url", server_->url("/good")}).out,
            "nasa.all updated: 3 sets\n");
  EXPECT_EQ(run({"update-elements", "--url", server_->url("/good")}).out,
            "nasa.all updated: 3 sets, FO-29 not among them\n");
}

TEST(UpdateElementsLines, CountsAreGroupedByThousands) {
  EXPECT_EQ(groupedCount(0), "0");
  EXPECT_EQ(groupedCount(999), "999");
  EXPECT_EQ(groupedCount(1234), "1,234");
  EXPECT_EQ(groupedCount(1234567), "1,234,567");
}

TEST(IsUpdateElementsCommand, FindsTheCommandWordPastOptionValues) {
  EXPECT_TRUE(isUpdateElementsCommand({"update-elements"}));
  EXPECT_TRUE(isUpdateElementsCommand({"--settings", "x.dat", "update-elements"}));
  EXPECT_TRUE(isUpdateElementsCommand({"--settings=x.dat", "update-elements", "--url", "u"}));
  EXPECT_TRUE(isUpdateElementsCommand({"--quiet", "update-elements"}));
  EXPECT_TRUE(isUpdateElementsCommand({"--keep-missing", "--settings", "x.dat", "update-elements"}));
  EXPECT_TRUE(isUpdateElementsCommand({"--time-limit", "60", "update-elements"}));
  EXPECT_FALSE(isUpdateElementsCommand({"--elements", "update-elements", "passes"}));
  EXPECT_FALSE(isUpdateElementsCommand({"passes", "update-elements"}));
  EXPECT_FALSE(isUpdateElementsCommand({"update-elements", "-h"}));
  EXPECT_FALSE(isUpdateElementsCommand({}));
  EXPECT_TRUE(isUpdateElementsCommand({"--no-settings", "--", "update-elements"}));
  EXPECT_FALSE(isUpdateElementsCommand({"--", "passes", "update-elements"}));
}

}  // namespace
}  // namespace ky
