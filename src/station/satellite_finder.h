// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the satellite is found among the lines of an element file. Every
// reader of element files (the main cycle's load, the element display, the
// check of a download, the command-line tool) finds it by this one rule.
#include <optional>
#include <string>
#include <string_view>

namespace ky {

// One set as it stands in the file: its name line (empty for a set of a
// two-line file, which has none), line 1 and line 2.
struct ElementLines {
  std::string nameLine, line1, line2;
  bool foundByNumber = false;  // the catalogue number on line 1 found it, not a name
};

// A name line's name: the line less the "0 " the three-line form puts first.
std::string_view nameOfLine(std::string_view nameLine);

// The name the screens show for a set found: its name without trailing
// blanks; empty when the set has no name line.
std::string shownNameOf(const ElementLines& lines);

// An empty (or all blank) satellite would select whatever comes first: it
// selects nothing.
bool selectsSatellite(std::string_view satellite);

// The catalogue number `text` gives: 1 to 6 digits (25544), or the five
// characters of the form for numbers from 100000 on, a capital letter and
// four digits (A0000 is 100000; I and O are not used). No value otherwise.
std::optional<long> catalogueNumberOf(std::string_view text);

// The catalogue number line 1 of a set carries in its columns 3 to 7; none
// when they hold none.
std::optional<long> catalogueNumberOfLine1(std::string_view line1);

// The search for one satellite, fed the file's lines in order. A set is a
// line that begins with "1 " followed at once by one that begins with "2 ";
// the line before them is its name line, unless that line belongs to the set
// before, begins with "1 " or "2 " itself or holds a control character.
// Then:
// - a satellite given as a catalogue number finds the first set whose line 1
//   carries that number in its columns 3 to 7, in three-line and two-line
//   files alike; when no set carries it, it is looked for as a name;
// - a name finds the first set whose name line begins with it, capitals and
//   small letters distinct (a name may be cut: "AO-4" finds "AO-40"), with
//   or without the name line's "0 " ("ISS" and "0 ISS" find "0 ISS (ZARYA)").
//   Element lines are never name lines, so "1 25544" finds nothing.
// A byte-order mark at the start of the first line is skipped.
class SatelliteFinder {
 public:
  explicit SatelliteFinder(std::string_view satellite);

  // The next line of the file, without its line end; true once the answer
  // is known and no further line is needed.
  bool take(std::string_view line);
  // The set found by the lines taken so far (when take() said true, or at
  // the end of the file).
  std::optional<ElementLines> result() const;

 private:
  bool matchesName(std::string_view nameLine) const;
  void considerSet(std::string_view nameLine, std::string_view line1, std::string_view line2);

  std::string satellite_;
  std::optional<long> number_;
  bool usable_ = false;
  bool firstLine_ = true;
  // The two lines before the current one, and whether each belongs to a set.
  std::string previous_, beforePrevious_;
  int linesSeen_ = 0;  // 0, 1 or 2: which of the two are there
  bool previousInSet_ = false, beforePreviousInSet_ = false;
  std::optional<ElementLines> found_, foundByName_;
};

}  // namespace ky
