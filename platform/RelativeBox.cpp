/*
 * Builds a Layout switched to relative placement, optionally with a starting size.
 */
#include "platform/RelativeBox.h"

namespace platform {

RelativeBox* RelativeBox::create() { return createAndInit<RelativeBox>(); }
RelativeBox* RelativeBox::create(const Size& size) { return createAndInit<RelativeBox>(size); }

bool RelativeBox::init() {
  if (!Layout::init()) return false;
  setLayoutType(Type::Relative);
  return true;
}

bool RelativeBox::init(const Size& size) {
  // The plain init runs first, so the layout type is set before the size.
  if (!init()) return false;
  setContentSize(size);
  return true;
}

Widget* RelativeBox::createCloneInstance() const { return RelativeBox::create(); }

}  // namespace platform
