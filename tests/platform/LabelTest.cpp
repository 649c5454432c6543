#include <gtest/gtest.h>

#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tests/platform/WidgetTestSupport.h"

using namespace platform;

namespace {

class LabelTest : public WidgetTest {};

// Metrics of the pinned WenQuanYi Micro Hei, read from its tables (units of
// a 2048-unit em): CJK ideographs advance a full em; the baseline-to-baseline
// height is 2401 (ascender 1918, descender -483, no extra gap); "N", "e",
// "x", "t" advance 1493, 1096, 1024 and 694.
constexpr float kLineUnits = 2401;
float lineAt(float size) { return kLineUnits * size / 2048; }

const char* const kLongMessage =
    "The computer offers a draw. Do you accept it and end this game now, or play on until one side wins?";

}  // namespace

TEST_F(LabelTest, SizesComeFromThePinnedFontsMetrics) {
  ASSERT_TRUE(FontLibrary::getInstance().defaultFace().isLoaded()) << "fonts-wqy-microhei is not installed";
  struct Case {
    const char* text;
    float size;
    Size expected;
  } cases[] = {
      {"中国象棋", 60, Size(240, 71)},    // 4 em wide; 70.34 high, rounded up
      {"中国象棋", 100, Size(400, 118)},  // 117.24 high
      {"Next", 60, Size(127, 71)},        // 4307 units = 126.18
      {"", 60, Size(0, 71)},              // an empty text still has a line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label* label = Label::createWithSystemFont(c.text, "", c.size);
    EXPECT_EQ(label->getContentSize(), c.expected);
    EXPECT_EQ(label->getStringNumLines(), 1);
  }
}

TEST_F(LabelTest, WidthGrowsWithTextAndSize) {
  const float small = Label::createWithSystemFont("Practice", "", 48)->getContentSize().width;
  const float large = Label::createWithSystemFont("Practice", "", 96)->getContentSize().width;
  const float longer = Label::createWithSystemFont("Practice more", "", 48)->getContentSize().width;
  EXPECT_NEAR(large, 2 * small, 1.0f);
  EXPECT_GT(longer, small);
}

TEST_F(LabelTest, AWrapWidthWrapsAndBecomesTheWidth) {
  Label* natural = Label::createWithSystemFont(kLongMessage, "", 60);
  ASSERT_GT(natural->getContentSize().width, 900) << "the message must be wider than the wrap width";

  Label* wrapped = Label::createWithSystemFont(kLongMessage, "", 60, Size(900, 0));
  const int lines = wrapped->getStringNumLines();
  EXPECT_GE(lines, 2);
  EXPECT_EQ(wrapped->getContentSize().width, 900);
  EXPECT_EQ(wrapped->getContentSize().height, std::ceil(lineAt(60) * lines));
  // Wrapping keeps every word whole: no line would fit the next word too.
  EXPECT_GE(natural->getContentSize().width / 900, lines - 1);
  EXPECT_EQ(wrapped->getNaturalSize(), natural->getContentSize());

  // A fixed height keeps that height whatever the text.
  Label* fixed = Label::createWithSystemFont(kLongMessage, "", 60, Size(944, 216));
  EXPECT_EQ(fixed->getContentSize(), Size(944, 216));
}

TEST_F(LabelTest, LineBreaks) {
  struct Case {
    const char* text;
    float wrap;
    int lines;
  } cases[] = {
      {"中国象棋中国象棋", 300, 2},  // 5 ideographs a line, no spaces needed
      {"中国象棋中国象棋", 240, 2},  // exactly 4 fit
      {"中国象棋中国象棋", 239, 3},  // 3, 3, 2
      {"one\ntwo\nthree", 0, 3},     // explicit lines without a wrap width
      {"xxxxxxxxxxxxxxx", 200, 3},   // "x" is 30 wide at 60: a long word is cut 6, 6, 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Label::createWithSystemFont(c.text, "", 60, Size(c.wrap, 0))->getStringNumLines(), c.lines);
  }
  // Words break at the space: the first line holds only the first word.
  Label* words = Label::createWithSystemFont("Next Practice", "", 60, Size(300, 0));
  ASSERT_EQ(words->getStringNumLines(), 2);
  const TextRun run = words->makeTextRun(255);
  ASSERT_FALSE(run.glyphs.empty());
  EXPECT_EQ(run.glyphs[4].codepoint, static_cast<uint32_t>('P'));
  EXPECT_LT(run.glyphs[4].pen.y, run.glyphs[0].pen.y) << "the second word starts the second line";
  EXPECT_EQ(run.glyphs[4].pen.x, 0);
}

