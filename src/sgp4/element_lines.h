// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sgp4/mean_elements.h"

namespace ky::sgp4 {

struct ElementLinesResult {
  MeanElements elements;
  // Empty when both lines were read; else one line saying what is wrong and
  // where ("line 2 checksum is 7, its columns add up to 3").
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads every field of the two lines of an element set: the fixed columns of
// the two-line format, each line's checksum (column 69), and the catalogue
// number, which both lines must give alike. Columns after 69 are not read.
ElementLinesResult readElementLines(std::string_view line1, std::string_view line2);

// The checksum of columns 1 to 68: every digit counts its value, a minus
// sign 1, anything else 0; the sum modulo 10.
int elementLineChecksum(std::string_view line);

// The catalogue number in columns 3-7: up to five digits, or a letter and four
// digits, the letter standing for 10 to 33 ten-thousands (A0000 is 100000,
// Z9999 339999; I and O are not used, being read as one and zero too easily).
std::optional<std::int32_t> catalogueNumberOf(std::string_view columns);

// The year of a two-digit epoch year: 57-99 are 1957-1999, 00-56 2000-2056.
int epochYearOf(int twoDigitYear);

// Days from 1970-01-01 to 1 January of `year` (Gregorian calendar).
std::int64_t unixDayOfNewYear(int year);

}  // namespace ky::sgp4
