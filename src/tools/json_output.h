// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace ky {

// ky_pz-predict's JSON documents are built as nlohmann's ordered_json, so
// their keys stay in the order they are added.
using JsonValue = nlohmann::ordered_json;

// What the format of the documents is at: a script can tell which keys to
// expect. Raised when a key changes meaning or goes; added keys keep it.
inline constexpr int kJsonFormatVersion = 1;

// The document as one line of text. Strings, their escapes and the
// structure are nlohmann's own dump, with bytes that are no UTF-8 replaced by
// U+FFFD. Numbers keep the form the outputs have always had, by their key:
// the station's latitude and longitude with 4 decimals ("48.0000"), its
// height with 1, the pass angles with 2, ages and hours with 3, the look
// angles of the ephemeris as their 32-bit values to nine digits, max_days as
// C's %g; whole numbers (stored as integers) and any other key as nlohmann
// writes them.
std::string jsonText(const JsonValue& document);

}  // namespace ky
