/*
 * Converts text between UTF-8, GB2312 and UTF-32 and checks both the bytes and the success flag.
 * The two constants spell the same four characters, which makes each the expected result for the
 * other. Malformed input must give false, and the GB2312 conversions then keep the part read so
 * far.
 */
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

using platform::TextEncoding;

namespace {
// "炮二平五" (cannon two to five) in both encodings, from the GB2312 table:
// 炮 C5DA, 二 B6FE, 平 C6BD, 五 CEE5.
const std::string kUtf8 = "\xE7\x82\xAE\xE4\xBA\x8C\xE5\xB9\xB3\xE4\xBA\x94";
const std::string kGb2312 = "\xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5";
}  // namespace

TEST(TextEncoding, ConvertsChineseMoveTextBothWays) {
  std::string out;
  ASSERT_TRUE(TextEncoding::utf8ToGb2312(kUtf8, out));
  EXPECT_EQ(out, kGb2312);
  // The ASCII tail mixes one-byte and two-byte characters. The output string still holds the
  // previous result and must be replaced, not appended to.
  ASSERT_TRUE(TextEncoding::gb2312ToUtf8(kGb2312 + " h2e2", out));
  EXPECT_EQ(out, kUtf8 + " h2e2");
}

TEST(TextEncoding, StopsAtTheFirstUnreadableSequenceKeepingWhatCameBefore) {
  std::string out;
  // C5 opens a two-byte character whose second byte is missing.
  EXPECT_FALSE(TextEncoding::gb2312ToUtf8("ab\xC5", out));
  EXPECT_EQ(out, "ab");
  EXPECT_FALSE(TextEncoding::utf8ToGb2312("ok\xFF", out));
  EXPECT_EQ(out, "ok");
  // The length is passed because a plain literal would already end at the NUL.
  TextEncoding::gb2312ToUtf8(std::string("ab\0cd", 5), out);
  EXPECT_EQ(out, "ab") << "the result ends at the first NUL";
}

TEST(TextEncoding, DecodesUtf8IntoCharacters) {
  std::u32string chars;
  ASSERT_TRUE(TextEncoding::utf8ToUtf32(kUtf8, chars));
  EXPECT_EQ(chars, (std::u32string{0x70AE, 0x4E8C, 0x5E73, 0x4E94}));
  std::string back;
  ASSERT_TRUE(TextEncoding::utf32ToUtf8(chars + U"\U0001F600a", back));
  // The literal is split because "a" is a hex digit and would otherwise be read as part of the
  // last escape.
  EXPECT_EQ(back, kUtf8 +
                      "\xF0\x9F\x98\x80"
                      "a");
}

TEST(TextEncoding, RefusesMalformedUtf8) {
  // In order: an overlong form, an encoded surrogate, a value above 10FFFF, a cut-off sequence, a
  // continuation byte on its own and a five-byte form.
  const char* cases[] = {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8", "\x80", "\xF8\x88\x80\x80\x80"};
  for (const char* text : cases) {
    std::u32string chars;
    EXPECT_FALSE(TextEncoding::utf8ToUtf32(text, chars)) << testing::PrintToString(std::string(text));
  }
  std::string out;
  EXPECT_FALSE(TextEncoding::utf32ToUtf8(std::u32string(1, 0xD800), out));
}
