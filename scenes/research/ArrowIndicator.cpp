#include "scenes/research/ArrowIndicator.h"

#include <cmath>

#include "platform/Color.h"
#include "platform/DrawNode.h"
#include "platform/Label.h"

namespace {

constexpr platform::Color ARROW_COLOR{82, 133, 80, 255};
constexpr platform::Color LABEL_COLOR{255, 255, 255, 255};
constexpr float PULL_BACK = 30;
constexpr float WING = 15;
constexpr float LABEL_SIZE = 40;

}  // namespace

ArrowIndicator* ArrowIndicator::create() { return platform::createAndInit<ArrowIndicator>(); }

bool ArrowIndicator::init() {
  if (!Node::init()) return false;
  setOnEnterCallback([this] { drawArrow(); });
  return true;
}

void ArrowIndicator::drawArrow() {
  if (_drawn) return;  // entering again (a scene popped back) draws nothing twice
  const float dx = _end.x - _start.x;
  const float dy = _end.y - _start.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= PULL_BACK) return;
  _drawn = true;
  // The dot's far edge touches the destination's centre.
  const float pulled = (length - PULL_BACK) / length;
  _end = platform::Point(_start.x + pulled * dx, _start.y + pulled * dy);
  // The wedge's base: a point a little way back from the end, turned about
  // the end to either side of the line.
  const float ux = -dx / length, uy = -dy / length;
  const platform::Point back(_end.x + WING * ux, _end.y + WING * uy);
  const platform::Point left(_end.x - (back.y - _end.y), _end.y + (back.x - _end.x));
  const platform::Point right(_end.x + (back.y - _end.y), _end.y - (back.x - _end.x));

  platform::DrawNode* draw = platform::DrawNode::create();
  if (draw == nullptr) return;
  draw->setLineWidth(2);
  draw->drawTriangle(_start, left, right, ARROW_COLOR);
  draw->drawDot(_end, DOT_RADIUS, ARROW_COLOR);
  addChild(draw);

  platform::Label* label = platform::Label::createWithSystemFont(_label, "", LABEL_SIZE);
  if (label == nullptr) return;
  label->setTextColor(LABEL_COLOR);
  label->setPosition(_end);
  addChild(label);
}
