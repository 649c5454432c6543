#include <gtest/gtest.h>

#include <fstream>

#include "platform/DataBlock.h"
#include "platform/DrawNode.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NineSlice.h"
#include "platform/NodeCapture.h"
#include "platform/PngCodec.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "tests/platform/WidgetTestSupport.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(XQ_SOURCE_DIR) + "/tests/platform/fixtures/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Image* imageOf(const std::string& bytes) {
  return Image::createWithImageData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

class ImageTest : public WidgetTest {};

}  // namespace

TEST_F(ImageTest, PicturesReportTheirTrueSizeWithoutDecoding) {
  struct Case {
    const char* file;
    int width, height;
    Image::Format format;
  } cases[] = {
      {"rgba_6x4.png", 6, 4, Image::Format::Png},
      {"grey_5x3.png", 5, 3, Image::Format::Png},
      {"box_360x260.png", 360, 260, Image::Format::Png},
      {"gradient_7x4.jpg", 7, 4, Image::Format::Jpeg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Texture2D* texture = TextureCache::getInstance().addImage(c.file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), c.width);
    EXPECT_EQ(texture->getPixelsHigh(), c.height);
    EXPECT_EQ(texture->getContentSize(), Size(c.width, c.height));
    EXPECT_EQ(texture->getImage()->getFormat(), c.format);
    EXPECT_FALSE(texture->getImage()->hasDecodedPixels()) << "headless loads decode headers only";
  }
}

TEST_F(ImageTest, PixelsDecodeOnFirstUseAsTopDownRgba) {
  RefPtr<Image> rgba(imageOf(readFixture("rgba_6x4.png")));
  rgba->release();
  const std::vector<uint8_t>& px = rgba->getPixels();
  ASSERT_EQ(px.size(), 6u * 4 * 4);
  // The fixture's pixel (x, y) is (40x, 60y, 200, 255 - 10x), row 0 on top.
  const size_t at = (2 * 6 + 5) * 4;  // x 5, y 2
  EXPECT_EQ(px[at + 0], 200);
  EXPECT_EQ(px[at + 1], 120);
  EXPECT_EQ(px[at + 2], 200);
  EXPECT_EQ(px[at + 3], 205);

  RefPtr<Image> grey(imageOf(readFixture("grey_5x3.png")));
  grey->release();
  const std::vector<uint8_t>& g = grey->getPixels();
  ASSERT_EQ(g.size(), 5u * 3 * 4);
  EXPECT_EQ((std::vector<uint8_t>(g.begin() + 12, g.begin() + 16)), (std::vector<uint8_t>{103, 103, 103, 255}));

  RefPtr<Image> jpeg(imageOf(readFixture("gradient_7x4.jpg")));
  jpeg->release();
  const std::vector<uint8_t>& j = jpeg->getPixels();
  ASSERT_EQ(j.size(), 7u * 4 * 4);
  // Encoded at quality 95 from a flat (200,100,50): within rounding.
  EXPECT_NEAR(j[0], 200, 3);
  EXPECT_NEAR(j[1], 100, 3);
  EXPECT_NEAR(j[2], 50, 3);
  EXPECT_EQ(j[3], 255);
}

TEST_F(ImageTest, DamagedOrForeignBytesAreNoPicture) {
  const std::string png = readFixture("rgba_6x4.png");
  const std::string jpg = readFixture("gradient_7x4.jpg");
  const std::string cases[] = {
      "",
      "not a picture at all",
      png.substr(0, 8),   // signature only
      png.substr(0, 20),  // header chunk cut short
      jpg.substr(0, 3),   // JPEG marker only
      jpg.substr(0, 40),  // JPEG header cut short
      "\x89PNG\r\n\x1a\n" + std::string(40, '\0'),
  };
  for (const std::string& bytes : cases) EXPECT_EQ(imageOf(bytes), nullptr) << bytes.size() << " bytes";
}

TEST_F(ImageTest, BodyDamageShowsOnlyWhenPixelsAreNeeded) {
  // The header is intact, so the size is known; the rows are gone.
  const std::string png = readFixture("box_360x260.png");
  RefPtr<Image> image(imageOf(png.substr(0, png.size() - 200)));
  ASSERT_TRUE(image);
  image->release();
  EXPECT_EQ(image->getWidth(), 360);
  LogCapture log;
  EXPECT_TRUE(image->getPixels().empty());
  EXPECT_TRUE(log.contains("Image: damaged picture data (360x260)"));
}

