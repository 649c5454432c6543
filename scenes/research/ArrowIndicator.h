#pragma once

#include <string>

#include "platform/Node.h"
#include "platform/Point.h"

// One numbered arrow of the alternative-move chooser, from a move's origin
// to its destination in the parent's space. It draws itself when it
// enters the scene: a green wedge from the origin to a dot of radius 30
// whose far edge touches the destination, with the number in the dot.
class ArrowIndicator : public platform::Node {
 public:
  static constexpr float DOT_RADIUS = 30;

  static ArrowIndicator* create();
  bool init() override;

  void setStartPoint(const platform::Point& point) { _start = point; }
  void setEndPoint(const platform::Point& point) { _end = point; }
  void setLabel(const std::string& label) { _label = label; }
  const platform::Point& getStartPoint() const { return _start; }
  const platform::Point& getEndPoint() const { return _end; }
  const std::string& getLabel() const { return _label; }

 private:
  void drawArrow();

  platform::Point _start;
  platform::Point _end;
  std::string _label;
  bool _drawn = false;
};
