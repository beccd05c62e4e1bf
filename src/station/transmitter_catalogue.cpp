// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_catalogue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/error_text.h"
#include "platform/regular_file.h"
#include "station/transmitter_json.h"

namespace ky {
namespace {

// Reads the station's two transmitter files into one merged list and keeps it until a file
// changes. readTransmitterFiles passes each file through readOne, which adds its refusals to one
// shared list, so a bad file does not stop the other. The catalogue's refresh compares the stamps
// of both paths with those of the last read; ofSatellite and find search the list it left, so
// before the first refresh they find nothing.
constexpr off_t kLargestFile = off_t{64} << 20;

// The parts are joined without a separator: "data" and "a.json" would give "dataa.json".
std::string inFolder(std::string_view folder, const std::string& name) {
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  return std::string(folder) + name;
}

// The transmitters of one file; none, with why, when it is refused. A
// missing file is told by `missing`.
std::vector<Transmitter> readOne(const std::string& path, std::vector<std::string>& problems, bool& missing) {
  missing = false;
  struct stat info {};
  // Exactly 64 MiB still passes. A failed stat falls through, so that the read below reports the
  // reason by errno.
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kLargestFile) {
    problems.push_back(path + ": too large");
    return {};
  }
  std::string text;
  if (!readRegularFile(path, text)) {
    if (errno == ENOENT) missing = true;
    else problems.push_back(path + ": " + (errno == EINVAL ? std::string("not a regular file") : plainErrorText(errno)));
    return {};
  }
  Result<std::vector<Transmitter>> parsed = parseTransmitters(text);
  if (!parsed.ok()) {
    problems.push_back(path + ": " + parsed.text());
    return {};
  }
  return std::move(*parsed.value);
}

}  // namespace

TransmitterFiles transmitterFilesOf(const StationSettings& settings, std::string_view folder) {
  const std::string database = settings.transmittersFile.empty() ? kDefaultTransmittersFile : settings.transmittersFile;
  return {inFolder(folder, database), inFolder(folder, kOwnTransmittersFile)};
}

std::string transmittersUrlOf(const StationSettings& settings) {
  return settings.transmittersUrl.empty() ? std::string(kDefaultTransmittersUrl) : settings.transmittersUrl;
}

TransmitterRead readTransmitterFiles(const TransmitterFiles& files) {
  TransmitterRead read;
  bool ownMissing = false;
  std::vector<Transmitter> database = readOne(files.database, read.problems, read.databaseMissing);
  const std::vector<Transmitter> own = readOne(files.own, read.problems, ownMissing);
  read.transmitters = mergedTransmitters(std::move(database), own);
  return read;
}

// A path that cannot be examined gives the default stamp, so a missing file equals itself and is
// not tried again until it appears.
TransmitterCatalogue::Stamp TransmitterCatalogue::stampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return {true, static_cast<std::int64_t>(info.st_dev), static_cast<std::int64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void TransmitterCatalogue::refresh(const TransmitterFiles& files) {
  // The stamps are taken before the read: a file rewritten meanwhile then differs from its kept
  // stamp, and the next call reads it again. Taken afterwards, they could hide the change.
  const Stamp database = stampOf(files.database), own = stampOf(files.own);
  if (loaded_ && files == files_ && database == database_ && own == own_) return;
  read_ = readTransmitterFiles(files);
  files_ = files;
  database_ = database;
  own_ = own;
  loaded_ = true;
}

// Gives copies, which outlast a later refresh. An entry without a catalogue number matches none.
std::vector<Transmitter> TransmitterCatalogue::ofSatellite(long catalogueNumber) const {
  std::vector<Transmitter> found;
  for (const Transmitter& t : read_.transmitters)
    if (t.noradCatId == catalogueNumber) found.push_back(t);
  // A plain partition could mix up the files' order within the live and the dead ones.
  std::stable_partition(found.begin(), found.end(), isLive);
  return found;
}

std::optional<Transmitter> TransmitterCatalogue::find(long catalogueNumber, std::string_view uuid) const {
  for (const Transmitter& t : read_.transmitters)
    if (t.uuid == uuid && t.noradCatId == catalogueNumber) return t;
  return std::nullopt;
}

}  // namespace ky
