#pragma once

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/DrawVisitor.h"
#include "platform/FileUtils.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "tests/support/PlatformTest.h"

// Cases with pictures and widgets: the fixture pictures are the asset root,
// and a scene is on stage so touches reach listeners.
class WidgetTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(fixtures());
  }
  static std::string fixtures() { return std::string(XQ_SOURCE_DIR) + "/tests/platform/fixtures/"; }

  platform::Scene* runScene() {
    platform::Scene* scene = platform::Scene::create();
    platform::Director::getInstance().runWithScene(scene);
    platform::Director::getInstance().step();
    return scene;
  }
};

// Records what a renderer would be asked to draw.
class RecordingVisitor : public platform::DrawVisitor {
 public:
  void drawTexture(const platform::Transform2D& world, const platform::TextureQuad& quad) override {
    quads.push_back(quad);
    worlds.push_back(world);
  }
  void drawText(const platform::Transform2D&, const platform::TextRun& run) override { runs.push_back(run); }
  void pushClipRect(const platform::Transform2D& world, const platform::Rect& rect) override {
    clips.push_back(world.apply(rect));
    ++depth;
  }
  void popClipRect() override { --depth; }

  std::vector<platform::TextureQuad> quads;
  std::vector<platform::Transform2D> worlds;
  std::vector<platform::TextRun> runs;
  std::vector<platform::Rect> clips;
  int depth = 0;
};
