// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/equipment_outputs.h"

#include <gtest/gtest.h>

#include <vector>

#include "hardware/parallel_port_outputs.h"
#include "hardware/station_outputs.h"
#include "platform/headless.h"
#include "support/station_model.h"

namespace ky {
namespace {

// Another implementation of the two outputs, as a link would be: it keeps
// what it was given, and the Doppler side leaves no pulse for the port.
struct KeptRotator : RotatorOutput {
  std::vector<std::pair<RotatorState, DopplerCode>> sent;
  void send(const RotatorState& command, DopplerCode pulse) override { sent.push_back({command, pulse}); }
};
struct KeptRadio : DopplerOutput {
  std::vector<RadioTuning> tunings;
  DopplerCode send(DopplerCode, const RadioTuning& tuning) override {
    tunings.push_back(tuning);
    return DopplerCode::Hold;
  }
};

TEST(EquipmentOutputs, ThePortGetsTheTenWritesAtTheAddressOfTheMoment) {
  RecordingPort port;
  StationOutputs station(port);
  (void)station.outputs(0x278);
  // The address changed on the F3 page after the outputs were first used.
  sendOutput(station.outputs(0x378), RotatorState{90, 45, {}}, DopplerCode::Up);
  StationModel model;
  model.apply(port.events(), 0x378);
  EXPECT_EQ(model.upPulses, 1);
  EXPECT_EQ(int(model.converterA), 64);  // 90 degrees: 63.75 rounded
  EXPECT_EQ(int(model.converterB), 128);
  EXPECT_EQ(port.events().size(), 20u);
}

TEST(EquipmentOutputs, TheDopplerOutputDecidesWhatPulseGoesWithTheRotatorCommand) {
  KeptRotator rotator;
  KeptRadio radio;
  RadioTuning tuning;
  tuning.receiveHz = 435e6;
  tuning.transmitHz = 145e6;
  sendOutput({rotator, radio}, RotatorState{10, 20, {}}, DopplerCode::Down, tuning);
  ASSERT_EQ(rotator.sent.size(), 1u);
  EXPECT_EQ(rotator.sent[0].first.azimuthCommandDeg, 10);
  EXPECT_EQ(rotator.sent[0].second, DopplerCode::Hold);
  ASSERT_EQ(radio.tunings.size(), 1u);
  EXPECT_EQ(radio.tunings[0], tuning);
}

TEST(EquipmentOutputs, ParkingCommandsTheRestAsItStandsWithADischarge) {
  KeptRotator rotator;
  PortDopplerOutput pulses;
  RotatorState command{100, 30, {100, 30}};
  StationSettings settings;
  settings.restAzimuthDeg = 370;  // no limits on the way to rest
  settings.restElevationDeg = -5;
  parkRotator({rotator, pulses}, settings, command);
  EXPECT_EQ(command.azimuthCommandDeg, 370);
  EXPECT_EQ(command.elevationCommandDeg, -5);
  EXPECT_EQ(command.linkCommand, (RotatorAngles{370, -5}));
  ASSERT_EQ(rotator.sent.size(), 1u);
  EXPECT_EQ(rotator.sent[0].second, DopplerCode::Discharge);

  // With a rotator address the rest is in the rotator's own degrees: the
  // link gets it as it stands, the port's converters within their span.
  settings.rotatorAddress = "shack-pi:4533";
  settings.restAzimuthDeg = -90;
  settings.restElevationDeg = 170;
  parkRotator({rotator, pulses}, settings, command);
  ASSERT_EQ(rotator.sent.size(), 2u);
  EXPECT_EQ(rotator.sent[1].first.linkCommand, (RotatorAngles{-90, 170}));
  EXPECT_EQ(rotator.sent[1].first.azimuthCommandDeg, 0);
  EXPECT_EQ(rotator.sent[1].first.elevationCommandDeg, 90);
  EXPECT_EQ(rotator.sent[1].second, DopplerCode::Discharge);
}

}  // namespace
}  // namespace ky
