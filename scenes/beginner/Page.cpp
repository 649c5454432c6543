/*
 * Builds a lesson page and the animation pieces its subclasses put together. init places two
 * texts, an image view and an image box. Pictures then appear either in the box, where each image
 * runs its own delayed sequence, or in the image view, where a single sequence loads a picture and
 * adds children step by step. Added pictures begin at opacity 0 and fade up, so restarting means
 * clearing a container and running fresh actions. buildLegend gives up the image view for good,
 * which is why the code that uses the view tests it for null.
 */
#include "scenes/beginner/Page.h"

#include <algorithm>
#include <functional>

#include "platform/CallFunction.h"
#include "platform/Color.h"
#include "platform/Delay.h"
#include "platform/FadeOut.h"
#include "platform/FadeTo.h"
#include "platform/HBox.h"
#include "platform/InstantAction.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/VBox.h"
#include "services/Localization.h"

using platform::Action;
using platform::ImageView;
using platform::Point;
using platform::RelativeLayoutParameter;
using platform::Size;

namespace {

using Align = RelativeLayoutParameter::Align;

const platform::Color kTitleColor(135, 99, 78);
const platform::Color kContentColor(45, 19, 4);
constexpr float kFontSize = 60;

// An instant action that hands its target to a function, so one action can
// act on whichever image it is run on.
class TargetCall : public platform::InstantAction {
 public:
  static TargetCall* create(std::function<void(platform::Node*)> fn) {
    TargetCall* call = new TargetCall();
    call->_fn = std::move(fn);
    // Gives up the creator's reference, so the action lives on only if it is run or put into a
    // sequence.
    call->autorelease();
    return call;
  }

 protected:
  void perform() override {
    if (_fn) _fn(getTarget());
  }

 private:
  std::function<void(platform::Node*)> _fn;
};

// Makes a new parameter on each call, so widgets given the same spot share no object and can be
// moved separately later.
RelativeLayoutParameter* placed(Align align, const platform::Margin& margin) {
  RelativeLayoutParameter* parameter = RelativeLayoutParameter::create();
  parameter->setAlign(align);
  parameter->setMargin(margin);
  return parameter;
}

RelativeLayoutParameter* pictureSpot() {
  return placed(Align::ParentBottomCenterHorizontal, platform::Margin(0, 0, 0, Page::PICTURE_BOTTOM));
}

}  // namespace

bool Page::init() {
  if (!RelativeBox::init()) return false;
  setContentSize(Size(1080, 1920));

  _titleText = platform::Text::create("", "", kFontSize);
  _contentText = platform::Text::create("", "", kFontSize);
  _imageView = ImageView::create();
  _imageBox = platform::RelativeBox::create();
  // A missing part fails the whole page, so the other methods can use the texts and the box
  // without a null test.
  if (_titleText == nullptr || _contentText == nullptr || _imageView == nullptr || _imageBox == nullptr) return false;

  _titleText->setTextColor(kTitleColor);
  _titleText->setLayoutParameter(placed(Align::ParentTopRight, platform::Margin(0, 20, 20, 0)));

  _contentText->setTextColor(kContentColor);
  _contentText->setAnchorPoint(Point(0.5f, 0));
  _contentText->setTextAreaSize(Size(TEXT_WIDTH, 0));
  _contentText->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  _contentText->setTextVerticalAlignment(platform::TextVAlignment::Top);
  _contentText->setLayoutParameter(placed(Align::ParentTopCenterHorizontal, platform::Margin(0, TEXT_TOP, 0, 0)));

  // The view and the box stand on the same spot; the box is added later and so is drawn on top.
  _imageView->setAnchorPoint(Point(0.5f, 0));
  _imageView->setLayoutParameter(pictureSpot());
  _imageBox->setAnchorPoint(Point(0.5f, 0));
  _imageBox->setLayoutParameter(pictureSpot());

  addChild(_titleText);
  addChild(_contentText);
  addChild(_imageView);
  addChild(_imageBox);
  return true;
}

// The text's size follows its string, so the page is laid out again to keep the title in its
// corner.
void Page::setTitle(const std::string& title) {
  _titleText->setString(title);
  requestDoLayout();
}

void Page::setContent(const std::string& content) {
  _contentText->setString(content);
  requestDoLayout();
}

ImageView* Page::getImageView() { return _imageView; }

std::string Page::picture(const std::string& name) { return "common/beginner/" + name; }

// ---- the image box ----

