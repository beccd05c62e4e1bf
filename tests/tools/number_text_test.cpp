// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace ky {
namespace {

// Checks the nine-digit float writer against printf's %.9g, first on chosen values and then on
// random bit patterns. Nine significant digits identify every finite float, so the second test can
// also demand that the text reads back as the same value.
std::string printfText(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

TEST(NumberText, ChosenValuesAsPrintfWritesThem) {
  const float values[] = {187.043793f, -0.946074f, 1.842305f, 50010, 252, 0, -0.0f, 2153597, 2151974.75f, 1e-5f,
                          0.0001f, 123456789.0f, 999999999.0f, 1e9f, 9.99999999e-5f, 1e-20f, 9e-21f, 1.5e-30f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 0.5f,
                          100, 360, 6.28318548f, INFINITY, -INFINITY, NAN};
  for (float v : values) {
    std::string text;
    appendNineDigits(text, v);
    // The text of a NaN may carry a sign, so only the word is looked for.
    if (std::isnan(v)) EXPECT_EQ(text.find("nan") != std::string::npos, true);
    else EXPECT_EQ(text, printfText(v)) << printfText(v);
  }
}

TEST(NumberText, RandomFloatsAsPrintfWritesThemAndReadBack) {
  std::mt19937 random(20260102);
  for (int i = 0; i < 300000; ++i) {
    // Random bits, not random values, spread the floats over all exponents; infinities and NaNs
    // among them are skipped. The fixed seed makes a failure repeatable.
    const std::uint32_t bits = std::uint32_t(random());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    char text[32];
    const std::string written(text, writeNineDigits(text, v));
    ASSERT_EQ(written, printfText(v)) << "bits " << bits;
    ASSERT_EQ(std::strtof(written.c_str(), nullptr), v) << written;
  }
}

}  // namespace
}  // namespace ky
