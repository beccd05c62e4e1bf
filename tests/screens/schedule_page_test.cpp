// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/schedule_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calendar/unix_seconds.h"
#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "platform/headless.h"
#include "shell/dispatcher.h"
#include "station/element_sets.h"
#include "support/many_sets.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"
#include "tracking/tracking_mode.h"
#include "shell/page_parts.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

const KeyCode kEscKey{kEsc};
const KeyCode kEnterKey{kEnter};
const KeyCode kDown = extendedKey(scan::Down);
const KeyCode kPgDn = extendedKey(scan::PgDn);
const StationPosition kMunich{48.0f, 11.0f, 500};
constexpr int kFirstListRow = 10, kListRows = 16;

// The settings line of the station: Munich, the satellite AO-40 of sets.tle.
const std::string kSettingsLine = "48,11,500,\"AO-40\",\"sets.tle\",435,145,0,0,0,0,90,0,360,1,10,10,0";

// The first whole minute from 12:00 on 2026-06-21 at which KYSAT-LEO stands
// well up over Munich, so a pass is in progress when the list starts.
ClockReading startDuringAPass() {
  const auto sets = readElementSets(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle");
  const OrbitModel model = computeOrbitModel(kMunich, (*sets)[0].elements);
  const long long noon = unixSecondsOf({2026, 6, 21, 12, 0, 0});
  for (long long s = noon; s < noon + 86400; s += 60) {
    if (classicLookAnglesAt(model, instantOfUnixSeconds(s)).elevationDeg > 10) return clockReadingOf(s);
  }
  ADD_FAILURE() << "KYSAT-LEO never rises";
  return {};
}

// A list row as the page shows it: the name, the mark of an old set, the
// AOS, the columns from the duration to the LOS azimuth, the time to AOS.
struct ShownRow {
  bool chosen = false;
  std::string name, oldMark, when, rest, toAos;
};

ShownRow shownRow(const std::string& row) {
  const auto trimmed = [](std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
  };
  return {row[1] == '>',          trimmed(row.substr(3, 16)),  trimmed(row.substr(19, 1)),
          trimmed(row.substr(21, 14)), row.substr(36, 34), trimmed(row.substr(71, 8))};
}

// A model whose sets wait until `open` before they are computed (for 20 s
// at most, so that a test that fails to open it still ends).
ModelFor gatedModel(std::atomic<bool>& open, std::atomic<int>& begun) {
  const ModelFor classic = classicModelFor(kMunich);
  return [classic, &open, &begun](const NamedElementSet& set) {
    begun.fetch_add(1);
    for (int i = 0; i < 20'000 && !open.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return classic(set);
  };
}

std::string twoDigits(int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); }

// The page (or the whole program) on the headless platform. Each time a
// computed list comes up, the next of `whenListed` runs (it pushes keys).
class SchedulePage : public ::testing::Test {
 protected:
  SchedulePage() {
    fs::copy_file(fs::path(KY_TEST_DATA) / "passes" / "pass_sets.tle", folder.path("sets.tle"));
    StationSettings& s = program.settings;
    s.latitudeDeg = 48;
    s.longitudeDeg = 11;
    s.heightM = 500;
    s.satelliteName = "AO-40";
    s.elementFileName = "sets.tle";
    h.clock.set(start);
    h.host.onPoll = [this] { watch(); };
  }

  bool computing() const {
    const std::string first = trimmedRow(h.screen, kFirstListRow);
    return first.starts_with("   Reading ") || first.starts_with("   Computing passes: ");
  }
  bool onSchedulePage() const { return h.screen.rowText(4).find("Pass   Schedule") != std::string::npos; }

  void watch() {
    if (alsoOnPoll) alsoOnPoll();
    if (computing()) {
      progress.push_back(trimmedRow(h.screen, kFirstListRow).substr(3));
      listDue = true;
    } else if (listDue && onSchedulePage()) {
      listDue = false;
      lists.push_back(screenText(h.screen));
      if (listed < whenListed.size()) whenListed[listed++]();
    }
  }

  std::optional<Screen> run(const ModelFor& model) {
    return untilKeysEnd([&] { return runSchedule(scheduleParts(program), model); });
  }
  std::optional<Screen> run() { return run(classicModelFor(kMunich)); }
  int runWholeProgram() {
    return untilKeysEnd([&] { return runProgram(program); }).value_or(-1);
  }

  void push(const std::vector<KeyCode>& keys) {
    for (const KeyCode& key : keys) h.host.pushKey(key);
  }

  // The rows of the list now on the screen.
  std::vector<ShownRow> rowsShown() const {
    std::vector<ShownRow> rows;
    for (int row = kFirstListRow; row < kFirstListRow + kListRows; ++row) {
      if (trimmedRow(h.screen, row).empty()) break;
      rows.push_back(shownRow(h.screen.rowText(row)));
    }
    return rows;
  }
  std::string noteRow() const { return trimmedRow(h.screen, 26); }

  WorkingFolder folder;
  Headless h;
  Program program{h.platform()};
  ClockReading start = startDuringAPass();
  std::vector<std::function<void()>> whenListed;
  std::size_t listed = 0;
  std::function<void()> alsoOnPoll;
  bool listDue = false;
  std::vector<std::string> progress;  // the progress lines seen
  std::vector<std::string> lists;     // the screen each time a list came up
};

TEST_F(SchedulePage, EveryPassOfTheDayByAosThePassesInProgressMarked) {
  std::vector<ShownRow> rows;
  std::string firstPosition, secondPosition;
  whenListed.push_back([&] {
    firstPosition = noteRow();
    for (const ShownRow& row : rowsShown()) rows.push_back(row);
    push({kPgDn});
    alsoOnPoll = [&] {
      if (!secondPosition.empty()) return;
      secondPosition = noteRow();
      for (const ShownRow& row : rowsShown()) rows.push_back(row);
      push({kEscKey});
    };
  });
  ASSERT_EQ(run(), Screen::Main);

  EXPECT_EQ(textAt(h.screen, 4, 10, 41), "*****    Pass   Schedule         *****   ");
  EXPECT_EQ(h.screen.palette(0).blue, 40);
  EXPECT_EQ(trimmedRow(h.screen, 6), "   Next 24 h from 2026-06-21 " + twoDigits(start.hour) + ":" +
                                          twoDigits(start.minute) + ":00 UTC, above  0.0 deg");
  EXPECT_EQ(trimmedRow(h.screen, 7), "   Satellites: every set of sets.tle");
  EXPECT_EQ(trimmedRow(h.screen, 9),
            "   Satellite         Date  AOS UTC  Duration MaxEL MaxAZ AOS AZ LOS AZ   AOS in");
  EXPECT_FALSE(progress.empty());

  // More than a page: the place in the list is shown, and PgDn goes on.
  ASSERT_GT(rows.size(), std::size_t(kListRows));
  const std::string total = " of " + std::to_string(rows.size()) + " passes";
  EXPECT_TRUE(firstPosition.ends_with("1-16" + total)) << firstPosition;
  EXPECT_TRUE(secondPosition.ends_with("17-" + std::to_string(rows.size()) + total)) << secondPosition;
  EXPECT_TRUE(rows[0].chosen);
  EXPECT_TRUE(rows[kListRows].chosen);  // PgDn moved the choice a page on
  EXPECT_EQ(h.screen.cellAt(kFirstListRow, 4).colour, 15);  // the row chosen stands out
  EXPECT_EQ(h.screen.cellAt(kFirstListRow + 1, 4).colour, 7);

  // By AOS: a satellite that never sets first (no AOS), then the AOS times
  // in order (the date first, so the next day's come last).
  std::map<std::string, int> nowRows;
  std::string previous;
  for (const ShownRow& row : rows) {
    if (row.when == "always up") {
      EXPECT_EQ(previous, "") << row.name;
    } else {
      EXPECT_GE(row.when, previous) << row.name;
      previous = row.when;
    }
    if (row.toAos == "now") ++nowRows[row.name];
  }
  EXPECT_EQ(rows[0].name, "KYSAT-QO");
  EXPECT_EQ(rows[0].when, "always up");
  // Marked "now" exactly the satellites up at the start, by their look angles.
  const auto sets = readElementSets("sets.tle");
  const UtcInstant at = instantOfUnixSeconds(unixSecondsOf(start));
  int upClearly = 0;
  for (const NamedElementSet& set : *sets) {
    const float elevationDeg = classicLookAnglesAt(computeOrbitModel(kMunich, set.elements), at).elevationDeg;
    if (std::abs(elevationDeg) < 1) continue;  // too near the horizon to tell
    EXPECT_EQ(nowRows[set.name], elevationDeg > 0 ? 1 : 0) << set.name << " at " << elevationDeg;
    upClearly += elevationDeg > 0;
  }
  EXPECT_GE(upClearly, 2);  // KYSAT-LEO and the geostationary one at least
  EXPECT_EQ(nowRows["KYSAT-LEO"], 1);
  EXPECT_EQ(nowRows["KYSAT-GOES"], 0);  // never up over Munich
}

TEST_F(SchedulePage, EnterMakesTheSatelliteChosenTheOneThatF5Tracks) {
  folder.put("ky_pz1.dat", kSettingsLine + "\r\n");
  std::string chosen, tracked;
  h.host.pushKey(extendedKey(scan::F2));
  whenListed.push_back([&] {
    // The first after the top row that is not the satellite in force.
    const std::vector<ShownRow> rows = rowsShown();
    std::size_t k = 1;
    while (k < rows.size() && rows[k].name == "AO-40") ++k;
    ASSERT_LT(k, rows.size());
    chosen = rows[k].name;
    for (std::size_t i = 0; i < k; ++i) push({kDown});
    push({kEnterKey, extendedKey(scan::F5)});
  });
  alsoOnPoll = [&] {
    if (tracked.empty() && h.screen.rowText(29).find("Tracking on;") != std::string::npos) {
      tracked = program.satellite->elements.name;
      push({kEscKey, extendedKey(scan::F7)});
    }
  };
  EXPECT_EQ(runWholeProgram(), 0);
  ASSERT_NE(chosen, "");
  EXPECT_NE(chosen, "AO-40");
  EXPECT_EQ(program.settings.satelliteName, chosen);
  EXPECT_EQ(tracked, chosen);
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"),
            "48,11,500,\"" + chosen + "\",\"sets.tle\",435,145,0,0,0,0,90,0,360,1,10,10,0\r\n");
}

