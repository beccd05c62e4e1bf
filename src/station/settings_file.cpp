// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/settings_file.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <variant>

#include "platform/error_text.h"
#include "platform/regular_file.h"
#include "station/file_replace.h"
#include "station/megahertz_text.h"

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
    if (text_[at_] == ',' || text_[at_] == '\n') {
      ++at_;
    } else if (text_[at_] == '\r') {
      ++at_;
      if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The next value as a decimal number; false for a quoted or damaged one.
bool readNumber(ValueReader& reader, double& value) {
  std::string text;
  bool quoted = false;
  return reader.next(text, quoted) && !quoted && parseSettingsNumber(text, value);
}

// The classic model takes a frequency as a 32-bit float: one beyond its
// range would make every Doppler figure infinite.
bool fitsAFloat(double value) { return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX); }

// One reader per type of value; the table's field chooses it.
bool readValue(ValueReader& reader, float& field) {
  double value = 0;
  if (!readNumber(reader, value) || !std::isfinite(float(value))) return false;
  field = float(value);
  return true;
}

bool readValue(ValueReader& reader, double& frequencyMHz) {
  double value = 0;
  if (!readNumber(reader, value) || !fitsAFloat(value)) return false;
  frequencyMHz = value;
  return true;
}

// A decimal number rounded to the nearest whole one, within [min, max].
bool readWholeNumber(ValueReader& reader, double min, double max, double& whole) {
  double value = 0;
  if (!readNumber(reader, value)) return false;
  whole = std::nearbyint(value);
  return whole >= min && whole <= max;
}

bool readValue(ValueReader& reader, std::int16_t& field) {
  double whole = 0;
  if (!readWholeNumber(reader, -32768, 32767, whole)) return false;
  field = std::int16_t(whole);
  return true;
}

// The port address, 0 to 65535; a negative address from a file written when
// the field held a 16-bit signed integer is the same port (-12272 is 53264).
bool readValue(ValueReader& reader, std::uint16_t& field) {
  double whole = 0;
  if (!readWholeNumber(reader, -32768, 65535, whole)) return false;
  field = static_cast<std::uint16_t>(whole < 0 ? whole + 65536 : whole);
  return true;
}

bool readValue(ValueReader& reader, std::string& field) {
  std::string text;
  bool quoted = false;
  if (!reader.next(text, quoted)) return false;
  // An unquoted value may hold a double quote: it runs to the comma (the
  // writer refuses to write it back).
  field = text;
  return true;
}

bool isOptional(const SettingRow& row) { return row.position > kAlwaysWrittenSettings; }

// What the file can hold, type by type.
bool fitsTheFile(float value) { return std::isfinite(value); }
bool fitsTheFile(double frequencyMHz) { return fitsAFloat(frequencyMHz); }
bool fitsTheFile(const std::string& text) { return settingsTextFits(text); }
bool fitsTheFile(std::int16_t) { return true; }
bool fitsTheFile(std::uint16_t) { return true; }

// The optional values as a file without them gives them: their defaults.
void defaultOptionalValues(StationSettings& s) {
  const StationSettings defaults = defaultSettings();
  for (const SettingRow& row : settingsTable()) {
    if (isOptional(row)) std::visit([&](auto member) { s.*member = defaults.*member; }, row.field);
  }
}

std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string valueText(float value) { return settingsNumberText(value); }
std::string valueText(double frequencyMHz) { return megahertzText(frequencyMHz); }
std::string valueText(const std::string& text) { return quoted(text); }
std::string valueText(std::int16_t value) { return std::to_string(value); }
std::string valueText(std::uint16_t value) { return std::to_string(value); }

// The line of values that all fit. The optional values are written only up
// to the last one that differs from its default, values 19 to 23 together,
// so a station without them keeps the line that every older reader takes.
std::string lineOf(const StationSettings& s) {
  const StationSettings defaults = defaultSettings();
  int lastSet = kAlwaysWrittenSettings;
  for (const SettingRow& row : settingsTable()) {
    if (isOptional(row) && std::visit([&](auto member) { return s.*member != defaults.*member; }, row.field))
      lastSet = row.position;
  }
  if (lastSet > kAlwaysWrittenSettings && lastSet < kWrittenTogetherSettings) lastSet = kWrittenTogetherSettings;
  std::string line;
  for (const SettingRow& row : settingsTable()) {
    if (row.position > lastSet) break;
    if (row.position > 1) line += ',';
    line += std::visit([&](auto member) { return valueText(s.*member); }, row.field);
  }
  return line;
}

}  // namespace

SettingsRead readSettingsFile(StationSettings& s, const std::string& path) {
  std::string content;
  const SettingsRead opened = readWholeFile(path, content);
  if (opened != SettingsRead::Good) return opened;
  std::string_view text = content;
  // Some editors begin a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ValueReader reader(text);
  for (const SettingRow& row : settingsTable()) {
    // A file of 18 values (every file written before the optional values
    // existed, and the default line) leaves all of them at their defaults.
    if (row.position == kAlwaysWrittenSettings + 1) defaultOptionalValues(s);
    const bool read = std::visit([&](auto member) { return readValue(reader, s.*member); }, row.field);
    if (!read) return isOptional(row) ? SettingsRead::Good : SettingsRead::Damaged;
  }
  return SettingsRead::Good;
}

bool readSettings(StationSettings& s, const std::string& path) {
  return readSettingsFile(s, path) == SettingsRead::Good;
}

WritableSettings writableSettings(const StationSettings& settings, const StationSettings& lastGood) {
  WritableSettings writable{settings, {}};
  const StationSettings defaults = defaultSettings();
  for (const SettingRow& row : settingsTable()) {
    std::visit(
        [&](auto member) {
          if (fitsTheFile(settings.*member)) return;
          const StationSettings& kept = fitsTheFile(lastGood.*member) ? lastGood : defaults;
          writable.values.*member = kept.*member;
          const bool text = std::is_same_v<std::remove_cvref_t<decltype(settings.*member)>, std::string>;
          writable.notices.push_back(std::string(row.name) +
                                     (text ? " holds a double quote or a control character"
                                           : " is not a number the file can hold") +
                                     "; kept " + valueText(kept.*member));
        },
        row.field);
  }
  return writable;
}

std::string settingsLine(const StationSettings& s) { return lineOf(writableSettings(s, defaultSettings()).values); }

SettingsWritten replaceSettingsFile(const StationSettings& settings, const std::string& path, bool keepOld,
                                    const StationSettings& lastGood) {
  WritableSettings writable = writableSettings(settings, lastGood);
  ReplaceOptions options;
  // The new settings matter more than the damaged copy: they are saved even
  // when it cannot be kept.
  if (keepOld) options.keepSuffix = ".bad";
  options.keepRequired = false;
  const Result<FileReplaced> replaced = replaceFile(path, lineOf(writable.values) + "\r\n", options);
  if (!replaced)
    return {plainFailureText(*replaced.failure), {}, std::move(writable.notices), StationSettings(lastGood), {}};
  const FileReplaced& done = *replaced.value;
  return {{}, done.keptAs, std::move(writable.notices), std::move(writable.values),
          done.keepFailure ? plainFailureText(*done.keepFailure) : std::string()};
}

std::string writeSettings(const StationSettings& settings, const std::string& path) {
  return replaceSettingsFile(settings, path, false).failure;
}

}  // namespace ky
