#include "tools/update_elements_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/element_server.h"
#include "support/working_folder.h"
#include "station/settings_file.h"
#include "tools/predict_program.h"

namespace ky {
namespace {

const std::string kFresh = std::string(KY_TEST_DATA) + "/station/fresh_elements.txt";
const std::string kOld = "OLD\r\n";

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
  UpdateElementsCommand() { folder.put("nasa.all", kOld); }

  Outcome run(const std::vector<std::string>& arguments, bool progress = false) {
    std::ostringstream out, err;
    const int status = runUpdateElementsCommand(arguments, out, err, progress);
    return {status, out.str(), err.str()};
  }

  static ElementServer* server_;
  WorkingFolder folder;
};

ElementServer* UpdateElementsCommand::server_ = nullptr;

TEST_F(UpdateElementsCommand, ReplacesTheFileAndSaysSoOnOneLine) {
  const Outcome r = run({"update-elements", "--url", server_->url("/good"), "--elements", "fresh.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "fresh.txt updated: 3 sets, AO-40 among them\n");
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
  ASSERT_EQ(writeSettings(settings, "station.dat"), "");
  const Outcome r = run({"--settings", "station.dat", "update-elements"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "mine.tle updated: 3 sets, SO-50 among them\n");
  EXPECT_EQ(fileText("mine.tle"), fileText(kFresh));
}

TEST_F(UpdateElementsCommand, AFailedDownloadIsOneLineWithStatus2) {
  const Outcome r = run({"update-elements", "--url=" + server_->url("/missing")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ky_pz-predict: nasa.all not updated: HTTP 404\n");
  EXPECT_EQ(fileText("nasa.all"), kOld);
  EXPECT_FALSE(std::filesystem::exists("nasa.all.old"));
}

TEST_F(UpdateElementsCommand, BadCommandLinesAreRefusedOnOneLine) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"update-elements", "--url"}, "ky_pz-predict: --url needs a value\n"},
      {{"update-elements", "--elements="}, "ky_pz-predict: --elements needs a value\n"},
      {{"update-elements", "--count", "5"}, "ky_pz-predict: unknown option for update-elements: --count\n"},
      {{"update-elements", "passes"}, "ky_pz-predict: update-elements takes no other command: passes\n"},
      {{"update-elements", "update-elements"}, "ky_pz-predict: update-elements takes no other command: update-elements\n"},
      {{"update-elements", "--settings", "none.dat", "--url", "file:///nonexistent"},
       "ky_pz-predict: cannot read the settings file none.dat: no such file\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(fileText("nasa.all"), kOld);
}

TEST_F(UpdateElementsCommand, ProgressGoesToStandardErrorOnOneRewrittenLine) {
  const Outcome r = run({"update-elements", "--url", server_->url("/good")}, true);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "nasa.all updated: 3 sets, AO-40 among them\n");
  EXPECT_NE(r.err.find("\rFetching ["), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), std::string::npos) << "the line is rewritten, never ended";
  EXPECT_EQ(r.err.back(), '\r') << "and blanked at the end";
}

TEST_F(UpdateElementsCommand, ThePredictProgramHandsTheCommandOver) {
  std::ostringstream out, err;
  const int status =
      runPredictProgram({"--elements", "other.txt", "update-elements", "--url", server_->url("/good")}, 0, out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(out.str(), "other.txt updated: 3 sets, AO-40 among them\n");

  std::ostringstream helpOut, helpErr;
  EXPECT_EQ(runPredictProgram({"update-elements", "--help"}, 0, helpOut, helpErr), 0);
  EXPECT_NE(helpOut.str().find("ky_pz-predict update-elements [--url URL] [--elements FILE] [--settings FILE]"),
            std::string::npos);
}

TEST(IsUpdateElementsCommand, FindsTheCommandWordPastOptionValues) {
  EXPECT_TRUE(isUpdateElementsCommand({"update-elements"}));
  EXPECT_TRUE(isUpdateElementsCommand({"--settings", "x.dat", "update-elements"}));
  EXPECT_TRUE(isUpdateElementsCommand({"--settings=x.dat", "update-elements", "--url", "u"}));
  EXPECT_FALSE(isUpdateElementsCommand({"--elements", "update-elements", "passes"}));
  EXPECT_FALSE(isUpdateElementsCommand({"passes", "update-elements"}));
  EXPECT_FALSE(isUpdateElementsCommand({"update-elements", "-h"}));
  EXPECT_FALSE(isUpdateElementsCommand({}));
}

}  // namespace
}  // namespace ky