TEST_F(SchedulePage, EscAndF7LeaveWithoutAChange) {
  for (const KeyCode& key : {kEscKey, extendedKey(scan::F7), KeyCode("A")}) {
    listed = 0;
    lists.clear();
    whenListed = {[&] { push({kDown, key}); }};
    ASSERT_EQ(run(), Screen::Main);
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(program.settings.satelliteName, "AO-40");
  }
}

// Sets whose names the main screen's rule finds otherwise: AO-73 comes first
// and its name begins with "AO-7"; a set without a name line.
TEST_F(SchedulePage, EnterSelectsBySomethingThatFindsThatVerySet) {
  const auto sets = readElementSets("sets.tle");
  const std::string line1 = (*sets)[0].line1, line2 = (*sets)[0].line2;
  const auto renumbered = [](std::string line, const std::string& number) { return line.replace(2, 5, number); };
  folder.put("sets.tle", "AO-73\n" + renumbered(line1, "39444") + "\n" + renumbered(line2, "39444") + "\nAO-7\n" +
                             renumbered(line1, "07530") + "\n" + renumbered(line2, "07530") + "\n" +
                             renumbered(line1, "12345") + "\n" + renumbered(line2, "12345") + "\n");
  const struct {
    std::string shown, selected, loaded;
  } cases[] = {{"AO-73", "AO-73", "AO-73"}, {"AO-7", "07530", "AO-7"}, {"12345", "12345", ""}};
  for (const auto& c : cases) {
    listed = 0;
    whenListed = {[&] {
      const std::vector<ShownRow> rows = rowsShown();
      std::size_t k = 0;
      while (k < rows.size() && rows[k].name != c.shown) ++k;
      ASSERT_LT(k, rows.size()) << c.shown;
      for (std::size_t i = 0; i < k; ++i) push({kDown});
      push({kEnterKey});
    }};
    ASSERT_EQ(run(), Screen::Main) << c.shown;
    EXPECT_EQ(program.settings.satelliteName, c.selected);
    const std::optional<LoadedSatellite> loaded = loadSatellite(program.settings);
    ASSERT_TRUE(loaded) << c.shown;
    EXPECT_EQ(loaded->elements.name, c.loaded);
    EXPECT_EQ(std::lround(loaded->elements.catalogNumber), std::stol(c.selected == "AO-73" ? "39444" : c.selected));
  }
}

