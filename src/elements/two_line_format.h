// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two-line element format, field by field: where each field stands, the
// checksum, the catalogue number in its five-character form, the two-digit
// year, and the two ways a field's columns are read. Every reader of element
// lines (the files, their check, the satellite finder, both orbit models)
// takes the fields from here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ky {

// One field: its line (1 or 2), its columns (1-based, inclusive) and its name
// as a message names it.
struct TwoLineField {
  int line = 1;
  std::size_t first = 0, last = 0;
  const char* name = "";
};

namespace tle {
inline constexpr TwoLineField kCatalogueNumber1{1, 3, 7, "catalogue number"};
inline constexpr TwoLineField kClassification{1, 8, 8, "classification"};
inline constexpr TwoLineField kInternationalDesignator{1, 10, 17, "international designator"};
inline constexpr TwoLineField kEpoch{1, 19, 32, "epoch"};  // yyddd.dddddddd
inline constexpr TwoLineField kEpochYear{1, 19, 20, "epoch year"};
inline constexpr TwoLineField kEpochDay{1, 21, 32, "epoch day"};
inline constexpr TwoLineField kMeanMotionDot{1, 34, 43, "first derivative of the mean motion"};
inline constexpr TwoLineField kMeanMotionDdot{1, 45, 52, "second derivative of the mean motion"};
inline constexpr TwoLineField kBstar{1, 54, 61, "drag term B*"};
inline constexpr TwoLineField kEphemerisType{1, 63, 63, "ephemeris type"};
inline constexpr TwoLineField kElementSetNumber{1, 65, 68, "element set number"};
inline constexpr TwoLineField kCatalogueNumber2{2, 3, 7, "catalogue number"};
inline constexpr TwoLineField kInclination{2, 9, 16, "inclination"};
inline constexpr TwoLineField kRaan{2, 18, 25, "right ascension of the node"};
inline constexpr TwoLineField kEccentricity{2, 27, 33, "eccentricity"};
inline constexpr TwoLineField kArgPerigee{2, 35, 42, "argument of perigee"};
inline constexpr TwoLineField kMeanAnomaly{2, 44, 51, "mean anomaly"};
inline constexpr TwoLineField kMeanMotion{2, 53, 63, "mean motion"};
inline constexpr TwoLineField kRevolutionNumber{2, 64, 68, "revolution number"};
}  // namespace tle

// The checksum stands in this column; columns after it are not part of the set.
inline constexpr std::size_t kChecksumColumn = 69;

// The field's columns of `line`; columns past the end of a short line are
// absent, so the text is shorter or empty.
std::string_view columnsOf(std::string_view line, const TwoLineField& field);

// Begins with the line's number and a blank, and reaches the checksum column.
bool hasElementLineForm(std::string_view line, char lineNumber);

// The checksum of columns 1 to 68: every digit counts its value, a minus
// sign 1, anything else 0; the sum modulo 10.
int elementLineChecksum(std::string_view line);

// Column 69 holds the digit elementLineChecksum gives (a line that does not
// reach it has no checksum, so it is not right).
bool checksumRight(std::string_view line);

// The catalogue number of columns 3-7 (blanks around it dropped): up to five
// digits, or a letter and four digits, the letter standing for 10 to 33
// ten-thousands (A0000 is 100000, Z9999 339999; I and O are not used, being
// read as one and zero too easily).
std::optional<std::int32_t> catalogueNumberInColumns(std::string_view columns);

// The year of a two-digit epoch year: 57-99 are 1957-1999, 00-56 2000-2056.
int epochYearOf(int twoDigitYear);

// Days from 1970-01-01 to 1 January of `year` (Gregorian calendar).
std::int64_t unixDayOfNewYear(int year);

// The classic reading of a field: its blanks skipped, the decimal number it
// begins with (sign, digits with a point, an exponent), 0 when it begins
// with none; a number beyond the 64-bit range is an infinity (or 0 for a
// tiny one).
double leadingNumberIn(std::string_view columns);

}  // namespace ky
