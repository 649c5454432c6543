#include "app/StartHook.h"

#include <memory>
#include <new>

#include "app/AppDelegate.h"
#include "platform/Log.h"

namespace {

// The owner of the delegate; at process exit it deletes what it holds.
std::unique_ptr<AppDelegate>& delegateOwner() {
  static std::unique_ptr<AppDelegate> owner;
  return owner;
}

}  // namespace

extern "C" void xq_app_init(void* hostEnvironment) {
  platform::Log::write("main: xq_app_init(%p)", hostEnvironment);
  delegateOwner().reset(new (std::nothrow) AppDelegate());
}

AppDelegate* xq_app_delegate() { return delegateOwner().get(); }
