#pragma once

#include <memory>

namespace platform {
namespace sdk {

// The SDK's app object, made from the host's native-interface environment
// and activity with default options; analytics is initialised with it.
class App {
 public:
  static std::unique_ptr<App> create(const void* environment, const void* activity);

  const void* environment() const { return _environment; }
  const void* activity() const { return _activity; }

 private:
  App(const void* environment, const void* activity) : _environment(environment), _activity(activity) {}

  const void* _environment;
  const void* _activity;
};

}  // namespace sdk
}  // namespace platform
