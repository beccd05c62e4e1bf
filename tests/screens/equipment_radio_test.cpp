// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/equipment_radio.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screens/equipment.h"
#include "state/program.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"

namespace ky {
namespace {

struct EquipmentRadio {
  Headless h;
  Program program{h.platform()};

  // The keys (typed text, "\r" Enter), then Esc.
  std::optional<Screen> type(std::string_view keys) {
    h.host.pushText(keys);
    h.host.pushKey(KeyCode{kEsc});
    return untilKeysEnd([&] { return runEquipment(program.platform, program.settings, program.equipment); });
  }
  // The row left of the Doppler correction's column.
  std::string row(int r) const {
    std::string text = textAt(h.screen, r, 1, 44);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST(EquipmentRadio, ConvertersCalibrationAndTheTransmitRadioAreTypedAndShown) {
  EquipmentRadio e;
  ASSERT_EQ(e.type(""), Screen::Main);
  EXPECT_EQ(e.row(kConvertersRow), "         <o> Conv. RX 0 TX 0 MHz");
  EXPECT_EQ(e.row(kCalibrationRow), "         <k> Calibration:          0 Hz");
  EXPECT_EQ(e.row(kTransmitRadioRow), "         <t> TX radio: same as RX");

  // An LNB of 9750 MHz, an upconverter of 1968.1; 300 Hz low; a second radio.
  ASSERT_EQ(e.type("o9750\r1968.1\rk-300\rtlocalhost:4599\r"), Screen::Main);
  const StationSettings& s = e.program.settings;
  EXPECT_EQ(s.receiveConverterMHz, 9750);
  EXPECT_EQ(s.transmitConverterMHz, 1968.1);
  EXPECT_EQ(s.radioCalibrationHz, -300);
  EXPECT_EQ(s.transmitRadioAddress, "localhost:4599");
  EXPECT_EQ(e.row(kConvertersRow), "         <o> Conv. RX 9750 TX 1968.1 MHz");
  EXPECT_EQ(e.row(kCalibrationRow), "         <k> Calibration:       -300 Hz");
  EXPECT_EQ(e.row(kTransmitRadioRow), "         <t> TX radio: localhost:4599");
  // The Doppler correction's column stays as it was.
  EXPECT_EQ(textAt(e.h.screen, kConvertersRow, 45, 14), "8. Corr. step:");

  // Enter alone keeps a value, a reply out of range is asked again, "-" gives
  // the uplink back to the first radio.
  // A reply beyond any float (1e300) is refused as out of range too.
  ASSERT_EQ(e.type("o-9750\r\rk5000000\r1e300\r-12.5\rt-\r"), Screen::Main);
  EXPECT_EQ(s.receiveConverterMHz, -9750);
  EXPECT_EQ(s.transmitConverterMHz, 1968.1);
  EXPECT_EQ(s.radioCalibrationHz, -12.5f);
  EXPECT_EQ(s.transmitRadioAddress, "");
}

TEST(EquipmentRadio, ALongAddressIsCutWithTheMark) {
  StationSettings s;
  s.transmitRadioAddress = "shack-raspberry-pi.example.org:4532";
  EXPECT_EQ(transmitRadioRowText(s), "<t> TX radio: shack-raspberry-pi.\u00bb");
}

}  // namespace
}  // namespace ky
