/*
 * Sets up a vertical Layout; the sized init runs the plain one before applying the size.
 */
#include "platform/VBox.h"

namespace platform {

VBox* VBox::create() { return createAndInit<VBox>(); }
VBox* VBox::create(const Size& size) { return createAndInit<VBox>(size); }

bool VBox::init() {
  if (!Layout::init()) return false;
  setLayoutType(Type::Vertical);
  return true;
}

bool VBox::init(const Size& size) {
  if (!init()) return false;
  setContentSize(size);
  return true;
}

// Gives Widget::clone an empty VBox to fill.
Widget* VBox::createCloneInstance() const { return VBox::create(); }

}  // namespace platform
