#include "station/settings_file.h"

#include <cerrno>
#include <cmath>

#include "platform/regular_file.h"
#include "station/file_replace.h"

namespace ky {
namespace {

// The whole file; Missing when there is none, Damaged when it cannot be
// read or is not a regular file.
SettingsRead readWholeFile(const std::string& path, std::string& content) {
  if (readRegularFile(path, content)) return SettingsRead::Good;
  return errno == ENOENT ? SettingsRead::Missing : SettingsRead::Damaged;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads the values of the file one after another; a value ends at a comma or
// at a line end.
class ValueReader {
 public:
  explicit ValueReader(std::string_view text) : text_(text) {}

  // The next value's text (quotes removed from a quoted string); false at the
  // end of the file or on a quoted string without its closing quote.
  bool next(std::string& value, bool& quoted) {
    while (at_ < text_.size() && (isBlank(text_[at_]) || isLineEnd(text_[at_]))) ++at_;
    if (at_ >= text_.size()) return false;
    quoted = text_[at_] == '"';
    if (quoted) {
      // The closing quote is the first one that the value's end follows, so
      // a name typed with a quote inside it ("AO"40") reads back whole.
      std::size_t close = at_;
      std::size_t after = 0;
      do {
        close = text_.find('"', close + 1);
        if (close == std::string_view::npos) return false;
        after = close + 1;
        while (after < text_.size() && isBlank(text_[after])) ++after;
      } while (after < text_.size() && text_[after] != ',' && !isLineEnd(text_[after]));
      value = std::string(text_.substr(at_ + 1, close - at_ - 1));
      at_ = after;
    } else {
      std::size_t end = at_;
      while (end < text_.size() && text_[end] != ',' && !isLineEnd(text_[end])) ++end;
      std::size_t last = end;
      while (last > at_ && isBlank(text_[last - 1])) --last;
      value = std::string(text_.substr(at_, last - at_));
      at_ = end;
    }
    skipValueEnd();
    return true;
  }

 private:
  void skipValueEnd() {
    if (at_ >= text_.size()) return;
    if (text_[at_] == ',') {
      ++at_;
    } else if (text_[at_] == '\r') {
      ++at_;
      if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    } else if (text_[at_] == '\n') {
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

bool readFloat(ValueReader& reader, float& field) {
  std::string text;
  bool quoted = false;
  double value = 0;
  if (!reader.next(text, quoted) || quoted || !parseSettingsNumber(text, value)) return false;
  const float stored = float(value);
  if (!std::isfinite(stored)) return false;
  field = stored;
  return true;
}

// A decimal number rounded to the nearest whole one, within [min, max].
bool readWholeNumber(ValueReader& reader, double min, double max, double& whole) {
  std::string text;
  bool quoted = false;
  double value = 0;
  if (!reader.next(text, quoted) || quoted || !parseSettingsNumber(text, value)) return false;
  whole = std::nearbyint(value);
  return whole >= min && whole <= max;
}

bool readInteger(ValueReader& reader, std::int16_t& field) {
  double whole = 0;
  if (!readWholeNumber(reader, -32768, 32767, whole)) return false;
  field = std::int16_t(whole);
  return true;
}

// 0 to 65535; a negative address from a file written when the field held a
// 16-bit signed integer is the same port (-12272 is 53264).
bool readPortAddress(ValueReader& reader, std::uint16_t& field) {
  double whole = 0;
  if (!readWholeNumber(reader, -32768, 65535, whole)) return false;
  field = static_cast<std::uint16_t>(whole < 0 ? whole + 65536 : whole);
  return true;
}

bool readString(ValueReader& reader, std::string& field) {
  std::string text;
  bool quoted = false;
  if (!reader.next(text, quoted)) return false;
  // An unquoted value may hold a double quote: it runs to the comma, and the
  // quoted form written back reads whole (see ValueReader::next).
  field = text;
  return true;
}

// Values 19 to 21 are optional: a file of 18 values (every file written
// before the links existed, and the default line) leaves all three empty.
bool readLinkAddresses(ValueReader& reader, StationSettings& s) {
  for (std::string* field : {&s.rotatorAddress, &s.radioAddress, &s.elementsUrl}) field->clear();
  for (std::string* field : {&s.rotatorAddress, &s.radioAddress, &s.elementsUrl}) {
    if (!readString(reader, *field)) break;
  }
  return true;
}

std::string quoted(const std::string& text) { return '"' + text + '"'; }






// Written only when one is set, so a station without links keeps the line
// that every older reader takes.
std::string linkValues(const StationSettings& s) {
  if (s.rotatorAddress.empty() && s.radioAddress.empty() && s.elementsUrl.empty()) return "";
  return ',' + quoted(s.rotatorAddress) + ',' + quoted(s.radioAddress) + ',' + quoted(s.elementsUrl);
}

}  // namespace

SettingsRead readSettingsFile(StationSettings& s, const std::string& path) {
  std::string content;
  const SettingsRead opened = readWholeFile(path, content);
  if (opened != SettingsRead::Good) return opened;
  ValueReader reader(content);
  const bool good =
      readFloat(reader, s.latitudeDeg) && readFloat(reader, s.longitudeDeg) &&
      readFloat(reader, s.heightM) && readString(reader, s.satelliteName) &&
      readString(reader, s.elementFileName) && readFloat(reader, s.downlinkMHz) &&
      readFloat(reader, s.uplinkMHz) && readPortAddress(reader, s.lptAddress) &&
      readFloat(reader, s.restElevationDeg) && readFloat(reader, s.restAzimuthDeg) &&
      readFloat(reader, s.elevationMinDeg) && readFloat(reader, s.elevationMaxDeg) &&
      readFloat(reader, s.azimuthMinDeg) && readFloat(reader, s.azimuthMaxDeg) &&
      readFloat(reader, s.rotatorStepDeg) && readFloat(reader, s.dopplerStepHz) &&
      readFloat(reader, s.meterSpanKHz) && readInteger(reader, s.rotatorEnabled) &&
      readLinkAddresses(reader, s);
  return good ? SettingsRead::Good : SettingsRead::Damaged;
}

bool readSettings(StationSettings& s, const std::string& path) {
  return readSettingsFile(s, path) == SettingsRead::Good;
}

void applyDefaultSettings(StationSettings& s) {
  s.latitudeDeg = 65.05f;
  s.longitudeDeg = 25.5f;
  s.heightM = 10;
  s.satelliteName = "AO-40";
  s.elementFileName = "nasa.all";
  s.dopplerStepHz = 10;
  s.meterSpanKHz = 10;
}

std::string settingsLine(const StationSettings& s) {
  const auto f = settingsNumberText;
  const auto i = [](auto v) { return std::to_string(v); };
  return f(s.latitudeDeg) + ',' + f(s.longitudeDeg) + ',' + f(s.heightM) + ',' +
         quoted(s.satelliteName) + ',' + quoted(s.elementFileName) + ',' + f(s.downlinkMHz) + ',' +
         f(s.uplinkMHz) + ',' + i(s.lptAddress) + ',' + f(s.restElevationDeg) + ',' +
         f(s.restAzimuthDeg) + ',' + f(s.elevationMinDeg) + ',' + f(s.elevationMaxDeg) + ',' +
         f(s.azimuthMinDeg) + ',' + f(s.azimuthMaxDeg) + ',' + f(s.rotatorStepDeg) + ',' +
         f(s.dopplerStepHz) + ',' + f(s.meterSpanKHz) + ',' + i(s.rotatorEnabled) + linkValues(s);
}

SettingsWritten replaceSettingsFile(const StationSettings& settings, const std::string& path, bool keepOld) {
  ReplaceOptions options;
  // The new settings matter more than the damaged copy: they are saved even
  // when it cannot be kept.
  if (keepOld) options.keepSuffix = ".bad";
  options.keepRequired = false;
  const FileReplaced replaced = replaceFile(path, settingsLine(settings) + "\r\n", options);
  return {replaced.failure, replaced.keptAs, replaced.keepFailure};
}

std::string writeSettings(const StationSettings& settings, const std::string& path) {
  return replaceSettingsFile(settings, path, false).failure;
}

}  // namespace ky
