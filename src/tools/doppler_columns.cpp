// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/doppler_columns.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "radio/doppler.h"
#include "station/frequency_plan.h"
#include "station/passband.h"
#include "station/satellite_finder.h"
#include "station/transmitter_tuning.h"

namespace ky {
namespace {

// Builds the Doppler part of a CSV row or JSON object from a frequency plan and two flags that say
// which dial columns exist. The dopplerColumnsOf and dopplerColumnsFor functions fill these in;
// the output functions then walk the same list from columnsOf, which keeps names and values in one
// order. Names and rows therefore have to be made with equal flags. dopplerColumnsFor changes the
// plan but not the flags, so its rows fit a header made from the same options.
struct Column {
  std::string_view name;
  double LinkDoppler::*value;
};

// Each column pairs its name with a pointer to a LinkDoppler member, so one loop can read
// whichever value belongs to the name.
constexpr Column kDownlinkShift{"downlink_shift_hz", &LinkDoppler::downlinkShiftHz};
constexpr Column kUplinkShift{"uplink_shift_hz", &LinkDoppler::uplinkShiftHz};
constexpr Column kReceive{"receive_hz", &LinkDoppler::receiveDialHz};
constexpr Column kTransmit{"transmit_hz", &LinkDoppler::transmitDialHz};

// The two shifts are in every list; with receive off and transmit on, the transmit dial follows
// them directly as the third column.
std::vector<Column> columnsOf(const DopplerColumns& columns) {
  std::vector<Column> shown{kDownlinkShift, kUplinkShift};
  if (columns.receive) shown.push_back(kReceive);
  if (columns.transmit) shown.push_back(kTransmit);
  return shown;
}

// In whole hertz: a shift of less than half a hertz is 0, never -0.
long long wholeHz(double hz) { return std::isfinite(hz) ? std::llround(hz) : 0; }

std::optional<LinkDoppler> dopplerAt(const DopplerColumns& columns, std::optional<double> rangeRateKmS) {
  if (!rangeRateKmS) return std::nullopt;
  return linkDoppler(columns.plan, *rangeRateKmS);
}

}  // namespace

DopplerColumns dopplerColumnsOf(const StationSettings& settings) {
  DopplerColumns columns;
  columns.plan = frequencyPlanOf(settings);
  columns.receive = settings.downlinkMHz > 0;
  columns.transmit = settings.uplinkMHz != 0;
  return columns;
}

DopplerColumns dopplerColumnsOf(const PredictOptions& options) {
  DopplerColumns columns = dopplerColumnsOf(options.settings);
  if (const std::optional<Transmitter>& t = options.transmitter) {
    // The flags are only ever widened here: a column the settings ask for stays even when the
    // transmitter lacks that link.
    columns.receive = columns.receive || t->downlinkLowHz.has_value();
    columns.transmit = columns.transmit || t->uplinkLowHz.has_value();
  }
  return columns;
}

DopplerColumns dopplerColumnsFor(const PredictOptions& options, const NamedElementSet& set) {
  DopplerColumns columns = dopplerColumnsOf(options);
  const std::optional<Transmitter>& t = options.transmitter;
  // Rows of other satellites keep the settings' plan. The noradCatId test also has to come before
  // the dereference below.
  if (!t || !t->noradCatId || catalogueNumberOfLine1(set.line1) != t->noradCatId) return columns;
  TransmitterTuning tuning;
  tuning.catalogueNumber = *t->noradCatId;
  tuning.transmitter = t;
  tuning.placeHz = hasDownlinkPassband(*t) ? startingPlaceHz(*t, options.passbandPlaceHz) : 0;
  columns.plan = frequencyPlanOf(options.settings, tuning);
  return columns;
}

std::string dopplerColumnNames(const DopplerColumns& columns, std::string_view prefix) {
  std::string text;
  for (const Column& column : columnsOf(columns)) {
    text += ',';
    text += prefix;
    text += column.name;
  }
  return text;
}

void appendDopplerValues(std::string& text, const DopplerColumns& columns, std::optional<double> rangeRateKmS) {
  const std::optional<LinkDoppler> d = dopplerAt(columns, rangeRateKmS);
  for (const Column& column : columnsOf(columns)) {
    text += ',';
    // The comma is already written, so a row without a range rate keeps its number of fields: two
    // columns give ",,".
    if (!d) continue;
    char digits[24];
    // A long long needs at most 20 characters with its sign, so the 24 suffice and to_chars cannot
    // run out of room. It writes no terminator; the returned pointer marks the end.
    text.append(digits, std::to_chars(digits, digits + sizeof digits, wholeHz((*d).*column.value)).ptr);
  }
}

void setDopplerValues(JsonValue& object, const DopplerColumns& columns, std::optional<double> rangeRateKmS,
                      std::string_view prefix) {
  const std::optional<LinkDoppler> d = dopplerAt(columns, rangeRateKmS);
  for (const Column& column : columnsOf(columns)) {
    const std::string key = std::string(prefix) + std::string(column.name);
    if (d) object[key] = wholeHz((*d).*column.value);
    else object[key] = nullptr;
  }
}

}  // namespace ky
