// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/two_line_elements.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "elements/two_line_format.h"

namespace ky {

namespace {

// Reads a pair of element lines into numbers, field by field. readTwoLineElements checks the form
// of both lines first, because later steps index columns up to 69 without testing the length, and
// then takes the fields through Reader. The helpers give an empty optional for text that does not
// fit; Reader::take turns that into a message and a zero value, so reading goes on after a fault
// while only the first message is kept. On a fault the caller gets default elements and that
// message.
std::string_view trimmedRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return trimmedRight(text);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Empty text does not count as digits, so a missing number is refused by the same test.
bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// The nearest double to a decimal text that from_chars takes whole.
std::optional<double> exactly(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number outside the range of a double is refused just like text left over.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// [+-] digits [. digits], or [+-] . digits, with nothing inside; blanks
// around it.
std::optional<double> decimalIn(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // An inner blank, a second sign or a second point fails allDigits; a lone "." or an empty field
  // fails the length test.
  if ((!whole.empty() && !allDigits(whole)) || (!fraction.empty() && !allDigits(fraction)) ||
      whole.size() + fraction.size() == 0)
    return std::nullopt;
  // ".00001" becomes "0.00001" and "5." becomes "5.0". The sign is put back afterwards, since
  // from_chars takes no leading '+'.
  const std::string digits =
      std::string(whole.empty() ? "0" : whole) + "." + std::string(fraction.empty() ? "0" : fraction);
  const auto value = exactly(digits);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

// Digits with blanks around them; all blank is `blank`.
std::optional<std::int64_t> integerIn(std::string_view text, std::optional<std::int64_t> blank) {
  text = trimmed(text);
  if (text.empty()) return blank;
  // Eighteen digits fit in 64 bits, so the conversion below cannot overflow and needs no check of
  // its result.
  if (!allDigits(text) || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Digits after an implied decimal point, from the field's first column on
// (a blank before them would leave the point's place unknown); blanks may
// follow.
std::optional<double> impliedFractionIn(std::string_view text) {
  text = trimmedRight(text);
  if (!allDigits(text)) return std::nullopt;
  // "0006703" reads as 0.0006703.
  return exactly("0." + std::string(text));
}

// The format's exponent form, every character in its place: a sign (or a
// blank), five digits after an implied decimal point, the exponent's sign
// and its digit (" 12345-3" is 0.12345e-3). All blank is 0.
std::optional<double> exponentFormIn(std::string_view text) {
  if (trimmed(text).empty()) return 0.0;
  // The fixed positions below rely on this width, that of columns 45-52 and 54-61.
  if (text.size() != 8) return std::nullopt;
  const char sign = text[0], exponentSign = text[6];
  const std::string_view mantissa = text.substr(1, 5);
  if ((sign != ' ' && sign != '+' && sign != '-') || !allDigits(mantissa) ||
      (exponentSign != '+' && exponentSign != '-') || !isDigit(text[7]))
    return std::nullopt;
  // "-11606-4" becomes "0.11606e-4" here and is negated at the end.
  const std::string number = "0." + std::string(mantissa) + "e" + (exponentSign == '-' ? "-" : "") + text[7];
  const auto value = exactly(number);
  if (!value) return std::nullopt;
  return sign == '-' ? -*value : *value;
}

// The epoch yyddd.dddddddd as one number: two digits of the year, the day
// from column 21 on, blanks only after it.
struct EpochColumns {
  int twoDigitYear = 0;
  double dayOfYear = 0;
};
std::optional<EpochColumns> epochIn(std::string_view line1) {
  const std::string_view year = columnsOf(line1, tle::kEpochYear);
  const std::string_view day = trimmedRight(columnsOf(line1, tle::kEpochDay));
  // decimalIn would take a sign or blanks before the day, so the first character is tested here:
  // "24 45.5" and "24-45.5" are refused.
  if (year.size() != 2 || !allDigits(year) || day.empty() || !(isDigit(day.front()) || day.front() == '.'))
    return std::nullopt;
  const std::optional<double> dayOfYear = decimalIn(day);
  if (!dayOfYear) return std::nullopt;
  return EpochColumns{(year[0] - '0') * 10 + (year[1] - '0'), *dayOfYear};
}

// The columns as a message may quote them: a line of the status row, so any
// byte that is not a printable character shows as '?'.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out.push_back(c >= ' ' && c <= '~' ? c : '?');
  return out + "\"";
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::string columnsText(const TwoLineField& f) {
  return "line " + std::to_string(f.line) + " columns " + std::to_string(f.first) + "-" + std::to_string(f.last) +
         " (" + f.name + ")";
}

// Collects the fields of the two lines; the first fault is kept as the error.
class Reader {
 public:
  Reader(std::string_view line1, std::string_view line2) : lines_{line1, line2} {}

  // An empty message means no fault, so a call of fail must bring some text.
  bool failed() const { return !error_.empty(); }
  // Moves the message out, after which failed() no longer tells anything; call it last.
  std::string takeError() { return std::move(error_); }

  void fail(std::string message) {
    if (!failed()) error_ = std::move(message);
  }

  bool checkForm(int line) {
    const std::string_view text = lines_[line - 1];
    const std::string n = std::to_string(line);
    // The length is tested first so that the first two characters exist when they are compared.
    if (text.size() < 2 || text[0] != char('0' + line) || text[1] != ' ')
      fail("line " + n + " does not begin with \"" + n + " \"");
    else if (text.size() < kChecksumColumn)
      fail("line " + n + " has " + std::to_string(text.size()) + " columns, an element line " +
           std::to_string(kChecksumColumn));
    return !failed();
  }

  // Needs checkForm to have passed for this line, since column 69 is read without a length test.
  void checkChecksum(int line) {
    const std::string_view text = lines_[line - 1];
    const char written = text[kChecksumColumn - 1];
    const int sum = elementLineChecksum(text);
    if (written < '0' || written > '9')
      fail("line " + std::to_string(line) + " has no checksum in column 69");
    else if (written - '0' != sum)
      fail("line " + std::to_string(line) + " checksum is " + std::string(1, written) + ", its columns add up to " +
           std::to_string(sum));
  }

  std::string_view text(const TwoLineField& f) const { return columnsOf(lines_[f.line - 1], f); }

  template <class T>
  T take(const TwoLineField& f, std::optional<T> value) {
    // The message quotes the columns as they stand. The T{} returned only keeps the reading going;
    // it means nothing once failed() is true.
    if (!value) {
      fail(columnsText(f) + " do not read: " + quoted(text(f)));
      return T{};
    }
    return *value;
  }

  // An angle that must lie within [0, highest] degrees.
  double angle(const TwoLineField& f, double highest) {
    const double value = take(f, decimalIn(text(f)));
    // Both ends belong to the range: 180.0000 passes for the inclination and 180.0001 does not,
    // and 360 stays 360.
    if (!failed() && !(value >= 0 && value <= highest))
      fail(columnsText(f) + " are not 0 to " + std::to_string(int(highest)) + " degrees: " + quoted(text(f)));
    return value;
  }

 private:
  // Views of the caller's text, which must outlive the Reader.
  std::string_view lines_[2];
  std::string error_;
};

}  // namespace

TwoLineRead readTwoLineElements(std::string_view line1, std::string_view line2, ChecksumCheck checksums) {
  Reader r(line1, line2);
  TwoLineRead result;
  if (!r.checkForm(1) || !r.checkForm(2)) return {{}, r.takeError()};
  // Checksums come before the fields, so a damaged digit is reported as a checksum fault and not
  // as the field it spoils.
  if (checksums == ChecksumCheck::Verified) {
    r.checkChecksum(1);
    r.checkChecksum(2);
  }

  TwoLineElements& e = result.elements;
  e.catalogueNumber = r.take(tle::kCatalogueNumber1, catalogueNumberInColumns(r.text(tle::kCatalogueNumber1)));
  const std::int32_t sameNumber =
      r.take(tle::kCatalogueNumber2, catalogueNumberInColumns(r.text(tle::kCatalogueNumber2)));
  if (!r.failed() && sameNumber != e.catalogueNumber)
    r.fail("line 2 is for catalogue number " + std::to_string(sameNumber) + ", line 1 for " +
           std::to_string(e.catalogueNumber));
  // Indexing is in range because checkForm has found that the line reaches column 69.
  e.classification = line1[tle::kClassification.first - 1];
  e.internationalDesignator = std::string(trimmed(r.text(tle::kInternationalDesignator)));

  // Year and day are taken as one field, so a fault in either quotes columns 19-32 whole.
  const EpochColumns epoch = r.take(tle::kEpoch, epochIn(line1));
  e.epochYear = epochYearOf(epoch.twoDigitYear);
  e.epochDayOfYear = epoch.dayOfYear;
  // The upper bounds are exclusive: 366.99999999 is still in a leap year, 365.99999999 in a common
  // one.
  if (!r.failed() && !(e.epochDayOfYear >= 1 && e.epochDayOfYear < (isLeapYear(e.epochYear) ? 367 : 366)))
    r.fail(columnsText(tle::kEpochDay) + " are not a day of " + std::to_string(e.epochYear) + ": " +
           quoted(r.text(tle::kEpochDay)));
  // Day 1.5 of 1970 gives Unix day 0 + 1 - 1 = 0 and fraction 0.5. This also runs after a fault;
  // the twelve columns hold at most 999999999999, which fits the integer cast.
  const double wholeDay = std::floor(e.epochDayOfYear);
  e.epochUnixDay = unixDayOfNewYear(e.epochYear) + std::int64_t(wholeDay) - 1;
  e.epochDayFraction = e.epochDayOfYear - wholeDay;

  e.meanMotionDotOver2RevPerDay2 = r.take(tle::kMeanMotionDot, decimalIn(r.text(tle::kMeanMotionDot)));
  e.meanMotionDdotOver6RevPerDay3 = r.take(tle::kMeanMotionDdot, exponentFormIn(r.text(tle::kMeanMotionDdot)));
  e.bstarPerEarthRadius = r.take(tle::kBstar, exponentFormIn(r.text(tle::kBstar)));
  // A blank ephemeris type, set number or revolution number counts as 0, while a blank catalogue
  // number is a fault.
  e.ephemerisType = int(r.take(tle::kEphemerisType, integerIn(r.text(tle::kEphemerisType), 0)));
  e.elementSetNumber = int(r.take(tle::kElementSetNumber, integerIn(r.text(tle::kElementSetNumber), 0)));

  e.inclinationDeg = r.angle(tle::kInclination, 180);
  e.raanDeg = r.angle(tle::kRaan, 360);
  // Digits after an implied point can only give 0 up to 0.9999999, so no range check is needed.
  e.eccentricity = r.take(tle::kEccentricity, impliedFractionIn(r.text(tle::kEccentricity)));
  e.argPerigeeDeg = r.angle(tle::kArgPerigee, 360);
  e.meanAnomalyDeg = r.angle(tle::kMeanAnomaly, 360);
  e.meanMotionRevPerDay = r.take(tle::kMeanMotion, decimalIn(r.text(tle::kMeanMotion)));
  e.revolutionNumber = r.take(tle::kRevolutionNumber, integerIn(r.text(tle::kRevolutionNumber), 0));

  // One fault drops all the elements, so a half-read set never reaches the caller.
  if (r.failed()) return {{}, r.takeError()};
  return result;
}

}  // namespace ky
