// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/station_model.h"

#include <gtest/gtest.h>

#include <utility>

namespace ky {
namespace {

constexpr std::uint16_t kBase = 0x378;
constexpr std::uint16_t kControl = kBase + 2;

// A recorded sequence written by hand: {address, value} pairs with a pause
// after each, as the program's output does it.
std::vector<RecordingPort::Event> recorded(std::initializer_list<std::pair<std::uint16_t, int>> writes) {
  RecordingPort port;
  for (const auto& [address, value] : writes) {
    port.write(address, std::uint8_t(value));
    port.pause(std::chrono::milliseconds(1));
  }
  return port.events();
}

// The ten writes of one output: pulse, load A, load B, idle.
std::vector<RecordingPort::Event> output(int firstControl, int azimuthByte, int elevationByte,
                                         std::uint16_t base = kBase) {
  const std::uint16_t control = base + 2;
  return recorded({{control, firstControl}, {control, 8}, {control, 10}, {base, azimuthByte},
                   {control, 11}, {control, 10}, {control, 8}, {base, elevationByte},
                   {control, 9}, {control, 8}});
}

TEST(StationModel, ControlValuesDriveThePinsThroughTheInvertedBits) {
  struct Case {
    int value;
    bool pin1, pin14, pin16, pin17;
  } cases[] = {
      {8, true, true, false, false},    // idle
      {10, true, false, false, false},  // converter A selected
      {11, false, false, false, false}, // A selected, strobe active
      {9, false, true, false, false},   // B selected, strobe active
      {12, true, true, true, false},    // up line
      {0, true, true, false, true},     // down line
      {4, true, true, true, true},      // both: discharge
  };
  for (const Case& c : cases) {
    const ControlPins pins = controlPins(std::uint8_t(c.value));
    EXPECT_EQ(pins.pin1High, c.pin1) << c.value;
    EXPECT_EQ(pins.pin14High, c.pin14) << c.value;
    EXPECT_EQ(pins.pin16High, c.pin16) << c.value;
    EXPECT_EQ(pins.pin17High, c.pin17) << c.value;
  }
}

TEST(StationModel, TenWritesLoadBothConvertersAndGiveThePulseOfTheirCode) {
  struct Case {
    int firstControl;
    int up, down, discharges;
  } cases[] = {{12, 1, 0, 0}, {0, 0, 1, 0}, {4, 0, 0, 1}, {8, 0, 0, 0}};
  for (const Case& c : cases) {
    StationModel model;
    model.apply(output(c.firstControl, 128, 255), kBase);
    EXPECT_EQ(int(model.converterA), 128) << c.firstControl;
    EXPECT_EQ(int(model.converterB), 255) << c.firstControl;
    EXPECT_EQ(model.upPulses, c.up) << c.firstControl;
    EXPECT_EQ(model.downPulses, c.down) << c.firstControl;
    EXPECT_EQ(model.discharges, c.discharges) << c.firstControl;
    EXPECT_FALSE(model.upLine);
    EXPECT_FALSE(model.downLine);
    EXPECT_EQ(int(model.controlRegister), 8);
  }
}

TEST(StationModel, ConverterTakesTheByteOnTheRisingStrobeOnly) {
  StationModel model;
  model.apply(recorded({{kBase, 50}, {kControl, 10}, {kControl, 11}, {kBase, 77}}), kBase);
  EXPECT_EQ(int(model.converterA), 0);  // strobe still active: nothing latched yet
  model.apply(recorded({{kControl, 10}}), kBase);
  EXPECT_EQ(int(model.converterA), 77);  // the byte on the lines when the strobe ends
  EXPECT_EQ(int(model.converterB), 0);
  model.apply(recorded({{kBase, 99}, {kControl, 8}}), kBase);
  EXPECT_EQ(int(model.converterA), 77);  // data changes alone latch nothing
}

TEST(StationModel, SelectLineAtTheEndOfTheStrobeChoosesTheConverter) {
  StationModel model;
  // Strobe with select set, select cleared before the strobe ends: B takes it.
  model.apply(recorded({{kBase, 33}, {kControl, 11}, {kControl, 9}, {kControl, 8}}), kBase);
  EXPECT_EQ(int(model.converterA), 0);
  EXPECT_EQ(int(model.converterB), 33);
}

TEST(StationModel, PulsesCountWhenTheLinesGoBackLow) {
  StationModel model;
  model.apply(recorded({{kControl, 12}}), kBase);
  EXPECT_TRUE(model.upLine);
  EXPECT_EQ(model.upPulses, 0);
  model.apply(recorded({{kControl, 12}, {kControl, 8}, {kControl, 0}, {kControl, 4}, {kControl, 8}}),
              kBase);
  EXPECT_EQ(model.upPulses, 1);
  EXPECT_EQ(model.downPulses, 0);
  EXPECT_EQ(model.discharges, 1);  // down went on to both lines: one discharge
}

TEST(StationModel, OtherAddressesAndOtherPortsAreIgnored) {
  StationModel model;
  model.apply(recorded({{kBase + 1, 11}, {0x278 + 2, 12}, {0x278, 5}, {0x278 + 2, 8}}), kBase);
  EXPECT_EQ(model.upPulses, 0);
  EXPECT_EQ(int(model.dataRegister), 0);
  EXPECT_EQ(int(model.controlRegister), 8);
  model.apply(output(12, 1, 2, 0x278), 0x278);
  model.apply(output(0, 3, 4, 0x278), 0x278);
  EXPECT_EQ(int(model.converterA), 3);
  EXPECT_EQ(int(model.converterB), 4);
  EXPECT_EQ(model.upPulses, 1);
  EXPECT_EQ(model.downPulses, 1);
}

}  // namespace
}  // namespace ky
