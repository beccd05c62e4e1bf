// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program on the headless platform in a scratch working folder:
// files are put there, keys are scripted, and at every key poll the screen is
// read back as text, noting which page it shows and whether a number ever
// came out as an infinity or a NaN.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "state/program.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"

namespace ky {

namespace fs = std::filesystem;

inline constexpr char kGoodElements[] =
    "AO-40\r\n"
    "1 26609U 00072B   26170.50000000 -.00000123  00000-0  10000-3 0  9990\r\n"
    "2 26609   6.4000 100.0000 7900000 200.0000  20.0000  1.25580000 12345\r\n"
    "KYSAT-1\r\n"
    "1 99901U 26001A   26172.41666667  .00016717  00000-0  10270-3 0  9992\r\n"
    "2 99901  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391 12343\r\n";

// The settings line of a station tracking `name` from the file `file`.
inline std::string settingsFor(const std::string& name, const std::string& file) {
  return "36,-28,10,\"" + name + "\",\"" + file + "\",435,145,0,0,0,0,90,0,360,2,10,10,0\r\n";
}

// "inf" or "nan" (any case) standing as a word of its own: what a printed
// infinity or NaN looks like through the masks or a plain conversion.
inline bool showsInfinityOrNan(const std::string& text) {
  std::string lower;
  for (char c : text) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  for (const char* word : {"inf", "nan"}) {
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      const bool letterBefore = at > 0 && std::isalpha(static_cast<unsigned char>(lower[at - 1]));
      const bool letterAfter = at + 3 < lower.size() && std::isalpha(static_cast<unsigned char>(lower[at + 3]));
      if (!letterBefore && !letterAfter) return true;
    }
  }
  return false;
}

class StationRun : public ::testing::Test {
 protected:
  StationRun() { h.host.onPoll = [this] { look(); }; }

  // Runs the program until it ends (its exit status) or the key script runs
  // out (-1).
  int run() {
    return untilKeysEnd([&] { return runProgram(program); }).value_or(-1);
  }

  // The page now on the screen, by its fixed texts.
  std::string pageShown() const { return ky::pageShown(h.screen); }
  bool saw(const std::string& page) const {
    for (const std::string& p : pages)
      if (p == page) return true;
    return false;
  }
  // `first` was shown and the next page was `then`.
  bool sawThen(const std::string& first, const std::string& then) const {
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
      if (pages[i] == first && pages[i + 1] == then) return true;
    return false;
  }

  // Called at every key poll: notes the page and any infinity or NaN.
  void look() {
    const std::string page = pageShown();
    if (pages.empty() || pages.back() != page) pages.push_back(page);
    if (badScreen.empty()) {
      const std::string text = screenText(h.screen);
      if (showsInfinityOrNan(text)) badScreen = text;
    }
    if (onLook) onLook();
  }

  WorkingFolder folder;  // the working directory of the run
  Headless h;
  Program program{h.platform()};
  std::vector<std::string> pages;  // each page once per visit, in order
  std::string badScreen;           // the first screen that showed inf or nan
  std::function<void()> onLook;    // a test's own step at each poll
};

}  // namespace ky
