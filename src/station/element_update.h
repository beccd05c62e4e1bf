#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "station/element_download.h"

namespace ky {

// Where the element file comes from until the operator names another
// address: the amateur-radio group of CelesTrak's general-perturbations
// elements, in the plain two-line form.
inline constexpr std::string_view kDefaultElementsUrl =
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle";

struct ElementUpdate {
  std::string failure;  // empty when the file was replaced
  std::size_t setCount = 0;
  bool satelliteFound = false;  // by the reader's name rule
};

// Downloads `url`, checks the body as an element file and only then puts it
// in place of `elementFileName` (the earlier file kept as "<name>.old").
// Any failure leaves the file as it was.
ElementUpdate updateElementFile(const std::string& url, const std::string& elementFileName,
                                std::string_view satelliteName, const DownloadLimits& limits,
                                const DownloadProgressFn& progress);

// "142 sets, AO-40 among them", "142 sets, AO-40 not among them"; the sun
// needs no set, so for it only the count.
std::string updateSummary(const ElementUpdate& update, std::string_view satelliteName);

// What a download has done so far, for a progress line: the bytes, and a
// bar when the length is known ("Fetching [#####---] 500 of 1000 bytes").
std::string downloadProgressText(const DownloadProgress& progress);

}  // namespace ky
