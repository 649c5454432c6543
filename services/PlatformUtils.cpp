#include "services/PlatformUtils.h"

#include "platform/HostBridge.h"

std::string PlatformUtils::path;
bool PlatformUtils::inited = false;

std::string PlatformUtils::getCurrentCountryCode() {
  return platform::HostBridge::getInstance().callStaticString(ACTIVITY_CLASS, "getCurrentCountryCode",
                                                              "()Ljava/lang/String;");
}

void PlatformUtils::shareFile(const std::string& title, const std::string& path) {
  platform::HostBridge::getInstance().callStaticVoid(ACTIVITY_CLASS, "share", "(Ljava/lang/String;Ljava/lang/String;)V",
                                                     {title, path});
}