TEST_F(SchedulePage, FavouritesPromptTakesNamesAndNumbersAndKeepsOnEscOrEnter) {
  const struct {
    std::string typed;  // "" alone: Enter; "\x1b": Esc
    std::string kept;
    std::vector<std::string> listed;  // the satellites of the list, sorted
  } cases[] = {
      {"KYSAT-LEO, 90011 ,, SUN,KYSAT-L", "KYSAT-LEO, 90011, SUN, KYSAT-L", {"KYSAT-LEO", "KYSAT-SSO", "SUN"}},
      {"\x1b", "KYSAT-LEO, 90011, SUN, KYSAT-L", {}},
      {"", "KYSAT-LEO, 90011, SUN, KYSAT-L", {}},
      {"KYSAT-Q\"O, NOPE", "KYSAT-QO, NOPE", {"KYSAT-QO"}},  // the quote is not taken
      {"-", "", {}},
  };
  for (const auto& c : cases) {
    listed = 0;
    lists.clear();
    std::vector<ShownRow> rows;
    std::string note;
    whenListed = {[&] {
                    push({KeyCode("f")});
                    for (const char ch : c.typed) push({KeyCode(1, ch)});
                    if (c.typed != "\x1b") push({kEnterKey});
                  },
                  [&] {
                    rows = rowsShown();
                    note = noteRow();
                    push({kEscKey});
                  }};
    const bool recomputed = !c.listed.empty() || c.typed == "-";
    if (!recomputed) whenListed[0] = [&, first = whenListed[0]] {
      first();
      push({kEscKey});
    };
    ASSERT_EQ(run(), Screen::Main) << c.typed;
    EXPECT_EQ(program.settings.favouriteSatellites, c.kept) << c.typed;
    EXPECT_EQ(lists.size(), recomputed ? 2u : 1u) << c.typed;
    if (c.listed.empty()) continue;
    EXPECT_EQ(trimmedRow(h.screen, 7), "   Satellites: " + c.kept);
    std::vector<std::string> names;
    for (const ShownRow& row : rows)
      if (std::find(names.begin(), names.end(), row.name) == names.end()) names.push_back(row.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.listed) << c.typed;
    if (c.kept.find("NOPE") != std::string::npos) {
      EXPECT_TRUE(note.starts_with("   Not found: NOPE")) << note;
    }
  }
}

