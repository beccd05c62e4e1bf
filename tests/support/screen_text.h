// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framebuffer.h"

namespace ky {

// `length` characters of a row from `column` on (1-based), as on the screen.
inline std::string textAt(const Framebuffer& screen, int row, int column, std::size_t length) {
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
}

// A row with its trailing blanks removed.
inline std::string trimmedRow(const Framebuffer& screen, int row) {
  std::string text = screen.rowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Every row with its trailing blanks removed, row 1 first.
inline std::vector<std::string> trimmedRows(const Framebuffer& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= Framebuffer::kRows; ++row) rows.push_back(trimmedRow(screen, row));
  return rows;
}

// `text` stands somewhere on the screen, within one row.
inline bool showsText(const Framebuffer& screen, std::string_view text) {
  for (int row = 1; row <= Framebuffer::kRows; ++row) {
    if (screen.rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Every row, each followed by a line end.
inline std::string screenText(const Framebuffer& screen) {
  std::string all;
  for (int row = 1; row <= Framebuffer::kRows; ++row) all += screen.rowText(row) + "\n";
  return all;
}

// The main screen is up: its "Main keys" heading stands in the centre panel.
inline bool showsMainScreen(const Framebuffer& screen) {
  return textAt(screen, 9, 22, 12) == " Main keys: ";
}

// The page on the screen, by its fixed texts: a "***" message in the centre,
// "main screen", "F4 page", "help" or "other".
inline std::string pageShown(const Framebuffer& screen) {
  const std::string message = textAt(screen, 13, 25, 33);
  if (message.rfind("***", 0) == 0) return message.substr(0, message.find_last_not_of(' ') + 1);
  if (showsMainScreen(screen)) return "main screen";
  if (screen.rowText(4).find("Data   Settings") != std::string::npos) return "F4 page";
  if (screen.rowText(3).find("Remarks on Ky_pz software") != std::string::npos) return "help";
  if (textAt(screen, 11, 10, 30) == "***  Settings  not  saved! ***") return textAt(screen, 11, 10, 30);
  return "other";
}

}  // namespace ky
