/*
 * Records the creation and hands the caller sole ownership of an App holding both handles as
 * given.
 */
#include "platform/sdk/App.h"

#include "platform/sdk/FakeSdk.h"

namespace platform {
namespace sdk {

std::unique_ptr<App> App::create(const void* environment, const void* activity) {
  FakeSdk::getInstance().recordCall("App.create");
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<App>(new App(environment, activity));
}

}  // namespace sdk
}  // namespace platform
