// The picture-book lessons: the opening card, turning pages with Prev and
// Next, the page animations restarting on every visit, the chapter-complete
// popup and the progress it records.
#include <gtest/gtest.h>

#include "platform/ImageView.h"
#include "scenes/beginner/BeginnerSceneL1.h"
#include "scenes/beginner/BeginnerSceneL2.h"
#include "scenes/beginner/L2Page3.h"
#include "tests/scenes/beginner/BeginnerTest.h"

namespace {

// Drives two picture-book lessons through simulated frames and touches and checks what they show,
// speak and record. A lesson is pushed on top of the fixture's scene, time is run until the
// opening card has gone, and then the page buttons are tapped and the page index, pictures, popup
// and progress are read back. The page buttons exist only once the card is over, so that wait has
// to come before the first press. Time moves only when a test runs the director, which makes
// opacities and picture counts at a given moment repeatable.
class BeginnerLessonTest : public BeginnerTest {
 protected:
  // Uses EXPECT and an explicit null return because a fatal ASSERT can't be used in a function
  // that returns a value. Callers that go on to use the pointer rely on it not being null. One
  // frame has already run when the lesson is handed back.
  template <class L>
  L* pushLesson() {
    L* lesson = L::create();
    EXPECT_NE(lesson, nullptr);
    if (lesson == nullptr) return nullptr;
    director().pushScene(lesson);
    director().step();
    return lesson;
  }
  // Past the opening card: the first page is up.
  static void openCard() { director().runFor(BeginnerBaseScene::CARD_SECONDS + 0.05f); }
  // Presses a page button and lets the page view's scroll come to rest.
  static void press(platform::Button* button) {
    // A failure here leaves only this helper, and the calling test carries on. A null button
    // typically means the press came before the opening card ended.
    ASSERT_NE(button, nullptr);
    platform::TouchScript::tapNode(*button);
    director().runFor(0.5f);
  }
  // Serves as the sign of whether a page is running: a page not yet started, or stopped, has an
  // empty image box, and a running one has its pictures in it.
  static size_t boxPictures(const Page* page) { return page->getImageBox()->getChildren().size(); }
};

TEST_F(BeginnerLessonTest, OpeningCardShowsNumberAndTitleThenTheFirstPage) {
  BeginnerSceneL1* lesson = pushLesson<BeginnerSceneL1>();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->getLessonNumber(), 1);
  EXPECT_EQ(lesson->getTitle(), text("Know the board"));
  ASSERT_NE(lesson->getOpeningCard(), nullptr);
  EXPECT_TRUE(lesson->getOpeningCard()->isTouchEnabled()) << "the card keeps every touch off what lies below";
  std::vector<std::string> words;
  for (platform::Text* t : platform::SceneInspector::findAllOf<platform::Text>(*lesson->getOpeningCard()))
    words.push_back(t->getString());
  // The order counts too: the number has to be found before the title.
  EXPECT_EQ(words, (std::vector<std::string>{"1", text("Know the board")}));

  // The three waits add up to 0.55, 1.25 and 1.40 s, on top of the frame pushLesson ran. The card
  // must end between the last two, so a change to its timing has to move these numbers as well.
  director().runFor(0.55f);
  EXPECT_EQ(lesson->getOpeningCard()->getChildren().front()->getOpacity(), 255) << "fully shown at 0.5 s";
  director().runFor(0.7f);  // 1.25 s: fading, the pages still hidden
  EXPECT_FALSE(lesson->getPageView()->isVisible());
  EXPECT_EQ(lesson->getNextButton(), nullptr);
  EXPECT_EQ(boxPictures(lesson->getPages()[0]), 0u);
  director().runFor(0.15f);  // 1.4 s
  EXPECT_TRUE(lesson->getPageView()->isVisible());
  EXPECT_EQ(lesson->getOpeningCard(), nullptr);
  ASSERT_NE(lesson->getNextButton(), nullptr);
  EXPECT_FALSE(lesson->getPrevButton()->isEnabled());
  EXPECT_EQ(boxPictures(lesson->getPages()[0]), 4u) << "the flip-book of the first page runs";
  // Every page carries the lesson's title and its own text.
  for (Page* page : lesson->getPages()) EXPECT_EQ(page->getTitleText()->getString(), text("Know the board"));
  EXPECT_EQ(lesson->getPages()[3]->getContentText()->getString(), text("The green box in the board is called palace."));
}