void Page::growImageBox(const Size& size) {
  // Width and height grow independently and never shrink here: a box of 600 by 400 given a picture
  // of 500 by 700 becomes 600 by 700.
  const Size box = _imageBox->getContentSize();
  const Size grown(std::max(box.width, size.width), std::max(box.height, size.height));
  if (grown.width == box.width && grown.height == box.height) return;
  _imageBox->setContentSize(grown);
  requestDoLayout();
}

ImageView* Page::addImageWithAction(const std::string& path, Action* action) {
  ImageView* image = ImageView::create(path);
  if (image == nullptr) return nullptr;
  image->setLayoutParameter(placed(Align::CenterInParent, platform::Margin()));
  // The picture is loaded on creation, so its size is known at once, unlike in
  // addNullImageWithAction.
  growImageBox(image->getContentSize());
  // Fades rise from here; with a null action the picture stays transparent until the caller
  // changes it.
  image->setOpacity(0);
  _imageBox->addChild(image);
  if (action != nullptr) image->runAction(action);
  return image;
}

// The image has no picture and so no size yet, which is why the box is not grown here;
// ActionLoadImage does that once the texture is in.
ImageView* Page::addNullImageWithAction(Action* action) {
  ImageView* image = ImageView::create();
  if (image == nullptr) return nullptr;
  image->setLayoutParameter(placed(Align::CenterInParent, platform::Margin()));
  image->setOpacity(0);
  _imageBox->addChild(image);
  if (action != nullptr) image->runAction(action);
  return image;
}

// The function captures the page itself, so the action must not run after the page is gone.
Action* Page::ActionLoadImage(const std::string& path) {
  return TargetCall::create([this, path](platform::Node* target) {
    auto* image = dynamic_cast<ImageView*>(target);
    if (image == nullptr) return;
    // A texture that fails to load leaves the box as it was, while the sequence around this action
    // still goes on to its fade.
    if (!image->loadTexture(path)) return;
    growImageBox(image->getContentSize());
    // The box lays its pictures out again only when its own size changes.
    _imageBox->requestDoLayout();
  });
}

// The box keeps the size it has grown to; only its pictures go.
void Page::clearImageBox() { _imageBox->removeAllChildren(); }

// ---- animation pieces ----

Action* Page::fadeIn(float seconds) { return platform::FadeTo::create(seconds, 255); }

// Four fades in of 1/12 s and three fades out of 1/6 s make 4/12 + 3/6 = 5/6 s, which
// BLINK_SECONDS must match. Ending on a fade in leaves the picture visible.
Action* Page::blink() {
  const float flash = TICK / 2;
  return platform::Sequence::create({fadeIn(flash), platform::FadeOut::create(TICK), fadeIn(flash),
                                     platform::FadeOut::create(TICK), fadeIn(flash), platform::FadeOut::create(TICK),
                                     fadeIn(flash)});
}

ImageView* Page::addBasePicture() { return addImageWithAction(picture(BASE_PICTURE), fadeIn()); }

// With t = 2 and the default fade, the image waits empty for 2 s, loads its picture and is fully
// visible at about 2.17 s.
ImageView* Page::showInBox(const std::string& name, float t, float fade) {
  return addNullImageWithAction(
      platform::Sequence::create({platform::Delay::create(t), ActionLoadImage(picture(name)), fadeIn(fade)}));
}

ImageView* Page::blinkInBox(const std::string& name, float t) {
  return addNullImageWithAction(
      platform::Sequence::create({platform::Delay::create(t), ActionLoadImage(picture(name)), blink()}));
}

// ---- the image view ----

void Page::runImageView(const std::string& name, const std::vector<Action*>& steps) {
  const std::string path = picture(name);
  // Loading comes first because the steps from addToImageView read the view's size, which the new
  // picture sets.
  std::vector<Action*> sequence = {platform::CallFunction::create([this, path]() {
                                     if (_imageView != nullptr) _imageView->loadTexture(path);
                                     requestDoLayout();
                                   }),
                                   fadeIn()};
  // The steps follow the fade, so their own delays count from 1/6 s after the sequence began.
  sequence.insert(sequence.end(), steps.begin(), steps.end());
  // The fade starts from the view's present opacity, so the view must be cleared beforehand for it
  // to rise from transparent.
  if (_imageView != nullptr) _imageView->runAction(platform::Sequence::create(sequence));
}

Action* Page::addToImageView(const std::string& name, bool blinking) {
  return addToImageView(name, blinking, Point(0.5f, 0.5f),
                        [](const Size& view) { return Point(view.width / 2, view.height / 2); });
}

