#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace platform {

// A hash table of texts as the host's static methods take it.
using HostTable = std::map<std::string, std::string>;
// An argument or result of a host method; monostate is "nothing".
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, HostTable>;
using HostArguments = std::vector<HostValue>;
using HostMethod = std::function<HostValue(const HostArguments&)>;

// Calls of static methods of the host application's classes, found by class
// path, method name and type signature ("(Ljava/util/Hashtable;)V"). The
// host registers what it offers (the desktop host, or a test's fakes); a
// call of anything unregistered logs
//   "Failed to find static java method. Class name: %s, method name: %s"
// and gives the empty answer (nothing, false, "", 0). Thread-safe; methods
// run outside the registry's lock, so a fake may call back into it.
class HostBridge {
 public:
  static constexpr const char* HASHTABLE_CLASS = "java/util/Hashtable";
  static constexpr const char* VOID_WITH_HASHTABLE = "(Ljava/util/Hashtable;)V";
  static constexpr const char* BOOLEAN_WITH_HASHTABLE = "(Ljava/util/Hashtable;)Z";

  static HostBridge& getInstance();

  void registerStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                            HostMethod body);
  void unregisterStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature);
  bool hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature) const;

  // False (after the log line) when the method is missing.
  bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                      const HostArguments& args = {});
  // True only when the method exists and answers true.
  bool callStaticBoolean(const std::string& classPath, const std::string& method, const std::string& signature,
                         const HostArguments& args = {});
  std::string callStaticString(const std::string& classPath, const std::string& method, const std::string& signature,
                               const HostArguments& args = {});
  HostValue callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                       const HostArguments& args = {});

  // The hash-table calls of the advertisement bridge: one table argument,
  // signature VOID_WITH_HASHTABLE or BOOLEAN_WITH_HASHTABLE.
  bool callStaticVoidWithHashtable(const std::string& classPath, const std::string& method, const HostTable& table);
  bool callStaticBooleanWithHashtable(const std::string& classPath, const std::string& method, const HostTable& table);

  void clear();

 private:
  HostBridge() = default;
  using Key = std::tuple<std::string, std::string, std::string>;
  bool find(const std::string& classPath, const std::string& method, const std::string& signature,
            HostMethod& body) const;

  mutable std::mutex _mutex;
  std::map<Key, HostMethod> _methods;
};

}  // namespace platform
