// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/element_update_page.h"

#include "ephemeris/element_epoch.h"
#include "orbit/time_base.h"
#include "screens/data_settings.h"
#include "screens/update_rows.h"
#include "station/element_reader.h"
#include "station/element_update.h"
#include "format/format_using.h"

namespace ky {
namespace {

constexpr int kTextColumn = 10;
constexpr int kAddressRow = kPromptRow + 1;

std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace

void drawElementUpdateKey(Framebuffer& screen) {
  screen.printAt(kUpdateKeyRow, kUpdateKeyColumn, "<u> Update NORAD file");
}

std::optional<double> elementSetAgeDays(const StationSettings& settings, Clock& clock) {
  // Tested before the file is read: the sun has no set there to take an epoch from.
  if (isSunName(settings.satelliteName)) return std::nullopt;
  ElementSet elements;
  ElementLines lines;
  // Every result but Loaded gives no age, so the page leaves the place blank.
  if (loadElementSet(settings, elements, &lines) != LoadResult::Loaded) return std::nullopt;
  return elementAgeDaysAt(modelChoiceOf(settings.orbitModel), elements, lines.line1, lines.line2,
                          dayNumberOf(clock.now()));
}

void drawElementAge(Framebuffer& screen, const StationSettings& settings, Clock& clock) {
  const std::optional<double> age = elementSetAgeDays(settings, clock);
  screen.locate(kElementAgeRow, kElementAgeColumn);
  // The 21 blanks are as wide as the mask, so they cover an age shown earlier.
  screen.printInline(age ? formatInMask("Set age: #####.# days", *age) : blanks(21));
}

std::string runElementUpdate(Platform& platform, StationSettings& settings, const DownloadLimits& limits) {
  // Filled in by the callback below, because FileUpdate does not carry whether the satellite was
  // found. It stays empty if the callback never runs.
  std::optional<bool> found;
  const std::optional<FileUpdate> update = askAndFetch(
      platform, UpdateRows{kPromptRow, kAddressRow, kTextColumn}, settings.elementsUrl, kDefaultElementsUrl,
      [&](const std::string& url, const DownloadProgressFn& progress) {
        ElementUpdateRequest request;
        request.url = url;
        request.elementFile = settings.elementFileName;
        request.satelliteName = settings.satelliteName;
        request.limits = limits;
        const ElementUpdate done = updateElementFile(request, progress);
        found = done.satelliteFound;
        // keptCount travels in the place of addedCount and is moved back into keptCount below.
        return FileUpdate{done.outcome, done.fault, done.failure, done.setCount, done.keptCount, done.warnings};
      });
  // The empty answer tells the settings page to print nothing on its prompt row.
  if (!update) return {};
  // updateSummary takes an ElementUpdate, so one is rebuilt with just the two counts and the found
  // flag.
  ElementUpdate counted;
  counted.setCount = update->count;
  counted.keptCount = update->addedCount;
  counted.satelliteFound = found.value_or(false);
  return updateAnswer(*update, updateSummary(counted, settings.satelliteName));
}

}  // namespace ky
