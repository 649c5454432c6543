/*
 * Fades in a legend whose first widget is the bare board, then stacks five pictures on that board
 * from one timed sequence. Each picture is created only when its step comes up, and stop takes
 * them all off again.
 */
#include "scenes/beginner/L5Page4.h"

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Sequence.h"

namespace {

const char* const kSteps[] = {"E8.2gif0001@3x.png", "E8.4gif0001@3x.png", "E8.4gif0002@3x.png", "E8.4gif0003@3x.png",
                              "E8.4gif0004@3x.png"};

}  // namespace

bool L5Page4::init() {
  if (!Page::init()) return false;
  // Left opaque: the page shows whole while it first scrolls into view.
  _legend = buildLegend(BASE_PICTURE);
  if (_legend.empty()) return false;
  // start and stop use _pagePicture without a check, so init fails unless the first legend widget
  // is an image view.
  _pagePicture = dynamic_cast<platform::ImageView*>(_legend.front());
  return _pagePicture != nullptr;
}

void L5Page4::start() {
  stop();
  fadeInLegend(_legend);
  std::vector<platform::Action*> steps;
  // The pictures come at 1, 2, 3, 4 and 5 ticks, each centred on the board and faded in from
  // transparent.
  for (const char* name : kSteps) {
    steps.push_back(platform::Delay::create(TICK));
    steps.push_back(platform::CallFunction::create([this, name]() {
      platform::ImageView* child = platform::ImageView::create(picture(name));
      if (child == nullptr) return;
      const platform::Size size = _pagePicture->getContentSize();
      child->setAnchorPoint(platform::Point(0.5f, 0.5f));
      child->setPosition(platform::Point(size.width / 2, size.height / 2));
      child->setOpacity(0);
      _pagePicture->addChild(child);
      child->runAction(fadeIn());
    }));
  }
  steps.push_back(platform::Delay::create(TICK));
  _pagePicture->runAction(platform::Sequence::create(steps));
}

void L5Page4::stop() {
  hideLegend(_legend);
  _pagePicture->removeAllChildren();
}
