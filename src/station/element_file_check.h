// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.h"

namespace ky {

// How strictly the element lines of a text are judged.
enum class ChecksumRule {
  Checked,     // a download: both checksums of every set must be right
  NotChecked,  // a file already in use, which the reader takes as it is
};

// What a text holds, judged before it may replace an element file (or
// before an element file may be replaced).
struct ElementFileCheck {
  std::size_t setCount = 0;  // sets of a name line, line 1 and line 2
  // Success when the text is an element file, else failed with "not an
  // element file" (no set at all), "not an element file: line 7" (a line
  // that is neither part of a set nor blank, HTML around the sets, say),
  // "checksum wrong in set 101" or "element file cut short" (it ends inside
  // a set). The sets before the fault are counted all the same.
  Status verdict = success();
  bool cutShort = false;  // the failure is the cut at the end
};

// An element line of the two-line format: it begins with `lineNumber` and a
// blank, reaches the checksum column 69, and the checksum is right (digits
// of columns 1 to 68 added, each minus sign counting 1, modulo 10).
bool isElementLine(std::string_view line, char lineNumber);

// Whether a line may be a name line at all: it holds no control character
// (a NUL, an escape; a tab is white space). The reader takes a set after
// any other line as one without a name.
bool isNameLineText(std::string_view line);

// Every line must be blank or belong to a set: a name line (any line that is
// not itself an element line, "0 ISS (ZARYA)" as well as "ISS (ZARYA)"; in a
// download no control character either, "not an element file: a control
// character in the name on line 4") followed by line 1 and line 2, or line 1
// and line 2 alone (the two-line form). Lines end at LF, a CR before it is dropped, as the reader takes
// them. At least one set is needed.
ElementFileCheck checkElementText(std::string_view text, ChecksumRule rule = ChecksumRule::Checked);

// Whether an element update may put a new file in place of `text`: it reads
// as an element file (checksums not asked for, a cut end allowed, as the
// reader takes it), or holds nothing but blanks.
bool mayReplaceAsElementFile(std::string_view text);

struct ElementSetText {
  std::string_view nameLine, line1, line2;  // nameLine empty in the two-line form
};

// The sets of a text, in order (lines that belong to no set left out).
std::vector<ElementSetText> elementSetsOf(std::string_view text);

// The sets of `old` whose catalogue number (columns 3 to 7 of line 1) no
// set of `fresh` has, as text to append to `fresh` (its line ends), and how
// many they are.
struct MissingSets {
  std::string text;
  std::size_t count = 0;
};
MissingSets setsMissingFrom(std::string_view fresh, std::string_view old);

}  // namespace ky