TEST_F(SchedulePage, FavouritesAreKeptInTheSettingsFileForTheNextRun) {
  folder.put("ky_pz1.dat", kSettingsLine + "\r\n");
  h.host.pushKey(extendedKey(scan::F2));
  whenListed = {[&] {
                  h.host.pushText("fKYSAT-LEO, 90011\r");
                },
                [&] { push({kEscKey, extendedKey(scan::F7)}); }};
  ASSERT_EQ(runWholeProgram(), 0);
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), kSettingsLine + ",\"\",\"\",\"\",\"\",\"KYSAT-LEO, 90011\"\r\n");

  // The next run reads them back and lists those two.
  Headless next;
  Program again{next.platform()};
  next.clock.set(start);
  next.host.pushKey(extendedKey(scan::F2));
  bool seen = false;
  next.host.onPoll = [&] {
    if (!seen && next.screen.rowText(7).find("Satellites: KYSAT-LEO, 90011") != std::string::npos) {
      seen = true;
      next.host.pushKey(kEscKey);
      next.host.pushKey(extendedKey(scan::F7));
    }
  };
  EXPECT_EQ(untilKeysEnd([&] { return runProgram(again); }).value_or(-1), 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(again.settings.favouriteSatellites, "KYSAT-LEO, 90011");
}

