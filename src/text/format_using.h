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

}  // namespace ky
