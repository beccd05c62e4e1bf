// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// What the station listens and sends on, and what lies between the antenna
// and the radio's dials. Everything the Doppler figures and the radio's
// frequencies are worked out from, besides the range rate.
struct FrequencyPlan {
  // The satellite's own frequencies (the satellite's frame), MHz to the
  // hertz; 0 for none. An inverting transponder's uplink is given negative:
  // its shift then enters the shown figure with the opposite sign, and a turn
  // of the receive dial moves it the other way across the passband.
  double downlinkMHz = 0;
  double uplinkMHz = 0;
  // The converters between antenna and radio, MHz: a dial is the frequency
  // at the antenna minus its converter's offset, as an operator counts a
  // converter's oscillator. A 9750 MHz LNB hears 10489.550 at a dial of
  // 739.550; a 1968 MHz upconverter sends 2400.100 from a dial of 432.100.
  // Negative where the converter puts the dial above the antenna (an HF
  // upconverter in front of a VHF receiver). 0: no converter.
  double receiveConverterMHz = 0;
  double transmitConverterMHz = 0;
  // Added at both dials, Hz: the correction of the radio's (or an LNB's)
  // error, as found on a beacon. A radio that is 300 Hz high takes -300.
  double calibrationHz = 0;
};

}  // namespace ky