TEST_F(SchedulePage, MinimumElevationListsOnlyPassesAboveItForTheRun) {
  std::vector<ShownRow> low, high;
  whenListed = {[&] {
                  low = rowsShown();
                  h.host.pushText("e10\r");
                },
                [&] {
                  high = rowsShown();
                  push({kEscKey});
                }};
  ASSERT_EQ(run(), Screen::Main);
  EXPECT_EQ(program.scheduleMinElevationDeg, 10);
  EXPECT_EQ(trimmedRow(h.screen, 6).substr(trimmedRow(h.screen, 6).size() - 14), "above 10.0 deg");
  ASSERT_FALSE(high.empty());
  for (const ShownRow& row : high) EXPECT_GE(std::stod(row.rest.substr(9, 5)), 10.0) << row.name;
  // The next opening keeps it.
  listed = 0;
  whenListed = {[&] { push({kEscKey}); }};
  ASSERT_EQ(run(), Screen::Main);
  EXPECT_TRUE(lists.back().find("above 10.0 deg") != std::string::npos);
}

// A satellite that comes down within the day: its passes before that, then
// a row for the decay in its place in time.
TEST_F(SchedulePage, ADecayIsARowAfterTheLastPasses) {
  fs::copy_file(fs::path(KY_TEST_DATA) / "passes" / "decay_sets.tle", folder.path("decay.tle"));
  program.settings.elementFileName = "decay.tle";
  program.settings.favouriteSatellites = "KYSAT-DECAY-04";
  h.clock.set({2026, 6, 23, 6, 0, 0});
  std::vector<ShownRow> rows;
  whenListed.push_back([&] {
    rows = rowsShown();
    push({kEscKey});
  });
  ASSERT_EQ(run(modelFor(ModelChoice::Sgp4, kMunich)), Screen::Main);
  ASSERT_GE(rows.size(), 2u);
  // SGP4 gives up on it at 16:34:30 (python-sgp4 at 16:34:29.5).
  const ShownRow& end = rows.back();
  EXPECT_EQ(end.name, "KYSAT-DECAY-04");
  EXPECT_EQ(end.when.substr(0, 12), "06-23 16:34:") << end.when;
  EXPECT_EQ(end.rest.substr(0, 20), " decayed about then ");
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_LT(rows[i].when, end.when);
    EXPECT_NE(rows[i].rest.find(':'), std::string::npos) << "a pass with its duration";
  }
  EXPECT_EQ(noteRow().find("not computed"), std::string::npos);
}

TEST_F(SchedulePage, KeysAreAnsweredWhileTheListIsComputed) {
  std::atomic<bool> open{false};
  std::atomic<int> begun{0};
  std::string progressWhilePrompting;
  bool typed = false;
  alsoOnPoll = [&] {
    // No set can be computed: the minimum elevation is asked and taken all the same.
    if (!typed && !progress.empty()) {
      typed = true;
      h.host.pushText("e10");
    }
    if (!open.load() && h.screen.rowText(27).find("Min. elevation /deg? 10") != std::string::npos) {
      progressWhilePrompting = progress.back();
      h.host.pushKey(kEnterKey);
      open.store(true);
    }
  };
  whenListed = {[&] { push({kEscKey}); }};
  // The first computation waits at its first set until the reply is typed.
  ASSERT_EQ(run(gatedModel(open, begun)), Screen::Main);
  EXPECT_EQ(progressWhilePrompting, "Computing passes: 0 of 8 sets");
  EXPECT_EQ(program.scheduleMinElevationDeg, 10);
  EXPECT_EQ(lists.size(), 1u);
  EXPECT_TRUE(lists[0].find("above 10.0 deg") != std::string::npos);
}

