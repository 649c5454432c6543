#pragma once

#include <string>

#include "platform/Widget.h"

namespace platform {

// What check boxes and radio buttons share: a background picture, a mark
// (cross) drawn over it while selected, optional selected and disabled
// variants, and the selected flag. The size is the background's. Setting the
// flag in code fires nothing; a tap fires the subclass's selection event.
class CheckButton : public Widget {
 public:
  bool init() override;
  bool init(const std::string& background, const std::string& cross);
  bool init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
            const std::string& backgroundDisabled, const std::string& crossDisabled);

  void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                    const std::string& backgroundDisabled, const std::string& crossDisabled);
  bool loadTextureBackGround(const std::string& path);
  bool loadTextureFrontCross(const std::string& path);

  virtual void setSelected(bool selected) { _selected = selected; }
  bool isSelected() const { return _selected; }
  // Whether the mark is drawn now.
  bool isCrossShown() const { return _selected && _cross; }

  Size getVirtualRendererSize() const override;
  void draw(DrawVisitor& visitor, const Transform2D& world) override;

 protected:
  void copySpecialProperties(const Widget* model) override;

 private:
  RefPtr<Texture2D> _background;
  RefPtr<Texture2D> _backgroundSelected;
  RefPtr<Texture2D> _cross;
  RefPtr<Texture2D> _backgroundDisabled;
  RefPtr<Texture2D> _crossDisabled;
  bool _selected = false;
};

}  // namespace platform
