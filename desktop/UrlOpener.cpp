/*
 * Logs web addresses from two sources. Bridge calls are logged at once, while the engine's
 * addresses sit in the device's growing record, where _seen marks how far pump() has read.
 */
#include "desktop/UrlOpener.h"

#include "desktop/HostActivity.h"
#include "platform/HostBridge.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"

using platform::HostArguments;
using platform::HostValue;

// Starting at the record's present length leaves out addresses opened before this object existed.
UrlOpener::UrlOpener() : _seen(platform::HostDevice::getInstance().getOpenedURLs().size()) {
  platform::HostBridge::getInstance().registerStaticMethod(
      HostActivity::CLASS_PATH, "openURL", HostActivity::ONE_STRING, [](const HostArguments& args) {
        // A call without a string argument is ignored.
        const std::string* url = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        if (url != nullptr) open(*url);
        return HostValue();
      });
}

UrlOpener::~UrlOpener() {
  platform::HostBridge::getInstance().unregisterStaticMethod(HostActivity::CLASS_PATH, "openURL",
                                                             HostActivity::ONE_STRING);
}

void UrlOpener::open(const std::string& url) { platform::Log::write("Open URL: %s", url.c_str()); }

void UrlOpener::pump() {
  const std::vector<std::string> urls = platform::HostDevice::getInstance().getOpenedURLs();
  // The record shrinks only when the platform is reset.
  if (urls.size() < _seen) _seen = 0;
  // _seen ends equal to the record's length, so no address is logged twice.
  for (; _seen < urls.size(); ++_seen) open(urls[_seen]);
}
