#include "text/message_page.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "support/screen_text.h"

namespace ky {
namespace {

class MessagePage : public ::testing::Test {
 protected:
  std::string text(int row, int column, std::size_t length) const { return textAt(h.screen, row, column, length); }
  Headless h;
  Platform platform = h.platform();
};

TEST_F(MessagePage, DarkBlueYellowMessageAndEnterContinues) {
  h.screen.printAt(5, 5, "left over");
  h.host.pushText("\r");
  showFileMessage(platform, kTextfileNotFound);
  EXPECT_EQ(text(13, 25, 30), "*** No   textfile   found! ***");
  EXPECT_EQ(h.screen.cellAt(13, 25).colour, 14);
  EXPECT_EQ(text(15, 25, 17), "Continue: <enter>");
  EXPECT_EQ(text(17, 25, 2), "? ");
  EXPECT_EQ(text(5, 5, 9), "         ");  // the screen was cleared
  const Rgb6 background = h.screen.palette(0);
  EXPECT_EQ(background.red, 0);
  EXPECT_EQ(background.green, 0);
  EXPECT_EQ(background.blue, 40);
}

TEST_F(MessagePage, LettersAreRefusedUntilANumberOrEnter) {
  h.host.pushText("abc\r\r");
  showFileMessage(platform, kDatfileNotFound);
  EXPECT_EQ(text(13, 25, 29), "***  Datfile  not  found! ***");
  EXPECT_EQ(text(17, 25, 5), "? abc");
  EXPECT_EQ(text(18, 1, 15), "Redo from start");
  EXPECT_EQ(h.screen.rowText(19).substr(0, 2), "? ");
  EXPECT_THROW(h.host.waitKey(), HeadlessScriptEnded);  // both Enters were used
}

}  // namespace
}  // namespace ky
