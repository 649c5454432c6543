#pragma once

#include <string>

#include "platform/LayoutParameter.h"

namespace platform {

// Placement in a relative box: against an edge of the box, or beside a
// sibling found by its relative name, plus the margin.
class RelativeLayoutParameter : public LayoutParameter {
 public:
  enum class Align {
    None,
    ParentTopLeft,
    ParentTopCenterHorizontal,
    ParentTopRight,
    ParentLeftCenterVertical,
    CenterInParent,
    ParentRightCenterVertical,
    ParentLeftBottom,
    ParentBottomCenterHorizontal,
    ParentRightBottom,
    LocationAboveLeftAlign,
    LocationAboveCenter,
    LocationAboveRightAlign,
    LocationLeftOfTopAlign,
    LocationLeftOfCenter,
    LocationLeftOfBottomAlign,
    LocationRightOfTopAlign,
    LocationRightOfCenter,
    LocationRightOfBottomAlign,
    LocationBelowLeftAlign,
    LocationBelowCenter,
    LocationBelowRightAlign,
  };

  static RelativeLayoutParameter* create();
  bool init() { return true; }

  Type getType() const override { return Type::Relative; }
  LayoutParameter* clone() const override;

  void setAlign(Align align) { _align = align; }
  Align getAlign() const { return _align; }
  // This widget's name among its siblings' parameters.
  void setRelativeName(const std::string& name) { _relativeName = name; }
  const std::string& getRelativeName() const { return _relativeName; }
  // The sibling the Location* alignments refer to.
  void setRelativeToWidgetName(const std::string& name) { _relativeTo = name; }
  const std::string& getRelativeToWidgetName() const { return _relativeTo; }

 private:
  Align _align = Align::None;
  std::string _relativeName;
  std::string _relativeTo;
};

}  // namespace platform
