/*
 * Renders small scenes with SdlRenderer into a software canvas and probes single pixels. Each test
 * builds nodes under the fixture's scene, calls render() and compares colours at points chosen
 * well inside or outside a shape, so that smoothed edges do not matter. The design space is 100 x
 * 100 units on 100 x 100 pixels, so one unit is one pixel. Design coordinates count y upwards from
 * the bottom, while pictures and canvas.at() count rows from the top. The capture test goes
 * another way: it installs the renderer globally and reads the resulting image.
 */
#include "platform/desktop/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SoftwareCanvas.h"
#include "platform/ColorLayer.h"
#include "platform/Director.h"
#include "platform/DrawNode.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NodeCapture.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/TextureCache.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

namespace {

const Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0);

// A picture of blocks of colour, rows listed top first.
Texture2D* picture(const std::string& key, int width, int height, const std::vector<Color>& pixels) {
  // The pixel list must hold width x height colours, since each one becomes four bytes of the
  // image. The local reference to the image is released once the cache has made the texture, and
  // later lookups go by key.
  Image* image = Image::createBlank(width, height);
  std::vector<uint8_t> rgba;
  for (const Color& c : pixels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  image->setPixels(std::move(rgba));
  Texture2D* texture = TextureCache::getInstance().addImage(image, key);
  image->release();
  return texture;
}

bool near(const Color& a, const Color& b, int tolerance = 3) {
  // Alpha is not compared; a test that cares about it checks it on its own.
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult is(const Color& actual, const Color& expected, int tolerance = 3) {
  if (near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                       << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                                       << int(expected.g) << "," << int(expected.b) << ")";
}

// Clips its subtree to its own content rectangle.
class ClipNode : public Node {
 public:
  static ClipNode* create(const Rect& box) {
    ClipNode* node = createAndInit<ClipNode>();
    node->setPosition(box.origin);
    node->setContentSize(box.size);
    return node;
  }
  void beginVisit(DrawVisitor& visitor, const Transform2D& world) override {
    // The rectangle is given in the node's own space and starts at zero, because the world
    // transform already contains the node's position.
    visitor.pushClipRect(world, Rect(Point(), getContentSize()));
  }
  // Every push in beginVisit needs this pop, or the clip would go on cutting nodes drawn after the
  // subtree.
  void endVisit(DrawVisitor& visitor) override { visitor.popClipRect(); }
};

class SdlRendererTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Without a working canvas no probe means anything, so the test stops here and prints SDL's
    // reason.
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    Director::getInstance().setDesignResolutionSize(Size(100, 100));
    scene = Scene::create();
    scene->setContentSize(Size(100, 100));
  }
  void render() { renderer.renderScene(*scene, DesignView(Size(100, 100), Size(100, 100)), kBlack); }

  // The canvas must be declared before the renderer: members are initialised in this order and the
  // renderer is built from the canvas. Destruction runs in reverse, so the renderer goes first.
  SoftwareCanvas canvas{100, 100};
  SdlRenderer renderer{canvas.renderer()};
  Scene* scene = nullptr;
};

TEST_F(SdlRendererTest, ColourLayersBlendWithTheirOpacity) {
  ColorLayer* opaque = ColorLayer::create(Color(0, 0, 255, 255), 30, 30);
  opaque->setPosition(10, 10);
  ColorLayer* half = ColorLayer::create(Color(255, 0, 0, 128), 30, 30);
  half->setPosition(50, 50);
  scene->addChild(opaque);
  scene->addChild(half);
  render();
  EXPECT_TRUE(is(canvas.atDesign(25, 25), kBlue));
  // Red at opacity 128 over black gives 255 x 128 / 255 = 128. The probe at (45, 45) lies in the
  // gap between the layers, which cover 10..40 and 50..80.
  EXPECT_TRUE(is(canvas.atDesign(65, 65), Color(128, 0, 0), 2));
  EXPECT_TRUE(is(canvas.atDesign(45, 45), kBlack));
  EXPECT_TRUE(is(canvas.atDesign(5, 95), kBlack));
}

// The picture's four quadrants after the sprite's transform: probes at the
// top-left, top-right, bottom-left and bottom-right of the sprite's place.
struct TransformCase {
  float rotation;
  bool flipX;
  Color topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteTransformTest : public SdlRendererTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(SpriteTransformTest, QuadrantsLandWhereTheTransformPutsThem) {
  const TransformCase& c = GetParam();
  // 16 x 16, quadrants of 8 x 8 (filtering blends only near their edges)
  std::vector<Color> pixels;
  for (int y = 0; y < 16; ++y) {
    // y counts from the top here, so red and green form the upper half of the picture.
    for (int x = 0; x < 16; ++x) pixels.push_back(y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite));
  }
  Texture2D* texture = picture("quadrants", 16, 16, pixels);
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setScale(2.5f);  // 40 x 40 around its centre
  sprite->setPosition(50, 50);
  sprite->setRotation(c.rotation);
  sprite->setFlippedX(c.flipX);
  scene->addChild(sprite);
  render();
  // The sprite covers 30..70 on both axes, and each probe sits in the middle of one quadrant. y =
  // 60 is the upper row because design y grows upwards.
  EXPECT_TRUE(is(canvas.atDesign(40, 60), c.topLeft));
  EXPECT_TRUE(is(canvas.atDesign(60, 60), c.topRight));
  EXPECT_TRUE(is(canvas.atDesign(40, 40), c.bottomLeft));
  EXPECT_TRUE(is(canvas.atDesign(60, 40), c.bottomRight));
  EXPECT_TRUE(is(canvas.atDesign(50, 75), kBlack));  // outside the 40 x 40 square
}

// Colours are listed as top-left, top-right, bottom-left, bottom-right. At 90 degrees the
// bottom-left blue moves up to the top-left and the red from there moves to the top-right. The
// flip swaps left and right within each row.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteTransformTest,
                         ::testing::Values(TransformCase{0, false, kRed, kGreen, kBlue, kWhite},
                                           // clockwise: the top-left corner goes to the top-right
                                           TransformCase{90, false, kBlue, kRed, kWhite, kGreen},
                                           TransformCase{180, false, kWhite, kBlue, kGreen, kRed},
                                           TransformCase{0, true, kGreen, kRed, kWhite, kBlue}));

