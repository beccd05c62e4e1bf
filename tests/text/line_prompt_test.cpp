// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace ky {
namespace {

// Keys are handed over one per key wait (a reply may be longer than the
// key queue holds), and `observe` sees the screen at every wait.
struct PromptTest : testing::Test {
  PromptTest() {
    headless.host.onPoll = [this] {
      if (observe) observe();
      if (!script.empty()) {
        headless.host.pushKey(script.front());
        script.pop_front();
      }
    };
  }
  Headless headless;
  Platform platform = headless.platform();
  Framebuffer& screen = headless.screen;
  std::deque<KeyCode> script;
  std::function<void()> observe;
  void type(std::string_view text) {
    for (char c : text) script.push_back(KeyCode(1, c));
    script.push_back(KeyCode(1, kEnter));
  }
  std::string row(int r) const { return screen.rowText(r); }
  static std::string padded(std::string text) { return text.append(80 - text.size(), ' '); }
};

TEST_F(PromptTest, GoodNumberIsEchoedAndEndsTheLine) {
  screen.locate(19, 3);
  type("12.5");
  EXPECT_EQ(promptNumber(platform, "Latitude"), 12.5);
  EXPECT_EQ(row(19), padded("  Latitude? 12.5"));
  EXPECT_EQ(screen.cursorRow(), 20);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(PromptTest, BadNumberIsRefusedAndAskedAgainInThePlace) {
  screen.printAt(1, 1, "title");
  screen.locate(5, 3);
  type("12x");
  type("-3");
  // What the rows show while the second reply is awaited.
  std::vector<std::string> seen;
  observe = [&] { seen.push_back(row(5) + "|" + row(6)); };
  EXPECT_EQ(promptNumber(platform, "Height"), -3);
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[4], padded("  Height? ") + "|" + padded("  Redo from start"));
  EXPECT_EQ(row(5), padded("  Height? -3"));
  EXPECT_EQ(row(6), padded(""));  // the refusal goes once a reply is taken
  EXPECT_EQ(row(7), padded(""));
  EXPECT_EQ(row(1), padded("title"));
  EXPECT_EQ(screen.cursorRow(), 6);
}

// However often a reply is refused, the prompt stays on its row, the
// refusal on the next, and nothing scrolls, also at the foot of the text area.
TEST_F(PromptTest, ManyRefusalsNeverScrollThePage) {
  screen.printAt(1, 1, "title");
  screen.locate(29, 10);
  for (int i = 0; i < 12; ++i) type("bad" + std::to_string(i));
  type("1000");
  int redoRows = 0;
  observe = [&] {
    if (row(30).find("Redo from start") != std::string::npos) ++redoRows;
  };
  EXPECT_EQ(promptWholeNumber(platform, "LPT address (dec)", -32768, 32767), 1000);
  EXPECT_GT(redoRows, 0);
  EXPECT_EQ(row(1), padded("title"));
  EXPECT_EQ(row(29), padded("         LPT address (dec)? 1000"));
  EXPECT_EQ(row(30), padded(""));
  for (int r = 2; r <= 28; ++r) EXPECT_EQ(row(r), padded("")) << r;
}

TEST_F(PromptTest, RefusalCanGoToAnotherRow) {
  screen.printAt(20, 10, "As negative if transponder inverting");
  screen.locate(19, 10);
  type("x");
  type("-145.9");
  bool hintKept = true;
  observe = [&] { hintKept = hintKept && row(20).find("As negative") != std::string::npos; };
  EXPECT_FLOAT_EQ(float(promptNumber(platform, "Up freq. /MHz     ", PromptRoom{21}).value()), -145.9f);
  EXPECT_TRUE(hintKept);
  EXPECT_EQ(row(21), padded(""));
}

// An empty reply and Esc keep the value, at every kind of prompt: no value
// comes back and nothing is asked again. Esc takes the prompt away; an empty
// reply leaves it until the page draws over it.
TEST_F(PromptTest, EmptyReplyAndEscGiveNoValue) {
  const KeyCode esc(1, kEsc);
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    std::string rowAfter;
  } cases[] = {
      {"Enter alone", {"\r"}, "N?"},
      {"blanks", {" ", " ", "\r"}, "N?"},
      {"Esc at once", {esc}, ""},
      {"Esc after typing", {"1", "2", esc}, ""},
  };
  for (const Case& c : cases) {
    using Ask = std::function<bool()>;
    const Ask asks[] = {
        [&] { return promptNumber(platform, "N").has_value(); },
        [&] { return promptString(platform, "N").has_value(); },
        [&] { return promptWholeNumber(platform, "N", 0, 99).has_value(); },
        [&] { return promptAccepted(platform, "N", {}, "no", [](const std::string&) { return true; }); },
        [&] { return readReplyLine(platform, "N").value_or("x") == "x"; },  // only Esc gives none here
    };
    int i = 0;
    for (const Ask& ask : asks) {
      SCOPED_TRACE(std::string(c.what) + ", prompt " + std::to_string(i++));
      screen.clear();
      for (const KeyCode& k : c.keys) script.push_back(k);
      const bool escaped = c.keys.back() == esc;
      if (i == 5) {
        EXPECT_EQ(ask(), escaped);
      } else {
        EXPECT_FALSE(ask());
      }
      EXPECT_TRUE(script.empty()) << "asked again";
      if (i < 5) {
        EXPECT_EQ(row(1), padded(c.rowAfter));
      }
      EXPECT_EQ(row(2), padded(""));
    }
  }
}

