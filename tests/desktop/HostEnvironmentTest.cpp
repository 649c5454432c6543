/*
 * Checks how the host reads language, territory, data directory and asset root from environment
 * variables. The tests do not touch the process environment: with() wraps a map in a lookup
 * function, and HostEnvironment asks that function for each name. The asset root test also builds
 * a temporary directory tree, because that answer depends on which folders exist.
 */
#include "desktop/HostEnvironment.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/TempDir.h"

namespace {

using Language = platform::HostDevice::Language;

HostEnvironment with(std::map<std::string, std::string> variables) {
  // The lambda holds a share of the map, so the c_str() pointers it hands out stay valid after
  // with() returns, for as long as a copy of the lambda lives. An unset name gives nullptr, as
  // getenv does.
  auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(variables));
  return HostEnvironment([shared](const char* name) -> const char* {
    auto it = shared->find(name);
    return it == shared->end() ? nullptr : it->second.c_str();
  });
}

TEST(HostEnvironmentTest, LanguageAndTerritoryFromTheLocale) {
  struct Case {
    std::map<std::string, std::string> env;
    Language language;
    const char* territory;
  };
  const Case cases[] = {
      {{{"LANG", "zh_CN.UTF-8"}}, Language::Chinese, "CN"},
      {{{"LANG", "zh_TW.UTF-8"}}, Language::Chinese, "TW"},
      {{{"LANG", "zh_HK"}}, Language::Chinese, "HK"},
      {{{"LANG", "zh"}}, Language::Chinese, ""},
      {{{"LANG", "fr_FR.UTF-8"}}, Language::English, "FR"},
      {{{"LANG", "C.UTF-8"}}, Language::English, ""},
      {{}, Language::English, ""},
      // LC_ALL decides over LANG, LC_MESSAGES between them.
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_CN.UTF-8"}}, Language::Chinese, "CN"},
      {{{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, Language::English, "GB"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_SG.UTF-8"}}, Language::Chinese, "SG"},
      {{{"LANG", "zu_ZA.UTF-8"}}, Language::English, "ZA"},  // Zulu is not Chinese
  };
  for (const Case& c : cases) {
    const HostEnvironment environment = with(c.env);
    // The locale is printed on failure to tell which row of the table broke.
    EXPECT_EQ(environment.language(), c.language) << environment.locale();
    EXPECT_EQ(environment.territory(), c.territory) << environment.locale();
  }
}

TEST(HostEnvironmentTest, DataDirectoryFollowsXdg) {
  EXPECT_EQ(with({{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}).dataDirectory(), "/data/xiangqi/");
  // The same result with and without a trailing slash: the separator is added only when it is
  // missing.
  EXPECT_EQ(with({{"XDG_DATA_HOME", "/data/"}}).dataDirectory(), "/data/xiangqi/");
  // A relative XDG_DATA_HOME is invalid and ignored.
  EXPECT_EQ(with({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}}).dataDirectory(), "/home/u/.local/share/xiangqi/");
  EXPECT_EQ(with({{"HOME", "/home/u"}}).dataDirectory(), "/home/u/.local/share/xiangqi/");
}

TEST(HostEnvironmentTest, AssetRootFromTheEnvironmentOrBesideTheProgram) {
  EXPECT_EQ(with({{"XQ_ASSET_ROOT", "/opt/assets"}}).assetRoot("/usr/bin/xiangqi"), "/opt/assets/");
  TempDir dir;
  dir.write("assets/language/en-US.lang.json", "{}");
  // Creates build/desktop, so that the program path below lies two folders under the one that
  // holds assets.
  dir.write("build/desktop/.keep", "");
  EXPECT_EQ(with({}).assetRoot(dir.path() + "build/desktop/xiangqi"), dir.path() + "assets/");
  // Here assets lies directly beside the program, so the search covers the program's own folder as
  // well as those above it.
  EXPECT_EQ(with({}).assetRoot(dir.path() + "xiangqi"), dir.path() + "assets/");
}

}  // namespace
