// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/element_update_page.h"

#include "orbit/time_base.h"
#include "platform/error_text.h"
#include "screens/data_settings.h"
#include "station/element_reader.h"
#include "station/element_update.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "text/line_prompt.h"

namespace ky {
namespace {

constexpr int kTextColumn = 10;
// From column 10 to the end of the row.
constexpr std::size_t kRowWidth = Framebuffer::kColumns - kTextColumn + 1;
constexpr int kAddressRow = kPromptRow + 1;

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// From column 10 to the row end, whatever stood there before.
void showOnRow(Framebuffer& screen, int row, const std::string& text) {
  screen.locate(row, kTextColumn);
  screen.printInline(fillRoom(text, kRowWidth));
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void drawElementUpdateKey(Framebuffer& screen) {
  screen.printAt(kUpdateKeyRow, kUpdateKeyColumn, "<u> Update NORAD file");
}

std::optional<double> elementSetAgeDays(const StationSettings& settings, Clock& clock) {
  if (isSunName(settings.satelliteName)) return std::nullopt;
  ElementSet elements;
  if (loadElementSet(settings, elements) != LoadResult::Loaded) return std::nullopt;
  return elementAgeDays(elements.epochYear, elements.epochDay, dayNumberOf(clock.now()));
}

void drawElementAge(Framebuffer& screen, const StationSettings& settings, Clock& clock) {
  const std::optional<double> age = elementSetAgeDays(settings, clock);
  screen.locate(kElementAgeRow, kElementAgeColumn);
  screen.printInline(age ? formatInMask("Set age: #####.# days", *age) : blanks(21));
}

std::string runElementUpdate(Platform& platform, StationSettings& settings, const DownloadLimits& limits) {
  Framebuffer& screen = platform.screen;

  const std::string last = settings.elementsUrl.empty() ? std::string(kDefaultElementsUrl) : settings.elementsUrl;
  showOnRow(screen, kAddressRow, last);
  screen.locate(kPromptRow, kTextColumn);
  const std::optional<std::string> typed =
      readReplyLine(platform, "New address (Enter keeps)", {}, ReplyKind::KeptText);
  if (!typed) {  // Esc: no download, the address as it was
    showOnRow(screen, kAddressRow, "");
    return {};
  }
  const std::string reply = trimmed(*typed);
  if (!reply.empty()) settings.elementsUrl = reply;
  const std::string url = reply.empty() ? last : reply;

  showOnRow(screen, kAddressRow, "<esc> stops the download");
  showOnRow(screen, kPromptRow, "Fetching");
  ElementUpdateRequest request;
  request.url = url;
  request.elementFile = settings.elementFileName;
  request.satelliteName = settings.satelliteName;
  request.limits = limits;
  const ElementUpdate update = updateElementFile(request, [&](const DownloadProgress& progress) {
    const KeyCode key = platform.host.pollKey();
    if (key == KeyCode{kEsc}) return false;
    showOnRow(screen, kPromptRow, downloadProgressText(progress));
    return true;
  });
  showOnRow(screen, kAddressRow, "");
  showOnRow(screen, kPromptRow, "");

  // What went wrong once the file was in place is told after the count.
  const std::string warning = update.warnings.empty() ? "" : "; " + plainFailureText(update.warnings.front());
  switch (update.outcome) {
    case ElementUpdate::Outcome::Updated:
      return "Updated: " + updateSummary(update, settings.satelliteName) + warning;
    case ElementUpdate::Outcome::Unchanged:
      return "Unchanged: " + updateSummary(update, settings.satelliteName) + warning;
    case ElementUpdate::Outcome::Failed:
    case ElementUpdate::Outcome::TryLater:
      break;
  }
  return "Not updated: " + plainFailureText(*update.failure);
}

}  // namespace ky
