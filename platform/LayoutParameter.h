#pragma once

#include "platform/Margin.h"
#include "platform/RefCounted.h"

namespace platform {

// How a widget wants to be placed by the layout it is in. A widget keeps one
// parameter of each kind; a layout reads the kind it works with.
class LayoutParameter : public RefCounted {
 public:
  enum class Type { Linear, Relative };

  virtual Type getType() const = 0;
  // A new autoreleased copy, for cloning widgets and copying a parameter
  // from one widget to another.
  virtual LayoutParameter* clone() const = 0;

  void setMargin(const Margin& margin) { _margin = margin; }
  const Margin& getMargin() const { return _margin; }

 private:
  Margin _margin;
};

}  // namespace platform
