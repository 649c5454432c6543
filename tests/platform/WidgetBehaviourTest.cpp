/*
 * Describes how buttons, image views, check boxes, radio buttons and text fields react to touches,
 * typing and calls from code. Most tests place a widget in the running scene, send scripted
 * touches and compare a journal, to which the listeners append words, so both the events and their
 * order are pinned. Looks are checked through getters or by visiting the widget with a
 * RecordingVisitor, which collects the quads and text runs it would draw. Text fields get their
 * input from the shared ImeDispatcher once they are attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/EventDispatcher.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/ImeDispatcher.h"
#include "platform/RadioButton.h"
#include "platform/RadioButtonGroup.h"
#include "platform/TextField.h"
#include "platform/TextureCache.h"
#include "platform/TouchListener.h"
#include "platform/TouchScript.h"
#include "tests/platform/WidgetTestSupport.h"

using namespace platform;

namespace {

using TouchType = Widget::TouchEventType;

const char* name(TouchType t) {
  switch (t) {
    case TouchType::Began: return "began";
    case TouchType::Moved: return "moved";
    case TouchType::Ended: return "ended";
    case TouchType::Canceled: return "canceled";
  }
  // Reached for a value outside the four cases, so that the function returns a string on all
  // paths.
  return "?";
}

class WidgetBehaviourTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    scene = runScene();
  }
  // A 360x260 button centred at (500, 500).
  Button* addButton(const std::string& pressed = "", const std::string& disabled = "") {
    Button* button = Button::create("box_360x260.png", pressed, disabled);
    button->setPosition(500, 500);
    // Touch events and clicks share one journal, which makes their relative order visible to the
    // tests.
    button->addTouchEventListener([this](Widget*, TouchType t) { journal.push_back(name(t)); });
    button->addClickEventListener([this](Widget*) { journal.push_back("click"); });
    scene->addChild(button);
    return button;
  }
  // A listener under everything that records what reaches it.
  void listenBelow() {
    TouchListener* below = TouchListener::create();
    below->onBegan = [this](const Touch&) {
      journal.push_back("below");
      return true;
    };
    // Priority 1 comes after the listeners of the widgets in the scene, so this one hears just the
    // touches they let through.
    Director::getInstance().getEventDispatcher().addTouchListenerAtPriority(below, 1);
  }

  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(WidgetBehaviourTest, ButtonReportsAPressAndAClickWhenReleasedInside) {
  Button* button = addButton();
  EXPECT_EQ(button->getContentSize(), Size(360, 260));
  // The button spans 320 to 680 by 370 to 630, so (520,510) is still inside and the release counts
  // as a click. The two steps give the two "moved" entries.
  TouchScript::drag(Point(500, 500), Point(520, 510), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "moved", "moved", "ended", "click"}));
}

TEST_F(WidgetBehaviourTest, ButtonReleasedOutsideIsCancelledWithoutClick) {
  addButton();
  listenBelow();
  // 900 is past the right edge at 680. Leaving the button turns the release into "canceled".
  TouchScript::drag(Point(500, 500), Point(900, 500), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "moved", "canceled"}))
      << "the button swallows its touch, so nothing below hears it";
  journal.clear();
  // Here the finger stays on the button: the cancel from the system alone must end the press
  // without a click.
  TouchScript::touchDown(Point(500, 500));
  TouchScript::touchCancel(Point(500, 500));
  Director::getInstance().step();
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "canceled"}));
}

TEST_F(WidgetBehaviourTest, TouchesOutsideADisabledOrHiddenButtonPassOn) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*change)(Button*);
  } cases[] = {
      {"outside", [](Button* b) { b->setPosition(2000, 2000); }},
      {"disabled", [](Button* b) { b->setEnabled(false); }},
      {"touch off", [](Button* b) { b->setTouchEnabled(false); }},
      {"hidden", [](Button* b) { b->setVisible(false); }},
  };
  // One listener serves all four cases, so it is added once, outside the loop. The buttons are
  // added and removed per case, or an earlier one could take the next tap.
  listenBelow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* button = addButton();
    c.change(button);
    journal.clear();
    TouchScript::tap(Point(500, 500));
    EXPECT_EQ(journal, (std::vector<std::string>{"below"}));
    button->removeFromParent();
  }
}

TEST_F(WidgetBehaviourTest, TransparentAndNonSwallowingButtons) {
  Button* button = addButton();
  button->setOpacity(0);
  listenBelow();
  TouchScript::tap(Point(500, 500));
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended", "click"})) << "opacity plays no part";
  journal.clear();
  button->setSwallowTouches(false);
  TouchScript::tap(Point(500, 500));
  // "below" follows "began" because the button still hears the touch first; not swallowing just
  // lets it travel on, and the click is unaffected.
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "below", "ended", "click"}));
}

TEST_F(WidgetBehaviourTest, PressedAndDisabledLooks) {
  // The rows spell out two rules. A press scales the picture to 1 + zoom, so 1.1 for 0.1, but a
  // button with its own pressed picture shows that one unscaled unless the pressed action is
  // enabled. A disabled button shows its disabled picture as it is, or else the normal one greyed.
  struct Case {
    const char* what;
    const char* pressed;
    const char* disabled;
    bool pressedAction;
    float zoom;
    Button::Picture whenPressed;
    float pressedScale;
    Button::Picture whenDisabled;
    bool greyed;
  } cases[] = {
      {"normal only, default zoom", "", "", false, 0.1f, Button::Picture::Normal, 1.1f, Button::Picture::Normal, true},
      {"no zoom on press", "", "", false, 0, Button::Picture::Normal, 1.0f, Button::Picture::Normal, true},
      {"pressed picture", "rgba_6x4.png", "", false, 0.1f, Button::Picture::Pressed, 1.0f, Button::Picture::Normal,
       true},
      {"pressed picture, zoom action", "rgba_6x4.png", "", true, 0.1f, Button::Picture::Pressed, 1.1f,
       Button::Picture::Normal, true},
      {"disabled picture", "", "grey_5x3.png", false, 0.1f, Button::Picture::Normal, 1.1f, Button::Picture::Disabled,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* button = Button::create("box_360x260.png", c.pressed, c.disabled);
    button->setZoomScale(c.zoom);
    button->setPressedActionEnabled(c.pressedAction);
    // Enters the pressed look without a touch, so no frame or scene is needed here.
    button->setHighlighted(true);
    EXPECT_EQ(button->getShownPicture(), c.whenPressed);
    EXPECT_FLOAT_EQ(button->getRendererScale(), c.pressedScale);
    // Going back must undo the zoom completely before the disabled look is tested, since both
    // checks use the same button.
    button->setHighlighted(false);
    EXPECT_FLOAT_EQ(button->getRendererScale(), 1.0f);
    button->setEnabled(false);
    EXPECT_EQ(button->getShownPicture(), c.whenDisabled);
    EXPECT_EQ(button->isGreyed(), c.greyed);
    EXPECT_EQ(button->getContentSize(), Size(360, 260)) << "the normal picture sizes the button";
  }
}

TEST_F(WidgetBehaviourTest, ButtonTitleCanChangeAndLieAcrossTheButtonAlignedLeft) {
  Button* button = addButton();
  button->setTitleText("Pause");
  button->setTitleFontSize(60);
  button->setTitleColor(Color(240, 213, 172));
  EXPECT_EQ(button->getTitleText(), "Pause");
  button->setTitleText("Auto");
  EXPECT_EQ(button->getTitleText(), "Auto");
  EXPECT_EQ(button->getTitleFontSize(), 60);

  Label* title = button->getTitleLabel();
  // Makes the label as wide as the button. A label that is just as wide as its text leaves no room
  // for the alignment to show.
  title->setDimensions(button->getContentSize().width, 0);
  button->setTitleAlignment(TextHAlignment::Left);
  RecordingVisitor visitor;
  button->visit(visitor);
  ASSERT_EQ(visitor.runs.size(), 1u);
  const Point firstPen = visitor.runs[0].glyphs[0].pen;
  // The title's local space spans the button, so its first glyph starts at
  // the button's left edge.
  const Transform2D toButton = title->getNodeToParentTransform();
  // The pen position is in the title's own space, so it is mapped into the button's space before
  // being compared with the left edge at 0.
  EXPECT_NEAR(toButton.apply(firstPen).x, 0, 1e-3);
  // The title colour was given without an alpha, which defaults to 255.
  EXPECT_EQ(visitor.runs[0].color, Color(240, 213, 172, 255));
}

TEST_F(WidgetBehaviourTest, ReleaseHookRunsBeforeTheClickAndTitleOnlyButtonsAreLabels) {
  struct CountingButton : Button {
    static CountingButton* create(std::vector<std::string>* journal) {
      auto* b = createAndInit<CountingButton>();
      // Set after creation because init takes no arguments here. The hook uses the pointer
      // unchecked, so it must be set before the first touch.
      b->journal = journal;
      return b;
    }
    using Button::init;
    void releaseUpEvent() override {
      // Journaled before the base call, so it comes ahead of the click that the release leads to.
      journal->push_back("decNumber");
      Button::releaseUpEvent();
    }
    std::vector<std::string>* journal = nullptr;
  };
  CountingButton* button = CountingButton::create(&journal);
  button->setTitleText("中国象棋");
  button->setTitleFontSize(60);
  // Four full-width characters at font size 60 make the width of 240.
  EXPECT_EQ(button->getContentSize(), Size(240, 71)) << "without a picture the title sizes the button";
  button->setPosition(500, 500);
  button->addClickEventListener([this](Widget*) { journal.push_back("click"); });
  scene->addChild(button);
  TouchScript::tap(Point(500, 500));
  EXPECT_EQ(journal, (std::vector<std::string>{"decNumber", "click"}));
}

TEST_F(WidgetBehaviourTest, ButtonPictureFromACacheKeyAndMirrored) {
  Image* blank = Image::createBlank(40, 30);
  // The string serves as a cache key: there is no need for a file of that name. Both calls must
  // spell it alike, double slash included.
  TextureCache::getInstance().addImage(blank, "/tmp/writable//LANBoard3.png");
  // Gives up the test's own reference; the texture made from the image stays usable through the
  // cache.
  blank->release();
  Button* button = addButton();
  ASSERT_TRUE(button->loadTextureNormal("/tmp/writable//LANBoard3.png"));
  EXPECT_EQ(button->getContentSize(), Size(40, 30));
  EXPECT_FALSE(button->loadTextureNormal("no/such.png"));
  EXPECT_EQ(button->getContentSize(), Size(40, 30)) << "a failed load keeps the picture";
  button->setFlippedX(true);
  RecordingVisitor visitor;
  button->visit(visitor);
  ASSERT_EQ(visitor.quads.size(), 1u);
  EXPECT_TRUE(visitor.quads[0].flipX);
}

TEST_F(WidgetBehaviourTest, WidgetsCascadeOpacityToTheirChildren) {
  Button* button = addButton();
  Node* badge = Node::create();
  button->addChild(badge);
  button->setOpacity(102);
  badge->setOpacity(255);
  // The badge is fully opaque itself, so what it displays is the button's 102. The child of the
  // plain node below keeps 255 even under a parent with opacity 0.
  EXPECT_EQ(badge->getDisplayedOpacity(), 102);
  // Plain nodes keep the core's rule and do not cascade.
  Node* plain = Node::create();
  Node* child = Node::create();
  plain->addChild(child);
  plain->setOpacity(0);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST_F(WidgetBehaviourTest, ImageViewFollowsItsPicture) {
  ImageView* empty = ImageView::create();
  // Without a picture the view has no size, and a load that fails later leaves the size of the
  // last good picture.
  EXPECT_EQ(empty->getContentSize(), Size());
  ASSERT_TRUE(empty->loadTexture("gradient_7x4.jpg"));
  EXPECT_EQ(empty->getContentSize(), Size(7, 4));
  EXPECT_FALSE(empty->loadTexture("missing.png"));
  EXPECT_EQ(empty->getContentSize(), Size(7, 4));

  ImageView* part = ImageView::create("box_360x260.png");
  // Selects a part of the 360 x 260 picture, which then sets the content size. The scale of 0.713
  // does not enter into that size.
  part->setTextureRect(Rect(0, 60, 300, 200));
  part->setScale(0.713f);
  EXPECT_EQ(part->getContentSize(), Size(300, 200));
  part->setFlippedX(true);
  RecordingVisitor visitor;
  part->visit(visitor);
  ASSERT_EQ(visitor.quads.size(), 1u);
  // The source stays in picture coordinates; mirroring is passed on as a flag and does not alter
  // the rectangle.
  EXPECT_EQ(visitor.quads[0].source, Rect(0, 60, 300, 200));
  EXPECT_TRUE(visitor.quads[0].flipX);

  // A picture that cannot be loaded does not fail the widget.
  ImageView* missing = ImageView::create("missing.png");
  ASSERT_NE(missing, nullptr);
  // Unlike creation by texture key, which returns null on failure, this gives a usable widget, so
  // a caller has to look at the texture to notice the missing file.
  EXPECT_EQ(missing->getTexture(), nullptr);
}

TEST_F(WidgetBehaviourTest, ImageViewFromATextureKeyFailsDetectably) {
  const std::string key = "/tmp/w//capture.png";
  // Nothing is cached under the key yet. Once the blank picture is added, the same call succeeds.
  EXPECT_EQ(ImageView::createWithTextureKey(key), nullptr);
  Image* blank = Image::createBlank(700, 778);
  TextureCache::getInstance().addImage(blank, key);
  blank->release();
  ImageView* view = ImageView::createWithTextureKey(key);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getContentSize(), Size(700, 778));
}

TEST_F(WidgetBehaviourTest, TouchEnabledImageViewClicksAndClonesKeepItAll) {
  ImageView* tile = ImageView::create("rgba_6x4.png");
  // Image views must be told to take touches for the taps below to reach them. At scale 10 the
  // tile covers 60 x 40.
  tile->setTouchEnabled(true);
  tile->setScale(10);
  tile->setName("tile");
  tile->setTag(7);
  // Uses the sender's name rather than the captured tile, so a clone that shares the listener
  // reports itself.
  tile->addClickEventListener([this](Widget* sender) { journal.push_back("click " + sender->getName()); });
  // Cloned before either one has a position or a parent. The texture is shared, while name, tag,
  // scale, touch setting and listener carry over.
  ImageView* copy = static_cast<ImageView*>(tile->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getTexture(), tile->getTexture());
  EXPECT_EQ(copy->getTag(), 7);
  EXPECT_EQ(copy->getScale(), 10);
  copy->setName("copy");
  copy->setPosition(200, 200);
  tile->setPosition(600, 600);
  scene->addChild(tile);
  scene->addChild(copy);
  TouchScript::tap(Point(600, 600));
  TouchScript::tap(Point(200, 200));
  EXPECT_EQ(journal, (std::vector<std::string>{"click tile", "click copy"}));
}

TEST_F(WidgetBehaviourTest, CheckBoxTogglesOnTapAndNotWhenSetInCode) {
  CheckBox* box = CheckBox::create("box_360x260.png", "rgba_6x4.png");
  box->setPosition(500, 500);
  box->addEventListener([this](CheckBox*, CheckBox::EventType t) {
    journal.push_back(t == CheckBox::EventType::Selected ? "selected" : "unselected");
  });
  box->addClickEventListener([this](Widget*) { journal.push_back("click"); });
  scene->addChild(box);
  EXPECT_EQ(box->getContentSize(), Size(360, 260));
  // Sets the state without raising an event, which also means that the first tap below unselects.
  box->setSelected(true);
  EXPECT_TRUE(box->isCrossShown());
  EXPECT_TRUE(journal.empty());
  TouchScript::tap(Point(500, 500));
  TouchScript::tap(Point(500, 500));
  // On each tap the click is reported before the change of state.
  EXPECT_EQ(journal, (std::vector<std::string>{"click", "unselected", "click", "selected"}));
  EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetBehaviourTest, RadioGroupKeepsOneSelectedAndCanSelectSilently) {
  // The group is a node but not the parent of its buttons: they are children of the scene and join
  // through addRadioButton.
  RadioButtonGroup* group = RadioButtonGroup::create();
  scene->addChild(group);
  std::vector<RadioButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    RadioButton* b = RadioButton::create("rgba_6x4.png", "grey_5x3.png");
    // 120 x 80 after scaling, with centres at x = 200, 500 and 800, so the buttons do not overlap
    // and a tap at (500,500) means button 1.
    b->setScale(20);
    b->setPosition(200 + 300 * i, 500);
    scene->addChild(b);
    group->addRadioButton(b);
    buttons.push_back(b);
  }
  group->addEventListener(
      [this](RadioButton*, int index, RadioButtonGroup::EventType) { journal.push_back(std::to_string(index)); });
  EXPECT_EQ(group->getSelectedButtonIndex(), 0) << "no empty selection: the first is selected";
  EXPECT_TRUE(journal.empty());

  // Has to clear the old button as well as mark the new one, and does both without an event.
  group->setSelectedButtonWithoutEvent(2);
  EXPECT_EQ(group->getSelectedButtonIndex(), 2);
  EXPECT_TRUE(buttons[2]->isSelected());
  EXPECT_FALSE(buttons[0]->isSelected());
  EXPECT_TRUE(journal.empty());

  TouchScript::tap(Point(500, 500));  // button 1
  EXPECT_EQ(group->getSelectedButtonIndex(), 1);
  TouchScript::tap(Point(500, 500));  // again: stays selected, no event
  EXPECT_TRUE(buttons[1]->isSelected());
  // The counterpart of the silent call above: it does raise the event, hence the "0" in the
  // journal.
  group->setSelectedButton(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(buttons[0]->getGroup(), group);
}

TEST_F(WidgetBehaviourTest, TextFieldTakesTypingUpToItsLimit) {
  TextField* field = TextField::create("chessbook", "", 60);
  field->setMaxLengthEnabled(true);
  // The limit counts characters, not bytes: the two Chinese characters take six bytes in UTF-8 but
  // count as two.
  field->setMaxLength(10);
  field->setPosition(500, 500);
  field->addEventListener([this](TextField*, TextField::EventType t) {
    // Indexed by the value of the event type, so the order of these words must match the order of
    // the enum.
    static const char* const names[] = {"attach", "detach", "insert", "delete"};
    journal.push_back(names[static_cast<int>(t)]);
  });
  scene->addChild(field);
  EXPECT_EQ(field->getString(), "");
  EXPECT_EQ(field->getPlaceHolder(), "chessbook");
  // Kept for the last check, where a shorter placeholder must make the empty field narrower.
  const Size placeholderSize = field->getContentSize();
  EXPECT_GT(placeholderSize.width, 0) << "the placeholder is shown while empty";

  TouchScript::tap(Point(500, 500));
  EXPECT_TRUE(field->isAttachedWithIME());
  ImeDispatcher& ime = ImeDispatcher::getInstance();
  ime.insertText("象棋12345678");  // exactly ten characters
  EXPECT_EQ(field->getString(), "象棋12345678");
  ime.insertText("9");  // the eleventh is refused
  EXPECT_EQ(field->getString(), "象棋12345678");
  // Removes the 8 and leaves nine characters, so of "9ab" just the 9 fits.
  ime.deleteBackward();
  ime.insertText("9ab");  // only what fits is taken
  EXPECT_EQ(field->getString(), "象棋12345679");
  // Closing the keyboard detaches the field, and text inserted after that reaches nobody.
  ime.closeKeyboard();
  EXPECT_FALSE(ime.isKeyboardShown());
  ime.insertText("x");
  EXPECT_EQ(field->getString(), "象棋12345679");
  // The refused "9" and the "x" typed after closing leave no entry, and the partly accepted "9ab"
  // counts as one insert.
  EXPECT_EQ(journal, (std::vector<std::string>{"attach", "insert", "delete", "insert", "detach"}));

  field->setPlaceHolder("|");
  EXPECT_EQ(field->getPlaceHolder(), "|");
  // Clearing the text brings the placeholder back, and the field takes its size from "|" instead
  // of "chessbook".
  field->setString("");
  EXPECT_LT(field->getContentSize().width, placeholderSize.width);
}

TEST_F(WidgetBehaviourTest, FixedSizeTextFieldAndReturnKey) {
  TextField* field = TextField::create("name", "", 60);
  // Stops the field from resizing itself to its text; the box set next must then hold however long
  // the text is.
  field->ignoreContentAdaptWithSize(false);
  field->setContentSize(Size(500, 120));
  field->setTextHorizontalAlignment(TextHAlignment::Left);
  field->setTextVerticalAlignment(TextVAlignment::Center);
  field->setString("a much longer name than the box");
  EXPECT_EQ(field->getContentSize(), Size(500, 120));
  field->attachWithIME();
  // The "z" is appended, while the newline acts as the return key and does not become part of the
  // text.
  ImeDispatcher::getInstance().insertText("z\n");
  EXPECT_FALSE(field->isAttachedWithIME()) << "return closes the keyboard";
  EXPECT_EQ(field->getString(), "a much longer name than the boxz");
}