TEST_F(SchedulePage, EscWhileComputingReturnsAtOnceAndStopsTheWork) {
  folder.put("sets.tle", manyLowOrbitsFile(1000));
  std::atomic<bool> open{false};
  std::atomic<int> begun{0};
  alsoOnPoll = [&] {
    if (!open.load() && begun.load() > 0) {
      push({kEscKey});
      open.store(true);  // the sets begun may end; Esc is answered first
    }
  };
  ASSERT_EQ(run(gatedModel(open, begun)), Screen::Main);
  EXPECT_TRUE(lists.empty());
  EXPECT_LT(begun.load(), 100);  // of 1,000: the work stopped with the page
}

TEST_F(SchedulePage, CloseRequestWhileComputingEndsTheProgramAsF7Does) {
  // Written back as the program writes it, so the file shows it was saved.
  folder.put("ky_pz1.dat", "48.0,11.0" + kSettingsLine.substr(5) + "\r\n");
  h.host.pushKey(extendedKey(scan::F2));
  alsoOnPoll = [&] {
    if (computing()) h.host.requestQuit();
  };
  EXPECT_EQ(runWholeProgram(), 0);
  EXPECT_FALSE(progress.empty());
  EXPECT_TRUE(lists.empty());
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), kSettingsLine + "\r\n");
}