TEST_F(SdlRendererTest, AnchorAndOpacityOfASprite) {
  Texture2D* texture = picture("white", 1, 1, {kWhite});
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setAnchorPoint(Point(0, 0));
  // With the anchor in the lower left corner the single pixel grows to cover 10..40 on both axes.
  // The probes at 12 and 38 sit just inside its two ends.
  sprite->setScale(30);
  sprite->setPosition(10, 10);
  sprite->setOpacity(64);
  scene->addChild(sprite);
  render();
  // White at opacity 64 over black leaves 64 in each channel.
  EXPECT_TRUE(is(canvas.atDesign(12, 12), Color(64, 64, 64), 2));
  EXPECT_TRUE(is(canvas.atDesign(38, 38), Color(64, 64, 64), 2));
  EXPECT_TRUE(is(canvas.atDesign(45, 20), kBlack));
  EXPECT_TRUE(is(canvas.atDesign(5, 5), kBlack));
}

TEST_F(SdlRendererTest, NestedClipsIntersect) {
  ClipNode* outer = ClipNode::create(Rect(0, 0, 60, 100));
  ClipNode* inner = ClipNode::create(Rect(40, 0, 60, 100));  // in the outer's space: 40..100
  ColorLayer* fill = ColorLayer::create(kRed, 100, 100);
  // Undoes the inner node's offset of 40, so the fill would cover the whole canvas. The black at x
  // = 30 and x = 70 is then the work of the clips alone, which leave 40..60.
  fill->setPosition(-40, 0);
  inner->addChild(fill);
  outer->addChild(inner);
  scene->addChild(outer);
  ColorLayer* after = ColorLayer::create(kGreen, 10, 10);  // drawn after the clips are gone
  after->setPosition(85, 85);
  scene->addChild(after);
  render();
  EXPECT_TRUE(is(canvas.atDesign(50, 50), kRed));
  EXPECT_TRUE(is(canvas.atDesign(30, 50), kBlack));
  EXPECT_TRUE(is(canvas.atDesign(70, 50), kBlack));
  // Lies outside the outer clip, so it shows green only if both clips were popped.
  EXPECT_TRUE(is(canvas.atDesign(90, 90), kGreen));
}

