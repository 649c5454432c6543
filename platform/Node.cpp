/*
 * Implements the tree of nodes that everything on stage is built from: ownership, order,
 * transforms, drawing and entering or leaving the stage. A parent holds one reference to each
 * child and keeps _children sorted by z order and then arrival, which both lookup and drawing rely
 * on. Adding to a running node enters the child at once, and removing runs its exit before
 * unlinking it. Actions and scheduled functions live in the Director's services, keyed by node,
 * and are dropped by cleanup and by the destructor.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cassert>

#include "platform/ActionRunner.h"
#include "platform/Director.h"
#include "platform/DrawVisitor.h"
#include "platform/EventDispatcher.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace platform {

Node* Node::create() { return createAndInit<Node>(); }

Node::Node() = default;

Node::~Node() {
  // The runner, scheduler and dispatcher know this node by its address, so their entries have to
  // go before the memory does.
  Director& director = Director::getInstance();
  director.getActionRunner().stopAllActions(this);
  director.getScheduler().unscheduleAll(this);
  director.getEventDispatcher().removeListenersForNode(this);
  // Every child is unlinked before any is released: a child's destructor may
  // ask a sibling to leave its parent (a player taking its arrow away), and
  // that must find no parent rather than this half-destroyed node.
  std::vector<Node*> children;
  children.swap(_children);
  for (Node* child : children) child->_parent = nullptr;
  for (Node* child : children) child->release();
}

bool Node::init() { return true; }

// ---- geometry ----

void Node::setPosition(float x, float y) { _position = Point(x, y); }
Point Node::getPosition() const { return _position; }
void Node::setAnchorPoint(const Point& anchor) { _anchorPoint = anchor; }
Point Node::getAnchorPoint() const { return _anchorPoint; }
void Node::setContentSize(const Size& size) { _contentSize = size; }
Size Node::getContentSize() const { return _contentSize; }

void Node::setScale(float scale) {
  _scaleX = scale;
  _scaleY = scale;
}
void Node::setScaleX(float scale) { _scaleX = scale; }
void Node::setScaleY(float scale) { _scaleY = scale; }
// Stands for both axes only while x and y scale are equal.
float Node::getScale() const { return _scaleX; }

void Node::setRotation(float degrees) { _rotation = degrees; }
float Node::getRotation() const { return _rotation; }

// ---- appearance ----

void Node::setVisible(bool visible) { _visible = visible; }
bool Node::isVisible() const { return _visible; }
void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }
uint8_t Node::getOpacity() const { return _opacity; }

// Multiplies in each ancestor's opacity up to the first one that does not cascade, rounding down
// at every level: 128 under a cascading parent of 128 gives 64.
uint8_t Node::getDisplayedOpacity() const {
  unsigned value = _opacity;
  for (const Node* up = _parent; up != nullptr && up->_cascadeOpacity; up = up->_parent)
    value = value * up->_opacity / 255;
  return static_cast<uint8_t>(value);
}

// ---- hierarchy ----

void Node::addChild(Node* child) { addChild(child, child->_localZOrder); }

void Node::addChild(Node* child, int localZOrder) {
  assert(child != nullptr && child != this);
  assert(child->_parent == nullptr && "a node has one parent");
  // This reference belongs to the parent and is given back in detachChild or in the parent's
  // destructor.
  child->retain();
  child->_parent = this;
  child->_orderOfArrival = _nextArrival++;
  insertChild(child, localZOrder);
  if (_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Set before attaching, so that an enter callback already sees the tag.
  child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  child->setName(name);
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  child->_localZOrder = localZOrder;
  // The binary search needs _children sorted already. Among equal z orders the later arrival goes
  // last and is therefore drawn on top.
  auto later = std::upper_bound(_children.begin(), _children.end(), child, [](const Node* a, const Node* b) {
    if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
    return a->_orderOfArrival < b->_orderOfArrival;
  });
  _children.insert(later, child);
}

void Node::setLocalZOrder(int z) {
  if (_parent == nullptr) {
    _localZOrder = z;
    return;
  }
  auto& siblings = _parent->_children;
  // The node must leave the list before its z order changes, or the list would no longer be sorted
  // for insertChild. Its arrival number stays, so going from 0 to 5 and back to 0 returns it to
  // its old place among the siblings at 0. The parent's reference is untouched.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  _parent->insertChild(this, z);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : _children)
    if (child->_tag == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : _children)
    if (child->_name == name) return child;
  return nullptr;
}

Scene* Node::getScene() {
  Node* root = this;
  while (root->_parent) root = root->_parent;
  // Null when the topmost ancestor is not a scene, as in a tree that is not on stage yet.
  return dynamic_cast<Scene*>(root);
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  detachChild(static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (_parent) _parent->removeChild(this, cleanup);
}

// The child leaves the stage while still attached, so its exit callbacks can
// still see their parent; it is unlinked before the release that may delete it.
void Node::detachChild(size_t index, bool cleanup) {
  // Keeps the child alive through its callbacks and the parent's release below.
  RefPtr<Node> child(_children[index]);
  if (child->_running) child->onExit();
  if (cleanup) child->cleanup();
  // Searched again because the callbacks may have shifted the children, which makes the index
  // stale.
  auto it = std::find(_children.begin(), _children.end(), child.get());
  if (it == _children.end()) return;  // an exit callback already removed it
  _children.erase(it);
  child->_parent = nullptr;
  child->release();
}

std::vector<RefPtr<Node>> Node::snapshotChildren() const {
  return std::vector<RefPtr<Node>>(_children.begin(), _children.end());
}

// ---- life on stage ----

void Node::onEnter() {
  _running = true;
  if (_onEnterCallback) _onEnterCallback();
  // Goes over a snapshot because callbacks may add or remove children. One that has left is
  // skipped, and so is one added meanwhile, which addChild already entered because _running is
  // set.
  for (const RefPtr<Node>& child : snapshotChildren())
    if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onExit() {
  if (_onExitCallback) _onExitCallback();
  for (const RefPtr<Node>& child : snapshotChildren())
    if (child->_parent == this && child->_running) child->onExit();
  // Cleared last, so the callback and the children's exits still see this node as running.
  _running = false;
}

void Node::cleanup() {
  stopAllActions();
  Director::getInstance().getScheduler().unscheduleAll(this);
  // Reaches the whole subtree, so removing a node with cleanup also stops the actions and
  // scheduled functions of its descendants.
  for (const RefPtr<Node>& child : snapshotChildren()) child->cleanup();
}

bool Node::isShownOnStage() const {
  for (const Node* n = this; n != nullptr; n = n->_parent)
    if (!n->_visible || !n->_running) return false;
  return true;
}

// ---- transforms ----

Transform2D Node::getNodeToParentTransform() const {
  // Applied right to left: move the anchor to the origin, scale, rotate, then move to the
  // position. Scale and rotation therefore turn around the anchor. A 100x50 node with anchor (0.5,
  // 0.5) at (200, 100), unscaled and unrotated, has its lower left corner at (150, 75).
  const Point anchorInPoints(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
  return Transform2D::translation(_position.x, _position.y) * Transform2D::rotation(_rotation) *
         Transform2D::scaling(_scaleX, _scaleY) * Transform2D::translation(-anchorInPoints.x, -anchorInPoints.y);
}

Transform2D Node::getNodeToWorldTransform() const {
  Transform2D t = getNodeToParentTransform();
  for (const Node* up = _parent; up != nullptr; up = up->_parent) t = up->getNodeToParentTransform() * t;
  return t;
}

Transform2D Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
Point Node::convertToNodeSpace(const Point& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Point Node::convertToWorldSpace(const Point& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// The result is in the parent's space, not in world space.
Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Point(), _contentSize)); }

// ---- actions and scheduled functions ----

Action* Node::runAction(Action* action) {
  assert(action != nullptr);
  Director::getInstance().getActionRunner().addAction(action, this);
  return action;
}

void Node::stopAllActions() { Director::getInstance().getActionRunner().stopAllActions(this); }
void Node::stopAction(Action* action) { Director::getInstance().getActionRunner().stopAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance().getActionRunner().stopActionsByTag(this, tag, false); }
void Node::stopAllActionsByTag(int tag) { Director::getInstance().getActionRunner().stopActionsByTag(this, tag, true); }
Action* Node::getActionByTag(int tag) const {
  return Director::getInstance().getActionRunner().getActionByTag(this, tag);
}
size_t Node::getNumberOfRunningActions() const { return Director::getInstance().getActionRunner().countActions(this); }

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  Director::getInstance().getScheduler().schedule(this, key, interval, std::move(fn));
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
  return Director::getInstance().getScheduler().isScheduled(this, key);
}

// ---- hooks ----

bool Node::hitTest(const Point& worldPoint) const {
  // Testing in local space makes the check hold for rotated and scaled nodes too.
  return Rect(Point(), _contentSize).containsPoint(convertToNodeSpace(worldPoint));
}

void Node::draw(DrawVisitor&, const Transform2D&) {}

void Node::visit(DrawVisitor& visitor) {
  // Climbs the ancestors once for the starting node; below it, visitWith passes each world
  // transform down.
  const Transform2D parentWorld = _parent ? _parent->getNodeToWorldTransform() : Transform2D::identity();
  visitWith(visitor, parentWorld);
}

void Node::visitWith(DrawVisitor& visitor, const Transform2D& parentWorld) {
  // Hides the whole subtree, since children are reached only from here.
  if (!_visible) return;
  const Transform2D world = parentWorld * getNodeToParentTransform();
  beginVisit(visitor, world);
  size_t i = 0;
  // Children with a negative z order are drawn behind this node. As the list is sorted, i stops at
  // the first of the others, and the second loop continues from there after the node's own draw.
  for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visitWith(visitor, world);
  visitor.enterNode(*this, world);
  draw(visitor, world);
  for (; i < _children.size(); ++i) _children[i]->visitWith(visitor, world);
  endVisit(visitor);
}

std::string Node::describe() const { return {}; }

}  // namespace platform
