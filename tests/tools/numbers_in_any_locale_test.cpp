// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers are read and written with a decimal point whatever the locale:
// under a locale whose decimal sign is a comma, the settings file, the
// screen's masks, the prompts' numbers and ky_pz-predict's tables read and
// write exactly what they do in the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "format/format_using.h"
#include "format/numeric_reply.h"
#include "format/settings_number.h"
#include "station/settings_file.h"
#include "support/working_folder.h"
#include "tools/predict_program.h"

namespace ky {
namespace {

const std::string kData = KY_TEST_DATA;

// A German locale made in the test's folder (none need be installed); the C
// locale again at the end, for the C library and the streams alike.
class CommaLocale {
 public:
  explicit CommaLocale(const std::string& folder) {
    const std::string made = folder + "/de_DE.UTF-8";
    const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      why_ = "localedef could not make de_DE.UTF-8 (are the locale sources installed?)";
      return;
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (std::setlocale(LC_ALL, "") == nullptr) {
      why_ = "setlocale refused the de_DE.UTF-8 made here";
      return;
    }
    try {
      std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
      why_ = "the C++ library refused the de_DE.UTF-8 made here";
    }
  }
  ~CommaLocale() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LC_ALL");
    ::unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Empty when the locale is in force.
  const std::string& why() const { return why_; }

 private:
  std::string why_;
};

struct Printed {
  int status = 0;
  std::string out, err;
};

Printed predict(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = runPredictProgram(arguments, 1767325860, out, err);
  return {status, out.str(), err.str()};
}

// The commands and formats that print numbers, and the station and
// frequencies given as options.
const std::vector<std::vector<std::string>> kRuns = {
    {"ephemeris", "--satellite", "WORKED", "--station", "65.05,25.5,12.5", "--downlink", "437.8", "--uplink",
     "145.99", "--count", "3"},
    {"ephemeris", "--satellite", "WORKED", "--format", "json", "--count", "2"},
    {"passes", "--satellite", "WORKED", "--count", "2"},
    {"passes", "--satellite", "WORKED", "--exact", "--format", "json", "--min-elevation", "2.5", "--max-days",
     "1.5"},
    {"schedule", "--all", "--hours", "12.5", "--format", "csv"},
    {"passes", "--satellite", "WORKED", "--station", "95.5,25,0"},  // a refusal that names the value
};

TEST(NumbersInAnyLocale, ACommaLocaleChangesNoNumberReadOrWritten) {
  const WorkingFolder folder;
  folder.put("ky_pz1.dat", "65.05,25.5,12.5,\"WORKED\",\"" + kData +
                               "/elements/worked_example.txt\",435.5,-145.95,888,10.5,180,0,90,0,360,2.5,12.5,"
                               "20,1\r\n");
  // What the C locale gives.
  std::vector<Printed> expected;
  for (const auto& arguments : kRuns) expected.push_back(predict(arguments));
  const std::string line = [] {
    StationSettings s;
    EXPECT_TRUE(loadSettings(s, "ky_pz1.dat").ok());
    return settingsLine(s);
  }();

  std::filesystem::create_directory(folder.path() / "locale");
  const CommaLocale comma(folder.path("locale"));
  if (!comma.why().empty()) GTEST_SKIP() << comma.why();
  // The locale is in force: the C library writes and reads a comma.
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.1f", 435.5);
  ASSERT_STREQ(shown, "435,5");
  ASSERT_EQ(std::strtod("435.5", nullptr), 435.0);

  // The settings file.
  StationSettings s;
  ASSERT_TRUE(loadSettings(s, "ky_pz1.dat").ok());
  EXPECT_EQ(s.downlinkMHz, 435.5);
  EXPECT_EQ(s.heightM, 12.5f);
  EXPECT_EQ(settingsLine(s), line);
  EXPECT_EQ(line.substr(0, 25), "65.05,25.5,12.5,\"WORKED\",");
  EXPECT_EQ(settingsNumberText(-0.25f), "-.25");
  EXPECT_EQ(settingsNumberText(12345678.0f), "1.234568E+07");
  double read = 0;
  ASSERT_TRUE(parseSettingsNumber("-1.5E-3", read));
  EXPECT_EQ(read, -0.0015);

  // The masks and the prompts' numbers.
  EXPECT_EQ(formatUsing("1. LA:  ####.#### deg N", 65.05f), "1. LA:    65.0500 deg N");
  EXPECT_EQ(formatUsing("##.##^^^^", 0.0000123), " 1.23E-05");
  EXPECT_EQ(formatUsing("###.##", -0.125), " -0.13");
  ASSERT_TRUE(parseNumericReply(" 145.95 ", read));
  EXPECT_EQ(read, 145.95);
  EXPECT_FALSE(parseNumericReply("145,95", read));

  // ky_pz-predict, byte for byte.
  for (std::size_t i = 0; i < kRuns.size(); ++i) {
    SCOPED_TRACE(kRuns[i][0] + " " + kRuns[i].back());
    const Printed got = predict(kRuns[i]);
    EXPECT_EQ(got.status, expected[i].status);
    EXPECT_EQ(got.out, expected[i].out);
    EXPECT_EQ(got.err, expected[i].err);
  }
  EXPECT_NE(expected[1].out.find("\"latitude_deg\":65.0500"), std::string::npos) << expected[1].out;
  EXPECT_NE(expected.back().err.find("latitude 95.5 is outside"), std::string::npos) << expected.back().err;
}

}  // namespace
}  // namespace ky
