/*
 * Keeps a registry from class path, method name and signature to a callable, and runs calls
 * against it. The typed calls narrow down to callStatic or callStaticVoid, which both go through
 * find: it copies the callable out under the mutex, and the caller runs the copy once the lock is
 * gone. An answer of the wrong type becomes false or an empty string, not an error. A method has
 * to be registered before it is called, since a miss is logged and not retried.
 */
#include "platform/HostBridge.h"

#include "platform/Log.h"

namespace platform {

HostBridge& HostBridge::getInstance() {
  // Allocated once and not deleted, so no destructor runs at exit while another thread or static
  // object may still use the bridge.
  static HostBridge* bridge = new HostBridge();
  return *bridge;
}

void HostBridge::registerStaticMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, HostMethod body) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Registering the same three strings again replaces the earlier body; overloads that differ in
  // signature stand side by side.
  _methods[Key(classPath, method, signature)] = std::move(body);
}

void HostBridge::unregisterStaticMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature) {
  std::lock_guard<std::mutex> lock(_mutex);
  _methods.erase(Key(classPath, method, signature));
}

bool HostBridge::hasStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _methods.count(Key(classPath, method, signature)) != 0;
}

// On a miss the body is left untouched. The log line leaves out the signature, so a wrong
// signature reads there like a missing method.
bool HostBridge::find(const std::string& classPath, const std::string& method, const std::string& signature,
                      HostMethod& body) const {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _methods.find(Key(classPath, method, signature));
    if (it != _methods.end()) {
      // A copy, because the entry may be replaced or erased, even by the method itself, while the
      // caller runs it.
      body = it->second;
      return true;
    }
  }
  Log::write("Failed to find static java method. Class name: %s, method name: %s", classPath.c_str(), method.c_str());
  return false;
}

HostValue HostBridge::callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                                 const HostArguments& args) {
  HostMethod body;
  // An empty std::function can be registered too, and calling it would throw
  // std::bad_function_call, so it counts as no answer.
  if (!find(classPath, method, signature, body) || !body) return HostValue();
  return body(args);
}

bool HostBridge::callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                                const HostArguments& args) {
  HostMethod body;
  if (!find(classPath, method, signature, body)) return false;
  // An entry with an empty body still counts as found: nothing runs and the result is true.
  if (body) body(args);
  return true;
}

bool HostBridge::callStaticBoolean(const std::string& classPath, const std::string& method,
                                   const std::string& signature, const HostArguments& args) {
  const HostValue answer = callStatic(classPath, method, signature, args);
  // get_if gives null unless the variant holds exactly a bool, so an int32_t of 1 answers false.
  const bool* value = std::get_if<bool>(&answer);
  return value != nullptr && *value;
}

std::string HostBridge::callStaticString(const std::string& classPath, const std::string& method,
                                         const std::string& signature, const HostArguments& args) {
  const HostValue answer = callStatic(classPath, method, signature, args);
  const std::string* value = std::get_if<std::string>(&answer);
  return value ? *value : std::string();
}

bool HostBridge::callStaticVoidWithHashtable(const std::string& classPath, const std::string& method,
                                             const HostTable& table) {
  return callStaticVoid(classPath, method, VOID_WITH_HASHTABLE, HostArguments{table});
}

bool HostBridge::callStaticBooleanWithHashtable(const std::string& classPath, const std::string& method,
                                                const HostTable& table) {
  return callStaticBoolean(classPath, method, BOOLEAN_WITH_HASHTABLE, HostArguments{table});
}

void HostBridge::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _methods.clear();
}

}  // namespace platform
