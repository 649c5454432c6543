/*
 * Drives the popups as a player would, by touches at screen positions, and checks their layout,
 * their answers and their closing. Each test starts a scene, puts a popup on it, finds the buttons
 * by title and taps them; the callbacks record what they receive in the fixture, which the test
 * then compares. Answers and closing are expected as soon as the tap ends, while scene changes and
 * posted resets need a further director step. The handicap tests build on the same fixture and add
 * a record of marked pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/ImageView.h"
#include "platform/SceneInspector.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "tests/ui/UiTest.h"
#include "ui/DeferredReset.h"
#include "ui/DialogBox.h"
#include "ui/DialogView.h"
#include "ui/HandicapBox.h"
#include "ui/PopupMessage.h"

using platform::Button;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::TouchScript;

namespace {

class DialogTest : public UiTest {
 protected:
  // Returns null when no button bears the title, and the callers use the result unchecked, so a
  // changed title ends in a crash and not in a failed check.
  static Button* button(platform::Node* popup, const std::string& title) {
    for (Button* b : platform::SceneInspector::findAllOf<Button>(*popup))
      if (b->getTitleText() == title) return b;
    return nullptr;
  }
  // Takes the first text found, which the tests rely on being the message or, in the handicap box,
  // the title.
  static platform::Text* textOf(platform::Node* popup) {
    auto texts = platform::SceneInspector::findAllOf<platform::Text>(*popup);
    return texts.empty() ? nullptr : texts[0];
  }
  // Textures are compared by pointer, which works because the cache hands out one texture object
  // for a path.
  static platform::Texture2D* picture(const std::string& path) {
    return platform::TextureCache::getInstance().addImage(path);
  }
  // One entry for each callback call, so comparing the whole vector catches a second answer as
  // well as a wrong one.
  std::vector<bool> answers;
};

// Must be wider than 900 on a single line, or the wrapping test would have nothing to wrap; that
// test asserts it.
const std::string kLongMessage =
    "The computer has found a forced win. Do you want to take back your last move and try another plan?";

}  // namespace

TEST_F(DialogTest, FirstButtonAnswersTrueAtTheRightSecondFalseAtTheLeft) {
  runScene();
  for (bool pressFirst : {true, false}) {
    answers.clear();
    DialogBox* dialog = show(
        DialogBox::create("Are you sure to resign?", "OK", "Cancel", [this](bool first) { answers.push_back(first); }));
    Button* first = button(dialog, "OK");
    Button* second = button(dialog, "Cancel");
    EXPECT_EQ(first->getNormalTexture(), picture("common/button2.png"));
    EXPECT_EQ(second->getNormalTexture(), picture("common/button2.png"));
    const Rect left = second->getBoundingBox();
    const Rect right = first->getBoundingBox();
    // The row begins with the second button at 0, and a gap of 84 separates it from the first.
    // With a row of 884 that leaves 800 for the two buttons.
    EXPECT_EQ(left.getMinX(), 0);
    EXPECT_EQ(right.getMinX() - left.getMaxX(), 84);

    TouchScript::tapNode(pressFirst ? *first : *second);
    EXPECT_EQ(answers, std::vector<bool>{pressFirst});
    EXPECT_EQ(dialog->getParent(), nullptr);
  }
}

TEST_F(DialogTest, MessagesKeepTheirWidthUpTo900AndWrapBeyond) {
  runScene();
  DialogBox* shortOne = show(DialogBox::create("Draw?", "OK", "Cancel", [](bool) {}));
  platform::Text* text = textOf(shortOne);
  // Equal sizes mean that the text keeps its natural single-line width and no wrapping took place.
  EXPECT_EQ(text->getContentSize(), text->getAutoRenderSize());
  EXPECT_EQ(text->getTextColor(), platform::Color(88, 49, 14, 255));
  EXPECT_EQ(text->getFontSize(), 60);
  EXPECT_EQ(text->getFontName(), "");
  // The row (884) plus 60 on either side decides the width.
  EXPECT_EQ(shortOne->getInnerBox()->getContentSize(), Size(1004, 200 + text->getContentSize().height + 158 + 150));

  DialogBox* longOne = show(DialogBox::create(kLongMessage, "OK", "Cancel", [](bool) {}));
  text = textOf(longOne);
  ASSERT_GT(text->getAutoRenderSize().width, 900);
  EXPECT_EQ(text->getContentSize().width, 900);
  EXPECT_GT(text->getStringNumLines(), 1);
  // The wrapped text is now wider than the button row: 900 plus 60 on either side makes 1020.
  EXPECT_GE(longOne->getInnerBox()->getContentSize().width, 1020);

  PopupMessage* message = show(PopupMessage::create(kLongMessage, "OK"));
  EXPECT_GE(message->getInnerBox()->getContentSize().width, 1020);
}

TEST_F(DialogTest, OutsideTouchesAreSwallowedAndChangeNothing) {
  runScene();
  DialogBox* dialog = show(DialogBox::create("Draw?", "OK", "Cancel", [this](bool b) { answers.push_back(b); }));
  TouchScript::tap(Point(20, 1900));
  // Stacks a second popup on the first, so the later taps must be stopped by the upper one and
  // must not reach the dialog or the scene below.
  PopupMessage* message = show(PopupMessage::create("Illegal move", "OK", [this] { answers.push_back(true); }));
  TouchScript::tap(Point(20, 20));
  TouchScript::tap(Point(1060, 960));
  EXPECT_TRUE(isOnStage(dialog));
  EXPECT_TRUE(isOnStage(message));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(touchesBelow, 0);
}

TEST_F(DialogTest, TwoFingersOnBothButtonsAnswerOnce) {
  runScene();
  DialogBox* dialog = show(DialogBox::create("Draw?", "OK", "Cancel", [this](bool b) { answers.push_back(b); }));
  // Both points are read before any touch, as the first release already answers and closes the
  // dialog.
  const Point ok = centreOf(*button(dialog, "OK"));
  const Point cancel = centreOf(*button(dialog, "Cancel"));
  // Both buttons are held down before either is released. The first release decides the answer,
  // and the second must add nothing although its button was pressed too.
  TouchScript::touchDown(ok, 0);
  TouchScript::touchDown(cancel, 1);
  director().step();
  TouchScript::touchUp(ok, 0);
  TouchScript::touchUp(cancel, 1);
  director().step();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(DialogTest, CallbackMayRemoveThePopupOrReplaceTheScene) {
  runScene();
  // The dialog is captured by reference because the callback is built before create has returned;
  // the variable is set by the time of the tap. Whatever the dialog does after calling back must
  // not depend on itself still being alive or on the scene staying the same.
  DialogBox* dialog = DialogBox::create("Draw?", "OK", "Cancel", [&](bool b) {
    answers.push_back(b);
    dialog->removeFromParent();  // the last reference goes here
    director().replaceScene(KitScene::create());
  });
  scene->addPopupChild(dialog);
  director().step();
  TouchScript::tapNode(*button(dialog, "OK"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  // The scene is swapped by the director's step and not inside the callback, so the comparison has
  // to wait for it.
  director().step();
  EXPECT_NE(director().getRunningScene(), scene);
}

// A reset tears down the scene that the button belongs to, so the post made in the handler has to
// be delivered one frame later, when the handler has returned and the popup is gone.
TEST_F(DialogTest, RestartFromAPopupButtonRunsOnTheNextFrame) {
  runScene();
  uint64_t tapFrame = 0;
  DialogBox* dialog = show(DialogBox::create("Are you sure to reset?", "OK", "Cancel", [&](bool ok) {
    tapFrame = director().getFrameCount();
    if (ok) DeferredReset::post();
  }));
  std::vector<uint64_t> resetFrames;
  bool popupGoneAtReset = false;
  bool withoutPayload = false;
  // The listener only takes notes, because the state at the moment of delivery can no longer be
  // checked afterwards.
  director().getEventDispatcher().addCustomListener("EV_RESET", [&](platform::CustomEvent& e) {
    resetFrames.push_back(director().getFrameCount());
    popupGoneAtReset = dialog->getParent() == nullptr;
    withoutPayload = e.text() == nullptr;
  });
  TouchScript::tapNode(*button(dialog, "OK"));
  EXPECT_TRUE(resetFrames.empty()) << "never inside the button's handler";
  director().step();
  ASSERT_EQ(resetFrames.size(), 1u);
  EXPECT_EQ(resetFrames[0], tapFrame + 1);
  EXPECT_TRUE(popupGoneAtReset);
  EXPECT_TRUE(withoutPayload);

  std::string payload;
  // Drops the first listener, so that the second post is seen by the new one alone.
  director().getEventDispatcher().removeCustomListeners("EV_RESET");
  // An event without text would leave "(none)", which tells it apart from an event that has not
  // yet arrived and leaves the string empty.
  director().getEventDispatcher().addCustomListener(
      "EV_RESET", [&](platform::CustomEvent& e) { payload = e.text() ? *e.text() : "(none)"; });
  DeferredReset::post("BLACK");
  EXPECT_EQ(payload, "");
  director().step();
  EXPECT_EQ(payload, "BLACK");
}

TEST_F(DialogTest, DialogViewShowsItsPictureAboveTheMessage) {
  runScene();
  DialogView* view = show(DialogView::create("common/B6pic_win@3x.png", "You win!", "Save", "Back",
                                             [this](bool first) { answers.push_back(first); }));
  auto images = platform::SceneInspector::findAllOf<platform::ImageView>(*view);
  ASSERT_EQ(images.size(), 1u);
  platform::Text* text = textOf(view);
  const Size pictureSize = images[0]->getContentSize();
  EXPECT_EQ(images[0]->getTexture(), picture("common/B6pic_win@3x.png"));
  const Rect box = view->getInnerBox()->getBoundingBox();
  // Positions grow upwards, so the layout is measured down from the top edge: 100 to the picture,
  // then the picture's height, then 30 to the message. In a box 1000 high with a picture of 300,
  // the picture's top would be at 900 and the message's at 570.
  EXPECT_EQ(images[0]->getBoundingBox().getMaxY(), box.size.height - 100);
  EXPECT_EQ(text->getBoundingBox().getMaxY(), box.size.height - 100 - pictureSize.height - 30);
  EXPECT_EQ(button(view, "Save")->getNormalTexture(), picture("common/button1.png"));
  EXPECT_EQ(button(view, "Back")->getNormalTexture(), picture("common/button2.png"));
  // As in the plain dialog, the button named first stands at the right and answers true, but here
  // it has a picture of its own.
  EXPECT_LT(centreOf(*button(view, "Back")).x, centreOf(*button(view, "Save")).x);
  TouchScript::tapNode(*button(view, "Back"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(DialogTest, PopupMessageAnswersOnceAndAnEmptyCallbackOnlyCloses) {
  runScene();
  int calls = 0;
  PopupMessage* message = show(PopupMessage::create("Illegal move", "OK", [&] { ++calls; }));
  Button* ok = button(message, "OK");
  EXPECT_EQ(ok->getNormalTexture(), picture("common/button2.png"));
  TouchScript::tapNode(*ok);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(message->getParent(), nullptr);

  // A null callback is allowed: the button then just closes the popup.
  PopupMessage* silent = show(PopupMessage::create("Illegal move", "OK", nullptr));
  TouchScript::tapNode(*button(silent, "OK"));
  EXPECT_EQ(silent->getParent(), nullptr);

  // Every popup that answers survives an empty callback.
  DialogBox* dialog = show(DialogBox::create("Draw?", "OK", "Cancel", nullptr));
  TouchScript::tapNode(*button(dialog, "Cancel"));
  EXPECT_EQ(dialog->getParent(), nullptr);
  DialogView* view = show(DialogView::create("common/B6pic_draw@3x.png", "Draw", "OK", "Cancel", nullptr));
  TouchScript::tapNode(*button(view, "OK"));
  EXPECT_EQ(view->getParent(), nullptr);
}

namespace {

class HandicapBoxTest : public DialogTest {
 protected:
  HandicapBox* showBox(PieceType::Side side) {
    return show(HandicapBox::create(side, [this](std::vector<bool> marked) { flags.push_back(marked); }));
  }
  // One inner vector for each press of Start, so its size counts the answers.
  std::vector<std::vector<bool>> flags;
};

// Keeps the order of the children and skips those that are not sprites, so a caller can check that
// the shadow comes before the piece.
std::vector<std::string> piecePictures(platform::Node& box) {
  std::vector<std::string> paths;
  for (platform::Node* child : box.getChildren())
    if (auto* sprite = dynamic_cast<platform::Sprite*>(child)) paths.push_back(sprite->getTexture()->getKey());
  return paths;
}

}  // namespace

TEST_F(HandicapBoxTest, GridOfSixBoxesWithTheSidesPieces) {
  runScene();
  const struct {
    PieceType::Side side;
    std::vector<std::string> names;
  } cases[] = {{PieceType::WHITE, {"RR", "RR", "RN", "RN", "RC", "RC"}},
               {PieceType::BLACK, {"BR", "BR", "BN", "BN", "BC", "BC"}}};
  for (const auto& c : cases) {
    HandicapBox* box = showBox(c.side);
    ASSERT_EQ(box->getCheckBoxes().size(), 6u);
    const float w = 150, h = 150;  // the box picture
    // Two rows of 150 with 96 between them make 396; the width is 4 * 150 + 176 = 776.
    const float gridHeight = 2 * h + 96;
    EXPECT_EQ(box->getCheckBoxes()[0]->getParent()->getContentSize(), Size(4 * w + 176, gridHeight));
    // The gaps across are 40, 96 and 40, so the columns have their centres at 75, 265, 511 and
    // 701. The upper row lies at 321 and the lower at 75, with its two boxes under the middle
    // columns.
    const Point centres[] = {{w / 2, gridHeight - h / 2},
                             {3 * w / 2 + 40, gridHeight - h / 2},
                             {5 * w / 2 + 136, gridHeight - h / 2},
                             {7 * w / 2 + 176, gridHeight - h / 2},
                             {3 * w / 2 + 40, h / 2},
                             {5 * w / 2 + 136, h / 2}};
    // The index runs along the upper row from the left and then along the lower row; the answered
    // flags use the same order.
    for (int i = 0; i < 6; ++i) {
      platform::Widget* check = box->getCheckBoxes()[i];
      EXPECT_EQ(check->getPosition(), centres[i]) << i;
      EXPECT_FALSE(static_cast<platform::CheckBox*>(check)->isSelected());
      const std::vector<std::string> paths = piecePictures(*check);
      ASSERT_EQ(paths.size(), 2u);
      EXPECT_NE(paths[0].find("common/pieces/shadow/shadow.png"), std::string::npos);
      EXPECT_NE(paths[1].find("common/pieces/shadow/" + c.names[i] + ".png"), std::string::npos) << paths[1];
    }
    // Clears the stage before the other side's box is shown.
    box->removeFromParent();
  }
}

TEST_F(HandicapBoxTest, StartAnswersTheMarkedPiecesInOrder) {
  runScene();
  HandicapBox* box = showBox(PieceType::BLACK);
  TouchScript::tapNode(*button(box, "Start"));
  ASSERT_EQ(flags.size(), 1u);
  // Starting with nothing marked still answers, with six false flags and not an empty vector.
  EXPECT_EQ(flags[0], std::vector<bool>(6, false));
  EXPECT_EQ(box->getParent(), nullptr);

  box = showBox(PieceType::WHITE);
  // Boxes 1 and 4 are tapped once and stay marked; box 5 is tapped twice and ends unmarked, so
  // only flags 1 and 4 come back true.
  TouchScript::tapNode(*box->getCheckBoxes()[1]);
  TouchScript::tapNode(*box->getCheckBoxes()[4]);
  TouchScript::tapNode(*box->getCheckBoxes()[5]);
  TouchScript::tapNode(*box->getCheckBoxes()[5]);  // unmarked again
  TouchScript::tap(Point(20, 20));                 // outside: nothing
  EXPECT_TRUE(isOnStage(box));
  TouchScript::tapNode(*button(box, "Start"));
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[1], (std::vector<bool>{false, true, false, false, true, false}));

  box = show(HandicapBox::create(PieceType::WHITE, nullptr));
  TouchScript::tapNode(*button(box, "Start"));
  EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(HandicapBoxTest, TitleAndStartLayout) {
  runScene();
  HandicapBox* box = showBox(PieceType::WHITE);
  platform::Text* title = textOf(box);
  EXPECT_EQ(title->getString(), "Choose the pieces to give as a handicap");
  EXPECT_LE(title->getContentSize().width, 800);
  Button* start = button(box, "Start");
  EXPECT_EQ(start->getNormalTexture(), picture("common/button1.png"));
  const float gridHeight = 2 * 150 + 96;
  // With the grid at 396 the fixed parts add up to 946, and the title's height comes on top, so a
  // title that wraps makes the box taller.
  EXPECT_EQ(box->getInnerBox()->getContentSize().height,
            120 + title->getContentSize().height + 130 + gridHeight + 150 + 150);
  // The widest of three parts decides. A title of at most 800 needs no more than 880, so the grid
  // wins with 776 + 120 = 896.
  EXPECT_EQ(box->getInnerBox()->getContentSize().width,
            std::max({title->getContentSize().width + 80, 776.0f + 120, 400.0f}));
}
