#pragma once

#include "platform/Color.h"
#include "platform/Layer.h"

namespace platform {

// A layer filled with one colour. Its alpha is the node's opacity, so fade
// actions animate it. Without a size it covers the design area (the
// director's window size) from (0,0), which is what a dimming popup needs.
class ColorLayer : public Layer {
 public:
  static ColorLayer* create(const Color& color);
  static ColorLayer* create(const Color& color, float width, float height);
  bool init() override;
  bool init(const Color& color);
  bool init(const Color& color, float width, float height);

  void setColor(const Color& color);
  // The RGB given, with the node's opacity as alpha.
  Color getColor() const;

  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  std::string describe() const override;

 private:
  Color _color{0, 0, 0, 255};
};

}  // namespace platform