// The placement is evaluated when the step runs, not when it is made, because only then does the
// view have the size of its loaded picture.
Action* Page::addToImageView(const std::string& name, bool blinking, const Point& anchor, Placement where) {
  return platform::CallFunction::create([this, name, blinking, anchor, where]() {
    if (_imageView == nullptr) return;
    addImageViewChild(name, blinking, anchor, where(_imageView->getContentSize()));
  });
}

void Page::addImageViewChild(const std::string& name, bool blinking, const Point& anchor, const Point& position) {
  if (_imageView == nullptr) return;
  ImageView* child = ImageView::create(picture(name));
  if (child == nullptr) return;
  child->setAnchorPoint(anchor);
  child->setPosition(position);
  child->setOpacity(0);
  _imageView->addChild(child);
  // The child animates on its own and the view's sequence moves on at once. A step meant to follow
  // a blink therefore needs a delay of at least 5/6 s before it.
  child->runAction(blinking ? blink() : fadeIn());
}

void Page::clearImageView() {
  if (_imageView == nullptr) return;
  // Stopped first, so that no waiting step can add a child after the children have been removed.
  _imageView->stopAllActions();
  _imageView->removeAllChildren();
  _imageView->setOpacity(0);
}

void Page::replaceImageView(platform::Widget* widget) {
  if (_imageView == nullptr || widget == nullptr) return;
  // Cloned before the removal, which may free the view and its layout parameter with it.
  platform::LayoutParameter* spot = _imageView->getLayoutParameter()->clone();
  _imageView->removeFromParent();
  // From here on getImageView returns null, and the methods that fill or clear the view do
  // nothing. A second replacement is ignored for the same reason.
  _imageView = nullptr;
  widget->setAnchorPoint(Point(0.5f, 0));
  widget->setLayoutParameter(spot);
  addChild(widget);
}

// ---- legend and practice pages ----

namespace {

const platform::Color kLegendInk(45, 19, 4);
constexpr float kLegendFont = 60;
constexpr float kGroupGap = 100;
constexpr float kRowGap = 80;

platform::LinearLayoutParameter* linear(platform::LinearLayoutParameter::Gravity gravity,
                                        const platform::Margin& margin) {
  platform::LinearLayoutParameter* spot = platform::LinearLayoutParameter::create();
  spot->setGravity(gravity);
  spot->setMargin(margin);
  return spot;
}

// A picture followed by its word, centred vertically; the two widgets are
// appended to `legend`.
platform::HBox* legendGroup(const std::string& name, const std::string& key, std::vector<platform::Widget*>& legend) {
  platform::HBox* group = platform::HBox::create();
  ImageView* mark = ImageView::create(Page::picture(name));
  platform::Text* word =
      platform::Text::create(Localization::getInstance()->getLocalizationString(key), "", kLegendFont);
  if (group == nullptr || mark == nullptr || word == nullptr) return nullptr;
  word->setTextColor(kLegendInk);
  const auto centred = platform::LinearLayoutParameter::Gravity::CenterVertical;
  mark->setLayoutParameter(linear(centred, platform::Margin()));
  word->setLayoutParameter(linear(centred, platform::Margin()));
  const Size m = mark->getContentSize();
  const Size w = word->getContentSize();
  // The widgets stand side by side, so widths add and the taller one sets the height: 100 by 80
  // beside 200 by 60 gives 300 by 80.
  group->setContentSize(Size(m.width + w.width, std::max(m.height, w.height)));
  group->addChild(mark);
  group->addChild(word);
  // Listed only once the group is complete, so a failed group adds nothing of its own.
  legend.push_back(mark);
  legend.push_back(word);
  return group;
}

// The legend's row: the "Illegal" group, a gap, the "Legal" group. Its
// marks and words are added to `legend`; null when a part is missing.
platform::HBox* legendRow(std::vector<platform::Widget*>& legend) {
  platform::HBox* row = platform::HBox::create();
  if (row == nullptr) return nullptr;
  platform::HBox* illegal = legendGroup("E4.4noway@3x.png", "Illegal", legend);
  platform::HBox* legal = legendGroup("E4.4go@3x.png", "Legal", legend);
  // The first group may already have listed its widgets when the second fails, so a caller must
  // drop the list on null; both callers return an empty one instead.
  if (illegal == nullptr || legal == nullptr) return nullptr;
  const auto none = platform::LinearLayoutParameter::Gravity::None;
  illegal->setLayoutParameter(linear(none, platform::Margin()));
  legal->setLayoutParameter(linear(none, platform::Margin(kGroupGap, 0, 0, 0)));
  const Size a = illegal->getContentSize();
  const Size b = legal->getContentSize();
  // The gap is the second group's left margin and has to be counted in the width: groups 300 and
  // 250 wide need 650.
  row->setContentSize(Size(a.width + kGroupGap + b.width, std::max(a.height, b.height)));
  row->addChild(illegal);
  row->addChild(legal);
  return row;
}

}  // namespace

