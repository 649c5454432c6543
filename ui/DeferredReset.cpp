/*
 * Queues the reset event as a main thread task instead of dispatching it in the caller.
 */
#include "ui/DeferredReset.h"

#include "platform/Director.h"
#include "ui/UiEvents.h"

namespace {

const char* const RESET_EVENT = UiEvents::RESET;

}  // namespace

void DeferredReset::post() {
  platform::Director::getInstance().getScheduler().postToMainThread(
      [] { platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(RESET_EVENT); });
}

void DeferredReset::post(const std::string& payload) {
  // The task carries its own copy of the text. Listeners get a pointer into it and must copy what
  // they keep.
  platform::Director::getInstance().getScheduler().postToMainThread(
      [payload] { platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(RESET_EVENT, &payload); });
}