TEST_F(ImageTest, MissingOrCorruptPictureFailsTheSpriteWithALoggedError) {
  TempDir dir;
  const std::string corrupt = dir.write("corrupt.png", "\x89PNG\r\n\x1a\n garbage");
  LogCapture log;
  EXPECT_EQ(Sprite::create("no/such.png"), nullptr);
  EXPECT_TRUE(log.contains("TextureCache: cannot read picture no/such.png"));
  EXPECT_TRUE(log.contains("Sprite: cannot make a sprite of no/such.png"));
  EXPECT_EQ(Sprite::create(corrupt), nullptr);
  EXPECT_TRUE(log.contains("TextureCache: " + corrupt + " is not a PNG or JPEG picture"));
  EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
}

TEST_F(ImageTest, SpriteFromFileIsCentredAndSizedByThePicture) {
  Sprite* sprite = Sprite::create("gradient_7x4.jpg");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
  EXPECT_EQ(sprite->getContentSize(), Size(7, 4));
  // The same picture is shared through the cache, by name or full path.
  Sprite* again = Sprite::create(fixtures() + "gradient_7x4.jpg");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getTexture(), sprite->getTexture());
  EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 1u);
}

TEST_F(ImageTest, SpriteFramesCutASheetAndGoBeforeUnusedTextures) {
  Texture2D* sheet = TextureCache::getInstance().addImage("box_360x260.png");
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesFromGrid(sheet, 3, 2, "cell"));
  Sprite* sprite = Sprite::createWithSpriteFrameName("cell4");  // row 1, column 1
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTextureRect(), Rect(120, 130, 120, 130));
  EXPECT_EQ(sprite->getContentSize(), Size(120, 130));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("cell6"), nullptr);

  // Frames hold the texture, so the purge order matters: frames first.
  Director::getInstance().step();  // drains the pool: only caches hold things
  TextureCache::getInstance().removeUnusedTextures();
  EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 1u);
  SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
  EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
  TextureCache::getInstance().removeUnusedTextures();
  EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
}

TEST_F(ImageTest, TextureCacheKeysAddRemoveAndUnused) {
  TextureCache& cache = TextureCache::getInstance();
  RefPtr<Image> blank(Image::createBlank(20, 10));
  blank->release();
  const std::string key = FileUtils::getInstance()->getWritablePath() + "/capture.png";
  Texture2D* added = cache.addImage(blank.get(), key);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(cache.getTextureForKey(key), added);
  // A key works wherever a picture path is taken.
  Sprite* sprite = Sprite::create(key);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), added);
  // Adding under a used key replaces the entry.
  RefPtr<Image> other(Image::createBlank(4, 4));
  other->release();
  Texture2D* replaced = cache.addImage(other.get(), key);
  EXPECT_NE(replaced, added);
  EXPECT_EQ(cache.getTextureForKey(key), replaced);
  EXPECT_EQ(added->getKey(), "");
  cache.removeTextureForKey(key);
  EXPECT_EQ(cache.getTextureForKey(key), nullptr);
  EXPECT_EQ(Sprite::create(key), nullptr);

  // Unused: only the cache holds it.
  RefPtr<Texture2D> held(cache.addImage("rgba_6x4.png"));
  cache.addImage("grey_5x3.png");
  Director::getInstance().step();
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.getTextureCount(), 1u);
  EXPECT_EQ(cache.getTextureForKey("rgba_6x4.png"), held.get());
}

TEST_F(ImageTest, ImagesSaveAsPngReplacingTheFile) {
  TempDir dir;
  const std::string path = dir.write("LANBoard1.png", "old content");
  RefPtr<Image> image(imageOf(readFixture("rgba_6x4.png")));
  image->release();
  ASSERT_TRUE(image->saveToFile(path));
  RefPtr<Image> back(imageOf(dir.read("LANBoard1.png")));
  ASSERT_TRUE(back);
  back->release();
  EXPECT_EQ(back->getWidth(), 6);
  EXPECT_EQ(back->getPixels(), image->getPixels());
}

TEST_F(ImageTest, NineSliceKeepsCornersAndStretchesTheRest) {
  Texture2D* box = TextureCache::getInstance().addImage("box_360x260.png");
  // Insets (66,66,228,128) of 360x260 leave 66 on every side.
  const auto patches = NineSlice::patches(box, Rect(66, 66, 228, 128), Size(1000, 500), Color());
  ASSERT_EQ(patches.size(), 9u);
  // Top-left corner: picture rows start at the top, the target's top band.
  EXPECT_EQ(patches[0].source, Rect(0, 0, 66, 66));
  EXPECT_EQ(patches[0].target, Rect(0, 434, 66, 66));
  // Centre stretches both ways.
  EXPECT_EQ(patches[4].source, Rect(66, 66, 228, 128));
  EXPECT_EQ(patches[4].target, Rect(66, 66, 868, 368));
  // Bottom-right corner.
  EXPECT_EQ(patches[8].source, Rect(294, 194, 66, 66));
  EXPECT_EQ(patches[8].target, Rect(934, 0, 66, 66));

  // Narrower than the two corners: they shrink and the middle column goes.
  const auto narrow = NineSlice::patches(box, Rect(66, 66, 228, 128), Size(66, 500), Color());
  EXPECT_EQ(narrow.size(), 6u);
  EXPECT_EQ(narrow[0].target, Rect(0, 434, 33, 66));  // only the short axis shrinks
  // Empty insets mean the middle third.
  EXPECT_EQ(NineSlice::effectiveInsets(Size(360, 260), Rect()), Rect(120, 260.0f / 3, 120, 260.0f / 3));
}

