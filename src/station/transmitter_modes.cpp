// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_modes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace ky {
namespace {

// Turns the wording of database entries into settings for the radio. radioModesOf puts each link's
// mode through voiceModeOf, ctcssToneIn takes from a description only a number that isCtcssTone
// knows, and beaconOf falls back on descriptions that saysBeacon accepts when the marked beacon is
// not found. Modes and descriptions are brought to one letter case before they are compared.
// Nothing is kept between calls, and what is not recognised comes back empty.
constexpr std::array<double, 50> kCtcssTones{
    67.0,  69.3,  71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,  94.8,  97.4,  100.0,
    103.5, 107.2, 110.9, 114.8, 118.8, 123.0, 127.3, 131.8, 136.5, 141.3, 146.2, 151.4, 156.7,
    159.8, 162.2, 165.5, 167.9, 171.3, 173.8, 177.3, 179.9, 183.5, 186.2, 189.9, 192.8, 196.6,
    199.5, 203.5, 206.5, 210.7, 218.1, 225.7, 229.1, 233.6, 241.8, 250.3, 254.1};

// Carried on an FM radio's audio, or received with its discriminator.
constexpr std::array<std::string_view, 12> kFmBorne{"AFSK", "APRS", "SSTV", "FMN",  "NFM", "DUV",
                                                    "DSTAR", "D-STAR", "DMR", "C4FM", "M17", "APT"};

// The cast to unsigned char is needed: toupper is undefined for a negative char, which a UTF-8
// byte above 127 can be.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

double downlinkCentreHz(const Transmitter& t) {
  if (!t.downlinkLowHz) return 0;
  return t.downlinkHighHz ? (double(*t.downlinkLowHz) + double(*t.downlinkHighHz)) / 2 : double(*t.downlinkLowHz);
}

}  // namespace

// Exact names are tried first, then parts of names, then the table: "GMSK" holds "MSK" and gives
// FM, "BPSK" gives USB, and "LoRa" matches nothing and gives an empty string.
std::string voiceModeOf(std::string_view mode, bool invertingUplink) {
  std::string m = upper(mode);
  if (m == "USB" || m == "LSB" || m == "CW" || m == "AM" || m == "FM") return m;
  if (m == "SSB") return invertingUplink ? "LSB" : "USB";
  if (m.find("PSK") != std::string::npos) return "USB";
  if (m.find("FSK") != std::string::npos || m.find("MSK") != std::string::npos) return "FM";
  for (std::string_view borne : kFmBorne)
    if (m == borne) return "FM";
  if (m.rfind("CW", 0) == 0) return "CW";
  return "";
}

RadioModes radioModesOf(const Transmitter& t) {
  RadioModes modes;
  if (t.downlinkLowHz) modes.receive = voiceModeOf(t.mode);
  if (t.uplinkLowHz) {
    // The invert flag counts only with a downlink range of some width; on a single frequency the
    // sideband stays as it is.
    const bool inverting = t.invert && hasDownlinkPassband(t);
    if (!t.uplinkMode.empty()) {
      // Only "SSB" depends on `inverting` here; an uplink mode given as "USB" or "LSB" is kept.
      modes.transmit = voiceModeOf(t.uplinkMode, inverting);
    } else {
      // No uplink mode given: an inverting transponder turns the sideband
      // over, so the one sent on is the other than the one heard.
      modes.transmit = voiceModeOf(t.mode);
      // A downlink of "SSB" was read as USB, so it is sent on LSB. FM, CW and AM have no sideband
      // to turn and pass unchanged.
      if (inverting && modes.transmit == "USB") modes.transmit = "LSB";
      else if (inverting && modes.transmit == "LSB") modes.transmit = "USB";
    }
  }
  return modes;
}

bool isCtcssTone(double hz) {
  // The tones lie more than 1 Hz apart, so at most one can match: 67.04 counts as 67.0, 67.1 as
  // none.
  return std::any_of(kCtcssTones.begin(), kCtcssTones.end(), [&](double tone) { return std::fabs(tone - hz) < 0.05; });
}

std::optional<double> ctcssToneIn(std::string_view description) {
  const std::string text = lower(description);
  // The space after "pl" keeps words such as "uplink" from counting as a mention of a tone.
  const bool speaksOfATone = text.find("ctcss") != std::string::npos || text.find("tone") != std::string::npos ||
                             text.find("pl ") != std::string::npos;
  for (std::size_t at = 0; at < text.size();) {
    // A number starts only at a digit that follows neither a digit nor a point, so the 67 of ".67"
    // is not taken for a tone.
    if (!isDigit(text[at]) || (at > 0 && (isDigit(text[at - 1]) || text[at - 1] == '.'))) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, value);
    std::size_t unit = end;
    while (unit < text.size() && text[unit] == ' ') ++unit;
    // `unit` may equal the text's length, which compare still accepts; it then finds no "hz". In
    // "435.1 MHz" the "m" comes first, so that is not hertz either.
    const bool inHertz = text.compare(unit, 2, "hz") == 0;
    // The whole run must be one number: "67.0.1" stops at its second point and is passed over. In
    // "CTCSS 67" the word allows the bare 67; in "Mode 67" nothing does.
    if (error == std::errc() && stop == text.data() + end && (inHertz || speaksOfATone) && isCtcssTone(value))
      return std::round(value * 10) / 10;
    at = end;
  }
  return std::nullopt;
}

bool saysBeacon(std::string_view description) { return lower(description).find("beacon") != std::string::npos; }

std::optional<Transmitter> beaconOf(const std::vector<Transmitter>& transmitters, const SatelliteMemory& memory,
                                    const Transmitter* chosen) {
  // The operator's mark needs neither the type nor the word beacon, only a downlink. If it is not
  // found, the search below decides.
  if (!memory.beaconUuid.empty()) {
    for (const Transmitter& t : transmitters)
      if (t.uuid == memory.beaconUuid && t.downlinkLowHz) return t;
  }
  const Transmitter* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  bool bestLive = false;
  for (const Transmitter& t : transmitters) {
    if (t.type != "Transmitter" || !t.downlinkLowHz || !saysBeacon(t.description)) continue;
    // Without `chosen` each distance is 0, so the first live beacon wins, or the first dead one if
    // none is live.
    const double distance = chosen ? std::fabs(downlinkCentreHz(t) - downlinkCentreHz(*chosen)) : 0;
    // Being alive outweighs distance: a live beacon 50 kHz away replaces a dead one 1 kHz away,
    // and never the other way round. Between equals the nearer wins, and a tie keeps the earlier.
    if (!best || (isLive(t) && !bestLive) || (isLive(t) == bestLive && distance < bestDistance)) {
      best = &t;
      bestDistance = distance;
      bestLive = isLive(t);
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

}  // namespace ky
