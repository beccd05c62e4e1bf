// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/decimal_text.h"  // groupedCount
#include "orbit/named_element_set.h"
#include "station/station_settings.h"
#include "tools/command_failure.h"
#include "tools/exit_status.h"

namespace ky {

// Every line ky_pz-predict writes on standard error begins with this.
inline constexpr char kMessagePrefix[] = "ky_pz-predict: ";

// How much a line on standard error matters, as the journal ranks it (the
// sd-daemon priorities).
enum class Priority { Error = 3, Warning = 4, Info = 6 };

// Under systemd standard error goes to the journal, which takes a "<3>" at
// the start of a line as that line's priority: true when JOURNAL_STREAM
// names the device and inode of this process's standard error.
bool standardErrorIsJournal();

// From now on every line said on `err` carries its priority ("<4>...").
void markAsJournal(std::ostream& err);
bool isJournal(std::ostream& err);

// One line on `err`: the priority when `err` is the journal, the prefix,
// the text and the line end.
void say(std::ostream& err, Priority priority, std::string_view text);
inline void sayError(std::ostream& err, std::string_view text) { say(err, Priority::Error, text); }
inline void sayWarning(std::ostream& err, std::string_view text) { say(err, Priority::Warning, text); }
inline void sayInfo(std::ostream& err, std::string_view text) { say(err, Priority::Info, text); }

// An error line, and the status it ends the command with.
int failWith(std::ostream& err, ExitStatus status, std::string_view text);
int failWith(std::ostream& err, const CommandFailure& failure);

// After the last output: flushes `out`; when anything written could not be
// delivered (a full disk, a closed standard output), one line on `err` and
// the I/O error status, else 0.
int endOfOutput(std::ostream& out, std::ostream& err);

// Why the satellite's element set was not found: the name and the file
// searched, both quoted, and why the file could not be read when it could
// not (then the status is NoInput, else DataError). Without the prefix.
CommandFailure notFoundIn(const std::string& elementFile, const std::string& elementFileShown,
                          const std::string& satellite);

// A number of days as the messages print it: 10, 2.5.
std::string daysText(double days);

}  // namespace ky
