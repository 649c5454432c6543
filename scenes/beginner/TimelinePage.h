#pragma once

#include <vector>

#include "scenes/beginner/Page.h"

// A lesson page whose animation is a list of pictures in the image box, each
// from its own time on: over the base picture, and under the "Illegal" /
// "Legal" legend row on the pages that have one. Every sequence runs once.
class TimelinePage : public Page {
 public:
  enum class Kind {
    SHOW,          // loaded at its time, fading in over 1/6 s
    BLINK,         // loaded at its time, blinking
    PLACED_BLINK,  // placed at once (transparent), blinking at its time
  };
  struct Shot {
    const char* name;  // under "common/beginner/"
    float t;           // seconds after the page's start
    Kind kind;
  };

  bool init() override;
  void start() override;
  void stop() override;

  const std::vector<platform::Widget*>& getLegend() const { return _legend; }
  const std::vector<Shot>& getShots() const { return _shots; }

 protected:
  TimelinePage(std::vector<Shot> shots, bool legend) : _shots(std::move(shots)), _withLegend(legend) {}

 private:
  std::vector<Shot> _shots;
  bool _withLegend;
  std::vector<platform::Widget*> _legend;  // owned by the page's tree
};
