#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {
namespace sdk {

class App;

// The SDK's analytics: named events with text, 64-bit integer or real
// parameters. Events logged before initialisation or while collection is
// off are dropped, as the SDK does.
class Analytics {
 public:
  struct Parameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
  };
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;
  };

  Analytics() = delete;

  static void initialize(const App& app);
  static void setAnalyticsCollectionEnabled(bool enabled);
  static void logEvent(const std::string& name);
  static void logEvent(const std::string& name, const std::string& parameterName, const std::string& value);
  static void logEvent(const std::string& name, const std::vector<Parameter>& parameters);
  static void terminate();
};

}  // namespace sdk
}  // namespace platform
