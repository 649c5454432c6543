/*
 * Builds the scrolling lesson path and shows progress on it. init computes the points of the path
 * first; addLesson then places a lesson's button, path line and title there and records the button
 * with its tick in _items. setProgress walks _items to tick and unlock lessons, while
 * jumpToProgress reads _points to scroll. A tap carries only the button's tag to the callback, so
 * what a lesson opens is decided outside the map.
 */
#include "scenes/beginner/BeginnerMap.h"

#include <algorithm>

#include "platform/Color.h"
#include "platform/Director.h"
#include "platform/HBox.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Text.h"
#include "services/Localization.h"

using platform::Point;
using platform::Size;

// The position in this table is the lesson index that buttons carry as tags and
// BeginnerMapScene::makeLesson switches on, so both must keep the same order.
const BeginnerMap::Lesson BeginnerMap::LESSONS[10] = {
    {"common/beginner/E1.1chessboard@3x.png", "Know the board"},
    {"common/beginner/E1.2chess@3x.png", "Know the pieces"},
    {"common/beginner/E1.3king@3x.png", "Move the general"},
    {"common/beginner/E1.4mandarins@3x.png", "Move the advisor"},
    {"common/beginner/E1.5elephants@3x.png", "Move the elephant"},
    {"common/beginner/E1.6knights@3x.png", "Move the horse"},
    {"common/beginner/E1.7rooks@3x.png", "Move the chariot"},
    {"common/beginner/E1.8cannons@3x.png", "Move the cannon"},
    {"common/beginner/E1.9pawns@3x.png", "Move the soldier"},
    {"common/beginner/E1.10pk@3x.png", "PK"},
};

namespace {

const char* const kTick = "common/beginner/E1right@3x.png";
const char* const kLineUp = "common/beginner/E1line2@3x.png";    // from a left lesson up to a right one
const char* const kLineBack = "common/beginner/E1line1@3x.png";  // from a right lesson up to a left one

platform::LinearLayoutParameter* middle() {
  auto* parameter = platform::LinearLayoutParameter::create();
  parameter->setGravity(platform::LinearLayoutParameter::Gravity::CenterVertical);
  return parameter;
}

}  // namespace

BeginnerMap* BeginnerMap::create(int count) { return platform::createAndInit<BeginnerMap>(count); }

bool BeginnerMap::init(int count) {
  if (!ScrollView::init()) return false;
  const Size visible = platform::Director::getInstance().getVisibleSize();
  const float s = visible.width / 1080;
  _count = std::max(count, 0);
  // Room for one slot more than the lessons, rounded up to groups of four: ten lessons give 14 / 4
  // = 3 groups and so 12 points. The point at index _count therefore exists, and jumpToProgress
  // can use it when all lessons are done.
  const int pages = (_count + 4) / 4;
  const float innerHeight = (pages - 0.25f * (4 - ((_count + 1) % 4))) * 1920 * s;

  _inner = platform::Layout::create();
  if (_inner == nullptr) return false;
  _inner->setContentSize(Size(1080 * s, innerHeight));
  // At a width of 1080, lesson 0 is at (284, 500) and lesson 1 at (824, 980). The points must
  // exist before the first addLesson, which also reads the point after its own.
  for (int k = 0; k < 4 * pages; ++k)
    _points.push_back(Point(k % 2 == 0 ? 284 * s : (284 + 540) * s, 500 * s + 480 * s * k));
  for (int j = 0; j < _count; ++j) addLesson(j, s);

  setScrollBarEnabled(false);
  setBounceEnabled(false);
  setDirection(Direction::Vertical);
  setContentSize(visible);
  setPosition(0, 0);
  setInnerContainerSize(_inner->getContentSize());
  addChild(_inner);
  jumpToBottom();
  return true;
}