TEST_F(BeginnerLessonTest, NextTurnsEveryPageAndTheLastOneCompletesTheChapter) {
  struct Case {
    int lesson;
    size_t pages;
  };
  // The order of the cases matters: lesson 2 expects progress 1 before its last Next, which is
  // what lesson 1 has just recorded.
  for (const Case c : {Case{1, 5}, Case{2, 4}}) {
    SCOPED_TRACE(c.lesson);
    // The cast gives both branches of the conditional one type, as pointers to the two lesson
    // classes have no common type of their own.
    BeginnerBaseScene* lesson =
        c.lesson == 1 ? static_cast<BeginnerBaseScene*>(pushLesson<BeginnerSceneL1>()) : pushLesson<BeginnerSceneL2>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_EQ(lesson->getPages().size(), c.pages);
    openCard();
    // Turns one page fewer than the lesson has: with 5 pages, four presses reach index 4, and the
    // fifth press, after the loop, brings up the popup.
    for (size_t i = 1; i < c.pages; ++i) {
      press(lesson->getNextButton());
      EXPECT_EQ(lesson->getPageView()->getCurrentPageIndex(), static_cast<int>(i));
      EXPECT_TRUE(lesson->getPrevButton()->isEnabled());
      EXPECT_EQ(topOverView(), nullptr);
    }
    EXPECT_EQ(progress(), c.lesson - 1) << "nothing recorded before the last Next";
    press(lesson->getNextButton());
    OverView* done = topOverView();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getText()->getString(), text("Congratulations on your successful completion of this chapter."));
    EXPECT_EQ(progress(), c.lesson);
    tap(*done->getOkButton());
    director().step();
    EXPECT_EQ(director().getRunningScene(), scene) << "OK goes back to the map beneath";
  }
}

TEST_F(BeginnerLessonTest, ProgressOnlyRisesAndExitRecordsNothing) {
  UserInfo::getInstance()->setBeginnerProgress(5);
  BeginnerSceneL1* lesson = pushLesson<BeginnerSceneL1>();
  openCard();
  // Four presses turn the pages and the fifth completes the lesson.
  for (int i = 0; i < 5; ++i) press(lesson->getNextButton());
  ASSERT_NE(topOverView(), nullptr);
  EXPECT_EQ(progress(), 5) << "doing lesson 1 again after lesson 5";
  director().popScene();
  director().runFrames(2);

  // The first half leaves progress at 5, so it is put back to 0 here; otherwise the last check
  // couldn't show that leaving early records nothing.
  UserInfo::resetForTesting();
  UserData::getInstance()->setIntegerForKey("BeginnerScene.PROGRESS", 0);
  BeginnerSceneL2* second = pushLesson<BeginnerSceneL2>();
  openCard();
  // Two presses reach index 2 of four pages, so the exit comes before the chapter is complete.
  press(second->getNextButton());
  press(second->getNextButton());
  press(second->getExitButton());
  EXPECT_EQ(director().getRunningScene(), scene);
  EXPECT_EQ(progress(), 0);
}

TEST_F(BeginnerLessonTest, PrevGoesBackAndIsDisabledOnTheFirstPage) {
  BeginnerSceneL1* lesson = pushLesson<BeginnerSceneL1>();
  openCard();
  press(lesson->getPrevButton());  // disabled: the touch passes on
  EXPECT_EQ(lesson->getPageView()->getCurrentPageIndex(), 0);
  EXPECT_EQ(lesson->getPrevButton()->getOpacity(), BeginnerBaseScene::DISABLED_OPACITY);
  press(lesson->getNextButton());
  press(lesson->getNextButton());
  press(lesson->getPrevButton());
  EXPECT_EQ(lesson->getPageView()->getCurrentPageIndex(), 1);
  EXPECT_TRUE(lesson->getPrevButton()->isEnabled());
  press(lesson->getPrevButton());
  EXPECT_EQ(lesson->getPageView()->getCurrentPageIndex(), 0);
  EXPECT_FALSE(lesson->getPrevButton()->isEnabled());
  press(lesson->getNextButton());
  EXPECT_TRUE(lesson->getPrevButton()->isEnabled()) << "the first Next enables Prev again";
}

TEST_F(BeginnerLessonTest, SwipesNeverTurnPages) {
  BeginnerSceneL1* lesson = pushLesson<BeginnerSceneL1>();
  openCard();
  // The drag goes left from the first page, towards the next one. A drag to the right would prove
  // nothing, since no page comes before index 0.
  platform::TouchScript::drag(platform::Point(900, 1000), platform::Point(100, 1000), 10);
  director().runFor(0.5f);
  EXPECT_EQ(lesson->getPageView()->getCurrentPageIndex(), 0);
}

