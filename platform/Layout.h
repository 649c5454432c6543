#pragma once

#include <string>

#include "platform/Texture2D.h"
#include "platform/Widget.h"

namespace platform {

// A widget container that places its children and can draw a background.
//
// Kinds:
//   Absolute   children stay where they were put;
//   Vertical   children stacked from the top: the first child's top edge
//              lies its top margin below the box's top, each next one's top
//              its top margin below the previous bottom plus the previous
//              child's bottom margin; across, gravity Left (or none) puts a
//              child at its left margin, Right at its right margin from the
//              right edge, CenterHorizontal centres it, shifted by left minus
//              right margin;
//   Horizontal the same from left to right, aligned to the top by default
//              (Bottom and CenterVertical gravities too);
//   Relative   each child by its relative parameter, against the box or a
//              named sibling.
// Linear boxes place widgets that have a linear parameter or none (then
// gravity none, zero margins); a widget with only a relative parameter, and
// any node that is no widget, keeps its own position. Sizes used are the
// children's bounding boxes (scale included), positions respect anchors.
//
// The layout is redone at once when a child is added or removed, when the
// box's size or kind changes, when a child's layout parameter or adaptive
// size changes, and when asked (requestDoLayout / forceDoLayout) after a
// child changed in some other way.
//
// Background: a picture drawn as it is, centred, or as a nine-slice over the
// whole box; and/or a solid colour. Clipping cuts the children's drawing and
// their touches to the box.
class Layout : public Widget {
 public:
  enum class Type { Absolute, Vertical, Horizontal, Relative };
  enum class BackGroundColorType { None, Solid };

  static Layout* create();
  bool init() override;

  void setLayoutType(Type type);
  Type getLayoutType() const { return _type; }

  // False (background unchanged, logged) when the picture cannot be loaded.
  bool setBackGroundImage(const std::string& file);
  void removeBackGroundImage();
  Texture2D* getBackGroundImage() const { return _background.get(); }
  Size getBackGroundImageTextureSize() const;
  void setBackGroundImageScale9Enabled(bool enabled) { _scale9 = enabled; }
  bool isBackGroundImageScale9Enabled() const { return _scale9; }
  // The stretchable centre in the picture's pixels, see NineSlice.
  void setBackGroundImageCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
  const Rect& getBackGroundImageCapInsets() const { return _capInsets; }
  void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
  BackGroundColorType getBackGroundColorType() const { return _colorType; }
  void setBackGroundColor(const Color& color) { _backgroundColor = color; }
  const Color& getBackGroundColor() const { return _backgroundColor; }

  void setClippingEnabled(bool enabled) { _clipping = enabled; }
  bool isClippingEnabled() const { return _clipping; }

  void requestDoLayout();
  void forceDoLayout() { doLayout(); }
  virtual void doLayout();

  using Node::addChild;
  void addChild(Node* child, int localZOrder) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;

  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  void beginVisit(DrawVisitor& visitor, const Transform2D& world) override;
  void endVisit(DrawVisitor& visitor) override;
  std::string describe() const override;

 protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

 private:
  void doLinearVertical();
  void doLinearHorizontal();
  void doRelative();

  Type _type = Type::Absolute;
  RefPtr<Texture2D> _background;
  bool _scale9 = false;
  Rect _capInsets;
  BackGroundColorType _colorType = BackGroundColorType::None;
  Color _backgroundColor;
  bool _clipping = false;
  bool _layingOut = false;
};

}  // namespace platform