void BeginnerMap::addLesson(int j, float scale) {
  const Lesson& lesson = LESSONS[j % 10];
  const Point at = _points[j];
  platform::Button* button = platform::Button::create(lesson.picture, "", lesson.picture);
  if (button == nullptr) return;
  button->setPosition(at);
  button->setTag(j);
  setOpen(button, false);
  // _onClick is read at the tap, so the callback may be set after init, as BeginnerMapScene does.
  button->addClickEventListener([this](platform::Widget* sender) {
    if (_onClick) _onClick(sender->getTag());
  });
  _inner->addChild(button, 1);

  if (j < _count - 1 && j < static_cast<int>(_points.size()) - 1) {
    const Point next = _points[j + 1];
    if (platform::ImageView* line = platform::ImageView::create(j % 2 == 0 ? kLineUp : kLineBack)) {
      // The name plate juts out under the next lesson's picture towards this
      // one: the path keeps clear of it, a little to the side it comes from
      // and a little shorter at both ends, and runs under the pictures.
      const float aside = (j % 2 == 0 ? -PATH_ASIDE : PATH_ASIDE) * scale;
      line->setPosition((at.x + next.x) / 2 + aside, (at.y + next.y) / 2);
      line->setScale(PATH_SHORTER);
      _inner->addChild(line, 0);
    }
  }

  platform::HBox* label = platform::HBox::create();
  platform::ImageView* check = platform::ImageView::create(kTick);
  platform::Text* title =
      platform::Text::create(Localization::getInstance()->getLocalizationString(lesson.title), "", 60);
  // Without a label the button stays on the path but gets no entry in _items, so setProgress never
  // unlocks it.
  if (label == nullptr || check == nullptr || title == nullptr) return;
  check->setVisible(false);
  check->setLayoutParameter(middle());
  title->setTextColor(platform::Color(30, 19, 9));
  title->setLayoutParameter(middle());
  const Size c = check->getContentSize();
  const Size t = title->getContentSize();
  label->setContentSize(Size(c.width + t.width, std::max(c.height, t.height)));
  label->addChild(check);
  label->addChild(title);
  label->setAnchorPoint(Point(0.5f, 0));
  label->setPosition(at.x - 34, at.y - button->getContentSize().height / 2);
  _inner->addChild(label, 1);
  _items[j] = Item{check, button};
}

void BeginnerMap::setOpen(platform::Button* button, bool open) {
  button->setEnabled(open);
  // The disabled picture is the lesson's own picture, faded.
  button->setOpacity(open ? 255 : LOCKED_OPACITY);
}

void BeginnerMap::setProgress(int progress) {
  // A progress equal to _count is valid: the lessons are all ticked and none is current. Lessons
  // above progress are not touched below, so what keeps them closed is the lock from addLesson.
  if (progress < 0 || progress > _count) return;
  for (auto& entry : _items) {
    const int j = entry.first;
    Item& item = entry.second;
    if (j < progress) {
      item.check->setVisible(true);
      setOpen(item.button, true);
    } else if (j == progress) {
      item.check->setVisible(false);
      setOpen(item.button, true);
    }
  }
  _progress = progress;
}

void BeginnerMap::jumpToProgress(int index) {
  if (index < 0 || index > _count || index >= static_cast<int>(_points.size())) {
    jumpToBottom();
    return;
  }
  const float visibleHeight = getContentSize().height;
  const float range = _inner->getContentSize().height - visibleHeight;
  // A path no taller than the screen leaves nothing to scroll, and a range of 0 would divide by
  // zero below.
  if (range <= 0) {
    jumpToBottom();
    return;
  }
  // 100 percent is the bottom of the path. On a 1080 by 1920 screen with ten lessons the range is
  // 5280 - 1920 = 3360, so index 5 at y = 2900 gives about 42. Index 0 gives about 114 and is held
  // at 100.
  const float percent = 100 - (_points[index].y - visibleHeight / 2) * 100 / range;
  jumpToPercentVertical(std::min(100.0f, std::max(0.0f, percent)));
}
