// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/doppler_correction.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "support/station_model.h"
#include "state/program.h"

namespace ky {
namespace {

// The step is in Hz and the span in kHz, so a step of 10 moves the correction by 0.01 kHz. The
// port address must match the one the station model is later applied with.
StationSettings dopplerSettings(float stepHz, float spanKHz) {
  StationSettings s;
  s.dopplerStepHz = stepHz;
  s.meterSpanKHz = spanKHz;
  s.lptAddress = 0x378;
  return s;
}

// The state carries over from pass to pass, each moving the correction one step towards the
// change. With a change of 0.025 the correction climbs 0.01, 0.02, 0.03, overshoots, and then
// swings between 0.02 and 0.03, because no multiple of the step equals the change.
TEST(DopplerCorrection, AtMostOnePulseAPassWithNoDeadBand) {
  const StationSettings s = dopplerSettings(10, 2);
  DopplerState d;
  const std::vector<DopplerCode> expected = {DopplerCode::Up,   DopplerCode::Up,
                                             DopplerCode::Up,   DopplerCode::Down,
                                             DopplerCode::Up,   DopplerCode::Down};
  const std::vector<float> correctionAfter = {0.01f, 0.02f, 0.03f, 0.02f, 0.03f, 0.02f};
  for (std::size_t pass = 0; pass < expected.size(); ++pass) {
    updateDopplerCorrection(d, s, 0.025f);
    EXPECT_EQ(d.code, expected[pass]) << "pass " << pass;
    EXPECT_NEAR(d.correctionKHz, correctionAfter[pass], 1e-6) << "pass " << pass;
    // This is the whole change from the reference, not what is left after the correction, so it
    // stays the same while the correction moves.
    EXPECT_EQ(d.dopplerDeltaKHz, 0.025f);
  }
}

// The shift less the reference is compared with the correction: 2.0 - 1.5 equals 0.5 and holds.
// These values are exact in binary, so equality can really occur.
TEST(DopplerCorrection, ChangeEqualToCorrectionHolds) {
  const StationSettings s = dopplerSettings(10, 2);
  struct Case {
    float refKHz, correctionKHz, dopplerKHz;
    DopplerCode code;
  } cases[] = {
      {0, 0, 0, DopplerCode::Hold},
      {1.5f, 0.5f, 2.0f, DopplerCode::Hold},
      {1.5f, 0.5f, 2.5f, DopplerCode::Up},
      {1.5f, 0.5f, 1.5f, DopplerCode::Down},
      {0, 0, -3, DopplerCode::Down},
  };
  for (const Case& c : cases) {
    DopplerState d;
    d.dopplerRefKHz = c.refKHz;
    d.correctionKHz = c.correctionKHz;
    updateDopplerCorrection(d, s, c.dopplerKHz);
    EXPECT_EQ(d.code, c.code) << c.refKHz << " " << c.correctionKHz << " " << c.dopplerKHz;
  }
}

TEST(DopplerCorrection, MeterValueIsTheChangeOverTheSpanAroundTheCentre) {
  struct Case {
    float spanKHz, changeKHz, meterValue;
  } cases[] = {{2, 0, 0.5f}, {2, 1, 1.0f}, {2, -1, 0.0f}, {4, 0.5f, 0.625f}, {2, 3, 2.0f}};
  for (const Case& c : cases) {
    DopplerState d;
    d.dopplerRefKHz = 10;
    updateDopplerCorrection(d, dopplerSettings(10, c.spanKHz), 10 + c.changeKHz);
    EXPECT_FLOAT_EQ(d.meterValue, c.meterValue) << c.spanKHz << " " << c.changeKHz;
  }
}

TEST(DopplerCorrection, ZeroSpanShowsNoNeedleAndStillCorrects) {
  DopplerState d;
  updateDopplerCorrection(d, dopplerSettings(10, 0), 0.5f);
  EXPECT_EQ(d.meterValue, kNoNeedleMeterValue);
  // The marker must lie outside 0 to 1, or it would pass for a real needle position.
  EXPECT_FALSE(d.meterValue >= 0 && d.meterValue <= 1);
  EXPECT_EQ(d.code, DopplerCode::Up);
}

TEST(DopplerReference, ResetDischargesAndCountsFromThePresentShift) {
  Headless h;
  Program program(h.platform());
  program.settings = dopplerSettings(10, 2);
  // Starting from used values shows that the reset clears them; the Up left here must not go out
  // as a pulse.
  program.doppler = {1, 0.4f, -0.6f, DopplerCode::Up, 0.2f};

  resetDopplerReference(program.doppler, outputsOf(program), program.rotator, -3.25f);

  EXPECT_EQ(program.doppler.dopplerRefKHz, -3.25f);
  EXPECT_EQ(program.doppler.correctionKHz, 0);
  EXPECT_EQ(program.doppler.code, DopplerCode::Discharge);
  StationModel model;
  model.apply(h.port.events(), 0x378);
  EXPECT_EQ(model.discharges, 1);
  EXPECT_EQ(model.upPulses + model.downPulses, 0);

  // The next pass at the same shift sees no change: the needle is at the centre.
  updateDopplerCorrection(program.doppler, program.settings, -3.25f);
  EXPECT_EQ(program.doppler.meterValue, 0.5f);
  // The update replaces the Discharge code, so the discharge is not asked for again.
  EXPECT_EQ(program.doppler.code, DopplerCode::Hold);
}

// Unlike the reset, this puts the reference at 0 instead of the present shift, so the next pass
// sees all of -3.25 as change, below the correction of 0, and steps down.
TEST(DopplerReference, ZeroCorrectsTheWholeShiftFromThenOn) {
  Headless h;
  Program program(h.platform());
  program.settings = dopplerSettings(10, 2);
  program.doppler = {1, 0.4f, -0.6f, DopplerCode::Up, 0.2f};

  zeroDopplerReference(program.doppler, outputsOf(program), program.rotator);

  EXPECT_EQ(program.doppler.dopplerRefKHz, 0);
  EXPECT_EQ(program.doppler.correctionKHz, 0);
  StationModel model;
  model.apply(h.port.events(), 0x378);
  EXPECT_EQ(model.discharges, 1);
  updateDopplerCorrection(program.doppler, program.settings, -3.25f);
  EXPECT_EQ(program.doppler.dopplerDeltaKHz, -3.25f);
  EXPECT_EQ(program.doppler.code, DopplerCode::Down);
}

}  // namespace
}  // namespace ky
