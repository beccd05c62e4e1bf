// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ky {

// Numbers through a print mask such as "####.##": each "#" is a digit
// position, "." the decimal point, a trailing "^^^^" asks for exponent form
// ("##.##^^^^" gives " 1.23E-05"). The value is rounded to the field's
// decimals (halves away from zero), right-aligned in the field's width, a
// minus sign taking one position; a value too wide is printed in full after
// "%". Every other mask character is printed unchanged.
std::string formatUsing(std::string_view mask, double value);

// A mask with several fields ("AOS  #### h ## min"): each field takes the
// next value. Output stops at the first field left without a value; more
// values than fields run through the mask again.
std::string formatUsing(std::string_view mask, std::span<const double> values);
std::string formatUsing(std::string_view mask, std::initializer_list<double> values);

// formatUsing for a mask of one field, never longer than the mask: a value too
// wide for its field may take the blanks before the field (one is kept, so the
// label stays apart from the value), and what is still too wide is cut there
// with the cut mark of format/field_room.h. Values that fit read exactly as
// formatUsing gives them.
std::string formatInMask(std::string_view mask, double value);

// The mask with `noValue` ("----") in place of its field's number: right-aligned
// in the positions before the point, blanks for the point and the decimals.
std::string maskWithoutValue(std::string_view mask, std::string_view noValue);

}  // namespace ky
