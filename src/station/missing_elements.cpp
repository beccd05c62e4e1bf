// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/missing_elements.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "format/field_room.h"
#include "format/utf8_text.h"
#include "platform/error_text.h"
#include "station/element_reader.h"
#include "station/element_sets.h"
#include "station/satellite_finder.h"

namespace ky {
namespace {

// `before`, the file and `after` in `room` columns: the file's path cut at
// its front where the whole does not fit, then the rest cut at its end.
std::string withFile(const std::string& before, const std::string& file, const std::string& after, std::size_t room) {
  const std::size_t around = characterCount(before) + characterCount(after);
  const std::size_t fileRoom = room > around + 8 ? room - around : 8;
  return cutToRoom(before + cutFrontToRoom(file, fileRoom) + after, room);
}

bool isEmptyFile(const std::string& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return !error && size == 0;
}

}  // namespace

std::string missingElementsText(const StationSettings& settings, std::size_t room) {
  const std::string& name = settings.satelliteName;
  const std::string& file = settings.elementFileName;
  if (!selectsSatellite(name)) return cutToRoom("no satellite is named", room);
  errno = 0;
  const std::optional<std::vector<NamedElementSet>> sets = readElementSets(file);
  if (!sets) {
    const int error = errno;
    if (error == EISDIR) return withFile("", file, " is a folder", room);
    if (error == EINVAL) return withFile("", file, " is not a regular file", room);
    return withFile("", file, " cannot be read: " + plainErrorText(error), room);
  }
  // The reader found its lines, but the set does not read.
  if (findElementLines(file, name)) return withFile("the set of " + name + " in ", file, " is damaged", room);
  if (sets->empty()) return withFile("", file, isEmptyFile(file) ? " is empty" : " holds no element set", room);
  return withFile(name + " is not in ", file, "", room);
}

std::string uncomputableElementsText(const StationSettings& settings, const std::string& why, std::size_t room) {
  return cutToRoom(settings.satelliteName + " cannot be computed: " + why, room);
}

}  // namespace ky
