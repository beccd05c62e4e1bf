// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/format_using.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "format/decimal_text.h"
#include "format/field_room.h"
#include "format/utf8_text.h"

namespace ky {

namespace {

// The mask "##.#^^^^" gives length 8, two integer positions, a point, one decimal and the exponent
// flag.
struct Field {
  std::size_t start = 0, length = 0;  // where it sits in the mask
  int integerPositions = 0;
  bool point = false;
  int decimals = 0;
  bool exponent = false;
};

// The field starting at `pos`, if one does: "#" or "." followed by "#".
std::optional<Field> fieldAt(std::string_view mask, std::size_t pos) {
  auto isHash = [&](std::size_t i) { return i < mask.size() && mask[i] == '#'; };
  // Reads mask[pos] directly, so pos must lie inside the mask. A point without a "#" after it
  // stays literal text.
  if (!isHash(pos) && !(mask[pos] == '.' && isHash(pos + 1))) return std::nullopt;
  Field field;
  field.start = pos;
  std::size_t i = pos;
  while (isHash(i)) ++i;
  field.integerPositions = static_cast<int>(i - pos);
  if (i < mask.size() && mask[i] == '.') {
    field.point = true;
    ++i;
    std::size_t decimalsStart = i;
    while (isHash(i)) ++i;
    field.decimals = static_cast<int>(i - decimalsStart);
  }
  // At the mask's end substr gives an empty view, not an exception. Fewer than four carets are
  // left as literal text.
  if (mask.substr(i, 4) == "^^^^") {
    field.exponent = true;
    i += 4;
  }
  field.length = i - pos;
  return field;
}

// Adds one to a string of decimal digits; true when it carried out of the front.
bool incrementDigits(std::string& digits) {
  // The test comes before the decrement, so the unsigned index stops after 0. "199" becomes "200",
  // and "99" becomes "100" with a carry.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// |value| in fixed point, rounded to `decimals` with halves going up. The
// value is first written out with many more digits than kept, so the
// decision is taken on (almost) the exact binary value.
std::string fixedMagnitude(double magnitude, int decimals) {
  const std::string text = fixedText(magnitude, decimals + 20);
  const std::size_t point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string fraction = text.substr(point + 1);
  std::string digits = integer + fraction.substr(0, static_cast<std::size_t>(decimals));
  if (fraction[static_cast<std::size_t>(decimals)] >= '5') incrementDigits(digits);
  std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
  std::string result = digits.substr(0, integerLength);
  if (decimals > 0) result.append(".").append(digits, integerLength);
  return result;
}

std::string fixedField(const Field& field, double value) {
  std::string body = fixedMagnitude(std::fabs(value), field.decimals);
  if (!field.point) body = body.substr(0, body.find('.'));
  // A value that rounds to zero shows no sign: "0.0", never "-0.0".
  const bool negative = value < 0 && body.find_first_not_of("0.") != std::string::npos;
  if (field.integerPositions == 0 && body.rfind('0', 0) == 0 && body.size() > 1) body.erase(0, 1);  // ".50"
  if (negative) body.insert(body.begin(), '-');
  const std::size_t width = field.length;
  if (body.size() > width) {
    // No room for a zero before the point: "-.50" in "#.##".
    std::size_t zero = negative ? 1 : 0;
    if (body.compare(zero, 2, "0.") == 0) body.erase(zero, 1);
  }
  if (body.size() > width) return "%" + body;
  return std::string(width - body.size(), ' ') + body;
}

// Exponent form: the first position is for the sign (blank when positive),
// the other integer positions hold the leading digits of the mantissa.
std::string exponentField(const Field& field, double value) {
  const bool negative = std::signbit(value) && value != 0;
  const int leading = field.integerPositions > 0 ? field.integerPositions - 1 : 0;
  const int significant = std::max(leading + field.decimals, 1);
  std::string digits;
  int exponent = 0;  // of the first digit
  if (value == 0) {
    digits.assign(static_cast<std::size_t>(significant), '0');
    exponent = leading > 0 ? leading - 1 : -1;
  } else {
    const ScientificDigits exact = scientificDigits(std::fabs(value), significant + 21);
    exponent = exact.exponent;
    const std::string& all = exact.digits;
    digits = all.substr(0, static_cast<std::size_t>(significant));
    if (all[static_cast<std::size_t>(significant)] >= '5' && incrementDigits(digits)) {
      digits.pop_back();
      ++exponent;
    }
  }
  // The mantissa has `leading` digits before the point.
  int shown = exponent - (leading - 1);
  std::string body = negative ? "-" : (field.integerPositions > 0 ? " " : "");
  body += digits.substr(0, static_cast<std::size_t>(leading));
  if (field.point) body += ".";
  body += digits.substr(static_cast<std::size_t>(leading), static_cast<std::size_t>(field.decimals));
  body += exponentText(shown);
  if (body.size() > field.length) return "%" + body;
  return std::string(field.length - body.size(), ' ') + body;
}

std::string formatField(const Field& field, double value) {
  // NaN and infinity must be caught here, since the code below expects printed digits and a point.
  if (std::isnan(value)) return "%NaN";
  if (std::isinf(value)) return value < 0 ? "%-Inf" : "%Inf";
  return field.exponent ? exponentField(field, value) : fixedField(field, value);
}

// The first field of a mask.
std::optional<Field> firstField(std::string_view mask) {
  for (std::size_t pos = 0; pos < mask.size(); ++pos)
    if (auto field = fieldAt(mask, pos)) return field;
  return std::nullopt;
}

}  // namespace

std::string formatUsing(std::string_view mask, std::span<const double> values) {
  std::string out;
  std::size_t next = 0;
  bool anyField = false;
  // The mask starts again while values remain: "#, " with 1 and 2 gives "1, 2, ". Without the
  // anyField test, a mask with no field would repeat forever.
  do {
    for (std::size_t pos = 0; pos < mask.size();) {
      if (auto field = fieldAt(mask, pos)) {
        anyField = true;
        // Values have run out, so the text stops before this field: "# #" with only 1 gives "1 ".
        if (next == values.size()) return out;
        out += formatField(*field, values[next++]);
        pos += field->length;
      } else {
        out += mask[pos++];
      }
    }
  } while (anyField && next < values.size());
  return out;
}

std::string formatUsing(std::string_view mask, std::initializer_list<double> values) {
  return formatUsing(mask, std::span<const double>(values.begin(), values.size()));
}

std::string formatUsing(std::string_view mask, double value) {
  return formatUsing(mask, std::span<const double>(&value, 1));
}

std::string formatInMask(std::string_view mask, double value) {
  const auto field = firstField(mask);
  if (!field) return std::string(mask);
  const std::string shown = formatField(*field, value);
  std::size_t start = field->start;
  if (shown.size() > field->length) {
    std::size_t blanks = 0;
    while (blanks < start && mask[start - blanks - 1] == ' ') ++blanks;
    // Widens the field to the left over blanks but keeps one as a separator. In "A   ##", 123
    // becomes "A %123", and 1234 is cut to "%12" and the end mark.
    if (blanks > 0) start -= blanks - 1;
  }
  const std::size_t room = field->start + field->length - start;
  std::string out(mask.substr(0, start));
  const std::string cut = cutToRoom(shown, room);
  out.append(room - characterCount(cut), ' ');
  out += cut;
  out += mask.substr(field->start + field->length);
  return out;
}

std::string maskWithoutValue(std::string_view mask, std::string_view noValue) {
  const auto field = firstField(mask);
  if (!field) return std::string(mask);
  // The text is right-aligned where the integer digits would stand, and the rest of the field is
  // blanked: "-" in "###.#" gives two blanks, "-" and two blanks. A field without integer
  // positions becomes all blank.
  const std::size_t before = static_cast<std::size_t>(field->integerPositions);
  std::string out(mask.substr(0, field->start));
  const std::string text = cutToRoom(noValue, before);
  out.append(before - characterCount(text), ' ');
  out += text;
  out.append(field->length - before, ' ');
  out += mask.substr(field->start + field->length);
  return out;
}

}  // namespace ky