// "/" starts a search in which every character typed is search text, the
// capitals too (elsewhere "A" would act as F7): the choice jumps to the first
// row whose satellite's name (in any case) or catalogue number begins with
// it, the text shown under the list, until Enter or Esc ends the search;
// Enter then takes the row chosen.
TEST_F(SchedulePage, SlashSearchesByNameOrNumberUntilEnterOrEsc) {
  const struct {
    const char* typed;
    const char* found;  // "" for none: the choice stays on the first row
  } cases[] = {{"KYSAT-S", "KYSAT-SSO"}, {"kysat-q", "KYSAT-QO"}, {"90013", "KYSAT-HEO"}, {"AO", "AO-40"},
               {"KYSAT-X", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    listed = 0;
    lists.clear();
    std::vector<ShownRow> first;
    std::string findLine, keysLine, afterLine;
    whenListed = {[&] {
      first = rowsShown();
      push({KeyCode("/")});
      h.host.pushText(c.typed);
      alsoOnPoll = [&] {
        if (h.host.droppedKeys() == 0 && trimmedRow(h.screen, 27).find("Find: ") != std::string::npos) {
          findLine = trimmedRow(h.screen, 27);
          keysLine = trimmedRow(h.screen, 28);
        }
      };
      push({kEnterKey});  // ends the search
      push({*c.found ? kEnterKey : kEscKey});
    }};
    ASSERT_EQ(run(), Screen::Main);
    alsoOnPoll = nullptr;
    EXPECT_EQ(findLine.rfind(std::string("   Find: ") + c.typed, 0), 0u) << findLine;
    EXPECT_EQ(findLine.find("(no satellite begins so)") != std::string::npos, *c.found == '\0') << findLine;
    EXPECT_NE(keysLine.find("<enter> or <esc> ends the search"), std::string::npos) << keysLine;
    EXPECT_EQ(trimmedRow(h.screen, 27), "");  // the search ended
    EXPECT_NE(trimmedRow(h.screen, 28).find("</> find"), std::string::npos);
    if (*c.found) {
      EXPECT_EQ(program.settings.satelliteName, c.found);
      // The first of that satellite's rows by AOS was chosen.
      std::size_t k = 0;
      while (k < first.size() && first[k].name != c.found) ++k;
      ASSERT_LT(k, first.size());
      EXPECT_TRUE(rowsShown()[k % std::size_t(kListRows)].chosen);
    } else {
      EXPECT_EQ(program.settings.satelliteName, "AO-40");
      EXPECT_TRUE(rowsShown()[0].chosen);
    }
  }
}

TEST_F(SchedulePage, HAsksForTheHoursAheadFromOneTo240ForTheRun) {
  std::vector<ShownRow> lastPage;
  int refusals = 0;
  bool askedAfresh = false;
  alsoOnPoll = [&] {
    // Each refusal asks again at the same place, the reply blanked.
    // The refusal stands alone on the keys' row: nothing of the keys is left.
    const bool afresh = trimmedRow(h.screen, 27) == "   Hours ahead, 1...240?" &&
                        trimmedRow(h.screen, 28) == "   Redo from start";
    if (afresh && !askedAfresh) ++refusals;
    askedAfresh = afresh;
  };
  whenListed = {[&] { h.host.pushText("h0\r300\r2.5\r48\r"); },
                [&] {
                  push({extendedKey(scan::End)});
                  alsoOnPoll = [&] {
                    lastPage = rowsShown();
                    alsoOnPoll = nullptr;
                    push({kEscKey});
                  };
                }};
  ASSERT_EQ(run(), Screen::Main);
  EXPECT_EQ(lists.size(), 2u);
  EXPECT_EQ(program.scheduleHours, 48);
  EXPECT_EQ(refusals, 3);  // 0, 300 and 2.5
  EXPECT_EQ(trimmedRow(h.screen, 6).substr(0, 17), "   Next 48 h from");
  ASSERT_FALSE(lastPage.empty());
  EXPECT_TRUE(lastPage.back().when.starts_with("06-23")) << lastPage.back().when;
  // The next opening keeps it.
  listed = 0;
  whenListed = {[&] { push({kEscKey}); }};
  ASSERT_EQ(run(), Screen::Main);
  EXPECT_TRUE(lists.back().find("Next 48 h from") != std::string::npos);
}

// The other prompts of the page as well: each refusal alone on the keys'
// row, and the keys back once the prompt is left.
TEST_F(SchedulePage, ARefusalOfEOrFStandsAloneOnTheKeysRow) {
  struct Case {
    const char* typed;
    const char* prompt;
    const char* refusal;
  } cases[] = {
      {"eabc\r", "   Min. elevation /deg?", "   Redo from start"},
      {"f\"", "   Favourites, commas between?", "   Not taken: \" or a control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    listed = 0;
    std::string promptRow, keysRow, keysAfter;
    whenListed = {[&] {
      h.host.pushText(c.typed);
      // The first key is taken at this wait, one at each wait after: the
      // wait after the last is the prompt's, with the refusal shown.
      alsoOnPoll = [&, waits = std::size_t(0)]() mutable {
        if (++waits < std::string_view(c.typed).size()) return;
        promptRow = trimmedRow(h.screen, 27);
        keysRow = trimmedRow(h.screen, 28);
        push({kEscKey});
        alsoOnPoll = [&] {
          keysAfter = trimmedRow(h.screen, 28);
          alsoOnPoll = nullptr;
          push({kEscKey});
        };
      };
    }};
    ASSERT_EQ(run(), Screen::Main);
    EXPECT_EQ(promptRow.rfind(c.prompt, 0), 0u) << promptRow;
    EXPECT_EQ(keysRow, c.refusal);
    EXPECT_EQ(keysAfter, "   <esc> back  <enter> select  <e> min. EL  <h> hours  <f> favourites  </> find");
  }
}

// Minutes to AOS from the "in h:mm" text.
int minutesOf(const std::string& toAos) {
  const std::size_t colon = toAos.find(':');
  return std::stoi(toAos.substr(3, colon - 3)) * 60 + std::stoi(toAos.substr(colon + 1));
}

TEST_F(SchedulePage, TheTimeToAosIsTheClocksAndMovesOnMinuteByMinute) {
  std::vector<ShownRow> before, after;
  whenListed = {[&] {
    before = rowsShown();
    h.clock.advanceSeconds(300);
    alsoOnPoll = [&] {
      after = rowsShown();
      alsoOnPoll = nullptr;
      push({kEscKey});
    };
  }};
  ASSERT_EQ(run(), Screen::Main);
  ASSERT_EQ(before.size(), after.size());
  const long long now = unixSecondsOf(start);
  int compared = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].name + " " + before[i].when);
    if (before[i].when == "always up") {
      EXPECT_EQ(before[i].toAos, "now");
      continue;
    }
    const int hour = std::stoi(before[i].when.substr(6, 2)), minute = std::stoi(before[i].when.substr(9, 2)),
              second = std::stoi(before[i].when.substr(12, 2)), day = std::stoi(before[i].when.substr(3, 2));
    const long long aos = unixSecondsOf({2026, 6, day, hour, minute, second});
    if (aos <= now) {
      EXPECT_EQ(before[i].toAos, "now");
      continue;
    }
    // The minutes rounded up: from the AOS second shown, or the next one.
    const int shown = minutesOf(before[i].toAos);
    EXPECT_TRUE(shown == (aos - now + 59) / 60 || shown == (aos + 1 - now + 59) / 60) << before[i].toAos;
    if (aos - now > 360) {
      EXPECT_EQ(minutesOf(after[i].toAos), shown - 5) << after[i].toAos;
      ++compared;
    }
  }
  EXPECT_GT(compared, 5);
}

