// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/transmitter_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "format/field_room.h"
#include "format/frequency_text.h"
#include "format/numeric_reply.h"
#include "platform/key_codes.h"
#include "screens/data_settings.h"
#include "screens/list_cursor.h"
#include "screens/schedule_rows.h"
#include "screens/update_rows.h"
#include "station/transmitter_modes.h"
#include "station/transmitter_tuning.h"
#include "station/transmitter_update.h"
#include "text/line_prompt.h"
#include "text/row_clear.h"

namespace ky {
namespace {

// Runs an interactive list page on which one satellite's radio memory is edited. The entry
// function works on a copy of that memory, and its loop redraws the satellite rows and the list
// before it waits for a key, so a key handler need only change the copy or the page state. The
// page state holds the list, the cursor and a note; which eight entries show is worked out from
// the cursor. Choosing, tone and beacon changes reach the caller's memories through one closing
// step, which also reports whether anything differs. An update rewrites the database file, rereads
// the catalogue and rebuilds the list, in that order.
constexpr std::string_view kTitle = "*****    Transmitters         *****   ";
constexpr std::string_view kKeys = "<enter> choose  <n> none  <b> beacon mark  <c> CTCSS tone  <u> update";

// The page's rows: the satellite, what is chosen, the column titles, the
// list (two rows a transmitter), a note and the place in the list, the keys,
// the prompts and answers, the way back.
constexpr int kMarkColumn = 2;  // ">" before the transmitter at the cursor
constexpr int kColumn = 4;
constexpr int kSatelliteRow = 6, kChosenRow = 7, kHeaderRow = 8, kFirstListRow = 9;
// Eight entries of two rows fill rows 9 to 24, so the list ends right above the note on row 25. A
// larger count would draw over the note and the keys.
constexpr std::size_t kListEntries = 8;
constexpr int kNoteRow = 25, kKeysRow = 26, kAskRow = 27, kBackRow = 28;
constexpr std::size_t kRowRoom = Framebuffer::kColumns - kColumn + 1;

// The columns of a transmitter's first row, from column 4.
constexpr std::size_t kDescriptionAt = 3, kDescriptionRoom = 36;
// Offsets count from 0 in the row's string, and one blank parts the columns: the description ends
// before 39, the type before 52, the mode before 62 and the state before 77. Widening one means
// moving those after it.
constexpr std::size_t kTypeAt = 40, kTypeRoom = 12;
constexpr std::size_t kModeAt = 53, kModeRoom = 9;
constexpr std::size_t kStateAt = 63, kStateRoom = 14;

constexpr int kPageColour = 7, kLiveColour = 15, kCursorColour = 14;

void showAt(Framebuffer& screen, int row, int column, std::string_view text) {
  // The room counts the starting column itself, hence the 1 added: from column 4 it is kColumns -
  // 3 cells. The text is fitted to that room so that a shorter one covers what a longer one left
  // on the row.
  screen.locate(row, column);
  screen.printInline(fillRoom(text, std::size_t(Framebuffer::kColumns + 1 - column)));
}
void showRow(Framebuffer& screen, int row, std::string_view text) { showAt(screen, row, kColumn, text); }

// `text` put into `line` at `at`, cut to `room`.
void place(std::string& line, std::size_t at, std::string_view text, std::size_t room) {
  // A short line is padded up to `at`, and a longer one is cut there, so whatever stood from `at`
  // on is lost. Columns must therefore be placed from left to right.
  if (line.size() < at) line.resize(at, ' ');
  line.resize(at);
  line += fillRoom(text, room);
}

// Without a low end there is no text at all, even if a high end is known. A high end that is
// missing or equal to the low one gives a single frequency instead of a range.
std::string rangeText(const std::optional<std::int64_t>& low, const std::optional<std::int64_t>& high) {
  if (!low) return {};
  std::string text = megahertzText(double(*low), 6);
  if (high && *high != *low) text += "-" + megahertzText(double(*high), 6);
  return text;
}

std::string toneText(double hz) {
  // Rounding to whole tenths before splitting lets a carry reach the whole part: 99.96 becomes
  // 1000 tenths and so "100.0 Hz", where rounding the fraction by itself would give ten tenths.
  const long tenths = std::lround(hz * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " Hz";
}

void drawFrame(Framebuffer& screen) {
  beginSettingsPage(screen, kTitle);
  std::string header;
  place(header, kDescriptionAt, "Description (MHz below)", kDescriptionRoom);
  place(header, kTypeAt, "Type", kTypeRoom);
  place(header, kModeAt, "Mode", kModeRoom);
  place(header, kStateAt, "State", kStateRoom);
  showRow(screen, kHeaderRow, header);
  showRow(screen, kKeysRow, kKeys);
  screen.locate(kBackRow, 10);
  screen.printInline("<esc>  back");
}

struct PageState {
  std::vector<Transmitter> list;
  std::size_t cursor = 0;
  std::string note;  // what the files' reading or the last key left to say
};

std::optional<Transmitter> beaconInForce(const PageState& page, const SatelliteMemory& memory) {
  // Stays null when nothing is chosen or when the remembered uuid is not in the list. The pointer
  // leads into page.list, so the list must not change before beaconOf has used it.
  const Transmitter* chosen = nullptr;
  for (const Transmitter& t : page.list)
    if (t.uuid == memory.transmitterUuid) chosen = &t;
  return beaconOf(page.list, memory, chosen);
}

// A remembered uuid that is not in the list reads as none chosen, though the memory keeps it. The
// tone is added in either case, because it is held apart from the choice.
std::string chosenText(const PageState& page, const SatelliteMemory& memory) {
  std::string text = "Chosen: none, the frequencies of the F4 page";
  for (const Transmitter& t : page.list) {
    if (t.uuid != memory.transmitterUuid) continue;
    text = "Chosen: " + (t.description.empty() ? t.uuid : t.description);
    if (hasDownlinkPassband(t))
      text += ", at " + signedKilohertzText(startingPlaceHz(t, memory.passbandPlaceHz)) + " kHz";
  }
  if (memory.ctcssHz) text += "; CTCSS " + toneText(*memory.ctcssHz);
  return text;
}

void drawSatellite(Framebuffer& screen, const TransmitterPageParts& parts, const PageState& page,
                   const SatelliteMemory& memory) {
  std::string what = parts.satelliteName;
  if (parts.catalogueNumber > 0) what += " (" + std::to_string(parts.catalogueNumber) + ")";
  // How many there are, and in a long list which are shown.
  const std::size_t first = page.cursor / kListEntries * kListEntries;
  // With 19 transmitters and the cursor at 17, the page starts at 16 and shows 3. The inner
  // minimum keeps the unsigned subtraction from wrapping should `first` lie beyond the list; an
  // empty list gives 0.
  const std::size_t shown = std::min(kListEntries, page.list.size() - std::min(page.list.size(), first));
  what += ": " + pagePositionText(first, shown, page.list.size(), "transmitter", "transmitters");
  showRow(screen, kSatelliteRow, what);
  showRow(screen, kChosenRow, chosenText(page, memory));
}

void drawList(Framebuffer& screen, const PageState& page, const SatelliteMemory& memory) {
  const std::optional<Transmitter> beacon = beaconInForce(page, memory);
  const std::size_t first = page.cursor / kListEntries * kListEntries;
  for (std::size_t k = 0; k < kListEntries; ++k) {
    const int row = kFirstListRow + int(2 * k);
    const std::size_t i = first + k;
    // Slots past the end are blanked from the mark column, or a short last page would still show
    // entries and the cursor mark of the page before it.
    if (i >= page.list.size()) {
      clearToRowEnd(screen, row, kMarkColumn);
      clearToRowEnd(screen, row + 1, kMarkColumn);
      continue;
    }
    const Transmitter& t = page.list[i];
    const bool atCursor = i == page.cursor;
    // The cursor's colour goes before the live one, so a dead transmitter under the cursor is not
    // dimmed.
    screen.setTextColour(atCursor ? kCursorColour : isLive(t) ? kLiveColour : kPageColour);
    const std::vector<std::string> rows =
        transmitterRowsText(t, t.uuid == memory.transmitterUuid, beacon && beacon->uuid == t.uuid);
    showAt(screen, row, kMarkColumn, std::string(atCursor ? "> " : "  ") + rows[0]);
    showAt(screen, row + 1, kMarkColumn, "  " + rows[1]);
  }
  // The text colour is state of the screen and would otherwise stay as the last entry set it,
  // tinting the note here and the satellite's rows on the next pass.
  screen.setTextColour(kPageColour);
  // This has to follow the loop, which blanks this very row when the list is empty.
  if (page.list.empty()) showRow(screen, kFirstListRow, "No transmitters of this satellite are known");
  showRow(screen, kNoteRow, page.note);
}

// What the files' reading leaves to say: a refusal, or that there is none.
std::string filesNote(const TransmitterRead& read, const TransmitterFiles& files) {
  if (!read.problems.empty()) return read.problems.front();
  if (read.databaseMissing) return "No " + files.database + " yet: <u> fetches it";
  return {};
}

// "c": a standard CTCSS tone, or 0 for none; true when it changed.
bool askTone(Platform& platform, SatelliteMemory& memory) {
  platform.screen.locate(kAskRow, kColumn);
  std::optional<double> tone;
  bool none = false;
  const bool given = promptAccepted(platform, "CTCSS tone /Hz (0: none)", {}, "Redo from start: 67.0...254.1 Hz",
                                    [&](const std::string& reply) {
                                      double value = 0;
                                      if (!parseNumericReply(reply, value)) return false;
                                      // Zero is taken before the tone check, as it means "no tone"
                                      // and need not be a standard one. An accepted tone is kept
                                      // to a tenth, which makes the later comparison with the
                                      // earlier value meaningful.
                                      none = value == 0;
                                      if (!none && !isCtcssTone(value)) return false;
                                      tone = std::round(value * 10) / 10;
                                      return true;
                                    });
  // The row after the prompt is also the row of the way back, so clearing it wipes that hint,
  // which is then written again. A prompt left without an answer gets this cleaning too but leaves
  // the memory alone.
  clearToRowEnd(platform.screen, kAskRow, 1);
  clearToRowEnd(platform.screen, kAskRow + 1, 1);
  showAt(platform.screen, kBackRow, 10, "<esc>  back");
  if (!given) return false;
  const std::optional<double> before = memory.ctcssHz;
  memory.ctcssHz = none ? std::nullopt : tone;
  return memory.ctcssHz != before;
}

// The satellite's transmitters as the files hold them now, the cursor on the
// one chosen.
void listTransmitters(PageState& page, const TransmitterPageParts& parts, const std::string& chosenUuid) {
  // Clearing first leaves an empty list for a catalogue number of 0. The cursor rests on the first
  // entry when the chosen uuid is not found.
  page.list.clear();
  page.cursor = 0;
  if (parts.catalogueNumber > 0) page.list = parts.catalogue.ofSatellite(parts.catalogueNumber);
  for (std::size_t i = 0; i < page.list.size(); ++i)
    if (page.list[i].uuid == chosenUuid) page.cursor = i;
}

// "u": the database's file fetched; what came of it on the note row.
void fetchTransmitters(TransmitterPageParts& parts, PageState& page, const SatelliteMemory& memory) {
  const TransmitterFiles files = transmitterFilesOf(parts.settings);
  const std::optional<FileUpdate> update =
      askAndFetch(parts.platform, UpdateRows{kAskRow, kNoteRow, kColumn}, parts.settings.transmittersUrl,
                  kDefaultTransmittersUrl, [&](const std::string& url, const DownloadProgressFn& progress) {
                    return updateTransmitterFile(url, files.database, parts.limits, progress);
                  });
  showAt(parts.platform.screen, kBackRow, 10, "<esc>  back");
  if (!update) return;
  // The catalogue must be refreshed before the list is taken from it. This is done after a failed
  // fetch too, and it moves the cursor back to the chosen transmitter. An address typed at the
  // prompt is already in the settings by now, whatever the fetch brought.
  parts.catalogue.refresh(files);
  listTransmitters(page, parts, memory.transmitterUuid);
  page.note = updateAnswer(*update, transmitterUpdateSummary(*update));
  if (!parts.catalogue.read().problems.empty()) page.note += "; " + parts.catalogue.read().problems.front();
}

// The uuids are compared before the new one is stored: choosing the same transmitter again keeps
// the place tuned in its passband, and another one drops it. The description's tone is taken just
// for an FM transmit mode and does not replace a tone already set.
void choose(SatelliteMemory& memory, const Transmitter& t) {
  if (memory.transmitterUuid != t.uuid) memory.passbandPlaceHz.reset();
  memory.transmitterUuid = t.uuid;
  if (!memory.ctcssHz && radioModesOf(t).transmit == "FM") memory.ctcssHz = ctcssToneIn(t.description);
}

}  // namespace

std::string transmitterStateText(const Transmitter& t) {
  if (!t.alive) return "dead";
  return t.status.empty() ? "active" : t.status;
}

std::string transmitterModeText(const Transmitter& t) {
  // The uplink's mode counts only when an uplink frequency is known. An empty downlink mode beside
  // an FM uplink gives "-/FM".
  if (t.uplinkMode.empty() || t.uplinkMode == t.mode || !t.uplinkLowHz) return t.mode;
  return (t.mode.empty() ? "-" : t.mode) + "/" + t.uplinkMode;
}

std::string transmitterFrequencyText(const Transmitter& t) {
  std::string text;
  if (t.downlinkLowHz) text = "Down " + rangeText(t.downlinkLowHz, t.downlinkHighHz);
  if (t.uplinkLowHz) text += (text.empty() ? "" : "  ") + std::string("Up ") + rangeText(t.uplinkLowHz, t.uplinkHighHz);
  if (t.invert) text += "  inverting";
  return text;
}

// The result has exactly two strings, and drawList indexes both without a check. A transmitter
// without a description goes by its uuid.
std::vector<std::string> transmitterRowsText(const Transmitter& t, bool chosen, bool beacon) {
  std::string first = std::string(chosen ? "*" : " ") + (beacon ? "B" : " ");
  place(first, kDescriptionAt, t.description.empty() ? t.uuid : t.description, kDescriptionRoom);
  place(first, kTypeAt, t.type, kTypeRoom);
  place(first, kModeAt, transmitterModeText(t), kModeRoom);
  place(first, kStateAt, transmitterStateText(t), kStateRoom);
  std::string second;
  place(second, kDescriptionAt, transmitterFrequencyText(t), kRowRoom - kDescriptionAt);
  return {first, second};
}

bool runTransmitterPage(TransmitterPageParts parts) {
  Platform& platform = parts.platform;
  Framebuffer& screen = platform.screen;
  const TransmitterFiles files = transmitterFilesOf(parts.settings);
  parts.catalogue.refresh(files);
  const SatelliteMemory before = parts.memories[parts.catalogueNumber];
  SatelliteMemory memory = before;
  // `before` is a copy, so the comparison covers the whole visit: a beacon marked and then
  // unmarked counts as no change. A memory that holds nothing is erased rather than stored as an
  // empty entry.
  const auto finish = [&] {
    if (holdsNothing(memory)) parts.memories.erase(parts.catalogueNumber);
    else parts.memories[parts.catalogueNumber] = memory;
    return memory != before;
  };

  PageState page;
  listTransmitters(page, parts, memory.transmitterUuid);
  page.note = filesNote(parts.catalogue.read(), files);

  drawFrame(screen);
  for (;;) {
    drawSatellite(screen, parts, page, memory);
    drawList(screen, page, memory);
    const KeyCode key = platform.host.waitKey();
    // Leaving goes through finish as well, so a beacon mark or tone set earlier in the visit is
    // kept.
    if (leavesSettingsPage(key)) return finish();
    // The check for an empty list protects the indexing, since the cursor is 0 even when there is
    // no entry.
    if (lastCharOf(key) == kEnter && !page.list.empty()) {
      choose(memory, page.list[page.cursor]);
      return finish();
    }
    if (key == "n") {
      // The place belongs to the transmitter and goes with it; the tone and the beacon mark stay.
      memory.transmitterUuid.clear();
      memory.passbandPlaceHz.reset();
      return finish();
    }
    if (key == "b" && !page.list.empty()) {
      const std::string& uuid = page.list[page.cursor].uuid;
      memory.beaconUuid = memory.beaconUuid == uuid ? std::string() : uuid;
    } else if (key == "c") {
      askTone(platform, memory);
    } else if (key == "u") {
      fetchTransmitters(parts, page, memory);
    } else if (const std::optional<std::size_t> moved = movedCursor(key, page.cursor, page.list.size(), kListEntries)) {
      page.cursor = *moved;
    }
  }
}

}  // namespace ky
