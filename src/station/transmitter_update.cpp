// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_update.h"

#include "station/transmitter_json.h"

namespace ky {
namespace {

// Supplies the rules particular to transmitter data, as callbacks built on parseTransmitters,
// which updateTransmitterFile hands to the general updateFile.
bool isBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

FileKind transmitterFileKind() {
  FileKind kind;
  kind.name = "a file of transmitters";
  // Blank text is tested first, so an empty file may be replaced whether or not it parses; other
  // text must parse, which keeps an unrelated file from being overwritten.
  kind.mayReplace = [](std::string_view text) { return isBlankText(text) || parseTransmitters(text).ok(); };
  kind.checkBody = [](std::string_view body) {
    const Result<std::vector<Transmitter>> read = parseTransmitters(body);
    if (!read) return Result<std::size_t>::failed(Failure{"not a list of transmitters: " + read.text(), {}, 0});
    // A list that parses but holds nothing is refused here, while mayReplace above accepts one as
    // the old file.
    if (read.value->empty()) return Result<std::size_t>::failed(Failure{"no transmitters in it", {}, 0});
    return Result<std::size_t>::of(read.value->size());
  };
  // Unlike checkBody, this reports no failure: unreadable text counts as 0.
  kind.count = [](std::string_view text) {
    const Result<std::vector<Transmitter>> read = parseTransmitters(text);
    return read ? read.value->size() : std::size_t{0};
  };
  return kind;
}

FileUpdate updateTransmitterFile(const std::string& url, const std::string& file, const DownloadLimits& limits,
                                 const DownloadProgressFn& progress) {
  return updateFile(FileUpdateRequest{url, file, limits, {}}, transmitterFileKind(), progress);
}

std::string transmitterUpdateSummary(const FileUpdate& update) {
  return std::to_string(update.count) + (update.count == 1 ? " transmitter" : " transmitters");
}

}  // namespace ky
