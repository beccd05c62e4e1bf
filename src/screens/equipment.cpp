// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/equipment.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "hardware/hamlib_address.h"

#include "platform/key_codes.h"
#include "format/utf8_text.h"
#include "platform/code_page.h"
#include "screens/data_settings.h"
#include "screens/equipment_radio.h"
#include "screens/equipment_rules.h"
#include "format/field_room.h"
#include "format/format_using.h"
#include "station/settings_table.h"
#include "text/line_prompt.h"
#include "text/row_clear.h"

namespace ky {
namespace {

// How often the page looks at the links' state while a link is in use.
constexpr std::chrono::milliseconds kLinkLookPeriod{100};
// Columns count from 1. With these values an address gets 45 - 10 - 13 - 2 = 20 characters.
constexpr int kLinkRowColumn = 10;
constexpr std::size_t kLinkStateColumn = 45;
constexpr std::size_t kLinkLabelWidth = 13;  // "<h> rotator: "
// A long address is cut so that two blanks and the state always follow it.
constexpr std::size_t kLinkAddressRoom = kLinkStateColumn - kLinkRowColumn - kLinkLabelWidth - 2;

std::string linkRow(std::string_view label, const std::string& address, const std::string& state) {
  std::string row(label);
  row += cutToRoom(address.empty() ? "parallel port" : address, kLinkAddressRoom);
  // Label and address take at most 13 + 20 = 33 characters and are padded to 35, which puts the
  // state in column 45. Both labels must therefore be 13 characters wide.
  row = fillRoom(row, kLinkStateColumn - kLinkRowColumn);
  row += state;
  // The row holds nothing else: blank it to the end.
  return fillRoom(row, Framebuffer::kColumns - kLinkRowColumn + 1);
}

bool usesLinks(const EquipmentConfig& config) {
  return !config.rotator.text.empty() || !config.radio.text.empty() || !config.transmitRadio.text.empty();
}

// The transmit radio's address is typed with the radio's setup ("t"): its
// link follows the settings.
void followTransmitRadioAddress(StationOutputs& equipment, const StationSettings& settings) {
  const LinkAddress address = linkAddressOf(settings.transmitRadioAddress);
  if (address == equipment.config().transmitRadio) return;
  EquipmentConfig config = equipment.config();
  config.transmitRadio = address;
  equipment.configure(config);
}

// The next key; while a link is in use its state is kept up to date meanwhile.
KeyCode nextKey(Platform& platform, const StationSettings& settings, const StationOutputs& equipment) {
  if (!usesLinks(equipment.config())) return platform.host.waitKey();
  for (;;) {
    KeyCode key = platform.host.pollKey();
    if (!key.empty()) return key;
    drawLinkRows(platform.screen, equipment);
    drawRotatorRange(platform.screen, equipment, settings);
    platform.host.idle(kLinkLookPeriod);
  }
}

// Prompts run on the row of "Doppler correction:" (column 45): the reply
// and its refusal stay left of it.
constexpr PromptRoom kPromptRoom{0, 44};

// The prompts a key asks in turn as the settings stand.
std::vector<const EquipmentPrompt*> promptsFor(const KeyCode& key, const StationSettings& settings) {
  std::vector<const EquipmentPrompt*> prompts;
  for (const EquipmentPrompt& prompt : kEquipmentPrompts) {
    if (key == prompt.key && (!prompt.rotatorLinkOnly || hasRotatorAddress(settings))) prompts.push_back(&prompt);
  }
  return prompts;
}

// Where the beamwidth and speed rows go: column 10, up to the right column.
constexpr int kMotionRowColumn = 10;
constexpr std::size_t kMotionRowRoom = 34;

// A beamwidth or speed row; a blank one is left untouched, so the page
// without a rotator address is drawn as it always was.
void showMotionRow(Framebuffer& screen, int row, const std::string& text) {
  const std::string shown = fillRoom(text, kMotionRowRoom);
  if (screen.rowText(row).compare(kMotionRowColumn - 1, shown.size(), shown) == 0) return;
  screen.printAt(row, kMotionRowColumn, shown);
}

}  // namespace

void drawEquipmentFrame(Framebuffer& screen) {
  beginSettingsPage(screen, "*****   Rotator  control and  Doppler correction   *****   ");
  screen.printAt(24, 10, "<d> Doppler test");
  screen.printAt(26, 10, "<r> Rotator test");
  screen.printAt(28, 10, "<esc>  back");
}

void drawEquipmentValues(Framebuffer& screen, const StationSettings& settings) {
  clearToRowEnd(screen, kPromptRow, 10);  // a long reply reaches past 38 columns
  screen.printAt(8, 10, "Resting position:");
  screen.printAt(10, 10, formatInMask("1. EL:  #### deg", settings.restElevationDeg));
  screen.printAt(11, 10, formatInMask("2. AZ:  #### deg", settings.restAzimuthDeg));
  // Both status texts are as long, so one overwrites the other.
  if (settings.rotatorEnabled == 1) {
    screen.printAt(13, 10, "<s> status: enabled   ");
  } else if (settings.rotatorEnabled == 0) {
    screen.printAt(13, 10, "<s> status: not in use");
  }
  // Both tone texts are as long, so one overwrites the other.
  screen.printAt(kAosTonesRow, 10, settings.aosTones == 1 ? "<a> AOS tones: on " : "<a> AOS tones: off");
  screen.printAt(8, 45, "Rotator limits:");
  screen.printAt(10, 45, formatInMask("3. ELmax:  #### deg", settings.elevationMaxDeg));
  screen.printAt(11, 45, formatInMask("4. ELmin:  #### deg", settings.elevationMinDeg));
  screen.printAt(13, 45, formatInMask("5. AZmax:  #### deg", settings.azimuthMaxDeg));
  screen.printAt(14, 45, formatInMask("6. AZmin:  #### deg", settings.azimuthMinDeg));
  screen.printAt(16, 45, formatInMask("7. step:   #### deg", settings.rotatorStepDeg));
  screen.printAt(19, 45, "Doppler correction:");
  screen.printAt(21, 45, formatInMask("8. Corr. step:  ######  Hz", settings.dopplerStepHz));
  screen.printAt(22, 45, formatInMask("9. Meter scale: +-#### kHz", double(settings.meterSpanKHz) / 2));
  screen.printAt(26, 44, formatInMask("<l> LPT:      ##### ", settings.lptAddress));
  // What the pass planner weighs a rotator's ways by, with a rotator address.
  const bool linked = hasRotatorAddress(settings);
  showMotionRow(screen, kBeamwidthRow, linked ? formatInMask("<b> beamwidth:  #### deg", settings.beamwidthDeg) : "");
  showMotionRow(screen, kRotatorSpeedRow,
                linked ? formatUsing("<v> speed: ##.# / ##.# deg/s",
                                     {double(settings.azimuthSpeedDegS), double(settings.elevationSpeedDegS)})
                       : "");
  drawRadioSetupRows(screen, settings);
}

void drawLinkRows(Framebuffer& screen, const StationOutputs& outputs) {
  const EquipmentConfig& config = outputs.config();
  const std::string rotator = linkRow("<h> rotator: ", config.rotator.text, outputs.rotatorStatusText());
  const std::string radio = linkRow("<c> radio:   ", config.radio.text, outputs.radioStatusText());
  // Printed only when changed: the page looks at the links ten times a second.
  const std::size_t from = kLinkRowColumn - 1;
  if (screen.rowText(kRotatorAddressRow).substr(from) != pageCodesOf(rotator))
    screen.printAt(kRotatorAddressRow, kLinkRowColumn, rotator);
  if (screen.rowText(kRadioAddressRow).substr(from) != pageCodesOf(radio))
    screen.printAt(kRadioAddressRow, kLinkRowColumn, radio);
  const std::string way = fillRoom(
      radioWayText(outputs.radioInfo(), outputs.config().transmitRadio.text.empty()
                                                             ? std::nullopt
                                                             : std::optional(outputs.transmitRadioStatusText())),
      Framebuffer::kColumns - kRadioWayColumn + 1);
  if (screen.rowText(kRadioWayRow).substr(kRadioWayColumn - 1) != pageCodesOf(way))
    screen.printAt(kRadioWayRow, kRadioWayColumn, way);
}

std::string radioWayText(const std::optional<RadioInfo>& radio, const std::optional<std::string>& transmitRadio) {
  std::string text;
  if (radio) {
    if (radio->way == RadioWay::Satellite) text = "satellite mode";
    if (radio->way == RadioWay::Split)
      text = radio->hasSatelliteMode && !radio->namesVfo ? "split: rigctld -o gives satellite mode" : "split";
    if (!radio->refused.empty()) text += (text.empty() ? "refused: " : ", refused: ") + radio->refused;
  }
  if (transmitRadio) text += (text.empty() ? "TX radio " : "; TX radio ") + *transmitRadio;
  return text;
}

std::string rotatorRangeText(const std::optional<RotatorRange>& range, const StationSettings& settings) {
  // A first start holds limits of 0 and 0: every command would be north at
  // the horizon.
  const bool pinned = settings.azimuthMaxDeg <= settings.azimuthMinDeg && settings.elevationMaxDeg <= settings.elevationMinDeg;
  // Tested before the range, so the warning also shows while no range is known. Both axes must be
  // without room: with azimuth 0 to 360 and elevation 0 to 0 the text goes on to the range.
  if (hasRotatorAddress(settings) && pinned) return std::string(kRotatorCannotMove);
  if (!range) return "";
  // Rounding is for display only; the comparison below uses the exact values. A reported maximum
  // of 449.6 is shown as 450, yet a limit of 450 lies outside it.
  const auto whole = [](float degrees) { return std::to_string(std::lround(degrees)); };
  const RotatorRange& r = *range;
  // Limits equal to the ends of the range count as inside; one limit beyond its end is enough for
  // "limits outside".
  const bool inside = settings.azimuthMinDeg >= r.minAzimuthDeg && settings.azimuthMaxDeg <= r.maxAzimuthDeg &&
                      settings.elevationMinDeg >= r.minElevationDeg && settings.elevationMaxDeg <= r.maxElevationDeg;
  return std::string(inside ? "range" : "limits outside") + " AZ " + whole(r.minAzimuthDeg) + ".." +
         whole(r.maxAzimuthDeg) + " EL " + whole(r.minElevationDeg) + ".." + whole(r.maxElevationDeg);
}

void drawRotatorRange(Framebuffer& screen, const StationOutputs& outputs, const StationSettings& settings) {
  const std::size_t room = Framebuffer::kColumns - kRotatorRangeColumn + 1;
  // Filled to the end of the row, so an empty text wipes the range shown before.
  const std::string text = fillRoom(rotatorRangeText(outputs.rotatorRange(), settings), room);
  if (screen.rowText(kRotatorRangeRow).substr(kRotatorRangeColumn - 1) != text)
    screen.printAt(kRotatorRangeRow, kRotatorRangeColumn, text);
}

std::optional<LinkAddress> promptLinkAddress(Platform& platform, std::string_view promptText) {
  LinkAddress address;
  const bool given = promptAccepted(platform, promptText, kPromptRoom, kHamlibAddressForms, [&](const std::string& reply) {
    const std::size_t first = reply.find_first_not_of(' ');
    const std::string typed = reply.substr(first, reply.find_last_not_of(' ') - first + 1);
    if (typed == kParallelPortReply) {
      // Clears the text and the parsed address together; the empty text is what the rest of the
      // page reads as the parallel port.
      address = LinkAddress{};
      return true;
    }
    address.parsed = parseHamlibAddress(typed);
    // Refuses the reply, so the prompt asks again; the text is set only once the address has been
    // parsed.
    if (!address.parsed) return false;
    address.text = typed;
    return true;
  });
  // No value and an empty address are different answers: the first leaves the setting alone, the
  // second switches to the parallel port.
  if (!given) return std::nullopt;
  return address;
}

void drawPortState(Framebuffer& screen, Port& port, std::uint16_t lptAddress) {
  const std::string state = port.stateText(lptAddress);
  // Tests only the start of the state: one beginning with "off:" follows "port " directly, any
  // other follows "port on ".
  std::string text = state.rfind("off:", 0) == 0 ? "port " + state : "port on " + state;
  // Cuts or pads to 80 - 44 + 1 = 37 characters, so a shorter state leaves nothing of a longer one
  // behind.
  text.resize(kPortStateWidth, ' ');
  screen.printAt(kPortStateRow, kPortStateColumn, text);
}

Screen runEquipment(Platform& platform, StationSettings& settings, StationOutputs& equipment) {
  Framebuffer& screen = platform.screen;

  drawEquipmentFrame(screen);
  drawEquipmentValues(screen, settings);
  drawLinkRows(screen, equipment);
  drawRotatorRange(screen, equipment, settings);
  drawPortState(screen, platform.port, settings.lptAddress);

  for (;;) {
    const KeyCode key = nextKey(platform, settings, equipment);
    if (leavesSettingsPage(key)) return Screen::Main;
    if (key == "r") return Screen::RotatorTest;
    if (key == "d") return Screen::DopplerTest;

    // An empty reply keeps its value and goes on to the next of the key's
    // prompts; Esc keeps it and asks no more.
    if (const std::vector<const EquipmentPrompt*> prompts = promptsFor(key, settings); !prompts.empty()) {
      for (const EquipmentPrompt* prompt : prompts) {
        if (prompt != prompts.front()) drawEquipmentValues(screen, settings);  // the prompt row blank again
        screen.locate(kPromptRow, 10);
        PromptEnd end = PromptEnd::Esc;
        if (const std::optional<double> reply =
                promptNumber(platform, equipmentPromptText(*prompt, settings), kPromptRoom, &end))
          storeTypedSetting(settings, prompt->field, *reply);
        if (end == PromptEnd::Esc) break;
      }
    } else if (key == "l") {
      // A reply outside 0..65535 is asked again like a bad number, so the old
      // address stays until a good one.
      screen.locate(kPromptRow, 10);
      if (const std::optional<long> reply = promptWholeNumber(platform, "LPT address (dec)", 0, 65535, kPromptRoom))
        settings.lptAddress = static_cast<std::uint16_t>(*reply);
      drawPortState(screen, platform.port, settings.lptAddress);
    } else if (key == "h" || key == "c" || key == "t") {
      // The rotator, the radio, and a second radio that transmits.
      screen.locate(kPromptRow, 10);
      const char which = key[0];
      const char* text = which == 'h' ? "Rotator address" : which == 'c' ? "Radio (CAT) address" : "TX radio address";
      if (const std::optional<LinkAddress> entered = promptLinkAddress(platform, text)) {
        EquipmentConfig config = equipment.config();
        std::string& kept = which == 'h' ? settings.rotatorAddress
                            : which == 'c' ? settings.radioAddress
                                           : settings.transmitRadioAddress;
        LinkAddress& configured = which == 'h' ? config.rotator : which == 'c' ? config.radio : config.transmitRadio;
        kept = entered->text;
        configured = *entered;
        equipment.configure(config);
      }
    } else if (askRadioSetup(platform, settings, key)) {
      // Stored; the next tracking tunes with it.
    } else if (key == "a") {
      toggleAosTones(settings);
    } else if (key == "s") {
      toggleRotatorEnabled(settings);
      EquipmentConfig config = equipment.config();
      config.rotatorEnabled = settings.rotatorEnabled;
      equipment.configure(config);
    } else {
      continue;
    }
    followTransmitRadioAddress(equipment, settings);
    drawEquipmentValues(screen, settings);
    drawLinkRows(screen, equipment);
    drawRotatorRange(screen, equipment, settings);
  }
}

}  // namespace ky
