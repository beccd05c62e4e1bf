#include "text/line_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"

namespace ky {
namespace {

struct ReplyCase {
  const char* reply;
  bool accepted;
  double value;
};

TEST(ParseNumericReply, AcceptsDecimalNumbersAndNothingElse) {
  const ReplyCase cases[] = {
      {"", true, 0},          {"   ", true, 0},        {"42", true, 42},
      {"  -12.5  ", true, -12.5}, {"+7", true, 7},      {".5", true, 0.5},
      {"5.", true, 5},        {"1.5E3", true, 1500},   {"2e-2", true, 0.02},
      {"1D2", true, 100},     {"-3d+1", true, -30},    {"0000", true, 0},
      {"abc", false, 0},      {"12a", false, 0},       {"1 2", false, 0},
      {"--1", false, 0},      {"-", false, 0},         {".", false, 0},
      {"1e", false, 0},       {"1e+", false, 0},       {"1.2.3", false, 0},
      {"1,5", false, 0},      {"0x10", false, 0},      {"1e999", false, 0},
      {"5e38", false, 0},     {"nan", false, 0},       {"inf", false, 0},
  };
  for (const auto& c : cases) {
    double value = -777;
    EXPECT_EQ(parseNumericReply(c.reply, value), c.accepted) << '"' << c.reply << '"';
    EXPECT_EQ(value, c.accepted ? c.value : -777) << '"' << c.reply << '"';
  }
}

struct PromptTest : testing::Test {
  Headless headless;
  Platform platform = headless.platform();
  Framebuffer& screen = headless.screen;
  void type(std::string_view text) {
    headless.host.pushText(text);
    headless.host.pushKey(KeyCode(1, kEnter));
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

TEST_F(PromptTest, BadNumberIsRefusedAndAskedAgain) {
  screen.locate(5, 1);
  type("12x");
  type("-3");
  EXPECT_EQ(promptNumber(platform, "Height"), -3);
  EXPECT_EQ(row(5), padded("Height? 12x"));
  EXPECT_EQ(row(6), padded("Redo from start"));
  EXPECT_EQ(row(7), padded("Height? -3"));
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
  EXPECT_EQ(promptString(platform, "File"), "nasa.all");
  EXPECT_EQ(row(11), padded("Redo from start"));
  EXPECT_EQ(row(12), padded("File? nasa.all"));
}

TEST_F(PromptTest, WholeNumberMustBeInRange) {
  type("1.5");
  type("3");
  type("2");
  EXPECT_EQ(promptWholeNumber(platform, "Enabled (0/1/2)", 0, 2), 2);
  EXPECT_EQ(row(2), padded("Redo from start"));
  EXPECT_EQ(row(4), padded("Redo from start"));
}

TEST_F(PromptTest, ReplyCannotGrowPastItsRow) {
  screen.locate(8, 70);
  type("1234567890123");  // "N? " leaves columns 73..80 for the reply
  EXPECT_EQ(promptNumber(platform, "N"), 12345678);
  EXPECT_EQ(row(8).substr(69), "N? 12345678");
  EXPECT_EQ(row(9), padded(""));
  EXPECT_EQ(screen.cursorRow(), 9);
}

TEST_F(PromptTest, QuitWhileWaitingPassesThrough) {
  headless.host.pushText("12");
  headless.host.requestQuit();
  EXPECT_THROW(promptNumber(platform, "N"), QuitRequested);
}

}  // namespace
}  // namespace ky
