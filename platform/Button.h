#pragma once

#include <string>

#include "platform/Label.h"
#include "platform/Widget.h"

namespace platform {

// A button: a normal picture and optional pressed and disabled pictures
// (an empty path means none), an optional title, and press feedback.
//
// Size: the normal picture's size (the title's size without one).
// Pressed: the pressed picture when there is one, zoomed by the zoom scale
// when the pressed action is enabled; without a pressed picture the normal
// one is zoomed by the zoom scale (0 for no zoom). The zoom is immediate.
// Disabled: the disabled picture when there is one, otherwise the normal
// picture greyed; a disabled button claims no touch, so the touch passes on.
// Flipping mirrors the pictures, not the title.
class Button : public Widget {
 public:
  enum class Picture { None, Normal, Pressed, Disabled };

  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  // Each is false (picture unchanged) when the path cannot be loaded; an
  // empty path removes the picture.
  bool loadTextureNormal(const std::string& path);
  bool loadTexturePressed(const std::string& path);
  bool loadTextureDisabled(const std::string& path);
  Texture2D* getNormalTexture() const { return _normal.get(); }

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& name);
  void setTitleColor(const Color& color);
  Color getTitleColor() const;
  void setTitleAlignment(TextHAlignment h);
  void setTitleAlignment(TextHAlignment h, TextVAlignment v);
  // The title's label, made on first use, laid out in the button's local
  // space around its centre. Giving it dimensions of the button's width with
  // left alignment lays the title out across the button, aligned left.
  Label* getTitleLabel();

  void setZoomScale(float scale) { _zoomScale = scale; }
  float getZoomScale() const { return _zoomScale; }
  void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
  bool isPressedActionEnabled() const { return _pressedActionEnabled; }

  // What the button shows now, for the renderer and for tests.
  Picture getShownPicture() const;
  bool isGreyed() const;
  float getRendererScale() const { return _rendererScale; }

  Size getVirtualRendererSize() const override;
  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  std::string describe() const override;

 protected:
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  void placeTitle();
  Texture2D* shownTexture() const;

  RefPtr<Texture2D> _normal;
  RefPtr<Texture2D> _pressed;
  RefPtr<Texture2D> _disabled;
  RefPtr<Label> _title;
  float _zoomScale = 0.1f;
  bool _pressedActionEnabled = false;
  float _rendererScale = 1;
  enum class State { Normal, Pressed, Disabled } _state = State::Normal;
};

}  // namespace platform