TEST_F(SchedulePage, OldSetsAreMarkedAndThePlaceLineEndsUnderTheTable) {
  // KYSAT-SSO's epoch three weeks before the others'.
  std::string file = folder.contentOf("sets.tle");
  const std::size_t epoch = file.find("26171.75000000");
  ASSERT_NE(epoch, std::string::npos);
  file.replace(epoch, 14, "26150.75000000");
  folder.put("sets.tle", file);
  std::vector<ShownRow> rows;
  whenListed = {[&] {
    rows = rowsShown();
    push({kEscKey});
  }};
  ASSERT_EQ(run(), Screen::Main);
  int marked = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].oldMark, rows[i].name == "KYSAT-SSO" ? "*" : "") << rows[i].name;
    if (rows[i].oldMark == "*") {
      ++marked;
      EXPECT_EQ(h.screen.cellAt(kFirstListRow + int(i), 20).colour, 12);
    }
  }
  EXPECT_GT(marked, 0);
  EXPECT_TRUE(noteRow().starts_with("   * set over 14 days old")) << noteRow();
  // The table and the place under it end at column 79.
  EXPECT_EQ(trimmedRow(h.screen, 9).size(), 79u);
  EXPECT_EQ(trimmedRow(h.screen, 26).size(), 79u) << noteRow();
  EXPECT_EQ(h.screen.rowText(kFirstListRow).substr(79), " ");
}

// The schedule of a file of 1,000 low orbits: every set listed, with a
// progress line meanwhile, at a cost that keeps it within a second. The
// benchmark (bench/schedule_bench.cpp) puts one evaluation of the classic
// model at about 0.3 us on one processor; the page uses up to eight.
TEST_F(SchedulePage, AThousandSetsAreListedAtACostWithinASecond) {
  folder.put("sets.tle", manyLowOrbitsFile(1000));
  std::atomic<long long> evaluations{0};
  const ModelFor classic = classicModelFor(kMunich);
  const ModelFor counting = [&](const NamedElementSet& set) -> LookAt {
    const LookAt look = classic(set);
    return [look, &evaluations](UtcInstant at) {
      evaluations.fetch_add(1, std::memory_order_relaxed);
      return look(at);
    };
  };
  std::string position;
  whenListed = {[&] {
    position = noteRow();
    push({kEscKey});
  }};
  ASSERT_EQ(run(counting), Screen::Main);
  EXPECT_TRUE(progress.back().ends_with(" of 1000 sets")) << progress.back();
  const std::size_t of = position.find("1-16 of ");
  ASSERT_NE(of, std::string::npos) << position;
  const long long passes = std::stoll(position.substr(of + 8));
  EXPECT_GT(passes, 3000);  // five or so a day for each
  EXPECT_LT(evaluations.load(), 3'500'000) << "per set: " << evaluations.load() / 1000;
}

}  // namespace
}  // namespace ky
