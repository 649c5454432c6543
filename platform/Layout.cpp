/*
 * Computes child positions for the box kinds and draws the background behind them. Changes to
 * children, size or kind reach requestDoLayout(), which runs doLayout() at once unless a pass is
 * already running. Each pass works out a left and a top edge per child and lets placeBox() convert
 * them to an anchor position. The y axis points up, so a top edge is the larger y and stacking
 * downwards subtracts.
 */
#include "platform/Layout.h"

#include <cmath>
#include <vector>

#include "platform/DrawVisitor.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Log.h"
#include "platform/NineSlice.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/TextureCache.h"

namespace platform {

namespace {

// The child's size in this box's units. The absolute value keeps a mirrored child, with negative
// scale, from getting a negative size. Rotation is not considered.
Size placedSize(const Node* child) {
  const Size s = child->getContentSize();
  return Size(s.width * std::fabs(child->getScaleX()), s.height * std::fabs(child->getScaleY()));
}

// Moves the child so its box has this left and top edge.
void placeBox(Node* child, float left, float top) {
  const Size s = placedSize(child);
  const Point ap = child->getAnchorPoint();
  // The anchor is a fraction from the left and bottom, hence 1 - ap.y from the top. For a 100x40
  // child with anchor (0.5, 0.25), left 20 and top 200 give x = 20 + 50 = 70 and y = 200 - 30 =
  // 170.
  child->setPosition(left + ap.x * s.width, top - (1 - ap.y) * s.height);
}

struct Box {
  float left, right, top, bottom;
};

// The reverse of placeBox(): recovers the edges from the child's current position, so a sibling
// must be placed before its box is used.
Box boxOf(const Node* child) {
  const Size s = placedSize(child);
  const Point ap = child->getAnchorPoint();
  const Point p = child->getPosition();
  const float left = p.x - ap.x * s.width;
  const float bottom = p.y - ap.y * s.height;
  return {left, left + s.width, bottom + s.height, bottom};
}

// The linear parameter a linear box uses, or null when the child keeps its
// own position.
const LinearLayoutParameter* linearOf(const Widget* widget, const LinearLayoutParameter& fallback) {
  // A linear parameter wins when the widget has both kinds.
  if (auto* p = widget->getLayoutParameter(LayoutParameter::Type::Linear))
    return static_cast<const LinearLayoutParameter*>(p);
  // The fallback is returned by address, so the caller's object must outlive the use of the
  // result.
  if (widget->getLayoutParameter(LayoutParameter::Type::Relative) != nullptr) return nullptr;
  return &fallback;
}

}  // namespace

Layout* Layout::create() { return createAndInit<Layout>(); }

bool Layout::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Point(0, 0));
  _ignoreSize = false;
  return true;
}

void Layout::setLayoutType(Type type) {
  _type = type;
  requestDoLayout();
}

bool Layout::setBackGroundImage(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance().addImage(file);
  if (texture == nullptr) {
    Log::write("Layout: cannot load background %s", file.c_str());
    return false;
  }
  // Assigned only after a successful load, so a failure keeps the previous picture.
  _background = texture;
  return true;
}

void Layout::removeBackGroundImage() { _background.reset(); }

Size Layout::getBackGroundImageTextureSize() const { return _background ? _background->getContentSize() : Size(); }

void Layout::addChild(Node* child, int localZOrder) {
  // The base call comes first so that the pass below already sees the new child.
  Widget::addChild(child, localZOrder);
  requestDoLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
  // Removal comes first too, so the remaining children close the gap.
  Widget::removeChild(child, cleanup);
  requestDoLayout();
}

void Layout::removeAllChildren(bool cleanup) {
  Widget::removeAllChildren(cleanup);
  requestDoLayout();
}

// Right, centre and top edges all derive from the content size, so they must be recomputed.
void Layout::onSizeChanged() { requestDoLayout(); }

void Layout::requestDoLayout() {
  // Drops requests raised while children are being placed, which would otherwise enter doLayout()
  // again. forceDoLayout() does not go through this check.
  if (_layingOut) return;
  doLayout();
}

void Layout::doLayout() {
  _layingOut = true;
  switch (_type) {
    case Type::Absolute: break;
    case Type::Vertical: doLinearVertical(); break;
    case Type::Horizontal: doLinearHorizontal(); break;
    case Type::Relative: doRelative(); break;
  }
  _layingOut = false;
}

