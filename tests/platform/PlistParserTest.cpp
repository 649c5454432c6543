/*
 * Feeds property-list texts to parseStringTable and compares the string map it fills. The accepted
 * inputs show two layouts, a "filenames" dict inside the root dict and a flat root dict. The
 * refused ones must return false, and the malformed set also checks the size of a map that was
 * filled beforehand.
 */
#include "platform/PlistParser.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::PlistParser;
using Table = std::map<std::string, std::string>;

namespace {

bool parse(const std::string& text, Table& table) {
  return PlistParser::parseStringTable(text.data(), text.size(), table);
}

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

}  // namespace

TEST(PlistParser, ReadsTheFileNamesDictOfALookupTable) {
  Table table;
  ASSERT_TRUE(parse(std::string(kHeader) + "<plist version=\"1.0\">\n<dict>\n"
                                           "  <key>filenames</key>\n  <dict>\n"
                                           "    <key>common/start@3x.png</key><string>common/zh/start@3x.png</string>\n"
                                           "    <!-- a comment -->\n"
                                           "    <key>a&amp;b</key><string>&lt;c&gt;</string>\n"
                                           "    <key>empty</key><string/>\n"
                                           "  </dict>\n"
                                           "  <key>metadata</key><dict><key>version</key><integer>1</integer></dict>\n"
                                           "</dict>\n</plist>\n",
                    table));
  // Entities are decoded in keys and values alike, a self-closed string still gives an entry with
  // an empty value, and nothing from the "metadata" dict gets in.
  EXPECT_EQ(table, (Table{{"common/start@3x.png", "common/zh/start@3x.png"}, {"a&b", "<c>"}, {"empty", ""}}));
}

TEST(PlistParser, ReadsAFlatDictAndSkipsValuesThatAreNotTexts) {
  Table table;
  // A skipped value must be consumed whole: the "x" inside the array may not turn up as an entry.
  ASSERT_TRUE(
      parse("<plist><dict><key>a</key><string>b</string><key>n</key><integer>3</integer>"
            "<key>t</key><true/><key>list</key><array><string>x</string></array></dict></plist>",
            table));
  EXPECT_EQ(table, (Table{{"a", "b"}}));
}

TEST(PlistParser, RefusesMalformedInput) {
  const char* cases[] = {
      "",
      "<plist>",
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><key>a</key><string>b</dict></plist>",
      "<plist><dict><key>a</key><string>b &bogus; c</string></dict></plist>",
      "<plist><dict><string>b</string></dict></plist>",
      "<plist><array></array></plist>",
  };
  for (const char* text : cases) {
    // The map starts with one entry so that the size check catches both ways of touching it before
    // failing: clearing it would give 0, storing a pair early would give 2.
    Table table{{"kept", "yes"}};
    EXPECT_FALSE(parse(text, table)) << text;
    EXPECT_EQ(table.size(), 1u) << "no partial table for: " << text;
  }
}

TEST(PlistParser, DeepNestingFailsCleanly) {
  std::string text = "<plist><dict><key>k</key>";
  // Opens 10000 arrays and closes none. The parser has to answer false here, not run out of stack
  // by descending once per level.
  for (int i = 0; i < 10000; ++i) text += "<array>";
  Table table;
  EXPECT_FALSE(parse(text, table));
}