TEST_F(SdlRendererTest, DrawNodePrimitives) {
  DrawNode* draw = DrawNode::create();
  draw->drawDot(Point(25, 25), 10, kRed);
  // The line at y = 70 then covers 68..72, which leaves the probe at y = 76 black.
  draw->setLineWidth(4);
  draw->drawLine(Point(10, 70), Point(90, 70), kGreen);
  draw->drawPolygon({Point(60, 10), Point(90, 10), Point(90, 40)}, kBlue, 0, kBlue);
  scene->addChild(draw);
  render();
  EXPECT_TRUE(is(canvas.atDesign(25, 25), kRed));
  // Seven units from the centre and inside the radius of 10; the next probe, 13 units away, is
  // outside.
  EXPECT_TRUE(is(canvas.atDesign(32, 25), kRed));
  EXPECT_TRUE(is(canvas.atDesign(38, 25), kBlack));
  EXPECT_TRUE(is(canvas.atDesign(50, 70), kGreen));
  EXPECT_TRUE(is(canvas.atDesign(50, 76), kBlack));
  // The slope runs from (60, 10) to (90, 40), so at x = 85 it stands at y = 35, and y = 15 is
  // inside.
  EXPECT_TRUE(is(canvas.atDesign(85, 15), kBlue));
  EXPECT_TRUE(is(canvas.atDesign(65, 35), kBlack));  // above the triangle's slope
}

TEST_F(SdlRendererTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // 3 x 3 blocks of 4 pixels: red corners, green edges, a blue centre.
  std::vector<Color> pixels;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // A pixel in both an x and a y edge band is a corner, in one of them an edge, in neither the
      // centre.
      const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
      pixels.push_back(edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue);
    }
  }
  picture("slices", 12, 12, pixels);
  ImageView* view = ImageView::createWithTextureKey("slices");
  ASSERT_NE(view, nullptr);
  view->setScale9Enabled(true);
  // The insets name the part that stretches, the blue block that starts at (4, 4) and is 4 wide
  // and 4 high, not the widths of the borders.
  view->setCapInsets(Rect(4, 4, 4, 4));
  // Centred on (50, 50), the view covers 10..90, so the corners take 10..14 and 86..90.
  view->setContentSize(Size(80, 80));
  view->setPosition(50, 50);
  scene->addChild(view);
  render();
  // The corners keep their 4 units, the edges stretch along one axis.
  EXPECT_TRUE(is(canvas.atDesign(11, 11), kRed));
  EXPECT_TRUE(is(canvas.atDesign(88, 88), kRed));
  EXPECT_TRUE(is(canvas.atDesign(11, 50), kGreen));
  EXPECT_TRUE(is(canvas.atDesign(50, 88), kGreen));
  // Tells nine slices from plain scaling: stretched evenly, each block would be about 27 units
  // wide and this point would be red.
  EXPECT_TRUE(is(canvas.atDesign(20, 20), kBlue));
  EXPECT_TRUE(is(canvas.atDesign(50, 50), kBlue));
}

