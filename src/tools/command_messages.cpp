// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/command_messages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "format/decimal_text.h"
#include "platform/error_text.h"
#include "platform/regular_file.h"

namespace ky {

namespace {

// Writes the command's messages and turns failures into exit codes. Each line goes through say,
// which puts it together as one string before sending it to the stream, and the failWith overloads
// add the exit code. Whether lines carry a priority is a mark kept in the stream itself, in a slot
// reserved once per process, so markAsJournal has to run on a stream before the first line that
// should carry one.
int journalIndex() {
  static const int index = std::ios_base::xalloc();
  return index;
}

}  // namespace

bool standardErrorIsJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  if (!stream || !*stream) return false;
  struct stat status {};
  if (::fstat(STDERR_FILENO, &status) != 0) return false;
  unsigned long long device = 0, inode = 0;
  char end = 0;
  // The %c catches trailing characters: "8:1234" fills two fields and is accepted, "8:1234x" fills
  // three and "8" only one, and both are refused.
  if (std::sscanf(stream, "%llu:%llu%c", &device, &inode, &end) != 2) return false;
  return device == static_cast<unsigned long long>(status.st_dev) &&
         inode == static_cast<unsigned long long>(status.st_ino);
}

void markAsJournal(std::ostream& err) { err.iword(journalIndex()) = 1; }

// A slot that was never set reads as 0, so a stream nobody marked counts as not the journal.
bool isJournal(std::ostream& err) { return err.iword(journalIndex()) != 0; }

void say(std::ostream& err, Priority priority, std::string_view text) {
  std::string line;
  if (isJournal(err)) line = "<" + std::to_string(static_cast<int>(priority)) + ">";
  line += kMessagePrefix;
  line += text;
  line += '\n';
  err << line;
}

int failWith(std::ostream& err, ExitStatus status, std::string_view text) {
  sayError(err, text);
  return exitCode(status);
}

int endOfOutput(std::ostream& out, std::ostream& err) {
  // Cleared so that an error left by some earlier call is not given as the reason; if the flush
  // sets none, the message goes out without one.
  errno = 0;
  out.flush();
  if (out) return exitCode(ExitStatus::Ok);
  const int error = errno;
  return failWith(err, ExitStatus::IoError,
                  "the output could not be written" + (error != 0 ? ": " + plainErrorText(error) : std::string()));
}

int failWith(std::ostream& err, const CommandFailure& failure) {
  return failWith(err, failure.status, plainFailureText(failure.failure));
}

CommandFailure notFoundIn(const std::string& elementFile, const std::string& elementFileShown,
                          const std::string& satellite) {
  std::string message =
      "Kepler data not found: satellite \"" + satellite + "\" in element file \"" + elementFileShown + "\"";
  // The file is opened only to learn why the search failed: if it opens, the satellite is what is
  // missing (DataError), otherwise the file is (NoInput).
  const int fd = openRegularFile(elementFile);
  if (fd < 0) {
    message += " (" + (errno == EINVAL ? std::string("not a regular file") : plainErrorText(errno)) + ")";
    return commandFailure(std::move(message), ExitStatus::NoInput);
  }
  ::close(fd);
  return commandFailure(std::move(message), ExitStatus::DataError);
}

std::string daysText(double days) { return generalText(days, 6); }

}  // namespace ky
