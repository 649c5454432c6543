#pragma once

#include <atomic>
#include <string>

#include "platform/JsonLocalizationManager.h"
#include "platform/RefPtr.h"

// Every visible text of the game goes through here: a key ("Illegal move",
// "level_3") becomes the text of the language chosen once at start-up. A
// device in Chinese gets "language/zh-CN.lang.json" whatever its country;
// every other device gets "language/en-US.lang.json". Main thread, except
// that the first getInstance may come from any thread: however many threads
// ask at once, one instance is made and the language file is read once.
class Localization {
 public:
  static Localization* getInstance();
  // Test-only: forgets the instance, so the next call chooses again.
  static void resetForTesting();

  // The text of the key, or the key itself when the file has no text for it.
  std::string getLocalizationString(const std::string& key) const;

  // Set once the language file is read.
  static std::atomic<Localization*> s_localization;

 private:
  Localization() = default;
  bool init();

  platform::RefPtr<platform::JsonLocalizationManager> _manager;
};
