// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the help pages as plain text, for the documentation installed with
// the program (run at build time).
#include <fstream>
#include <iostream>
#include <string_view>

#include "screens/help_text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: help_pages_print OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "Ky_PZ: the help pages (F1 in the program; PgDn or space for the next page)\n";
  for (int index = 0; index < ky::kHelpPageCount; ++index) {
    out << "\n---- page " << index + 1 << " of " << ky::kHelpPageCount << " ----\n\n";
    for (std::string_view line : ky::helpPage(index).lines) {
      // Trailing blanks mean nothing on paper.
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      out << line << '\n';
    }
  }
  out.close();
  if (!out) {
    std::cerr << "help_pages_print: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
