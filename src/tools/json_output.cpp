// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/json_output.h"

#include <string_view>
#include <unordered_map>

#include "format/decimal_text.h"
#include "tools/json_text.h"
#include "tools/number_text.h"

namespace ky {

namespace {

// nlohmann writes a double as its shortest round trip ("48.0"); the outputs
// have always given some keys a fixed number of decimals ("48.0000"), and
// scripts read them that way. A number's form is its key's.
enum class NumberForm { Nlohmann, NineDigits, Decimals1, Decimals2, Decimals3, Decimals4, General };

struct KeyForm {
  std::string_view key;
  NumberForm form;
};

// Matched by key name alone, at whatever depth the key stands, so a new key that reuses one of
// these names takes its form too. Only numbers stored as floating point are looked up here; a key
// left out gets nlohmann's form.
constexpr KeyForm kKeyForms[] = {
    {"azimuth_deg", NumberForm::NineDigits},       {"elevation_deg", NumberForm::NineDigits},
    {"range_km", NumberForm::NineDigits},          {"range_rate_km_s", NumberForm::NineDigits},
    {"doppler_khz", NumberForm::NineDigits},       {"sub_latitude_deg", NumberForm::NineDigits},
    {"sub_longitude_deg", NumberForm::NineDigits}, {"height_km", NumberForm::NineDigits},
    {"orbit", NumberForm::NineDigits},             {"mean_anomaly_256", NumberForm::NineDigits},
    {"latitude_deg", NumberForm::Decimals4},       {"longitude_deg", NumberForm::Decimals4},
    {"height_m", NumberForm::Decimals1},           {"element_age_days", NumberForm::Decimals3},
    {"hours", NumberForm::Decimals3},              {"min_elevation_deg", NumberForm::Decimals2},
    {"aos_azimuth_deg", NumberForm::Decimals2},    {"max_azimuth_deg", NumberForm::Decimals2},
    {"max_elevation_deg", NumberForm::Decimals2},  {"los_azimuth_deg", NumberForm::Decimals2},
    {"max_days", NumberForm::General},
};

// The map is built from the table on the first call, which C++ guards against concurrent callers,
// and is only read afterwards, so threads writing rows can share it without a lock.
NumberForm formOf(std::string_view key) {
  static const std::unordered_map<std::string_view, NumberForm> forms = [] {
    std::unordered_map<std::string_view, NumberForm> table;
    for (const KeyForm& entry : kKeyForms) table.emplace(entry.key, entry.form);
    return table;
  }();
  const auto found = forms.find(key);
  return found == forms.end() ? NumberForm::Nlohmann : found->second;
}

// Indent -1 keeps everything on one line, and false leaves non-ASCII characters unescaped. With
// the replace handler, invalid UTF-8 does not throw as it would by default.
std::string dumped(const JsonValue& value) { return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace); }

// A key as nlohmann writes it. The outputs use a few dozen keys over and
// over (a row of a large table after another): each is written once per
// thread.
const std::string& dumpedKey(const std::string& key) {
  // Entries are never removed, so keys should come from a small fixed set and not from data. The
  // returned reference stays valid when later keys are added, since an unordered_map does not move
  // its elements on a rehash.
  thread_local std::unordered_map<std::string, std::string> keys;
  auto found = keys.find(key);
  if (found == keys.end()) found = keys.emplace(key, dumped(JsonValue(key))).first;
  return found->second;
}

void appendNumber(std::string& text, const JsonValue& value, std::string_view key) {
  const double number = value.get<double>();
  switch (formOf(key)) {
    case NumberForm::Nlohmann: text += dumped(value); return;
    // The ephemeris rows widen 32-bit values to double for storage, and narrowing them here gives
    // back the same float.
    case NumberForm::NineDigits: appendNineDigits(text, static_cast<float>(number)); return;
    case NumberForm::Decimals1: text += decimalText(number, 1); return;
    case NumberForm::Decimals2: text += decimalText(number, 2); return;
    case NumberForm::Decimals3: text += decimalText(number, 3); return;
    case NumberForm::Decimals4: text += decimalText(number, 4); return;
    case NumberForm::General: text += generalText(number, 6); return;
  }
}

// Recurses through the document, handing each member's name down as the key that picks its number
// form. Array elements inherit the key of their array.
void append(std::string& text, const JsonValue& value, std::string_view key) {
  if (value.is_object()) {
    text += '{';
    bool first = true;
    for (const auto& [name, item] : value.items()) {
      if (!first) text += ',';
      first = false;
      text += dumpedKey(name);
      text += ':';
      append(text, item, name);
    }
    text += '}';
  } else if (value.is_array()) {
    text += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) text += ',';
      append(text, value[i], key);
    }
    text += ']';
  } else if (value.is_number_float()) {
    // An integer is no float to nlohmann and goes to the plain dump, so 48 under a listed key
    // stays "48"; store it as a double to get the decimals.
    appendNumber(text, value, key);
  } else {
    text += dumped(value);
  }
}

}  // namespace

std::string jsonText(const JsonValue& document) {
  std::string text;
  append(text, document, {});
  return text;
}

}  // namespace ky
