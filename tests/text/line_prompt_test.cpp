#include "text/line_prompt.h"

#include <gtest/gtest.h>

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
  EXPECT_FLOAT_EQ(float(promptNumber(platform, "Up freq. /MHz     ", PromptRoom{21})), -145.9f);
  EXPECT_TRUE(hintKept);
  EXPECT_EQ(row(21), padded(""));
}

TEST_F(PromptTest, EmptyReplyIsZero) {
  type("");
  EXPECT_EQ(promptNumber(platform, "Step"), 0);
  EXPECT_EQ(row(1), padded("Step?"));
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

TEST_F(PromptTest, StringRepliesLoseBlanksAndHonourQuotes) {
  type("   AO-7  ");
  EXPECT_EQ(promptString(platform, "Name"), "AO-7");
  type("  \"OSCAR, 10\" rest");
  EXPECT_EQ(promptString(platform, "Name"), "OSCAR, 10");
  type("\"open");
  EXPECT_EQ(promptString(platform, "Name"), "open");
}

TEST_F(PromptTest, UnquotedCommaIsRefused) {
  screen.locate(10, 1);
  type("a,b");
  type("nasa.all");
  bool refused = false;
  observe = [&] { refused = refused || row(11) == padded("Redo from start"); };
  EXPECT_EQ(promptString(platform, "File"), "nasa.all");
  EXPECT_TRUE(refused);
  EXPECT_EQ(row(10), padded("File? nasa.all"));
  EXPECT_EQ(row(11), padded(""));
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
  EXPECT_EQ(row(8).substr(69), "N? \xAE" "7890123");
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