void Layout::doLinearVertical() {
  const Size box = getContentSize();
  // Default parameter for widgets without one; it lives for the whole loop because linearOf() may
  // return its address.
  const LinearLayoutParameter none;
  float top = box.height;
  for (Node* child : getChildren()) {
    auto* widget = dynamic_cast<Widget*>(child);
    // Skipped children do not move top, so they take no room in the stack.
    if (widget == nullptr) continue;
    const LinearLayoutParameter* p = linearOf(widget, none);
    if (p == nullptr) continue;
    const Margin& m = p->getMargin();
    const Size s = placedSize(child);
    // Left is the default for gravities not handled below. Centring in a box 200 wide, a child 50
    // wide with margins 10 and 4 gets 75 + 10 - 4 = 81.
    float left = m.left;
    if (p->getGravity() == LinearLayoutParameter::Gravity::Right) left = box.width - m.right - s.width;
    else if (p->getGravity() == LinearLayoutParameter::Gravity::CenterHorizontal)
      left = (box.width - s.width) / 2 + m.left - m.right;
    const float childTop = top - m.top;
    placeBox(child, left, childTop);
    // Margins add up rather than overlap. In a box 300 high, a child 40 high with top margin 10
    // and bottom margin 5 starts at 290 and leaves top at 290 - 40 - 5 = 245 for the next.
    top = childTop - s.height - m.bottom;
  }
}

void Layout::doLinearHorizontal() {
  const Size box = getContentSize();
  const LinearLayoutParameter none;
  float left = 0;
  for (Node* child : getChildren()) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (widget == nullptr) continue;
    const LinearLayoutParameter* p = linearOf(widget, none);
    if (p == nullptr) continue;
    const Margin& m = p->getMargin();
    const Size s = placedSize(child);
    // Top is the default. Centring uses half the sum of the heights because this is a top edge: a
    // child 20 high in a box 100 high gets 60 and covers 40 to 60, before margins shift it.
    float top = box.height - m.top;
    if (p->getGravity() == LinearLayoutParameter::Gravity::Bottom) top = m.bottom + s.height;
    else if (p->getGravity() == LinearLayoutParameter::Gravity::CenterVertical)
      top = (box.height + s.height) / 2 - m.top + m.bottom;
    const float childLeft = left + m.left;
    placeBox(child, childLeft, top);
    // The next child starts after this one's right margin: from 0, with margins 10 and 5 and width
    // 50, that is 65.
    left = childLeft + s.width + m.right;
  }
}

namespace {

using Align = RelativeLayoutParameter::Align;

// Relies on the enum order: sibling alignments must be declared from LocationAboveLeftAlign
// onwards, after the parent ones.
bool isLocation(Align a) { return a >= Align::LocationAboveLeftAlign; }

// Left and top edges for an alignment against the box.
void alignToParent(Align a, const Size& box, const Size& s, const Margin& m, float& left, float& top) {
  // Centred axes ignore the margins, unlike centring in the linear boxes.
  const float centreLeft = (box.width - s.width) / 2;
  const float centreTop = (box.height + s.height) / 2;
  const float rightLeft = box.width - m.right - s.width;
  const float bottomTop = m.bottom + s.height;
  switch (a) {
    case Align::ParentTopLeft: left = m.left, top = box.height - m.top; break;
    case Align::ParentTopCenterHorizontal: left = centreLeft, top = box.height - m.top; break;
    case Align::ParentTopRight: left = rightLeft, top = box.height - m.top; break;
    case Align::ParentLeftCenterVertical: left = m.left, top = centreTop; break;
    case Align::CenterInParent: left = centreLeft, top = centreTop; break;
    case Align::ParentRightCenterVertical: left = rightLeft, top = centreTop; break;
    case Align::ParentLeftBottom: left = m.left, top = bottomTop; break;
    case Align::ParentBottomCenterHorizontal: left = centreLeft, top = bottomTop; break;
    case Align::ParentRightBottom: left = rightLeft, top = bottomTop; break;
    default: break;
  }
}

// Left and top edges for an alignment beside a sibling's box.
void alignToSibling(Align a, const Box& b, const Size& s, const Margin& m, float& left, float& top) {
  // Gaps come from the placed child's own margins; the sibling's are not passed in. Above a
  // sibling whose top is 100, a child 20 high with bottom margin 5 gets top 125, leaving its
  // bottom edge at 105. Centred axes use no margin.
  const float midX = (b.left + b.right) / 2 - s.width / 2;
  const float midY = (b.top + b.bottom) / 2 + s.height / 2;
  switch (a) {
    case Align::LocationAboveLeftAlign: left = b.left + m.left, top = b.top + m.bottom + s.height; break;
    case Align::LocationAboveCenter: left = midX, top = b.top + m.bottom + s.height; break;
    case Align::LocationAboveRightAlign: left = b.right - m.right - s.width, top = b.top + m.bottom + s.height; break;
    case Align::LocationLeftOfTopAlign: left = b.left - m.right - s.width, top = b.top - m.top; break;
    case Align::LocationLeftOfCenter: left = b.left - m.right - s.width, top = midY; break;
    case Align::LocationLeftOfBottomAlign:
      left = b.left - m.right - s.width, top = b.bottom + m.bottom + s.height;
      break;
    case Align::LocationRightOfTopAlign: left = b.right + m.left, top = b.top - m.top; break;
    case Align::LocationRightOfCenter: left = b.right + m.left, top = midY; break;
    case Align::LocationRightOfBottomAlign: left = b.right + m.left, top = b.bottom + m.bottom + s.height; break;
    case Align::LocationBelowLeftAlign: left = b.left + m.left, top = b.bottom - m.top; break;
    case Align::LocationBelowCenter: left = midX, top = b.bottom - m.top; break;
    case Align::LocationBelowRightAlign: left = b.right - m.right - s.width, top = b.bottom - m.top; break;
    default: break;
  }
}

}  // namespace

