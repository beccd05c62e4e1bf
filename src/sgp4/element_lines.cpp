// SPDX-License-Identifier: GPL-3.0-or-later
#include "sgp4/element_lines.h"

#include <charconv>
#include <cmath>

#include "sgp4/checksum_bypass.h"

namespace ky::sgp4 {

namespace {

// Turns the two lines of an element set into a MeanElements, or into one message about the first
// thing that did not read. read() does the work: it has a Reader check both lines' form, then the
// checksums if asked, and then passes each numeric field through a small parser and Reader::take.
// A parser answers nullopt for text it refuses, and take turns that into the error and a zero, so
// reading runs on to the end and the outcome is decided there. The form check has to come first,
// since the later steps index columns up to 69 without looking at the length.
constexpr std::size_t kChecksumColumn = 69;

// A named field of one line: its 1-based columns, inclusive.
struct Field {
  // 1 or 2; one less is the index into the Reader's lines.
  int line;
  std::size_t first, last;
  const char* name;
};

// Columns 3-7 become substr(2, 5). The line must reach the field's first column, or substr throws;
// checkForm sees to that for both lines.
std::string_view columnsOf(std::string_view line, const Field& f) {
  return line.substr(f.first - 1, f.last - f.first + 1);
}

// Strips blanks alone, so a tab stays in the text and makes the digit checks refuse the field. The
// result is a view into the caller's characters.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view text) {
  // Empty text counts as no number, so callers may dereference or convert after this check without
  // a separate test for it.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The nearest double to a decimal text that from_chars takes whole.
std::optional<double> exactly(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value outside the range of double is refused as well, because from_chars reports that as an
  // error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// [+-] digits [. digits], or [+-] . digits; blanks around it.
std::optional<double> decimalIn(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  // Without a point, find gives npos and substr(0, npos) is the whole text. A second point ends up
  // in the fraction, where allDigits refuses it.
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if ((!whole.empty() && !allDigits(whole)) || (!fraction.empty() && !allDigits(fraction)) ||
      whole.size() + fraction.size() == 0)
    return std::nullopt;
  // An empty side is filled with a zero, so "-.00001234" is converted as "0.00001234" and negated
  // afterwards. The sign stays out of the conversion because from_chars takes no leading plus.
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
  if (!allDigits(text)) return std::nullopt;
  std::int64_t value = 0;
  // The result needs no check here: the text is known to be digits, and the fields read this way
  // are at most five columns wide.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Seven digits after an implied decimal point.
std::optional<double> impliedFractionIn(std::string_view text) {
  text = trimmed(text);
  if (!allDigits(text)) return std::nullopt;
  // "0006703" becomes 0.0006703. A sign or a point in the columns has already been refused by
  // allDigits.
  return exactly("0." + std::string(text));
}

// The two-line format's exponent form: a sign, digits after an implied
// decimal point, the exponent's sign and one digit (" 12345-3" is
// 0.12345e-3). All blank is 0.
std::optional<double> exponentFormIn(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return 0.0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The mantissa ends at the first character that is not a digit, which must then be the
  // exponent's sign. In "12345-3" that leaves "12345" and "-3".
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string_view mantissa = text.substr(0, digits);
  std::string_view exponent = text.substr(digits);
  if (mantissa.empty()) return std::nullopt;
  std::string number = "0." + std::string(mantissa);
  // Digits without an exponent are taken as the plain fraction, so "00000" is 0.
  if (!exponent.empty()) {
    const char sign = exponent.front();
    // A blank in the sign's place counts as plus. At least one digit must follow the sign, or the
    // field is refused.
    if (sign != '+' && sign != '-' && sign != ' ') return std::nullopt;
    exponent.remove_prefix(1);
    if (!allDigits(exponent)) return std::nullopt;
    number += "e" + std::string(sign == '-' ? "-" : "") + std::string(exponent);
  }
  const auto value = exactly(number);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

// The columns as a message may quote them: a line of the status row, so any
// byte that is not a printable character shows as '?'.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  // Bytes above 127 fail this test whether char is signed or not, so each byte of a multi-byte
  // character becomes its own '?'.
  for (char c : text) out.push_back(c >= ' ' && c <= '~' ? c : '?');
  return out + "\"";
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Division rounded down, where C++ rounds toward zero: -11 / 4 gives -3 here instead of -2. The
// day count needs this for years before 1969.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Collects the fields of the two lines; the first fault is kept as the error.
class Reader {
 public:
  // Keeps views and no copies, so the text of both lines must outlive the Reader.
  Reader(std::string_view line1, std::string_view line2) : lines_{line1, line2} {}

  bool failed() const { return !error_.empty(); }
  // Moves the message out, so it belongs at the very end; read() calls it as it returns.
  std::string takeError() { return std::move(error_); }

  void fail(std::string message) {
    // Later faults are dropped, since they may merely follow from the first one.
    if (!failed()) error_ = std::move(message);
  }

  bool checkForm(int line) {
    const std::string_view text = lines_[line - 1];
    const std::string n = std::to_string(line);
    // The size test stands first so that the two characters are there to be compared. Longer lines
    // than 69 columns pass, and what follows column 69 is not read.
    if (text.size() < 2 || text[0] != char('0' + line) || text[1] != ' ')
      fail("line " + n + " does not begin with \"" + n + " \"");
    else if (text.size() < kChecksumColumn)
      fail("line " + n + " has " + std::to_string(text.size()) + " columns, an element line " +
           std::to_string(kChecksumColumn));
    return !failed();
  }

  void checkChecksum(int line) {
    const std::string_view text = lines_[line - 1];
    const char written = text[kChecksumColumn - 1];
    // The sum covers columns 1-68, so the checksum digit itself is not part of it.
    const int sum = elementLineChecksum(text);
    if (written < '0' || written > '9')
      fail("line " + std::to_string(line) + " has no checksum in column 69");
    else if (written - '0' != sum)
      fail("line " + std::to_string(line) + " checksum is " + std::string(1, written) + ", its columns add up to " +
           std::to_string(sum));
  }

  // Unwraps a parsed field. A missing value records the columns, the field's name and their text
  // as the error and gives a zero, which never reaches the caller because read() returns no
  // elements after a fault.
  template <class T>
  T take(const Field& f, std::optional<T> value) {
    if (!value) {
      fail("line " + std::to_string(f.line) + " columns " + std::to_string(f.first) + "-" + std::to_string(f.last) +
           " (" + f.name + ") do not read: " + quoted(columnsOf(lines_[f.line - 1], f)));
      return T{};
    }
    return *value;
  }

  std::string_view text(const Field& f) const { return columnsOf(lines_[f.line - 1], f); }

 private:
  std::string_view lines_[2];
  std::string error_;
};

ElementLinesResult read(std::string_view line1, std::string_view line2, bool verifyChecksums) {
  Reader r(line1, line2);
  ElementLinesResult result;
  if (!r.checkForm(1) || !r.checkForm(2)) return {{}, r.takeError()};
  if (verifyChecksums) {
    r.checkChecksum(1);
    r.checkChecksum(2);
  }

  MeanElements& e = result.elements;
  const Field catalogue1{1, 3, 7, "catalogue number"}, catalogue2{2, 3, 7, "catalogue number"};
  e.catalogueNumber = r.take(catalogue1, catalogueNumberOf(r.text(catalogue1)));
  const std::int32_t sameNumber = r.take(catalogue2, catalogueNumberOf(r.text(catalogue2)));
  if (!r.failed() && sameNumber != e.catalogueNumber)
    r.fail("line 2 is for catalogue number " + std::to_string(sameNumber) + ", line 1 for " +
           std::to_string(e.catalogueNumber));
  // Column 8, taken as it stands; the designator below is columns 10-17 without its outer blanks.
  // Neither is checked.
  e.classification = line1[7];
  e.internationalDesignator = std::string(trimmed(line1.substr(9, 8)));

  const Field year{1, 19, 20, "epoch year"}, day{1, 21, 32, "epoch day"};
  // A blank year is refused, while the ephemeris type, set number and revolution number read as 0
  // when blank.
  const std::int64_t twoDigitYear = r.take(year, integerIn(r.text(year), std::nullopt));
  e.epochYear = epochYearOf(int(twoDigitYear % 100));
  e.epochDayOfYear = r.take(day, decimalIn(r.text(day)));
  // The day counts from 1 and carries a fraction, so the upper bound is exclusive: 366.9 belongs
  // to a leap year and is refused in any other.
  if (!r.failed() && !(e.epochDayOfYear >= 1 && e.epochDayOfYear < (isLeapYear(e.epochYear) ? 367 : 366)))
    r.fail("line 1 columns 21-32 (epoch day) are not a day of " + std::to_string(e.epochYear) + ": " +
           quoted(r.text(day)));
  const double wholeDay = std::floor(e.epochDayOfYear);
  // Day 1 is New Year's Day itself, hence the -1: day 1.5 of 2000 gives Unix day 10957 and the
  // fraction 0.5.
  e.epochUnixDay = unixDayOfNewYear(e.epochYear) + std::int64_t(wholeDay) - 1;
  e.epochDayFraction = e.epochDayOfYear - wholeDay;

  const Field ndot{1, 34, 43, "first derivative of the mean motion"};
  const Field nddot{1, 45, 52, "second derivative of the mean motion"};
  const Field bstar{1, 54, 61, "drag term B*"};
  const Field ephemeris{1, 63, 63, "ephemeris type"}, setNumber{1, 65, 68, "element set number"};
  e.meanMotionDotOver2RevPerDay2 = r.take(ndot, decimalIn(r.text(ndot)));
  e.meanMotionDdotOver6RevPerDay3 = r.take(nddot, exponentFormIn(r.text(nddot)));
  e.bstarPerEarthRadius = r.take(bstar, exponentFormIn(r.text(bstar)));
  e.ephemerisType = int(r.take(ephemeris, integerIn(r.text(ephemeris), 0)));
  e.elementSetNumber = int(r.take(setNumber, integerIn(r.text(setNumber), 0)));

  const Field inclination{2, 9, 16, "inclination"}, raan{2, 18, 25, "right ascension of the node"};
  const Field eccentricity{2, 27, 33, "eccentricity"}, argPerigee{2, 35, 42, "argument of perigee"};
  const Field meanAnomaly{2, 44, 51, "mean anomaly"}, meanMotion{2, 53, 63, "mean motion"};
  const Field revolution{2, 64, 68, "revolution number"};
  e.inclinationDeg = r.take(inclination, decimalIn(r.text(inclination)));
  e.raanDeg = r.take(raan, decimalIn(r.text(raan)));
  e.eccentricity = r.take(eccentricity, impliedFractionIn(r.text(eccentricity)));
  e.argPerigeeDeg = r.take(argPerigee, decimalIn(r.text(argPerigee)));
  e.meanAnomalyDeg = r.take(meanAnomaly, decimalIn(r.text(meanAnomaly)));
  e.meanMotionRevPerDay = r.take(meanMotion, decimalIn(r.text(meanMotion)));
  e.revolutionNumber = r.take(revolution, integerIn(r.text(revolution), 0));

  // The one place where field faults take effect: the partly filled elements are dropped and the
  // message is returned.
  if (r.failed()) return {{}, r.takeError()};
  return result;
}

}  // namespace

int elementLineChecksum(std::string_view line) {
  int sum = 0;
  // Stops at column 68, or earlier at the end of a shorter line. Digits count their value and a
  // minus counts 1; letters, blanks, points and plus signs add nothing, so "1 25544U" sums to 21
  // and gives 1.
  for (std::size_t i = 0; i + 1 < kChecksumColumn && i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return sum % 10;
}

std::optional<std::int32_t> catalogueNumberOf(std::string_view columns) {
  columns = trimmed(columns);
  if (columns.size() == 5 && columns[0] >= 'A' && columns[0] <= 'Z' && columns[0] != 'I' && columns[0] != 'O') {
    const std::string_view digits = columns.substr(1);
    if (!allDigits(digits)) return std::nullopt;
    const char letter = columns[0];
    const int skipped = (letter > 'I') + (letter > 'O');
    const int tenThousands = 10 + (letter - 'A') - skipped;
    return std::int32_t(std::int64_t{tenThousands} * 10000 + *integerIn(digits, std::nullopt));
  }
  if (columns.size() > 5 || !allDigits(columns)) return std::nullopt;
  return std::int32_t(*integerIn(columns, std::nullopt));
}

// The window runs from 1957 to 2056: 57 is 1957 and 56 is 2056.
int epochYearOf(int twoDigitYear) { return twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

std::int64_t unixDayOfNewYear(int year) {
  const std::int64_t y = year;
  // 365 days a year plus the leap days between, each term counting the years completed before this
  // New Year. 1973 gives 1095 + 1 = 1096, and 1958 gives -4380 - 3 = -4383.
  return 365 * (y - 1970) + floorDiv(y - 1969, 4) - floorDiv(y - 1901, 100) + floorDiv(y - 1601, 400);
}

ElementLinesResult readElementLines(std::string_view line1, std::string_view line2) { return read(line1, line2, true); }

ElementLinesResult readElementLinesPastChecksums(std::string_view line1, std::string_view line2) {
  return read(line1, line2, false);
}

}  // namespace ky::sgp4
