// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

namespace ky {

// `text` without its leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// A numeric reply: optional blanks around, optional sign, digits with an
// optional point, an optional exponent (E, e, D or d, optional sign, digits),
// and nothing else. An empty (or blank) reply reads as 0 here; the prompts
// never ask this of one, since an empty reply keeps the value. Values that do
// not fit the program's 32-bit numbers are refused too. False leaves `value`
// alone.
bool parseNumericReply(std::string_view reply, double& value);

}  // namespace ky