TEST_F(LabelTest, LineHeightAndAlignmentPlaceTheGlyphs) {
  Label* label = Label::createWithSystemFont("中\n中\n中", "", 60);
  label->setLineHeight(100);
  EXPECT_EQ(label->getContentSize(), Size(60, 300));
  label->setLineHeight(0);
  EXPECT_EQ(label->getContentSize().height, std::ceil(3 * lineAt(60)));

  Label* box =
      Label::createWithSystemFont("中国", "", 60, Size(400, 200), TextHAlignment::Center, TextVAlignment::Center);
  TextRun run = box->makeTextRun(255);
  ASSERT_EQ(run.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(run.glyphs[0].pen.x, 140);  // (400 - 120) / 2
  EXPECT_FLOAT_EQ(run.glyphs[1].pen.x, 200);
  // Centred vertically: the line's middle is the box's middle, the baseline
  // sits the line's descent (483 units) plus the centring inset below it.
  const float ascent = 1918 * 60 / 2048.0f;
  EXPECT_NEAR(run.glyphs[0].pen.y, 100 + lineAt(60) / 2 - ascent, 1e-3);

  box->setAlignment(TextHAlignment::Right, TextVAlignment::Top);
  run = box->makeTextRun(255);
  EXPECT_FLOAT_EQ(run.glyphs[0].pen.x, 280);
  EXPECT_NEAR(run.glyphs[0].pen.y, 200 - ascent, 1e-3);
  EXPECT_EQ(run.fontFile, FontLibrary::kDefaultFontFile);
  EXPECT_EQ(run.pixelSize, 60);
}

TEST_F(LabelTest, ColourAlphaAndOpacityBothFadeTheText) {
  Label* label = Label::createWithSystemFont("OK", "", 60);
  label->setTextColor(Color(88, 49, 14, 128));
  label->setOpacity(128);
  EXPECT_EQ(label->makeTextRun(label->getDisplayedOpacity()).color, Color(88, 49, 14, 64));
}

TEST_F(LabelTest, MissingGlyphsAndUnknownFontsAreLoggedOnceAndStillMeasure) {
  LogCapture log;
  Label* label = Label::createWithSystemFont(
      "a\xEE\x80\x80"
      "b\xEE\x80\x80",
      "", 60);  // U+E000 twice
  EXPECT_GT(label->getContentSize().width, 0);
  const std::string missing = std::string("Font: ") + FontLibrary::kDefaultFontFile + " has no glyph for U+E000";
  EXPECT_EQ(log.count(missing), 1);

  Label* fallback = Label::createWithSystemFont("中国象棋", "NoSuchFont.ttf", 60);
  EXPECT_EQ(fallback->getContentSize(), Size(240, 71));
  EXPECT_EQ(log.count("Font: no font file NoSuchFont.ttf, using the system font"), 1);
  Label::createWithSystemFont("x", "NoSuchFont.ttf", 60);
  EXPECT_EQ(log.count("Font: no font file NoSuchFont.ttf, using the system font"), 1);

  // Damaged UTF-8 shows replacement characters instead of ending the text.
  EXPECT_EQ(Label::createWithSystemFont("a\xFF"
                                        "b",
                                        "", 60)
                ->makeTextRun(255)
                .glyphs.size(),
            3u);
}

TEST_F(LabelTest, TextWidgetAdaptsOrKeepsItsSize) {
  Text* text = Text::create("中国象棋", "", 60);
  EXPECT_EQ(text->getContentSize(), Size(240, 71));
  text->setString("中国");
  EXPECT_EQ(text->getContentSize(), Size(120, 71)) << "the content size follows the text";

  // Width with height 0: wraps, as wide as the area, as tall as the lines.
  Text* message = Text::create(kLongMessage, "", 60);
  message->setTextAreaSize(Size(900, 0));
  EXPECT_EQ(message->getContentSize().width, 900);
  EXPECT_EQ(message->getContentSize().height, std::ceil(lineAt(60) * message->getStringNumLines()));
  EXPECT_GT(message->getAutoRenderSize().width, 900);

  // Adaptation off keeps the area whatever the text.
  Text* fixed = Text::create("short", "", 60);
  fixed->ignoreContentAdaptWithSize(false);
  fixed->setTextAreaSize(Size(944, 216));
  fixed->setString(kLongMessage);
  EXPECT_EQ(fixed->getContentSize(), Size(944, 216));
  EXPECT_EQ(fixed->getLabel()->getDimensions(), Size(944, 216));
}
