/*
 * Builds a Layout fixed to horizontal flow; the sized init runs the plain one first, so both ways
 * of creation set the layout type.
 */
#include "platform/HBox.h"

namespace platform {

HBox* HBox::create() { return createAndInit<HBox>(); }
HBox* HBox::create(const Size& size) { return createAndInit<HBox>(size); }

bool HBox::init() {
  if (!Layout::init()) return false;
  setLayoutType(Type::Horizontal);
  return true;
}

bool HBox::init(const Size& size) {
  if (!init()) return false;
  setContentSize(size);
  return true;
}

Widget* HBox::createCloneInstance() const { return HBox::create(); }

}  // namespace platform
