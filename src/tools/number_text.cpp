// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ky {

namespace {

using Wide = unsigned __int128;

// The bounds of a nine-digit integer: 100000000 has nine digits and 999999999 is the last below
// kBillion. A count outside them means the decimal exponent k was off by one.
constexpr std::uint64_t kBillion = 1000000000;
constexpr std::uint64_t kHundredMillion = 100000000;

// The constexpr constructor fills the table at compile time. 10^38 is the largest power of ten
// below 2^128, hence 39 entries.
struct PowersOfTen {
  Wide value[39];
  constexpr PowersOfTen() : value() {
    value[0] = 1;
    for (int i = 1; i < 39; ++i) value[i] = value[i - 1] * 10;
  }
};
constexpr PowersOfTen kPowers;


Wide powerOfTen(int n) { return kPowers.value[n]; }

// round(m * 2^e * 10^(8 - k)), halves to even; |m * 2^e| between 1e-20 and
// the float maximum keeps every product within 128 bits.
std::uint64_t scaledDigits(std::uint32_t m, int e, int k) {
  // s is the power of ten that leaves nine digits before the point; it is negative once the value
  // reaches 10^9.
  const int s = 8 - k;
  if (s >= 0 && s <= 12 && e < 0 && e > -64) {
    // The common case fits 64 bits: m < 2^24 and 10^12 < 2^40.
    constexpr std::uint64_t kSmallPowers[] = {1,         10,         100,         1000,         10000,
                                              100000,    1000000,    10000000,    100000000,    1000000000,
                                              10000000000, 100000000000, 1000000000000};
    const std::uint64_t n = std::uint64_t(m) * kSmallPowers[s];
    // Dividing by 2^shift splits n into quotient q and remainder r. For 1.5, m is 12582912, e is
    // -23 and k is 0, so n = 12582912 * 10^8 and q = 150000000 with r = 0.
    const int shift = -e;
    const std::uint64_t q = n >> shift;
    const std::uint64_t r = n & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    // Adds one above the half, and at exactly the half only when q is odd.
    return q + (r > half || (r == half && (q & 1)));
  }
  if (s >= 0) {
    // With s up to 29, m * 10^29 stays below 2^121.
    const Wide n = Wide(m) * powerOfTen(s);
    // The value is a whole number here, so shifting left is exact and nothing is rounded.
    if (e >= 0) return std::uint64_t(n << e);
    const int shift = -e;
    const Wide q = n >> shift;
    const Wide r = n & ((Wide(1) << shift) - 1);
    const Wide half = Wide(1) << (shift - 1);
    return std::uint64_t(q + (r > half || (r == half && (q & 1))));
  }
  // The largest float has e = 104, so a 24-bit m shifted by it just fills the 128 bits.
  const Wide n = Wide(m) << e;
  const Wide d = powerOfTen(-s);
  const Wide q = n / d;
  // Doubling the remainder compares it with half of d without halving d.
  const Wide r2 = (n % d) * 2;
  return std::uint64_t(q + (r2 > d || (r2 == d && (q & 1))));
}

// Writes at least two exponent digits, as printf does: e+09, e-05. It has no third digit, which
// suffices because k stays between -20 and 38.
char* writeExponent(char* out, int k) {
  *out++ = 'e';
  *out++ = k < 0 ? '-' : '+';
  const int a = k < 0 ? -k : k;
  if (a >= 10) *out++ = char('0' + a / 10);
  else *out++ = '0';
  *out++ = char('0' + a % 10);
  return out;
}

}  // namespace

char* writeNineDigits(char* out, float value) {
  const float magnitude = std::fabs(value);
  // The negated comparison also catches zero and NaN. Everything that passes is a normal number,
  // so the implicit leading bit set below is right.
  if (!(magnitude >= 1e-20f) || !std::isfinite(value))
    return std::to_chars(out, out + 32, value, std::chars_format::general, 9).ptr;
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint32_t m = (bits & 0x7fffff) | 0x800000;
  // 150 is the exponent bias 127 plus the 23 fraction bits, which makes |value| = m * 2^e with m a
  // whole number.
  const int e = int((bits >> 23) & 0xff) - 150;
  // floor(log10 |value|) from the binary exponent, within one; the digit
  // count below corrects it.
  const int binaryExponent = e + 23;
  // 78913 / 2^18 approximates log10(2); the negative branch rounds away from zero to act as a
  // floor. For 12 the binary exponent 3 gives k = 0.
  int k = binaryExponent >= 0 ? (binaryExponent * 78913) >> 18 : -((-binaryExponent * 78913 + 262143) >> 18);
  std::uint64_t digits = scaledDigits(m, e, k);
  // For 12 the estimate k = 0 gives 1200000000, ten digits, so k becomes 1 and the digits
  // 120000000. They are recomputed from m and e, since dividing the rounded digits would round
  // twice.
  if (digits >= kBillion) digits = scaledDigits(m, e, ++k);
  else if (digits < kHundredMillion) digits = scaledDigits(m, e, --k);
  if (digits >= kBillion) digits = scaledDigits(m, e, ++k);  // 99999999.95 and the like

  // The nine digits, two at a time.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char d[10];
  // 123456789 splits into 12345 and 6789, then into 1, 23, 45, 67 and 89.
  const std::uint32_t high = std::uint32_t(digits / 10000);  // 5 digits
  const std::uint32_t low = std::uint32_t(digits % 10000);   // 4 digits
  d[0] = char('0' + high / 10000);
  std::memcpy(d + 1, kPairs + 2 * std::size_t(high / 100 % 100), 2);
  std::memcpy(d + 3, kPairs + 2 * std::size_t(high % 100), 2);
  std::memcpy(d + 5, kPairs + 2 * std::size_t(low / 100), 2);
  std::memcpy(d + 7, kPairs + 2 * std::size_t(low % 100), 2);
  int last = 8;  // trailing zeros go, as with %g
  while (last > 0 && d[last] == '0') --last;

  if (value < 0) *out++ = '-';
  // The same limits as %g with precision 9: 1e-05 and 1e+09 take an exponent, 0.0001 and 100000000
  // do not.
  if (k < -4 || k >= 9) {
    *out++ = d[0];
    if (last > 0) {
      *out++ = '.';
      std::memcpy(out, d + 1, std::size_t(last));
      out += last;
    }
    return writeExponent(out, k);
  }
  if (k < 0) {
    // For 0.00025, k is -4: five characters "0.000" are copied, then the digits "25".
    std::memcpy(out, "0.0000", std::size_t(1 - k));  // "0." and -k-1 zeros
    out += 1 - k;
    std::memcpy(out, d, std::size_t(last) + 1);
    return out + last + 1;
  }
  // The zeros dropped from `last` still count before the point: 1200 has last = 1 and k = 3, and
  // all four digits are copied.
  std::memcpy(out, d, std::size_t(k) + 1);
  out += k + 1;
  if (last > k) {
    *out++ = '.';
    std::memcpy(out, d + k + 1, std::size_t(last - k));
    out += last - k;
  }
  return out;
}

void appendNineDigits(std::string& text, float value) {
  char buffer[32];
  text.append(buffer, writeNineDigits(buffer, value));
}

}  // namespace ky
