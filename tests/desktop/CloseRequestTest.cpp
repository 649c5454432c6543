/*
 * Steps CloseRequest frame by frame, passing whether the main menu shows and whether a scene
 * change is running. After a request it presses back until the menu is reached, then ends the
 * host.
 */
#include "desktop/CloseRequest.h"

#include <gtest/gtest.h>

namespace {

using Step = CloseRequest::Step;

TEST(CloseRequestTest, NothingHappensUntilTheWindowIsClosed) {
  CloseRequest close;
  EXPECT_EQ(close.next(false, false), Step::Nothing);
  EXPECT_EQ(close.next(true, false), Step::Nothing);
}

TEST(CloseRequestTest, BackIsPressedUntilTheMainMenuShowsThenTheHostEnds) {
  CloseRequest close;
  close.request();
  // A game over a lesson over the menu: two presses, each waiting for the
  // scene change it asked for.
  EXPECT_EQ(close.next(false, false), Step::BackDown);
  EXPECT_EQ(close.next(false, false), Step::BackUp);
  EXPECT_EQ(close.next(false, true), Step::Nothing);
  EXPECT_EQ(close.next(false, false), Step::BackDown);
  EXPECT_EQ(close.next(false, true), Step::BackUp);  // a press is always released
  // The menu already shows, but End waits until the scene change is over.
  EXPECT_EQ(close.next(true, true), Step::Nothing);
  EXPECT_EQ(close.next(true, false), Step::End);
  // End is given once; later calls return Nothing.
  EXPECT_EQ(close.next(true, false), Step::Nothing);
}

TEST(CloseRequestTest, OnTheMainMenuTheHostEndsAtOnce) {
  CloseRequest close;
  close.request();
  EXPECT_EQ(close.next(true, false), Step::End);
}

TEST(CloseRequestTest, AScreenThatNeverGivesWayCannotHoldTheHost) {
  CloseRequest close;
  close.request();
  // The menu never shows and every third call reports a scene change, so only the frame limit can
  // bring End. The assertion in the loop stops the test if it never comes.
  int frames = 0;
  while (close.next(false, frames % 3 == 0) != Step::End) ASSERT_LE(++frames, CloseRequest::MAX_FRAMES * 2);
  EXPECT_GE(frames, CloseRequest::MAX_FRAMES / 2);
}

}  // namespace
