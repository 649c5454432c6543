/*
 * Creates a fade whose end opacity init fixes at 0.
 */
#include "platform/FadeOut.h"

namespace platform {

FadeOut* FadeOut::create(float duration) { return createAndInit<FadeOut>(duration); }

}  // namespace platform