TEST_F(ImageTest, DrawNodeRecordsItsPrimitives) {
  DrawNode* node = DrawNode::create();
  node->setLineWidth(2);
  node->drawLine(Point(0, 0), Point(10, 0), Color(82, 133, 80, 255));
  node->drawTriangle(Point(0, 0), Point(10, 0), Point(5, 8), Color(82, 133, 80, 255));
  node->drawDot(Point(5, 5), 30, Color(82, 133, 80, 255));
  node->drawRect(Point(0, 0), Point(4, 4), Color());
  node->drawCircle(Point(0, 0), 10, 12, Color());
  const auto& p = node->getPrimitives();
  ASSERT_EQ(p.size(), 3u + 4 + 12);
  EXPECT_EQ(p[0].kind, DrawNode::Kind::Segment);
  EXPECT_EQ(p[0].width, 2);
  EXPECT_EQ(p[1].kind, DrawNode::Kind::Polygon);
  EXPECT_EQ(p[1].points.size(), 3u);
  EXPECT_EQ(p[2].kind, DrawNode::Kind::Dot);
  EXPECT_EQ(p[2].radius, 30);
  // Circle pieces end on the circle and close it.
  EXPECT_NEAR(p[7].points[0].x, 10, 1e-4);
  EXPECT_NEAR(p.back().points[1].x, 10, 1e-4);
  EXPECT_NEAR(p.back().points[1].y, 0, 1e-4);
  node->clear();
  EXPECT_TRUE(node->getPrimitives().empty());
}

TEST_F(ImageTest, CaptureIsSynchronousAtTheScaledSize) {
  Node* board = Node::create();
  board->setContentSize(Size(1000, 1111));
  board->setRotation(180);  // a turned board captures its own box all the same
  const std::string key = FileUtils::getInstance()->getWritablePath() + "/capture.png";
  Texture2D* texture = NodeCapture::captureNodeToTextureCache(board, 0.7f, key);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 700);
  EXPECT_EQ(texture->getPixelsHigh(), 778);  // 777.7 rounded up
  EXPECT_EQ(TextureCache::getInstance().getTextureForKey(key), texture);
  EXPECT_EQ(texture->getImage()->getPixels().size(), 700u * 778 * 4);  // blank, but real pixels

  Image* full = NodeCapture::captureNode(board, 1.0f);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getReferenceCount(), 1) << "the caller owns the capture";
  EXPECT_EQ(full->getWidth(), 1000);
  full->release();

  EXPECT_EQ(NodeCapture::captureNode(Node::create(), 1.0f), nullptr);
}

TEST_F(ImageTest, AnInstalledRendererFillsTheCapture) {
  struct Filler : Renderer {
    bool renderNodeToImage(Node&, float scale, Image& image) override {
      lastScale = scale;
      std::vector<uint8_t> px(static_cast<size_t>(image.getWidth()) * image.getHeight() * 4, 9);
      return image.setPixels(std::move(px));
    }
    float lastScale = 0;
  } filler;
  Renderer::install(&filler);
  Node* node = Node::create();
  node->setContentSize(Size(10, 10));
  Image* image = NodeCapture::captureNode(node, 0.5f);
  Renderer::install(nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(filler.lastScale, 0.5f);
  EXPECT_EQ(image->getPixels()[0], 9);
  image->release();
}

TEST_F(ImageTest, SpriteDrawsItsPartWithOpacityAndFlip) {
  Sprite* sprite =
      Sprite::createWithTexture(TextureCache::getInstance().addImage("box_360x260.png"), Rect(0, 100, 50, 60));
  ASSERT_NE(sprite, nullptr);
  sprite->setOpacity(128);
  sprite->setFlippedX(true);
  RecordingVisitor visitor;
  sprite->visit(visitor);
  ASSERT_EQ(visitor.quads.size(), 1u);
  EXPECT_EQ(visitor.quads[0].source, Rect(0, 100, 50, 60));
  EXPECT_EQ(visitor.quads[0].target, Rect(0, 0, 50, 60));
  EXPECT_EQ(visitor.quads[0].color.a, 128);
  EXPECT_TRUE(visitor.quads[0].flipX);
}
