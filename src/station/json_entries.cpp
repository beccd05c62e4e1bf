// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/json_entries.h"

#include <cmath>
#include <iterator>

namespace ky {
namespace {

using Json = nlohmann::json;

// The parser reads its text through this iterator, which leaves in `read`
// how far it has come, so the parser's callback knows where each entry and
// each key stands in the text.
class TextReader {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TextReader(const char* at, const char** read) : at_(at), read_(read) {}
  reference operator*() const { return *at_; }
  TextReader& operator++() {
    *read_ = ++at_;
    return *this;
  }
  TextReader operator++(int) {
    TextReader before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const TextReader& a, const TextReader& b) { return a.at_ == b.at_; }

 private:
  const char* at_;
  const char** read_;
};

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the next value begins from `from`: past blanks, and past the comma
// or colon before it.
std::size_t valueStart(std::string_view text, std::size_t from) {
  while (from < text.size() && (isJsonBlank(text[from]) || text[from] == ',' || text[from] == ':')) ++from;
  return from;
}

// The short reason of the parser's message, without its number and place:
// "syntax error while parsing value - invalid literal; last read: 'x'".
std::string parserReason(const std::string& message) {
  const std::size_t column = message.find("column ");
  const std::size_t colon = column == std::string::npos ? message.find(": ") : message.find(": ", column);
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

std::string placeInText(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xc0) != 0x80) {  // a character's first byte
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Status readArrayEntries(std::string_view text, const std::function<void(const EntryReader&)>& readEntry) {
  const char* read = text.data();
  const auto offsetNow = [&] { return static_cast<std::size_t>(read - text.data()); };
  // The document lives here alone, as a local: nothing that outlives the
  // reading holds it.
  Json array;
  std::vector<EntryPlaces> entries;
  std::size_t lastEventEnd = 0;
  // Called by the parser as it goes: each element of the array (depth 1)
  // begins after the end of what came before it, each key's value (depth 2)
  // after the key.
  const Json::parser_callback_t note = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (depth == 1 && (event == Event::object_start || event == Event::array_start || event == Event::value))
      entries.push_back({valueStart(text, lastEventEnd), {}});
    else if (depth == 2 && event == Event::key && !entries.empty() && parsed.is_string())
      entries.back().values.emplace(parsed.get<std::string>(), valueStart(text, offsetNow()));
    lastEventEnd = offsetNow();
    return true;
  };
  const auto refused = [&](std::size_t offset, const std::string& why) {
    return failedWith(placeInText(text, offset) + ": " + why);
  };
  try {
    array = Json::parse(TextReader(text.data(), &read), TextReader(text.data() + text.size(), &read), note);
  } catch (const Json::parse_error& error) {
    // The parser counts the byte it stopped at from 1.
    return refused(error.byte > 0 ? error.byte - 1 : 0, "not JSON: " + parserReason(error.what()));
  } catch (const Json::exception& error) {
    // A number too large for any number type, say: where the reading stopped.
    return refused(offsetNow() > 0 ? offsetNow() - 1 : 0, "not JSON: " + parserReason(error.what()));
  }
  if (!array.is_array()) {
    const std::size_t start = text.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
    return refused(valueStart(text, start), "not a JSON array");
  }
  for (std::size_t i = 0; i < array.size(); ++i) {
    const EntryPlaces noPlaces;
    const EntryReader reader(array[i], i < entries.size() ? entries[i] : noPlaces);
    if (!reader.refusal()) readEntry(reader);
    if (const std::optional<EntryRefusal>& refusal = reader.refusal()) return refused(refusal->offset, refusal->why);
  }
  return success();
}

EntryReader::EntryReader(const Json& entry, const EntryPlaces& places) : entry_(entry), places_(places) {
  if (!entry.is_object()) refusal_ = EntryRefusal{places.start, "an entry that is not an object"};
}

const Json* EntryReader::find(const char* key) const {
  if (refusal_) return nullptr;
  const auto it = entry_.find(key);
  if (it == entry_.end() || it->is_null()) return nullptr;
  return &*it;
}

void EntryReader::refuse(const char* key, const std::string& why) const {
  if (refusal_) return;
  const auto place = places_.values.find(key);
  refusal_ = EntryRefusal{place == places_.values.end() ? places_.start : place->second, why};
}

std::string EntryReader::text(const char* key) const {
  const Json* value = find(key);
  if (!value) return {};
  if (!value->is_string()) {
    refuse(key, std::string(key) + " is not a text");
    return {};
  }
  return value->get<std::string>();
}

bool EntryReader::flag(const char* key, bool absent) const {
  const Json* value = find(key);
  if (!value) return absent;
  if (!value->is_boolean()) {
    refuse(key, std::string(key) + " is not true or false");
    return absent;
  }
  return value->get<bool>();
}

std::optional<double> EntryReader::number(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_number()) {
    refuse(key, std::string(key) + " is not a number");
    return std::nullopt;
  }
  return value->get<double>();
}

std::optional<double> EntryReader::numberWithin(const char* key, double highest, const std::string& what) const {
  const std::optional<double> value = number(key);
  if (value && (!std::isfinite(*value) || *value < 0 || *value > highest)) {
    refuse(key, std::string(key) + " is not " + what);
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> EntryReader::wholeNumber(const char* key, std::int64_t highest,
                                                     const std::string& what) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_number_integer() || value->get<std::int64_t>() < 0 || value->get<std::int64_t>() > highest) {
    refuse(key, std::string(key) + " is not " + what);
    return std::nullopt;
  }
  return value->get<std::int64_t>();
}

}  // namespace ky
