/*
 * Creates parameters and copies them: a clone carries the alignment, both names and the margin,
 * and is null if allocation fails.
 */
#include "platform/RelativeLayoutParameter.h"

namespace platform {

RelativeLayoutParameter* RelativeLayoutParameter::create() { return createAndInit<RelativeLayoutParameter>(); }

LayoutParameter* RelativeLayoutParameter::clone() const {
  RelativeLayoutParameter* copy = create();
  if (copy == nullptr) return nullptr;
  copy->setAlign(_align);
  copy->setRelativeName(_relativeName);
  copy->setRelativeToWidgetName(_relativeTo);
  copy->setMargin(getMargin());
  return copy;
}

}  // namespace platform
