// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/error_text.h"
#include "platform/regular_file.h"
#include "station/address_shown.h"
#include "station/file_replace.h"
#include "station/megahertz_text.h"

namespace ky {
namespace {

// How much of a value's text a failure shows.
constexpr std::size_t kShownValueBytes = 24;

// The failure of a path that is there but is no regular file; it has no
// errno of its own.
constexpr char kNotRegular[] = "not a regular file";

// The first kSettingsReadBytes of the file, and whether there is more.
struct FileStart {
  std::string bytes;
  bool longer = false;
};

Result<FileStart> readFileStart(const std::string& path) {
  const int fd = openRegularFile(path);
  if (fd < 0) {
    if (errno == EINVAL) return Result<FileStart>::failed({kNotRegular, path, 0});
    return Result<FileStart>::failed({"cannot read", path, errno});
  }
  FileBytes file(fd);
  FileStart start;
  for (int c = file.next(); c >= 0; c = file.next()) {
    if (start.bytes.size() == kSettingsReadBytes) {
      start.longer = true;
      break;
    }
    start.bytes.push_back(char(c));
  }
  if (file.failed()) return Result<FileStart>::failed({"cannot read", path, EIO});
  return Result<FileStart>::of(std::move(start));
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

enum class ValueEnd { Comma, LineEnd, End };

struct Token {
  std::string_view text;  // quotes removed from a quoted string
  bool quoted = false;
  ValueEnd end = ValueEnd::End;
};

enum class Next { Value, NoMore, NoClosingQuote };

// Reads the values of the file one after another; a value ends at a comma or
// at a line end.
class ValueReader {
 public:
  explicit ValueReader(std::string_view text) : text_(text) {}

  Next next(Token& token) {
    skipBlanksAndLineEnds();
    if (at_ >= text_.size()) return Next::NoMore;
    token.quoted = text_[at_] == '"';
    if (token.quoted) {
      // The closing quote is the first one that the value's end follows, so
      // a name typed with a quote inside it ("AO"40") reads back whole.
      std::size_t close = at_;
      std::size_t after = 0;
      do {
        close = text_.find('"', close + 1);
        if (close == std::string_view::npos) return Next::NoClosingQuote;
        after = close + 1;
        while (after < text_.size() && isBlank(text_[after])) ++after;
      } while (after < text_.size() && text_[after] != ',' && !isLineEnd(text_[after]));
      token.text = text_.substr(at_ + 1, close - at_ - 1);
      at_ = after;
    } else {
      std::size_t end = at_;
      while (end < text_.size() && text_[end] != ',' && !isLineEnd(text_[end])) ++end;
      std::size_t last = end;
      while (last > at_ && isBlank(text_[last - 1])) --last;
      token.text = text_.substr(at_, last - at_);
      at_ = end;
    }
    token.end = skipValueEnd();
    return Next::Value;
  }

  // From here on only the rest of the current line is read. False when the
  // line does not end within the text.
  bool keepToThisLine() {
    std::size_t end = at_;
    while (end < text_.size() && !isLineEnd(text_[end])) ++end;
    const bool ends = end < text_.size();
    text_ = text_.substr(0, end);
    return ends;
  }

  // Whether nothing but blanks and line ends is left.
  bool atEnd() {
    skipBlanksAndLineEnds();
    return at_ >= text_.size();
  }

 private:
  void skipBlanksAndLineEnds() {
    while (at_ < text_.size() && (isBlank(text_[at_]) || isLineEnd(text_[at_]))) ++at_;
  }

  ValueEnd skipValueEnd() {
    if (at_ >= text_.size()) return ValueEnd::End;
    if (text_[at_] == ',') {
      ++at_;
      return ValueEnd::Comma;
    }
    if (text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    return ValueEnd::LineEnd;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::string shownText(std::string_view text) {
  if (text.size() <= kShownValueBytes) return std::string(text);
  std::size_t cut = kShownValueBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return std::string(text.substr(0, cut)) + "...";
}

std::string valueName(const SettingRow& row) {
  return "value " + std::to_string(row.position) + " (" + std::string(row.name) + ")";
}

// Why a value's text cannot go in its field, or nothing when it went in.
using Refusal = std::optional<std::string>;

Refusal notANumber(const Token& token) { return "is not a number: " + shownText(token.text); }

Refusal outsideItsRange(const StationSettings& s, const SettingRow& row, std::string_view text) {
  const std::optional<SettingRange> range = validRange(s, row);
  return "is " + shownText(text) + ", outside " + (range ? rangeText(*range) : std::string("its type"));
}

// The token as a decimal number; false for a quoted or damaged one.
bool numberOf(const Token& token, double& value) { return !token.quoted && parseSettingsNumber(token.text, value); }

// One reader per type of value; the table's field chooses it. A number is
// only stored when its field's type holds it: its range is looked at once
// every value is in (the rotator's angles have a wider one when the file
// names a rotator address, a later value).
Refusal readValue(const Token& token, const StationSettings& s, const SettingRow& row, float& field) {
  double value = 0;
  if (!numberOf(token, value)) return notANumber(token);
  if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) return outsideItsRange(s, row, token.text);
  field = float(value);
  return std::nullopt;
}

Refusal readValue(const Token& token, const StationSettings& s, const SettingRow& row, double& frequencyMHz) {
  double value = 0;
  if (!numberOf(token, value)) return notANumber(token);
  if (!std::isfinite(value)) return outsideItsRange(s, row, token.text);
  frequencyMHz = value;
  return std::nullopt;
}

// A decimal number rounded to the nearest whole one, within [min, max].
Refusal readWholeNumber(const Token& token, double min, double max, double& whole) {
  double value = 0;
  if (!numberOf(token, value)) return notANumber(token);
  whole = std::nearbyint(value);
  if (whole >= min && whole <= max) return std::nullopt;
  return "is " + shownText(token.text) + ", not a whole number from " + rangeText({min, max});
}

Refusal readValue(const Token& token, const StationSettings&, const SettingRow&, std::int16_t& field) {
  double whole = 0;
  if (Refusal refusal = readWholeNumber(token, -32768, 32767, whole)) return refusal;
  field = std::int16_t(whole);
  return std::nullopt;
}

// The port address, 0 to 65535; a negative address from a file written when
// the field held a 16-bit signed integer is the same port (-12272 is 53264).
Refusal readValue(const Token& token, const StationSettings&, const SettingRow&, std::uint16_t& field) {
  double whole = 0;
  if (Refusal refusal = readWholeNumber(token, -32768, 65535, whole)) return refusal;
  field = static_cast<std::uint16_t>(whole < 0 ? whole + 65536 : whole);
  return std::nullopt;
}

// An unquoted value may hold a double quote: it runs to the comma (the
// writer refuses to write it back).
Refusal readValue(const Token& token, const StationSettings&, const SettingRow& row, std::string& field) {
  if (token.text.size() > row.valid.mostBytes)
    return "is longer than " + std::to_string(row.valid.mostBytes) + " bytes";
  field = std::string(token.text);
  return std::nullopt;
}

bool isOptional(const SettingRow& row) { return row.position > kAlwaysWrittenSettings; }

// What the file can hold: a value the program can use, and a text without
// a double quote (its strings are quoted).
bool fitsTheFile(const StationSettings& s, const SettingRow& row) {
  if (!settingUsable(s, row)) return false;
  const auto* text = std::get_if<std::string StationSettings::*>(&row.field);
  return !text || settingsTextFits(s.**text);
}

// The optional values as a file without them gives them: their defaults.
void defaultOptionalValues(StationSettings& s, int from = kAlwaysWrittenSettings + 1) {
  const StationSettings defaults = defaultSettings();
  for (const SettingRow& row : settingsTable()) {
    if (isOptional(row) && row.position >= from)
      std::visit([&](auto member) { s.*member = defaults.*member; }, row.field);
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

// The values of a file, as far as they read, and the first damage.
struct ReadValues {
  StationSettings values;
  int damagedAt = 0;  // the position of the first damaged value; 0 when none is
  std::string why;    // what is wrong there ("value 3 (heightM) is ..."), or with the whole file
  // The values before this one are kept on damage: damagedAt, or less when
  // the values read are not this program's.
  int keptBefore = 0;
};

ReadValues readValues(std::string_view text, bool longer, const StationSettings& before) {
  ReadValues read{before, 0, {}};
  // Damage of the file from `position` on, or of the value there.
  const auto damage = [&](int position, std::string why, int keptBefore = 0) {
    read.damagedAt = position;
    read.why = std::move(why);
    read.keptBefore = keptBefore > 0 ? keptBefore : position;
    return read;
  };
  const auto damagedValue = [&](const SettingRow& row, const std::string& why) {
    return damage(row.position, valueName(row) + " " + why);
  };
  const std::span<const SettingRow> rows = settingsTable();
  const int known = int(rows.size());
  // Some editors begin a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ValueReader reader(text);
  bool oneLine = false;
  std::vector<std::string_view> texts;  // as the file gives them, for the range check
  for (const SettingRow& row : rows) {
    // A file of 18 values (every file written before the optional values
    // existed, and the default line) leaves all of them at their defaults.
    if (row.position == kAlwaysWrittenSettings + 1) defaultOptionalValues(read.values);
    Token token;
    const Next next = reader.next(token);
    if (next == Next::NoClosingQuote) return damagedValue(row, "has no closing quote");
    if (next == Next::NoMore) {
      if (row.position == 1) return damage(1, "the file holds no values");
      if (!isOptional(row)) {
        return damage(row.position, "the file ends after value " + std::to_string(row.position - 1) + " (" +
                                        std::to_string(kAlwaysWrittenSettings) + " are needed)");
      }
      break;
    }
    if (row.position == 1) {
      // The writer's one line: nothing after it is read. One value per line:
      // the whole file is, and it must be within the bound.
      oneLine = token.end == ValueEnd::Comma;
      const std::string bound = std::to_string(kSettingsReadBytes) + " bytes";
      if (oneLine && !reader.keepToThisLine() && longer) return damage(1, "the first line is longer than " + bound);
      if (!oneLine && longer) return damage(1, "a file of one value per line longer than " + bound);
    }
    if (holdsAControlCharacter(token.text)) return damagedValue(row, "holds a control character");
    Refusal refusal =
        std::visit([&](auto member) { return readValue(token, read.values, row, read.values.*member); }, row.field);
    if (refusal) return damagedValue(row, *refusal);
    texts.push_back(token.text);
    // A longer line is no line of this program's: its values after the 18th
    // (that every reader has) may mean anything, so they are not kept.
    if (row.position == known && (oneLine ? token.end == ValueEnd::Comma : !reader.atEnd()))
      return damage(known + 1, "more values than the " + std::to_string(known) + " there are",
                    kAlwaysWrittenSettings + 1);
  }
  // Every value is in: each must be one the program can use as the others stand.
  for (const SettingRow& row : rows) {
    if (row.position > int(texts.size())) break;
    if (!settingUsable(read.values, row))
      return damagedValue(row, *outsideItsRange(read.values, row, texts[std::size_t(row.position - 1)]));
  }
  return read;
}

// `settings` after a damaged file: the values kept (those before the damaged
// one) as the file gives them, the others as they were (or their defaults,
// from value 19 on, when the file reaches them), and every value the program
// cannot use at its start value.
void keepValuesBefore(StationSettings& settings, const ReadValues& read) {
  for (const SettingRow& row : settingsTable()) {
    if (row.position < read.keptBefore)
      std::visit([&](auto member) { settings.*member = read.values.*member; }, row.field);
  }
  if (read.damagedAt > kAlwaysWrittenSettings) defaultOptionalValues(settings, read.keptBefore);
  const StationSettings start;
  for (const SettingRow& row : settingsTable()) {
    if (!settingUsable(settings, row)) std::visit([&](auto member) { settings.*member = start.*member; }, row.field);
  }
  // The start values of the rotator's angles are in every range, so a
  // second look finds nothing more; the address they depend on is a text.
}

}  // namespace

Status loadSettings(StationSettings& s, const std::string& path) {
  const Result<FileStart> start = readFileStart(path);
  if (!start) {
    // Nothing read: the record as it was, but for what could not be used.
    keepValuesBefore(s, ReadValues{s, 1, {}, 1});
    return Status::failed(*start.failure);
  }
  const ReadValues read = readValues(start.value->bytes, start.value->longer, s);
  if (read.damagedAt == 0) {
    s = read.values;
    return success();
  }
  keepValuesBefore(s, read);
  return failedWith(read.why, path);
}

SettingsRead settingsReadOf(const Status& loaded) {
  if (loaded) return SettingsRead::Good;
  // A value's damage is the program's own finding and carries no errno.
  const Failure& failure = *loaded.failure;
  if (failure.errorNumber == ENOENT) return SettingsRead::Missing;
  if (failure.errorNumber != 0 || failure.what == kNotRegular) return SettingsRead::Unreadable;
  return SettingsRead::Damaged;
}

SettingsRead readSettingsFile(StationSettings& s, const std::string& path) {
  return settingsReadOf(loadSettings(s, path));
}

bool readSettings(StationSettings& s, const std::string& path) {
  return readSettingsFile(s, path) == SettingsRead::Good;
}

std::string settingsFailureReason(const Failure& failure) {
  if (failure.errorNumber != 0) return plainErrorText(failure.errorNumber);
  return failure.what;
}

WritableSettings writableSettings(const StationSettings& settings, const StationSettings& lastGood) {
  WritableSettings writable{settings, {}};
  const StationSettings defaults = defaultSettings();
  // The rotator's angles are judged with the address as it will be written.
  std::vector<std::pair<int, std::string>> notices;
  const auto fix = [&](const SettingRow& row) {
    if (fitsTheFile(writable.values, row)) return;
    std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(settings.*member)>;
          const Value held = writable.values.*member;
          writable.values.*member = lastGood.*member;
          if (!fitsTheFile(writable.values, row)) writable.values.*member = defaults.*member;
          std::string why;
          if constexpr (std::is_same_v<Value, std::string>) {
            why = settingsTextFits(held) ? " is longer than " + std::to_string(row.valid.mostBytes) + " bytes"
                                         : " holds a double quote or a control character";
          } else {
            const std::optional<SettingRange> range = validRange(writable.values, row);
            why = std::isfinite(double(held)) && range ? " " + valueText(held) + " is outside " + rangeText(*range)
                                                       : " is not a number the file can hold";
          }
          // An address's password is not shown.
          notices.emplace_back(row.position, std::string(row.name) + why + "; kept " +
                                                 addressShown(valueText(writable.values.*member)));
        },
        row.field);
  };
  const SettingRow& address = settingRow(&StationSettings::rotatorAddress);
  fix(address);
  for (const SettingRow& row : settingsTable()) {
    if (row.position != address.position) fix(row);
  }
  std::stable_sort(notices.begin(), notices.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& notice : notices) writable.notices.push_back(std::move(notice.second));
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
  SettingsWritten written;
  written.notices = std::move(writable.notices);
  if (!replaced) {
    written.written = Status::failed(*replaced.failure);
    written.saved = lastGood;
    return written;
  }
  const FileReplaced& done = *replaced.value;
  written.written = success();
  written.keptAs = done.keptAs;
  written.saved = std::move(writable.values);
  written.keepFailure = done.keepFailure;
  written.warnings = done.warnings;
  return written;
}

Status writeSettings(const StationSettings& settings, const std::string& path) {
  return replaceSettingsFile(settings, path, false).written;
}

}  // namespace ky
