#include "shell/main_cycle.h"

#include <chrono>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/equipment_outputs.h"
#include "platform/clock_text.h"
#include "platform/key_codes.h"
#include "screens/help_pages.h"
#include "format/field_room.h"
#include "shell/station_block.h"
#include "text/main_panels.h"
#include "text/message_page.h"
#include "station/settings_file.h"
#include "tracking/doppler_meter.h"

namespace ky {
namespace {

constexpr char kExitText[] = "           Exit                                                           ";

// The status row's exit text: 11 blanks, then `text` padded to the row's 74
// characters (a longer text is cut there).
std::string exitLine(const std::string& text) {
  std::string line = std::string(11, ' ') + text;
  line.resize(std::string_view(kExitText).size(), ' ');
  return line;
}

// The satellite panel's name: the one found in the element file ("ISS"
// given, "ISS (ZARYA)" found); the one given for the sun, for a set without
// a name line, and while none is loaded.
std::string_view satelliteShown(const Program& program) {
  const bool named = program.satellite && !program.satellite->elements.name.empty();
  return named ? std::string_view(program.satellite->elements.name) : std::string_view(program.settings.satelliteName);
}

void setLightBackground(Framebuffer& screen) { screen.setPalette(0, 50, 50, 45); }

// Shows `text` on the status row until a key or about ten seconds, so it is
// seen before the window goes; after a close request, three seconds.
void holdOnStatusRow(Platform& platform, const std::string& text) {
  Framebuffer& screen = platform.screen;
  clearStatusRow(screen);
  screen.print(cutToRoom(text, 75));
  EventHost& host = platform.host;
  host.present();
  if (host.quitRequested()) {
    host.idle(std::chrono::seconds(3));
    return;
  }
  try {
    for (int i = 0; i < 500; ++i) {
      if (!host.pollKey().empty()) return;
      host.idle(std::chrono::milliseconds(20));
    }
  } catch (const QuitRequested&) {
  }
}

// Says why the settings were not saved. After a close request the window is
// about to go: the reason must outlive it.
void reportUnsavedSettings(Platform& platform, const std::string& reason) {
  if (platform.host.quitRequested()) std::cerr << "ky_pz: settings not saved: " << reason << '\n';
  holdOnStatusRow(platform, "Settings not saved: " + reason);
}

// Says which values the file could not hold (and kept as they were).
void reportUnwrittenValues(Platform& platform, const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) std::cerr << "ky_pz: settings: " << notice << '\n';
  std::string text = "Not saved: " + notices.front();
  if (notices.size() > 1) text += " (+" + std::to_string(notices.size() - 1) + " more)";
  holdOnStatusRow(platform, text);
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
  }
  program.settingsInFile = program.settings;
  if (read != SettingsRead::Good) showFileMessage(program.platform, kDatfileNotFound);
}

void drawMainScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  drawPanels(screen);
  drawMainKeys(screen);
  drawMeterScale(screen, kMeterAnchorX, kMeterAnchorY, program.settings.meterSpanKHz);
  drawDateHeader(screen, dateText(program.platform.clock.now()));
  drawSatelliteName(screen, satelliteShown(program));
  drawStationBlock(screen, program.settings);
}

Screen enterMainScreen(Program& program) {
  Framebuffer& screen = program.platform.screen;
  setLightBackground(screen);
  screen.clear();
  // None is in force while the set loads, so a model that cannot be built
  // (OrbitFailure) leaves none.
  program.satellite.reset();
  drawMainScreen(program);
  program.satellite = loadSatellite(program.settings);
  if (!program.satellite) return Screen::DataSettingsNotFound;
  drawSatelliteName(screen, satelliteShown(program));
  const Ephemeris& ephemeris = program.satellite->ephemeris;
  drawModelLabel(screen, nameOf(ephemeris.model()));
  // A set SGP4 refuses is said at once; tracking and the search say it again
  // and show no position.
  if (!ephemeris.failure().empty()) showOnStatusRow(screen, "  " + ephemeris.failure());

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

std::string leaveProgram(Program& program) {
  Platform& platform = program.platform;
  platform.screen.printAt(29, 3, kExitText);
  platform.host.present();
  const SettingsWritten written =
      replaceSettingsFile(program.settings, kSettingsFileName, program.keepDamagedSettings, program.settingsInFile);
  program.settingsInFile = written.saved;
  if (!written.keptAs.empty()) {
    program.keepDamagedSettings = false;
    const std::string note = "Exit   (the damaged settings file is kept as " + written.keptAs + ")";
    platform.screen.printAt(29, 3, exitLine(note));
    platform.host.present();
    std::cerr << "ky_pz: the damaged settings file is kept as " << written.keptAs << '\n';
  }
  if (!written.failure.empty()) {
    reportUnsavedSettings(platform, written.failure);
  } else if (!written.notices.empty()) {
    reportUnwrittenValues(platform, written.notices);
  }
  if (program.settings.rotatorEnabled == 1) parkRotator(outputsOf(program), program.settings.restAzimuthDeg, program.settings.restElevationDeg, program.rotator);
  return written.failure;
}

}  // namespace ky
