#pragma once

// The host activity's class and the signatures of its static methods, as
// the game's platform bridges call them through the host bridge.
namespace HostActivity {
constexpr const char* CLASS_PATH = "org/example/xiangqi/AppActivity";
constexpr const char* STRING_RESULT = "()Ljava/lang/String;";
constexpr const char* BOOLEAN_RESULT = "()Z";
constexpr const char* TWO_STRINGS = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* ONE_STRING = "(Ljava/lang/String;)V";
constexpr const char* FOUR_STRINGS = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace HostActivity
