// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// Every screen runs until it is left and returns the screen that comes next;
// one dispatcher loop runs them, so no screen calls another.
enum class Screen {
  Main,
  DataSettings,
  DataSettingsNotFound,
  Equipment,
  RotatorTest,
  DopplerTest,
  TextFilePager,
  ElementDisplay,
  Tracking,
  PassSearch,
  Schedule,
  TransmitterPage,          // from the main screen, and back to it
  TrackingTransmitterPage,  // from tracking, and back to it
  Exit
};

}  // namespace ky
