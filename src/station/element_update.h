// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.h"
#include "station/element_download.h"
#include "station/file_update.h"

namespace ky {

// Where the element file comes from until the operator names another
// address: the amateur-radio group of CelesTrak's general-perturbations
// elements, in the plain two-line form.
inline constexpr std::string_view kDefaultElementsUrl =
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle";

struct ElementUpdateRequest {
  std::string url;
  std::string elementFile;  // as the operator names it; messages use this name
  std::string satelliteName;
  // Sets of the old file that the new one lacks (by catalogue number) are
  // kept, after the new sets.
  bool keepMissing = false;
  DownloadLimits limits;
};

struct ElementUpdate {
  using Outcome = FileUpdate::Outcome;
  using Fault = FileUpdate::Fault;
  Outcome outcome = Outcome::Failed;
  Fault fault = Fault::Refused;
  std::optional<Failure> failure;  // why, when Failed or TryLater
  std::size_t setCount = 0;   // in the file now in place, kept ones included
  std::size_t keptCount = 0;  // of them kept from the old file
  bool satelliteFound = false;  // the reader finds the satellite in the file now in place
  // What went wrong after the new file was safely in place (the record of
  // where it came from not written, the folder not flushed, ...).
  std::vector<Failure> warnings;
};

// An element file as the update judges it: only one (or a blank file) is
// replaced; a download must be one, checksums and all.
FileKind elementFileKind();

// Downloads the request's address, checks the body as an element file and
// only then puts it in place of the element file (the earlier file kept as
// "<name>.old", written just before the new one goes in). Any failure leaves
// the file (and its .old) as it was. Refused before anything is fetched: an
// address at fault in itself, an element file that is not a regular file,
// or that does not read as an element file (a settings file may name any
// file), or one whose update already runs.
// Beside the file, "<name>.source" records the address it came from (as
// addressShown gives it: without its password) and the server's time of it: the request asks for the file only if it changed
// since then, and only of that same address; the new file takes the
// server's time when it is not in the future, else the time of now. A
// server's Retry-After is kept there too, and the same address is not asked
// again before that time (TryLater, "the server asks to retry after
// 14:05:00 UTC").
ElementUpdate updateElementFile(const ElementUpdateRequest& request, const DownloadProgressFn& progress);

// "142 sets, AO-40 among them", "142 sets, AO-40 not among them",
// "1,245 sets (3 kept from the old file), AO-40 among them"; the sun needs no
// set, so for it only the count, and so without a satellite ("").
std::string updateSummary(const ElementUpdate& update, std::string_view satelliteName);

// What a download has done so far, for a progress line: the bytes, and a
// bar when the length is known ("Fetching [#####---] 500 of 1000 bytes").
std::string downloadProgressText(const DownloadProgress& progress);

}  // namespace ky
