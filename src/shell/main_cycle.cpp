#include "shell/main_cycle.h"

#include <chrono>
#include <iostream>
#include <string_view>

#include "hardware/equipment_outputs.h"
#include "orbit/time_base.h"
#include "platform/clock_text.h"
#include "platform/key_codes.h"
#include "screens/help_pages.h"
#include "shell/station_block.h"
#include "shell/unsaved_settings_page.h"
#include "format/field_room.h"
#include "text/main_panels.h"
#include "text/message_page.h"
#include "station/settings_file.h"
#include "tracking/doppler_meter.h"

namespace ky {
namespace {

constexpr char kExitText[] = "           Exit                                                           ";

// The status row's exit text: 11 blanks, `text` and `end`, padded to the
// row's 74 characters; a text too long for the row is cut before `end`.
std::string exitLine(const std::string& text, const std::string& end) {
  const std::size_t room = std::string_view(kExitText).size() - 11 - end.size();
  return std::string(11, ' ') + fillRoom(cutToRoom(text, room) + end, room + end.size());
}

void setLightBackground(Framebuffer& screen) { screen.setPalette(0, 50, 50, 45); }

// After a close request or a signal the window is about to go: the reason
// is shown for a moment and must outlive it on standard error.
void reportUnsavedOnTheWayOut(Platform& platform, const std::string& folder, const std::string& reason) {
  Framebuffer& screen = platform.screen;
  clearStatusRow(screen);
  screen.print(("Settings not saved: " + reason).substr(0, 75));
  platform.host.present();
  std::cerr << "ky_pz: settings not saved: " << reason << " (in " << folder << ")\n";
  platform.host.idle(std::chrono::seconds(3));
}

// Keeps a line that matters on the screen until a key; at once when the
// window is going.
void holdUntilAKey(EventHost& host) {
  if (host.quitRequested()) return;
  try {
    host.waitKey();
  } catch (const QuitRequested&) {
  }
}

}  // namespace

void startProgram(Program& program) {
  Framebuffer& screen = program.platform.screen;
  screen.clear();
  setLightBackground(screen);
  screen.setPalette(8, 8, 0, 0);
  screen.setPalette(14, 50, 50, 0);
  screen.setPalette(3, 0, 50, 40);
  const SettingsRead read = readSettingsFile(program.settings);
  if (read != SettingsRead::Good) {
    program.keepDamagedSettings = read == SettingsRead::Damaged;
    applyDefaultSettings(program.settings);
    showFileMessage(program.platform, kDatfileNotFound);
  }
}

ClockReading drawMainScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  drawPanels(screen);
  drawMainKeys(screen);
  drawMeterScale(screen, kMeterAnchorX, kMeterAnchorY, program.settings.meterSpanKHz);
  const ClockReading now = program.platform.clock.now();
  drawDateHeader(screen, dateText(now));
  drawSatelliteName(screen, program.settings.satelliteName);
  drawStationBlock(screen, program.settings);
  return now;
}

Screen enterMainScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  setLightBackground(screen);
  screen.clear();
  // One reading for the date and the element set's age.
  const ClockReading now = drawMainScreen(program);

  // None is in force while the set loads, so a model that cannot be built
  // (OrbitFailure) leaves none.
  program.satellite.reset();
  program.satellite = loadSatellite(program.settings);
  if (!program.satellite) return Screen::DataSettingsNotFound;
  drawSetAge(screen, setAgeDays(*program.satellite, dayNumberOf(now)));

  for (;;) {
    switch (lastCharOf(program.platform.host.waitKey())) {
      case scan::F1:
        runHelpPages(program);
        return Screen::Main;
      case scan::F3: return Screen::Equipment;
      case scan::F4: return Screen::DataSettings;
      case scan::F5: return Screen::Tracking;
      case scan::F6: return Screen::PassSearch;
      case scan::F7: return Screen::Exit;
      default: break;  // F2 and every other key
    }
  }
}

Leaving leaveProgram(Program& program) {
  Platform& platform = program.platform;
  platform.screen.printAt(29, 3, kExitText);
  platform.host.present();
  const SettingsWritten written =
      replaceSettingsFile(program.settings, kSettingsFileName, program.keepDamagedSettings);
  if (!written.keptAs.empty()) {
    program.keepDamagedSettings = false;
    std::cerr << "ky_pz: the damaged settings file is kept as " << written.keptAs << '\n';
    const std::string note = "Exit   the damaged file is kept as " + written.keptAs;
    platform.screen.printAt(29, 3, exitLine(note, "   <any key>"));
    holdUntilAKey(platform.host);
  }
  if (!written.failure.empty()) {
    const std::string folder = settingsFolderOf(kSettingsFileName);
    if (platform.host.quitRequested())
      reportUnsavedOnTheWayOut(platform, folder, written.failure);
    else if (offerGoingBack(platform, folder, written.failure))
      return Leaving{written.failure, true};
    else if (platform.host.quitRequested())
      std::cerr << "ky_pz: settings not saved: " << written.failure << " (in " << folder << ")\n";
  }
  if (program.settings.rotatorEnabled == 1) parkRotator(outputsOf(program), program.settings.restAzimuthDeg, program.settings.restElevationDeg, program.rotator);
  return Leaving{written.failure, false};
}

}  // namespace ky
