// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/message_page.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "support/screen_text.h"

namespace ky {
namespace {

// Shows the message page on a headless platform and checks the text, colours and palette it leaves
// on the screen. Each test queues its keys before calling showFileMessage, because that call reads
// them before it returns. The platform is built from h, so h has to be declared first.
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
  // The first Enter ends the reply abc, which is refused; the second is an empty reply and closes
  // the page.
  h.host.pushText("abc\r\r");
  bool refused = false;
  // The refusal has to be seen while the page still polls for keys, as its line is blank again at
  // the end.
  h.host.onPoll = [&] { refused = refused || (text(18, 25, 15) == "Redo from start" && text(17, 25, 5) == "?    "); };
  showFileMessage(platform, kDatfileNotFound);
  EXPECT_EQ(text(13, 25, 29), "***  Datfile  not  found! ***");
  EXPECT_TRUE(refused);  // asked again in its place
  EXPECT_EQ(text(17, 25, 5), "?    ");
  EXPECT_EQ(text(18, 25, 15), std::string(15, ' '));
  EXPECT_THROW(h.host.waitKey(), HeadlessScriptEnded);  // both Enters were used
}

}  // namespace
}  // namespace ky
