// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/settings_table.h"

#include <gtest/gtest.h>

#include <string>

namespace ky {
namespace {

using S = StationSettings;

// Each row of a table is run through storeTypedSetting: fresh settings get the row's limits and,
// where asked, a rotator address, then one typed number is stored and the same field read back.
// The pointer to member lets a single loop reach whichever field the row names. A second test
// sorts texts by whether settingsTextFits lets them into a setting.
struct TypedCase {
  const char* what;
  bool rotatorLink;  // a Hamlib rotator address is set
  float elevationMinDeg, elevationMaxDeg, azimuthMinDeg, azimuthMaxDeg;
  float S::*field;
  double typed;
  float stored;
};

// The F3 steps, and the rotator's own degrees with a Hamlib rotator: azimuth
// limits from -180 to 540, the elevation maximum up to 180.
TEST(SettingsTable, TypedValuesAreBroughtIntoTheirRange) {
  // The four limits are those in force before the typing. A maximum is held up by its minimum and
  // a minimum held down by its maximum: with ELmin 10, a typed ELmax of 5 is stored as 10. ELmin
  // has a ceiling of its own besides: 100 becomes 90 although ELmax is 180.
  const TypedCase cases[] = {
      {"ELmax 120", false, 0, 90, 0, 360, &S::elevationMaxDeg, 120, 90},
      {"ELmax 120 on a rotator link", true, 0, 90, 0, 360, &S::elevationMaxDeg, 120, 120},
      {"ELmax 200 on a rotator link", true, 0, 90, 0, 360, &S::elevationMaxDeg, 200, 180},
      {"ELmax below ELmin on a rotator link", true, 10, 90, 0, 360, &S::elevationMaxDeg, 5, 10},
      {"ELmin 100 on a rotator link stays within 90", true, 0, 180, 0, 360, &S::elevationMinDeg, 100, 90},
      {"ELmin above ELmax", false, 0, 30, 0, 360, &S::elevationMinDeg, 40, 30},
      {"AZmax 450", false, 0, 90, 0, 360, &S::azimuthMaxDeg, 450, 360},
      {"AZmax 450 on a rotator link", true, 0, 90, 0, 360, &S::azimuthMaxDeg, 450, 450},
      {"AZmax 600 on a rotator link", true, 0, 90, 0, 360, &S::azimuthMaxDeg, 600, 540},
      {"AZmax below AZmin on a rotator link", true, 0, 90, -180, 180, &S::azimuthMaxDeg, -190, -180},
      {"AZmin -5", false, 0, 90, 0, 360, &S::azimuthMinDeg, -5, 0},
      {"AZmin -180 on a rotator link", true, 0, 90, 0, 180, &S::azimuthMinDeg, -180, -180},
      {"AZmin -200 on a rotator link", true, 0, 90, 0, 180, &S::azimuthMinDeg, -200, -180},
      {"AZmin above AZmax on a rotator link", true, 0, 90, -180, 180, &S::azimuthMinDeg, 200, 180},
      {"resting AZ west of north on a -180..180 rotator", true, 0, 90, -180, 180, &S::restAzimuthDeg, -90, -90},
      {"resting AZ below AZmin", true, 0, 90, -180, 180, &S::restAzimuthDeg, -200, -180},
      {"resting EL over the zenith", true, 0, 180, 0, 360, &S::restElevationDeg, 150, 150},
      {"resting EL above ELmax", false, 10, 80, 0, 360, &S::restElevationDeg, 85, 80},
      {"step 91 on a rotator link", true, 0, 90, 0, 360, &S::rotatorStepDeg, 91, 90},
      {"correction step 150", false, 0, 90, 0, 360, &S::dopplerStepHz, 150, 100},
      {"meter +-0.5 is a span of 2", false, 0, 90, 0, 360, &S::meterSpanKHz, 0.5, 2},
      {"meter +-250 is a span of 200", true, 0, 90, 0, 360, &S::meterSpanKHz, 250, 200},
      {"latitude has no range", true, 0, 90, 0, 360, &S::latitudeDeg, 100, 100},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.what);
    StationSettings s;
    if (c.rotatorLink) s.rotatorAddress = "localhost:4533";
    s.elevationMinDeg = c.elevationMinDeg;
    s.elevationMaxDeg = c.elevationMaxDeg;
    s.azimuthMinDeg = c.azimuthMinDeg;
    s.azimuthMaxDeg = c.azimuthMaxDeg;
    // The address and the limits have to be set before this call, because the result depends on
    // them: 450 for AZmax is stored as 360 without an address and as 450 with one.
    storeTypedSetting(s, c.field, c.typed);
    EXPECT_EQ(s.*c.field, c.stored);
  }
}

TEST(SettingsTable, TextsWithAQuoteOrAControlCharacterDoNotFit) {
  // The Finnish letters are bytes above 0x7f, which are negative where char is signed; a bare
  // comparison with 0x20 would wrongly refuse them.
  for (const char* fits : {"", "AO-40", "säätiö/el.tle", "ISS (ZARYA),AO-7", "http://127.0.0.1/?a=1&b=2"}) {
    EXPECT_TRUE(settingsTextFits(fits)) << fits;
  }
  // DEL (0x7f) lies above the printable ASCII characters, so a test for codes below 0x20 alone
  // would let it through.
  for (const char* refused : {"AO\"40", "\"", "a\tb", "a\nb", "a\rb", "a\x7f", "\x1b[2J"}) {
    EXPECT_FALSE(settingsTextFits(refused)) << refused;
  }
}

}  // namespace
}  // namespace ky
