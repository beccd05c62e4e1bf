#include "station/element_update.h"

#include <algorithm>

#include "station/element_reader.h"
#include "station/element_file_check.h"
#include "station/file_replace.h"

namespace ky {
namespace {

constexpr std::size_t kBarWidth = 20;

}  // namespace

ElementUpdate updateElementFile(const std::string& url, const std::string& elementFileName,
                                std::string_view satelliteName, const DownloadLimits& limits,
                                const DownloadProgressFn& progress) {
  ElementUpdate update;
  const DownloadResult download = downloadText(url, limits, progress);
  if (!download.failure.empty()) {
    update.failure = download.failure;
    return update;
  }
  const ElementFileCheck check = checkElementText(download.body);
  if (!check.failure.empty()) {
    update.failure = check.failure;
    return update;
  }
  update.failure = replaceFile(elementFileName, download.body, {".old", true, std::nullopt}).failure;
  if (!update.failure.empty()) return update;
  update.setCount = check.setCount;
  update.satelliteFound = holdsSatellite(download.body, satelliteName);
  return update;
}

std::string updateSummary(const ElementUpdate& update, std::string_view satelliteName) {
  std::string summary = std::to_string(update.setCount) + (update.setCount == 1 ? " set" : " sets");
  if (isSunName(satelliteName)) return summary;
  summary += ", ";
  summary += satelliteName;
  summary += update.satelliteFound ? " among them" : " not among them";
  return summary;
}

std::string downloadProgressText(const DownloadProgress& progress) {
  const std::string received = std::to_string(progress.receivedBytes);
  if (!progress.totalBytes) return "Fetching " + received + " bytes";
  const std::uint64_t total = *progress.totalBytes;
  const std::size_t filled =
      total == 0 ? kBarWidth
                 : static_cast<std::size_t>(std::min<std::uint64_t>(kBarWidth, progress.receivedBytes * kBarWidth / total));
  return "Fetching [" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " + received + " of " +
         std::to_string(total) + " bytes";
}

}  // namespace ky