TEST_F(SdlRendererTest, LabelGlyphsStayInsideTheLabel) {
  Label* label = Label::createWithSystemFont("Xq 象棋", "", 24);
  label->setTextColor(kWhite);
  label->setAnchorPoint(Point(0.5f, 0.5f));
  label->setPosition(50, 50);
  scene->addChild(label);
  render();
  const Rect box = label->getBoundingBox();
  int inside = 0, outside = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // Only pixels of at least half brightness count as part of a glyph, which leaves out the
      // faint rims of smoothed edges.
      if (canvas.at(x, y).r < 128) continue;
      // Takes the centre of the pixel and turns the row over: row 0 lies at y = 99.5, row 99 at y
      // = 0.5. One unit of slack around the box allows for rounding.
      const Point p(x + 0.5f, 100 - y - 0.5f);
      const bool in =
          p.x >= box.getMinX() - 1 && p.x <= box.getMaxX() + 1 && p.y >= box.getMinY() - 1 && p.y <= box.getMaxY() + 1;
      (in ? inside : outside)++;
    }
  }
  // Without a lower bound a label that drew nothing would pass the check for stray pixels.
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(renderer.getGlyphCount(), 4u);  // X, q and two characters; a space is only an advance
}

TEST_F(SdlRendererTest, GreyedPicturesAreDesaturated) {
  Texture2D* texture = picture("red", 1, 1, {kRed});
  // A node that sends a single textured quad straight to the visitor, so that the greyed flag is
  // tested without any widget that would set it.
  struct Greyed : Node {
    Texture2D* texture = nullptr;
    void draw(DrawVisitor& visitor, const Transform2D& world) override {
      TextureQuad quad;
      quad.texture = texture;
      quad.source = Rect(0, 0, 1, 1);
      quad.target = Rect(0, 0, 40, 40);
      quad.greyed = true;
      visitor.drawTexture(world, quad);
    }
  };
  auto* node = createAndInit<Greyed>();
  node->texture = texture;
  scene->addChild(node);
  render();
  const Color c = canvas.atDesign(20, 20);
  // Equal channels make the pixel a grey, whatever its brightness; the brightness is checked next.
  // Red weighs 0.299 in the usual luma formula, and 0.299 x 255 is about 76.
  EXPECT_EQ(c.r, c.g);
  EXPECT_EQ(c.g, c.b);
  EXPECT_NEAR(c.r, 77, 2);  // the luma of pure red
}

TEST_F(SdlRendererTest, CaptureFillsTheImageWithTheNodesPixels) {
  // NodeCapture is given no renderer, so it draws with the installed one.
  Renderer::install(&renderer);
  Node* node = Node::create();
  node->setContentSize(Size(40, 20));
  node->setPosition(55, 70);  // anywhere: the capture shows the node's own box
  ColorLayer* left = ColorLayer::create(kRed, 20, 20);
  ColorLayer* right = ColorLayer::create(Color(0, 0, 255, 128), 20, 20);
  right->setPosition(20, 0);
  node->addChild(left);
  node->addChild(right);
  scene->addChild(node);
  // At scale 0.5 the node's 40 x 20 units become 20 x 10 pixels.
  Image* image = NodeCapture::captureNode(node, 0.5f);
  // Taken out before the assertions, because a failing ASSERT leaves the test at once and the
  // global pointer would outlive the fixture's renderer.
  Renderer::install(nullptr);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->getWidth(), 20);
  ASSERT_EQ(image->getHeight(), 10);
  const std::vector<uint8_t>& px = image->getPixels();
  auto pixel = [&](int x, int y) {
    // Four bytes a pixel, row after row: pixel (15, 5) starts at byte (5 x 20 + 15) x 4 = 460.
    const uint8_t* p = &px[(static_cast<size_t>(y) * 20 + x) * 4];
    return Color(p[0], p[1], p[2], p[3]);
  };
  EXPECT_TRUE(is(pixel(4, 5), kRed));
  EXPECT_EQ(pixel(4, 5).a, 255);
  // Half-transparent blue over nothing stays half-transparent blue.
  EXPECT_TRUE(is(pixel(15, 5), kBlue, 4));
  EXPECT_NEAR(pixel(15, 5).a, 128, 2);
  // The caller owns the captured image and has to release it.
  image->release();
}

}  // namespace
