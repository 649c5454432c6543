#pragma once

#include <string>

#include "ui/PopupBox.h"

// The full-screen notice shared by SaveIndicator and ShareFileIndicator: a
// heading at the top of the interface area, a picture in the middle and
// "Click to continue" at the bottom, over a darker dimming. The first touch
// anywhere closes it (at the next update) and goes no further.
class NoticeIndicator : public PopupBox {
 public:
  bool onTouchBegan(const platform::Touch& touch) override;

 protected:
  // Builds the base, then turns the box into a design-sized plain layout
  // holding the localized heading and the picture.
  bool initNotice(const std::string& headingKey, const std::string& picture);
};
