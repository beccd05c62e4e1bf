// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fetching a data file of the station (the element file, the transmitter
// data) and putting it in place: one pipeline for every kind of file, each
// kind judging its own content.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.h"
#include "station/element_download.h"

namespace ky {

// What makes a text a file of one kind.
struct FileKind {
  // "an element file", "a transmitters file": the refusal of a file in place
  // of another kind says "<full path> is not <this>; not replaced".
  std::string name;
  // Whether an update may put a new file in place of this text (a settings
  // file may name any file: only one of the kind is replaced, or a blank one).
  std::function<bool(std::string_view)> mayReplace;
  // How many entries a downloaded body holds, or why it may not go in place
  // ("checksum wrong in set 101", "line 3, column 1: not a JSON array").
  std::function<Result<std::size_t>(std::string_view)> checkBody;
  // How many entries the file in place holds (said when it is unchanged).
  std::function<std::size_t(std::string_view)> count;
};

struct FileUpdateRequest {
  std::string url;
  std::string file;  // as the operator names it; messages use this name
  DownloadLimits limits;
  // The body as it goes in place, once it passed the check: the old file's
  // text is given, and `added` counts what was taken from it.
  std::function<std::string(std::string body, std::string_view old, std::size_t& added)> completeBody;
};

struct FileUpdate {
  enum class Outcome {
    Updated,
    Unchanged,  // the server's file is no newer than the one in place
    Failed,     // bad content, a refusal or a local failure
    TryLater,   // a failure that may pass: the network, a busy server, another update running
  };
  // What kind of failure a Failed outcome is, so that a caller can tell an
  // input it could not have from an output it could not make.
  enum class Fault {
    Refused,           // bad content, an address at fault, the server's refusal (HTTP 404), a
                       // target that is no regular file or not of the kind
    SourceUnreadable,  // a file:// file that is missing, cannot be read or is no regular file
    TargetUnwritable,  // the file, its lock or its folder cannot be read, made or written here
                       // (the failure's errno says why: no right, no such folder, ...)
  };
  Outcome outcome = Outcome::Failed;
  Fault fault = Fault::Refused;
  std::optional<Failure> failure;  // why, when Failed or TryLater
  std::size_t count = 0;           // entries in the file now in place, added ones included
  std::size_t addedCount = 0;      // of them added by completeBody
  // What went wrong after the new file was safely in place (the record of
  // where it came from not written, the folder not flushed, ...).
  std::vector<Failure> warnings;
};

// Downloads the request's address, checks the body as a file of the kind
// and only then puts it in place of the file (the earlier file kept as
// "<name>.old", written just before the new one goes in). Any failure leaves
// the file (and its .old) as it was. Refused before anything is fetched: an
// address at fault in itself, a file that is not a regular file or not of
// the kind, or one whose update already runs ("<name>.lock" beside it).
// Beside the file, "<name>.source" records the address it came from (its
// password hidden) and the server's time of it: the request asks for the file only if it changed
// since then (If-Modified-Since), and only of that same address; the new
// file takes the server's time when it is not in the future, else the time
// of now. A server's Retry-After is kept there too, and the same address is
// not asked again before that time (TryLater, "the server asks to retry
// after 14:05:00 UTC").
FileUpdate updateFile(const FileUpdateRequest& request, const FileKind& kind, const DownloadProgressFn& progress);

}  // namespace ky
