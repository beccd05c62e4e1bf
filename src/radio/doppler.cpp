// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/doppler.h"

#include <cmath>

#include "radio/dial_rules.h"

namespace ky {
namespace {

// Turns a frequency plan and a range rate into shifts, antenna frequencies and dial settings, and
// takes dial readings back. Going out, the Doppler factor (1 - rate / c down, 1 + rate / c up)
// comes first, then converter and calibration; coming back, these are undone in reverse order,
// exact but for the rounding to whole hertz. The functions for a dial turn build on the way back
// and return a changed copy of the plan, or nothing, so the caller's plan stays as it was.
constexpr double kHzPerMHz = 1e6;
// The classic figure's speed of light, km/ms (MHz x km/s / this = kHz), as a
// 32-bit float.
constexpr float kClassicLightSpeedKmPerMs = 299.792f;
constexpr double kLightSpeedKmPerMs = 299.792458;

// The dial for a frequency at the antenna: whole hertz, none at or below 0.
double dialOf(double antennaHz, double converterMHz, double calibrationHz) {
  // Rounded last, after converter and calibration, so that fractions of a hertz in either still
  // count.
  const double dialHz = std::round(antennaHz - converterMHz * kHzPerMHz + calibrationHz);
  return dialHz > 0 ? dialHz : 0;
}

// The frequency at the antenna a dial reading stands for, if a positive one.
std::optional<double> antennaOf(double dialHz, double converterMHz, double calibrationHz) {
  const double antennaHz = dialHz - calibrationHz + converterMHz * kHzPerMHz;
  if (!std::isfinite(antennaHz) || !(antennaHz > 0)) return std::nullopt;
  return antennaHz;
}

// Callers divide by the Doppler factor first, so a factor of zero (an infinite result) or a
// negative one ends here as no frequency.
std::optional<double> positiveMHz(double hz) {
  const double mhz = hz / kHzPerMHz;
  if (!std::isfinite(mhz) || !(mhz > 0)) return std::nullopt;
  return mhz;
}

}  // namespace

LinkDoppler linkDoppler(const FrequencyPlan& plan, double rangeRateKmS) {
  const double ratio = rangeRateKmS / kLightSpeedKmS;
  LinkDoppler d;
  if (plan.downlinkMHz > 0) {
    const double downlinkHz = plan.downlinkMHz * kHzPerMHz;
    d.downlinkShiftHz = -downlinkHz * ratio;
    // Receding at 3 km/s, a 145.9 MHz downlink is heard about 1460 Hz low, so the receive dial
    // goes down.
    d.receiveAntennaHz = downlinkHz * (1 - ratio);
    d.receiveDialHz = dialOf(d.receiveAntennaHz, plan.receiveConverterMHz, plan.calibrationHz);
  }
  // Tested against 0 and not for being positive, because an inverting uplink is negative; its
  // magnitude is what is sent.
  if (plan.uplinkMHz != 0) {
    const double uplinkHz = std::fabs(plan.uplinkMHz) * kHzPerMHz;
    d.uplinkShiftHz = -uplinkHz * ratio;
    d.transmitAntennaHz = uplinkHz * (1 + ratio);
    d.transmitDialHz = dialOf(d.transmitAntennaHz, plan.transmitConverterMHz, plan.calibrationHz);
  }
  return d;
}

float shownShiftKHz(const FrequencyPlan& plan, float rangeRateKmS, ShiftFigure figure) {
  float shiftKHz = 0;
  if (figure == ShiftFigure::Classic) {
    const float downlinkMHz = float(plan.downlinkMHz);
    const float uplinkMHz = float(plan.uplinkMHz);
    // Only the inputs and the divisor are 32-bit: the sum, product and quotient run in double and
    // are narrowed once. Other casts could change the last digits shown.
    shiftKHz = float(-(double(downlinkMHz) + uplinkMHz) * rangeRateKmS / kClassicLightSpeedKmPerMs);
  } else {
    shiftKHz = float(-(plan.downlinkMHz + plan.uplinkMHz) * rangeRateKmS / kLightSpeedKmPerMs);
  }
  // -0 (no frequencies, or the satellite neither coming nor going) is 0.
  return shiftKHz == 0 ? 0.0f : shiftKHz;
}

std::optional<double> downlinkOfReceiveDial(const FrequencyPlan& plan, double dialHz, double rangeRateKmS) {
  const std::optional<double> antennaHz = antennaOf(dialHz, plan.receiveConverterMHz, plan.calibrationHz);
  if (!antennaHz) return std::nullopt;
  return positiveMHz(*antennaHz / (1 - rangeRateKmS / kLightSpeedKmS));
}

std::optional<double> uplinkOfTransmitDial(const FrequencyPlan& plan, double dialHz, double rangeRateKmS) {
  const std::optional<double> antennaHz = antennaOf(dialHz, plan.transmitConverterMHz, plan.calibrationHz);
  if (!antennaHz) return std::nullopt;
  const std::optional<double> uplinkMHz = positiveMHz(*antennaHz / (1 + rangeRateKmS / kLightSpeedKmS));
  if (!uplinkMHz) return std::nullopt;
  // A dial gives only a magnitude, so the plan's sign is put back for the signed differences taken
  // later.
  return plan.uplinkMHz < 0 ? -*uplinkMHz : *uplinkMHz;
}

namespace {

// A turn keeps the uplink on its side of zero, and an uplink at all.
bool keepsUplinkSign(const FrequencyPlan& before, const FrequencyPlan& after) {
  if (before.uplinkMHz == 0) return true;
  return std::isfinite(after.uplinkMHz) && after.uplinkMHz != 0 && (after.uplinkMHz > 0) == (before.uplinkMHz > 0);
}

}  // namespace

std::optional<FrequencyPlan> planAfterDialTurn(const FrequencyPlan& plan, double dialHz, double rangeRateKmS) {
  if (!isRadioFrequency(dialHz) || !std::isfinite(rangeRateKmS)) return std::nullopt;
  const std::optional<double> downlinkMHz = downlinkOfReceiveDial(plan, dialHz, rangeRateKmS);
  if (!downlinkMHz) return std::nullopt;
  const double changeMHz = *downlinkMHz - plan.downlinkMHz;
  if (!std::isfinite(changeMHz)) return std::nullopt;
  FrequencyPlan turned = plan;
  turned.downlinkMHz = *downlinkMHz;
  // With an uplink of -435.130, a downlink tuned up by 0.010 gives -435.120: the frequency sent
  // falls by 10 kHz.
  if (plan.uplinkMHz != 0) turned.uplinkMHz = plan.uplinkMHz + changeMHz;
  if (!keepsUplinkSign(plan, turned)) return std::nullopt;
  return turned;
}

std::optional<FrequencyPlan> planAfterTransmitDialTurn(const FrequencyPlan& plan, double dialHz, double rangeRateKmS) {
  if (plan.uplinkMHz == 0 || !isRadioFrequency(dialHz) || !std::isfinite(rangeRateKmS)) return std::nullopt;
  const std::optional<double> uplinkMHz = uplinkOfTransmitDial(plan, dialHz, rangeRateKmS);
  if (!uplinkMHz) return std::nullopt;
  FrequencyPlan turned = plan;
  turned.uplinkMHz = *uplinkMHz;
  // The same signed change the other way: sending at 435.120 instead of 435.130 on an inverting
  // plan is +0.010, and raises the downlink.
  turned.downlinkMHz = plan.downlinkMHz + (*uplinkMHz - plan.uplinkMHz);
  if (!(turned.downlinkMHz > 0) || !std::isfinite(turned.downlinkMHz)) return std::nullopt;
  return turned;
}

}  // namespace ky