// Unlike buildLegendRow, this does not hide the widgets; hideLegend has to do so before
// fadeInLegend can show an effect.
std::vector<platform::Widget*> Page::buildLegend(const std::string& pagePicture) {
  std::vector<platform::Widget*> legend;
  platform::VBox* column = platform::VBox::create();
  ImageView* page = ImageView::create(picture(pagePicture));
  if (column == nullptr || page == nullptr) return {};
  legend.push_back(page);
  platform::HBox* row = legendRow(legend);
  if (row == nullptr) return {};

  const auto across = platform::LinearLayoutParameter::Gravity::CenterHorizontal;
  page->setLayoutParameter(linear(across, platform::Margin()));
  row->setLayoutParameter(linear(across, platform::Margin(0, kRowGap, 0, 0)));
  const Size p = page->getContentSize();
  const Size r = row->getContentSize();
  // A page picture of 900 by 700 over a row of 650 by 90 gives a column of 900 by 870, with the 80
  // between them included.
  column->setContentSize(Size(std::max(p.width, r.width), p.height + kRowGap + r.height));
  column->addChild(page);
  column->addChild(row);
  replaceImageView(column);
  return legend;
}

std::vector<platform::Widget*> Page::buildLegendRow() {
  std::vector<platform::Widget*> legend;
  platform::HBox* row = legendRow(legend);
  if (row == nullptr) return {};
  row->setAnchorPoint(Point(0.5f, 0));
  row->setLayoutParameter(pictureSpot());
  addChild(row);
  // The row now stands at 642, where the box stood, so the box moves up by 80 to 722.
  _imageBox->setLayoutParameter(
      placed(Align::ParentBottomCenterHorizontal, platform::Margin(0, 0, 0, RAISED_PICTURE_BOTTOM)));
  // The widgets are hidden one by one, not through the row, because fadeInLegend raises the
  // opacity of each widget itself.
  for (platform::Widget* widget : legend) widget->setOpacity(0);
  requestDoLayout();
  return legend;
}

void Page::fadeInLegend(const std::vector<platform::Widget*>& legend) {
  // Each widget gets an action of its own, since a running action belongs to a single target.
  for (platform::Widget* widget : legend) widget->runAction(fadeIn());
}

void Page::hideLegend(const std::vector<platform::Widget*>& legend) {
  for (platform::Widget* widget : legend) {
    // A fade still under way would raise the opacity again after it is set to 0.
    widget->stopAllActions();
    widget->setOpacity(0);
  }
}

void Page::addPracticeButtonToBox(const std::function<void()>* practice) {
  // One pulse lasts 2/3 + 1 + 1 + 1/6 s, about 2.83 s, and repeats until the button's actions are
  // stopped or it is removed.
  ImageView* button = addImageWithAction(
      picture("E4.5button@3x.png"), platform::RepeatForever::create(platform::Sequence::create(
                                        {fadeIn(2.0f / 3), platform::Delay::create(1), platform::FadeOut::create(1),
                                         platform::Delay::create(TICK)})));
  if (button == nullptr) return;
  button->setTouchEnabled(true);
  // The pointer is followed at click time, so a callback set after the button was made is still
  // used; the function object must outlive the button.
  button->addClickEventListener([practice](platform::Widget*) {
    if (practice != nullptr && *practice) (*practice)();
  });
}

void Page::startPracticeButton(const std::function<void()>* practice) {
  if (_imageView == nullptr) return;
  _imageView->loadTexture(picture("E4.5button@3x.png"));
  _imageView->setOpacity(0);
  _imageView->setTouchEnabled(true);
  _imageView->addClickEventListener([practice](platform::Widget*) {
    if (practice != nullptr && *practice) (*practice)();
  });
  requestDoLayout();
  // The view was made transparent above, so the first pulse rises from nothing, as it does in the
  // box.
  _imageView->runAction(platform::RepeatForever::create(platform::Sequence::create(
      {fadeIn(2.0f / 3), platform::Delay::create(1), platform::FadeOut::create(1), platform::Delay::create(TICK)})));
}