// Esc after a refusal takes the refusal away with the prompt.
TEST_F(PromptTest, EscAfterARefusalLeavesNothingBehind) {
  screen.locate(5, 3);
  type("x");
  script.push_back(KeyCode(1, kEsc));
  EXPECT_EQ(promptNumber(platform, "Height"), std::nullopt);
  EXPECT_EQ(row(5), padded(""));
  EXPECT_EQ(row(6), padded(""));
}

// The cursor is a bar along the foot of the cell after the reply, in the
// text colour; the cell itself stays blank, and Enter takes the bar away.
TEST_F(PromptTest, CursorIsDrawnAfterTheReply) {
  screen.setTextColour(14);
  screen.locate(19, 10);
  const auto barAt = [&](int column) {
    const int x = (column - 1) * 8, y = (19 - 1) * 16;
    bool bar = true, aboveClear = true;
    for (int dx = 0; dx < 8; ++dx) {
      for (int dy = TextConsole::kCursorTopPx; dy < TextConsole::kCursorTopPx + TextConsole::kCursorHeightPx; ++dy)
        bar = bar && screen.pixelAt(x + dx, y + dy) == 14;
      aboveClear = aboveClear && screen.pixelAt(x + dx, y + 2) == 0;
    }
    return bar && aboveClear;
  };
  std::vector<std::vector<bool>> seen;  // at each key wait: a bar at columns 13..16
  observe = [&] { seen.push_back({barAt(13), barAt(14), barAt(15), barAt(16)}); };
  script = {"4", "5", KeyCode(1, kBackspace), KeyCode(1, kEnter)};
  EXPECT_EQ(promptNumber(platform, "N"), 4);  // "N? " fills columns 10..12
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(seen[1], (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(seen[2], (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(seen[3], (std::vector<bool>{false, true, false, false}));  // after Backspace
  EXPECT_FALSE(barAt(14));
  EXPECT_EQ(screen.cellAt(19, 14).character, ' ');
}

// Letters beyond ASCII are typed as UTF-8, kept as typed, shown with their
// page glyphs, and Backspace takes back a whole character.
TEST_F(PromptTest, LettersBeyondAsciiAreKeptAndShown) {
  screen.locate(3, 1);
  headless.host.pushText("s\u00e4\u00e4ti\u00f6x");
  headless.host.pushKey(KeyCode(1, kBackspace));
  headless.host.pushText("/el.tle\r");
  EXPECT_EQ(promptString(platform, "F"), "s\u00e4\u00e4ti\u00f6/el.tle");
  EXPECT_EQ(row(3), padded("F? s\x84\x84ti\x94/el.tle"));
  // A character the page has no glyph for shows the replacement mark.
  screen.locate(4, 1);
  headless.host.pushText("\u0161\u00c5\r");  // š Å
  EXPECT_EQ(promptString(platform, "G"), "\u0161\u00c5");
  EXPECT_EQ(row(4), padded("G? \xFE\x8F"));
}

// A text kept in the settings file takes no double quote and no control
// code: the key is not taken, a line under the prompt says so, and the rest
// of the reply is kept. A number prompt just refuses the reply.
TEST_F(PromptTest, QuotesAndControlCodesAreNotTakenInTexts) {
  screen.locate(10, 1);
  std::vector<std::string> refusalRows;
  int refusalRow = 11;
  observe = [&] { refusalRows.push_back(row(refusalRow)); };
  for (const KeyCode& k : std::vector<KeyCode>{"A", "\"", "O", "\t", KeyCode(1, '\x7f'), "-", KeyCode(1, '\x01'), "7", "\r"})
    script.push_back(k);
  EXPECT_EQ(promptString(platform, "Name"), "AO-7");
  EXPECT_NE(std::find(refusalRows.begin(), refusalRows.end(), padded(std::string(kNotTaken))), refusalRows.end());
  EXPECT_EQ(row(10), padded("Name? AO-7"));
  EXPECT_EQ(row(11), padded(""));  // gone once the reply is taken

  for (const KeyCode& k : std::vector<KeyCode>{"h", "\"", "\r"}) script.push_back(k);
  EXPECT_EQ(readReplyLine(platform, "Address", {}, ReplyKind::KeptText), "h");

  screen.locate(20, 1);
  type("1\"");
  type("2");
  refusalRows.clear();
  refusalRow = 21;
  EXPECT_EQ(promptNumber(platform, "N"), 2);
  EXPECT_NE(std::find(refusalRows.begin(), refusalRows.end(), padded("Redo from start")), refusalRows.end());
}

TEST_F(PromptTest, BackspaceTakesBackTheLastCharacter) {
  screen.locate(3, 1);
  headless.host.pushText("19");
  headless.host.pushKey(KeyCode(1, kBackspace));
  headless.host.pushKey(extendedKey(scan::Left));  // ignored
  headless.host.pushText("8");
  headless.host.pushKey(KeyCode(1, kEnter));
  EXPECT_EQ(promptNumber(platform, "N"), 18);
  EXPECT_EQ(row(3), padded("N? 18"));
}

TEST_F(PromptTest, BackspaceOnAnEmptyReplyKeepsThePrompt) {
  headless.host.pushKey(KeyCode(1, kBackspace));
  type("7");
  EXPECT_EQ(promptNumber(platform, "N"), 7);
  EXPECT_EQ(row(1), padded("N? 7"));
}

// Blanks around a text go; a comma is a character like any other (the
// settings file keeps it inside its quotes).
TEST_F(PromptTest, StringRepliesLoseTheirBlanksAndKeepCommas) {
  type("   AO-7  ");
  EXPECT_EQ(promptString(platform, "Name"), "AO-7");
  type("  OSCAR, 10 ");
  EXPECT_EQ(promptString(platform, "Name"), "OSCAR, 10");
}

TEST_F(PromptTest, WholeNumberMustBeInRange) {
  type("1.5");
  type("3");
  type("2");
  int refusedAsks = 0;
  observe = [&] {
    if (row(2) == padded("Redo from start") && row(1) == padded("Enabled (0/1/2)? ")) ++refusedAsks;
  };
  EXPECT_EQ(promptWholeNumber(platform, "Enabled (0/1/2)", 0, 2), 2);
  EXPECT_EQ(refusedAsks, 2);  // the first key of each new ask after a refusal
  EXPECT_EQ(row(1), padded("Enabled (0/1/2)? 2"));
  EXPECT_EQ(row(2), padded(""));
}

// The reply may outgrow its row: the row shows its end after the cut-front
// mark, Backspace works all the way back, and the whole reply is returned.
TEST_F(PromptTest, ReplyLongerThanItsRowShowsItsEnd) {
  screen.locate(8, 70);
  type("1234567890123");  // "N? " leaves columns 73..80 for the reply
  EXPECT_EQ(promptNumber(platform, "N"), 1234567890123.0);
  EXPECT_EQ(row(8).substr(69), "N? \xAE" "890123 ");  // the last cell is the cursor's
  EXPECT_EQ(row(9), padded(""));
  EXPECT_EQ(screen.cursorRow(), 9);

  screen.locate(12, 70);
  for (char c : std::string("element_files/amateur/nasa.all")) script.push_back(KeyCode(1, c));
  for (int i = 0; i < 25; ++i) script.push_back(KeyCode(1, kBackspace));
  type("x");
  EXPECT_EQ(promptString(platform, "F"), "elemex");
  EXPECT_EQ(row(12).substr(69), "F? elemex  ");

  screen.locate(14, 1);
  type(std::string(300, 'a'));
  EXPECT_EQ(promptString(platform, "Long"), std::string(kReplyLimit, 'a'));
}

TEST_F(PromptTest, EnterOnTheLastRowDoesNotScroll) {
  screen.printAt(1, 1, "title");
  screen.setTextArea(1, 28);
  screen.locate(28, 1);
  type("5");
  EXPECT_EQ(promptNumber(platform, "N"), 5);
  EXPECT_EQ(row(1), padded("title"));
  EXPECT_EQ(row(28), padded("N? 5"));
}

TEST_F(PromptTest, QuitWhileWaitingPassesThrough) {
  headless.host.pushText("12");
  headless.host.requestQuit();
  EXPECT_THROW(promptNumber(platform, "N"), QuitRequested);
}

}  // namespace
}  // namespace ky
