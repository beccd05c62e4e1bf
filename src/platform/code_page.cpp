// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <utility>

#include "format/utf8_text.h"
#include "platform/font.h"

namespace ky {

namespace {

using PagePair = std::pair<char32_t, std::uint8_t>;

// The page's characters beyond ASCII, sorted for the lookup.
const std::array<PagePair, 160>& pageCharacters() {
  // Built once, at the first call. The 160 entries are the 31 codes from 1 to 31, code 127 and the
  // 128 codes from 128 up; code 0 is left out.
  static const std::array<PagePair, 160> pairs = [] {
    std::array<PagePair, 160> all{};
    std::size_t n = 0;
    for (int code = 1; code < 32; ++code) all[n++] = {kCodePageCharacters[code], std::uint8_t(code)};
    all[n++] = {kCodePageCharacters[127], 127};
    for (int code = 128; code < 256; ++code) all[n++] = {kCodePageCharacters[code], std::uint8_t(code)};
    // Pairs compare by character first, the order the binary search in pageCodeOf depends on.
    std::sort(all.begin(), all.end());
    return all;
  }();
  return pairs;
}

}  // namespace

std::uint8_t pageCodeOf(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  const auto& pairs = pageCharacters();
  // Paired with code 0, the key sorts before every entry of the same character, so the search
  // cannot step past it.
  const auto found = std::lower_bound(pairs.begin(), pairs.end(), PagePair{codePoint, 0});
  return found != pairs.end() && found->first == codePoint ? found->second : kReplacementCode;
}

std::string pageCodesOf(std::string_view text) {
  std::string codes;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character c = characterAt(text, at);
    codes.push_back(static_cast<char>(pageCodeOf(c.codePoint)));
    // The length counts bytes, so a character of several bytes still gives one code.
    at += c.length;
  }
  return codes;
}

}  // namespace ky
