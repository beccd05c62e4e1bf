#include "shell/dispatcher.h"

#include "orbit/orbit_failure.h"
#include "predict/pass_search.h"
#include "screens/data_settings.h"
#include "screens/equipment.h"
#include "screens/element_display.h"
#include "screens/hardware_tests.h"
#include "screens/text_file_pager.h"
#include "shell/main_cycle.h"
#include "text/message_page.h"
#include "tracking/tracking_mode.h"

namespace ky {

Screen runScreen(Program& program, Screen screen) {
  switch (screen) {
    case Screen::Main: return enterMainScreen(program);
    case Screen::DataSettings: return runDataSettings(program);
    case Screen::DataSettingsNotFound: return runDataSettingsNotFound(program);
    case Screen::Equipment: return runEquipment(program);
    case Screen::RotatorTest: return runRotatorTest(program);
    case Screen::DopplerTest: return runDopplerTest(program);
    case Screen::TextFilePager: return runTextFilePager(program);
    case Screen::ElementDisplay: return runElementDisplay(program);
    case Screen::Tracking: return runTracking(program);
    case Screen::PassSearch: return runPassSearch(program);
    case Screen::Exit: return Screen::Exit;
  }
  return Screen::Main;
}

int runProgram(Program& program) {
  try {
    startProgram(program);
    Screen screen = Screen::Main;
    while (screen != Screen::Exit) {
      try {
        screen = runScreen(program, screen);
      } catch (const OrbitFailure&) {
        // A meaningless element set: say so and let the operator fix it.
        showFileMessage(program.platform, kKeplerDataNotFound);
        screen = Screen::DataSettings;
      }
    }
  } catch (const QuitRequested&) {
    // The window was closed: leave as F7 does, so no setting is lost.
  }
  return leaveProgram(program).empty() ? 0 : 1;
}

}  // namespace ky
