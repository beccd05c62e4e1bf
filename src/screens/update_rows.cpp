// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/update_rows.h"

#include "format/field_room.h"
#include "platform/error_text.h"
#include "station/address_shown.h"
#include "station/element_update.h"
#include "text/line_prompt.h"

namespace ky {
namespace {

// From the column to the end of the row, whatever stood there before.
void showOnRow(Framebuffer& screen, const UpdateRows& rows, int row, const std::string& text) {
  screen.locate(row, rows.column);
  // The 1 added counts the starting column: column 10 leaves kColumns - 9 cells. The subtraction
  // is unsigned, so a column beyond kColumns + 1 would wrap to a huge room.
  screen.printInline(fillRoom(text, static_cast<std::size_t>(Framebuffer::kColumns + 1) -
                                        static_cast<std::size_t>(rows.column)));
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A reply of blanks alone becomes empty and so counts as Enter alone. Without this return,
  // substr would throw on the npos start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<FileUpdate> askAndFetch(
    Platform& platform, const UpdateRows& rows, std::string& address, std::string_view defaultAddress,
    const std::function<FileUpdate(const std::string& url, const DownloadProgressFn& progress)>& fetch) {
  Framebuffer& screen = platform.screen;
  // A copy, because `address` may be overwritten below while this one is still needed. When the
  // default is used and kept, `address` stays empty.
  const std::string last = address.empty() ? std::string(defaultAddress) : address;
  showOnRow(screen, rows, rows.addressRow, addressShown(last));  // a password in it not on the screen
  screen.locate(rows.promptRow, rows.column);
  const std::optional<std::string> typed =
      readReplyLine(platform, "New address (Enter keeps)", {}, ReplyKind::KeptText);
  if (!typed) {  // Esc: no download, the address as it was
    showOnRow(screen, rows, rows.addressRow, "");
    showOnRow(screen, rows, rows.promptRow, "");
    return std::nullopt;
  }
  const std::string reply = trimmed(*typed);
  // Stored before the fetch, so the new address is kept even if the download fails or is stopped.
  if (!reply.empty()) address = reply;
  const std::string url = reply.empty() ? last : reply;

  showOnRow(screen, rows, rows.addressRow, "<esc> stops the download");
  showOnRow(screen, rows, rows.promptRow, "Fetching");
  // Keys are polled once for each progress call, so Esc takes effect at the next report. Another
  // key is read and dropped. Returning false is what asks the fetch to stop.
  const FileUpdate update = fetch(url, [&](const DownloadProgress& progress) {
    const KeyCode key = platform.host.pollKey();
    if (key == KeyCode{kEsc}) return false;
    showOnRow(screen, rows, rows.promptRow, downloadProgressText(progress));
    return true;
  });
  showOnRow(screen, rows, rows.addressRow, "");
  showOnRow(screen, rows, rows.promptRow, "");
  return update;
}

std::string updateAnswer(const FileUpdate& update, const std::string& summary) {
  // What went wrong once the file was in place is told after the count.
  const std::string warning = update.warnings.empty() ? "" : "; " + plainFailureText(update.warnings.front());
  switch (update.outcome) {
    case FileUpdate::Outcome::Updated: return "Updated: " + summary + warning;
    case FileUpdate::Outcome::Unchanged: return "Unchanged: " + summary + warning;
    case FileUpdate::Outcome::Failed:
    case FileUpdate::Outcome::TryLater: break;
  }
  // Both Failed and TryLater end here. Warnings are left out, and without a recorded failure
  // nothing follows the colon.
  return "Not updated: " + (update.failure ? plainFailureText(*update.failure) : std::string());
}

}  // namespace ky