TEST_F(BeginnerLessonTest, APageLeftStopsAndReplaysFromTheStartWhenTurnedTo) {
  BeginnerSceneL1* lesson = pushLesson<BeginnerSceneL1>();
  openCard();
  Page* second = lesson->getPages()[1];  // image box: base picture and a blink
  Page* fifth = lesson->getPages()[4];   // image view: board with two blinking file rows
  press(lesson->getNextButton());
  ASSERT_EQ(boxPictures(second), 2u);
  EXPECT_EQ(boxPictures(lesson->getPages()[0]), 0u) << "the first page was stopped and cleared";
  press(lesson->getNextButton());
  EXPECT_EQ(boxPictures(second), 0u);
  // Tapped directly because press would run 0.5 s, past the 1/6 s at which the blink starts, and
  // the check for opacity 0 would fail. Stepping frame by frame stops as soon as the pictures are
  // back, and the limit of 60 frames keeps a page that never restarts from hanging the test.
  platform::TouchScript::tapNode(*lesson->getPrevButton());
  for (int frame = 0; frame < 60 && boxPictures(second) == 0; ++frame) director().step();
  ASSERT_EQ(boxPictures(second), 2u) << "built afresh";
  const platform::Node* blink = second->getImageBox()->getChildren().back();
  EXPECT_EQ(blink->getOpacity(), 0) << "its blink begins 1/6 s after the page starts";
  director().runFor(1.0f);
  EXPECT_EQ(blink->getOpacity(), 255) << "a blink ends visible";

  // From index 1, three presses reach index 4, the fifth page.
  for (int i = 0; i < 3; ++i) press(lesson->getNextButton());
  director().runFor(1.2f);
  EXPECT_EQ(fifth->getImageView()->getChildren().size(), 2u);
  press(lesson->getPrevButton());
  EXPECT_EQ(fifth->getImageView()->getChildren().size(), 0u);
  EXPECT_EQ(fifth->getImageView()->getOpacity(), 0);
}

TEST_F(BeginnerLessonTest, PieceButtonsSpeakTheirNamesFromTheStart) {
  BeginnerSceneL2* lesson = pushLesson<BeginnerSceneL2>();
  openCard();
  press(lesson->getNextButton());
  press(lesson->getNextButton());
  auto* page = dynamic_cast<L2Page3*>(lesson->getPages()[2]);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getButtons().size(), 9u);
  EXPECT_EQ(page->getImageView(), nullptr) << "the buttons took the picture's place";
  // Sound effects are off by default; the names are spoken anyway, also
  // from a button still transparent.
  platform::HeadlessAudioEngine::getDefault().clearCalls();
  EXPECT_LT(page->getButtons()[8]->getOpacity(), 255);
  tap(*page->getButtons()[8]);
  tap(*page->getButtons()[2]);
  tap(*page->getButtons()[2]);
  // The names come in tap order with repeats kept: tapping the same button twice speaks its name
  // twice.
  EXPECT_EQ(pronunciations(), (std::vector<std::string>{"Zh-zu2", "Zh-ma3", "Zh-ma3"}));
  director().runFor(1.5f);
  for (platform::Button* b : page->getButtons()) EXPECT_EQ(b->getOpacity(), 255);
  // Taller column on the left: five buttons and four gaps of 24.
  const float h = page->getButtons()[0]->getContentSize().height;
  // With buttons 100 high, for example, the column would be 5 * 100 + 4 * 24 = 596.
  EXPECT_FLOAT_EQ(page->getButtons()[0]->getParent()->getContentSize().height, 5 * h + 4 * L2Page3::BUTTON_GAP);
}

TEST_F(BeginnerLessonTest, OverViewWithoutCallbackStaysAndAnswersOnce) {
  OverView* idle = show(OverView::create());
  tap(*idle->getOkButton());
  // Gives a removal time to take effect, so that a popup closed by the tap would be noticed.
  director().runFrames(2);
  EXPECT_TRUE(isShown(idle));
  int calls = 0;
  OverView* counted = show(OverView::create());
  counted->setCallback([&calls] { ++calls; });
  // No frame is run by the test between the two taps, so the popup itself has to ignore the
  // second.
  tap(*counted->getOkButton());
  tap(*counted->getOkButton());
  EXPECT_EQ(calls, 1) << "a second tap before the scene changes must not pop again";
  director().runFor(0.3f);
  EXPECT_EQ(counted->getDimLayer()->getOpacity(), OverView::DIM_ALPHA);
}

}  // namespace
