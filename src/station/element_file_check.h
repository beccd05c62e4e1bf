#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ky {

// What a downloaded body holds, judged before it may replace an element file.
struct ElementFileCheck {
  std::size_t setCount = 0;  // sets of a name line, line 1 and line 2
  // Empty when the body may be used, else "not an element file" (no set at
  // all) or "element file cut short" (it ends inside a set).
  std::string failure;
};

// An element line of the two-line format: it begins with `lineNumber` and a
// blank, reaches the checksum column 69, and the checksum is right (digits
// of columns 1 to 68 added, each minus sign counting 1, modulo 10).
bool isElementLine(std::string_view line, char lineNumber);

// Counts the sets: a name line (any line that is not itself an element line)
// followed by a good line 1 and a good line 2. Lines end at LF, a CR before it
// is dropped, as the reader takes them.
ElementFileCheck checkElementText(std::string_view body);

// True when the reader, searching `body` for `satelliteName` by its rule
// (SatelliteFinder), lands on a set whose line 1 and line 2 are good.
bool holdsSatellite(std::string_view body, std::string_view satelliteName);

struct ElementSetText {
  std::string_view nameLine, line1, line2;
};

// The sets of a text, in order (lines that belong to no set left out): a
// line 1 followed by a line 2 of the element form (checksums not asked for,
// as the reader takes them), with the line before as the name line unless
// it belongs to the set before or begins with "1 " or "2 " (SatelliteFinder's
// rule): the sets of a plain two-line file have an empty name line.
std::vector<ElementSetText> elementSetsOf(std::string_view text);

}  // namespace ky