// Places children in repeated passes, because one may depend on a sibling that comes later in the
// list. Only widgets with a relative parameter and an alignment other than None take part; the
// others keep their position.
void Layout::doRelative() {
  struct Item {
    Widget* widget;
    const RelativeLayoutParameter* parameter;
    bool placed;
  };
  std::vector<Item> items;
  for (Node* child : getChildren()) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (widget == nullptr) continue;
    auto* p = static_cast<const RelativeLayoutParameter*>(widget->getLayoutParameter(LayoutParameter::Type::Relative));
    if (p == nullptr || p->getAlign() == Align::None) continue;
    items.push_back({widget, p, false});
  }
  // Searches just the collected items, so a sibling without a relative parameter is not found.
  // With duplicate names the first in child order wins. The returned pointers stay valid because
  // items no longer grows.
  auto findSibling = [&items](const std::string& name) -> Item* {
    if (name.empty()) return nullptr;
    for (Item& item : items)
      if (item.parameter->getRelativeName() == name) return &item;
    return nullptr;
  };
  const Size box = getContentSize();
  // A child beside a sibling waits until that sibling is placed; children
  // left in a cycle, or beside a name nobody has, keep their position.
  for (size_t pass = 0; pass <= items.size(); ++pass) {
    // With A beside B and B aligned to the box, listed in that order, the first pass skips A and
    // places B, and the second places A.
    bool progress = false;
    for (Item& item : items) {
      if (item.placed) continue;
      const Align a = item.parameter->getAlign();
      const Size s = placedSize(item.widget);
      const Margin& m = item.parameter->getMargin();
      float left = 0, top = 0;
      if (!isLocation(a)) {
        alignToParent(a, box, s, m, left, top);
      } else {
        Item* sibling = findSibling(item.parameter->getRelativeToWidgetName());
        if (sibling == nullptr || sibling == &item) {
          item.placed = true;
          continue;
        }
        // The sibling's current position may still be stale, so this child waits for a later pass.
        if (!sibling->placed) continue;
        alignToSibling(a, boxOf(sibling->widget), s, m, left, top);
      }
      placeBox(item.widget, left, top);
      item.placed = progress = true;
    }
    if (!progress) break;
  }
}

// ---- drawing ----

void Layout::draw(DrawVisitor& visitor, const Transform2D& world) {
  const uint8_t opacity = getDisplayedOpacity();
  const Size size = getContentSize();
  if (_colorType == BackGroundColorType::Solid) {
    Color c = _backgroundColor;
    // Scales the colour's alpha by the displayed opacity: 200 at opacity 128 gives 25600 / 255 =
    // 100.
    c.a = static_cast<uint8_t>(c.a * opacity / 255);
    visitor.drawSolidRect(world, size, c);
  }
  if (!_background) return;
  const Color tint(255, 255, 255, opacity);
  // Nine-slice patches are computed for the full box size, so the centring below does not apply.
  if (_scale9) {
    for (const TextureQuad& quad : NineSlice::patches(_background.get(), _capInsets, size, tint))
      visitor.drawTexture(world, quad);
    return;
  }
  const Size picture = _background->getContentSize();
  TextureQuad quad;
  quad.texture = _background.get();
  quad.source = Rect(Point(), picture);
  // A picture larger than the box gets a negative offset: 140 wide in a box of 100 starts at -20
  // and overhangs both sides equally.
  quad.target =
      Rect((size.width - picture.width) / 2, (size.height - picture.height) / 2, picture.width, picture.height);
  quad.color = tint;
  visitor.drawTexture(world, quad);
}

void Layout::beginVisit(DrawVisitor& visitor, const Transform2D& world) {
  // The clip is in the box's own coordinates, with world passed along. endVisit() tests the same
  // flag, so clipping must not be switched between the two calls or push and pop lose their
  // pairing.
  if (_clipping) visitor.pushClipRect(world, Rect(Point(), getContentSize()));
}

void Layout::endVisit(DrawVisitor& visitor) {
  if (_clipping) visitor.popClipRect();
}

std::string Layout::describe() const {
  // Indexed by the enum value, so the names must follow the order of Type.
  static const char* const kinds[] = {"absolute", "vertical", "horizontal", "relative"};
  return std::string("layout=") + kinds[static_cast<int>(_type)];
}

// ---- cloning ----

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
  const auto* layout = dynamic_cast<const Layout*>(model);
  if (layout == nullptr) return;
  _type = layout->_type;
  // The clone shares the model's texture rather than loading it again.
  _background = layout->_background;
  _scale9 = layout->_scale9;
  _capInsets = layout->_capInsets;
  _colorType = layout->_colorType;
  _backgroundColor = layout->_backgroundColor;
  _clipping = layout->_clipping;
}

}  // namespace platform
