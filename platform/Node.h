#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Point.h"
#include "platform/Rect.h"
#include "platform/RefCounted.h"
#include "platform/RefPtr.h"
#include "platform/Size.h"
#include "platform/Transform2D.h"

namespace platform {

class Action;
class DrawVisitor;
class Scene;

// The scene-graph node every visible class derives from.
//
// Geometry: a node sits at its position in its parent's space; its local
// space runs from (0,0) to its content size, and the anchor point (a
// fraction of the content size, possibly negative) is the local point that
// lands on the position and the pivot for rotation and scale. Rotation is in
// degrees, clockwise positive.
//
// Ownership: a parent holds one reference on each child. Removing a child
// releases it, so a child nobody else holds is destroyed inside the removal.
//
// Life on stage: a node is "running" between onEnter and onExit, i.e. while
// it is part of the running scene. Its actions and scheduled functions only
// advance while it runs, and its scene-graph listeners only hear input while
// it runs and it and all its ancestors are visible. onEnter runs the enter
// callback first and then the children in draw order; onExit does the same
// with the exit callback. cleanup() (on removal with cleanup, and on a scene
// leaving the stack) stops the actions and schedules of the whole subtree.
//
// The setters the interface kit redirects (position, anchor, scale,
// rotation, content size, visibility, opacity) are virtual; their point and
// per-axis convenience forms forward to the virtual ones, so an override
// catches every caller. Transforms always use the node's own fields.
class Node : public RefCounted {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  Node();
  ~Node() override;
  // Plain nodes cannot fail; subclasses call Node::init() first and fail with it.
  virtual bool init();

  // ---- geometry ----
  virtual void setPosition(float x, float y);
  void setPosition(const Point& p) { setPosition(p.x, p.y); }
  virtual Point getPosition() const;
  float getPositionX() const { return getPosition().x; }
  float getPositionY() const { return getPosition().y; }
  void setPositionX(float x) { setPosition(x, getPosition().y); }
  void setPositionY(float y) { setPosition(getPosition().x, y); }

  virtual void setAnchorPoint(const Point& anchor);
  void setAnchorPoint(float x, float y) { setAnchorPoint(Point(x, y)); }
  virtual Point getAnchorPoint() const;

  virtual void setContentSize(const Size& size);
  virtual Size getContentSize() const;

  virtual void setScale(float scale);
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  virtual float getScale() const;
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }

  virtual void setRotation(float degrees);
  virtual float getRotation() const;

  // ---- appearance ----
  virtual void setVisible(bool visible);
  virtual bool isVisible() const;
  virtual void setOpacity(uint8_t opacity);
  virtual uint8_t getOpacity() const;
  // Own opacity multiplied by the displayed opacity of each ancestor that
  // cascades, up to the first one that does not.
  uint8_t getDisplayedOpacity() const;
  // Off by default: a transparent colour layer (a popup's root) must not
  // hide its children. Widgets switch it on so titles fade with buttons.
  void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
  bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }

  // ---- identity ----
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setName(const std::string& name) { _name = name; }
  const std::string& getName() const { return _name; }

  // ---- hierarchy ----
  void addChild(Node* child);
  // Every add form ends here, so a container that keeps its content
  // elsewhere (a scroll view's inner container) redirects them all.
  virtual void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // Children in draw order: by z, equal z in the order they were added.
  const std::vector<Node*>& getChildren() const { return _children; }
  size_t getChildrenCount() const { return _children.size(); }
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(const std::string& name) const;
  Node* getParent() const { return _parent; }
  Scene* getScene();

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return _localZOrder; }

  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  // ---- life on stage ----
  virtual void onEnter();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return _running; }
  // Running and visible together with every ancestor: what the player sees.
  bool isShownOnStage() const;
  void setOnEnterCallback(std::function<void()> callback) { _onEnterCallback = std::move(callback); }
  void setOnExitCallback(std::function<void()> callback) { _onExitCallback = std::move(callback); }

  // ---- transforms ----
  Transform2D getNodeToParentTransform() const;
  Transform2D getNodeToWorldTransform() const;
  Transform2D getWorldToNodeTransform() const;
  Point convertToNodeSpace(const Point& worldPoint) const;
  Point convertToWorldSpace(const Point& nodePoint) const;
  // The local (0,0)-(content size) area in the parent's space.
  Rect getBoundingBox() const;

  // ---- actions and scheduled functions ----
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  // Stops the first running action with the tag.
  void stopActionByTag(int tag);
  // Stops every running action with the tag.
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;
  // Calls fn(elapsed) every interval seconds (0: every frame) while running.
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;

  // ---- hooks for widgets, renderers and tests ----
  // True when the world point falls on the node's own area. Widgets use it
  // to decide whether a touch is theirs; plain listeners do their own tests.
  virtual bool hitTest(const Point& worldPoint) const;
  // Draws this node's own content (not its children).
  virtual void draw(DrawVisitor& visitor, const Transform2D& world);
  // Walks the visible subtree in draw order: children with z < 0, the node,
  // then the others.
  void visit(DrawVisitor& visitor);
  // Around the whole visit of this node's subtree (a clipping layout opens
  // and closes its clip rectangle here).
  virtual void beginVisit(DrawVisitor& /*visitor*/, const Transform2D& /*world*/) {}
  virtual void endVisit(DrawVisitor& /*visitor*/) {}
  // Extra facts for the scene dump (a label's text, a button's title).
  virtual std::string describe() const;

 private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(size_t index, bool cleanup);
  void visitWith(DrawVisitor& visitor, const Transform2D& parentWorld);
  std::vector<RefPtr<Node>> snapshotChildren() const;

  Node* _parent = nullptr;
  std::vector<Node*> _children;
  uint64_t _orderOfArrival = 0;  // rank among siblings of equal z
  uint64_t _nextArrival = 0;     // next rank this node hands a child

  Point _position;
  Point _anchorPoint;
  Size _contentSize;
  float _scaleX = 1;
  float _scaleY = 1;
  float _rotation = 0;
  uint8_t _opacity = 255;
  bool _cascadeOpacity = false;
  bool _visible = true;
  int _localZOrder = 0;
  int _tag = INVALID_TAG;
  std::string _name;

  bool _running = false;
  std::function<void()> _onEnterCallback;
  std::function<void()> _onExitCallback;
};

}  // namespace platform
