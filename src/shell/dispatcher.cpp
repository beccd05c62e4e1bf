// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dispatcher.h"

#include "orbit/orbit_failure.h"
#include "screens/pass_search.h"
#include "screens/data_settings.h"
#include "screens/equipment.h"
#include "screens/element_display.h"
#include "screens/elements_missing.h"
#include "screens/hardware_tests.h"
#include "screens/schedule_page.h"
#include "screens/text_file_pager.h"
#include "screens/transmitter_page.h"
#include "shell/main_cycle.h"
#include "shell/page_parts.h"
#include "shell/page_tones.h"
#include "station/missing_elements.h"
#include "text/message_page.h"
#include "tracking/tracking_mode.h"

namespace ky {

Screen runScreen(Program& program, Screen screen) {
  // The main screen and tracking sound the pass tones themselves.
  if (screen == Screen::Main) return enterMainScreen(program);
  if (screen == Screen::Tracking) return runTracking(trackingParts(program));
  const PageTones tones(program);
  switch (screen) {
    case Screen::Main: return enterMainScreen(program);
    case Screen::DataSettings:
      return runDataSettings(program.platform, program.settings, program.satellites, program.transmitters);
    case Screen::DataSettingsNotFound:
      return runDataSettingsNotFound(program.platform, program.settings, program.satellites, program.transmitters);
    case Screen::Equipment: return runEquipment(program.platform, program.settings, program.equipment);
    case Screen::RotatorTest: return runRotatorTest(hardwareTestParts(program));
    case Screen::DopplerTest: return runDopplerTest(hardwareTestParts(program));
    case Screen::TextFilePager: return runTextFilePager(program.platform, program.settings);
    case Screen::ElementDisplay: return runElementDisplay(program.platform, program.settings);
    case Screen::Tracking: return runTracking(trackingParts(program));
    case Screen::PassSearch: return runPassSearch(passSearchParts(program));
    case Screen::Schedule: return runSchedule(scheduleParts(program));
    case Screen::TransmitterPage:
      runTransmitterPage(transmitterPageParts(program));
      return Screen::Main;
    case Screen::TrackingTransmitterPage:
      runTransmitterPage(transmitterPageParts(program));
      redrawMainScreen(program);
      return Screen::Tracking;
    case Screen::Exit: return Screen::Exit;
  }
  return Screen::Main;
}

int runProgram(Program& program) {
  // While a start-up message page shows, the operator has changed nothing:
  // a close request then ends the run and leaves the settings file as it is.
  bool onStartupPage = true;
  try {
    startProgram(program);
    onStartupPage = false;
    Screen screen = Screen::Main;
    bool starting = true;  // the first main screen has not yet waited for a key
    for (;;) {
      while (screen != Screen::Exit) {
        try {
          if (starting && screen == Screen::DataSettingsNotFound) {
            onStartupPage = true;
            const AfterMissing after =
                runElementsMissing(program.platform, missingElementsText(program.settings, kMissingWhyRoom));
            // F7 leaves as a close does there: the settings file stays as it is.
            if (after == AfterMissing::Quit) return 0;
            onStartupPage = false;
            screen = Screen::DataSettings;
          }
          starting = starting && screen == Screen::Main;
          screen = runScreen(program, screen);
          starting = starting && screen == Screen::DataSettingsNotFound;
        } catch (const OrbitFailure& failure) {
          // A meaningless element set: say so and let the operator fix it.
          onStartupPage = starting;
          const AfterMissing after = runElementsMissing(
              program.platform, uncomputableElementsText(program.settings, failure.what(), kMissingWhyRoom));
          if (after == AfterMissing::Quit && starting) return 0;
          onStartupPage = starting = false;
          screen = after == AfterMissing::Quit ? Screen::Exit : Screen::DataSettings;
        }
      }
      // A failed write may send the operator back, the settings still in memory.
      const Leaving left = leaveProgram(program);
      if (!left.backToMain) return left.failure.empty() ? 0 : 1;
      screen = Screen::Main;
    }
  } catch (const QuitRequested&) {
    // The window was closed: leave as F7 does, so no setting is lost.
    if (onStartupPage) return 0;
  }
  return leaveProgram(program).failure.empty() ? 0 : 1;
}

}  // namespace ky
