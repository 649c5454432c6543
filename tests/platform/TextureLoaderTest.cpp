/*
 * Follows asynchronous texture loads from the request to the callback. A worker thread reads and
 * decodes the picture, then its answer is posted and runs on the main thread in a later Director
 * step. Tests therefore wait for the loader first and step afterwards; a step alone could come too
 * early. Textures found by the loads stay in the shared TextureCache, whose count shows whether
 * duplicates and failures added anything.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/FileUtils.h"
#include "platform/TextureCache.h"
#include "tests/platform/WidgetTestSupport.h"

using namespace platform;

namespace {

class TextureLoaderTest : public WidgetTest {
 protected:
  // Runs frames until the loader is done and its answers have been posted.
  void settle() {
    // Waiting puts the answers in the queue and the step then runs them, so the order matters.
    TextureCache::getInstance().waitForPendingLoads();
    Director::getInstance().step();
  }
};

}  // namespace

TEST_F(TextureLoaderTest, CompletionsRunOnTheMainThreadOnALaterFrameAlsoOnFailure) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<std::string, Size>> answers;
  bool offMainThread = false;
  // Builds a callback that copies the name, because the parameter is gone by the time the answer
  // arrives, and refers to the test's locals for the rest. A null texture is recorded as Size(-1,
  // -1), which no picture can have.
  auto record = [&](const std::string& name) {
    return [&, name](Texture2D* texture) {
      if (std::this_thread::get_id() != mainThread) offMainThread = true;
      answers.emplace_back(name, texture ? texture->getContentSize() : Size(-1, -1));
    };
  };
  TextureCache& cache = TextureCache::getInstance();
  cache.addImageAsync("box_360x260.png", record("box"));
  cache.addImageAsync("missing.png", record("missing"));
  cache.addImageAsync("gradient_7x4.jpg", record("jpeg"));
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  cache.waitForPendingLoads();
  EXPECT_TRUE(answers.empty()) << "never on the loader thread";
  Director::getInstance().step();
  EXPECT_FALSE(offMainThread);
  // Answers come in the order of the requests, and the failed one keeps its place between the
  // others.
  EXPECT_EQ(answers, (std::vector<std::pair<std::string, Size>>{
                         {"box", Size(360, 260)}, {"missing", Size(-1, -1)}, {"jpeg", Size(7, 4)}}));
  EXPECT_NE(cache.getTextureForKey("box_360x260.png"), nullptr);
}

TEST_F(TextureLoaderTest, AnAlreadyCachedPictureAnswersOnceOnALaterFrame) {
  TextureCache& cache = TextureCache::getInstance();
  Texture2D* cached = cache.addImage("rgba_6x4.png");
  int calls = 0;
  Texture2D* answered = nullptr;
  cache.addImageAsync("rgba_6x4.png", [&](Texture2D* t) {
    ++calls;
    answered = t;
  });
  EXPECT_EQ(calls, 0);
  Director::getInstance().step();
  // The second step would expose an answer that is delivered twice.
  Director::getInstance().step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answered, cached);
}

TEST_F(TextureLoaderTest, ThreeRequestsCountThreeWhateverTheyFind) {
  // The welcome screen's preload: every request is counted, found or not,
  // cached or duplicated.
  TextureCache& cache = TextureCache::getInstance();
  cache.addImage("grey_5x3.png");
  int counted = 0;
  // Four requests: one already cached, one new, one repeated while the first may still be loading,
  // and one for a file that does not exist.
  for (const char* name : {"grey_5x3.png", "box_360x260.png", "box_360x260.png", "nothing.png"})
    cache.addImageAsync(name, [&](Texture2D*) { ++counted; });
  settle();
  Director::getInstance().step();
  EXPECT_EQ(counted, 4);
  // The grey picture and the box: the repeated request shares a texture and the missing file adds
  // none.
  EXPECT_EQ(cache.getTextureCount(), 2u);
}

TEST_F(TextureLoaderTest, TheLoaderReadsThroughTheInstalledDelegate) {
  struct Counting : FileUtils {
    DataBlock getDataFromFile(const std::string& name) override {
      // Counts just the reads made away from the thread that built the delegate, which is the
      // test's own thread.
      if (std::this_thread::get_id() != mainThread) ++offMainReads;
      return FileUtils::getDataFromFile(name);
    }
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMainReads{0};
  };
  auto* delegate = new Counting();
  delegate->init();
  FileUtils::setDelegate(delegate);
  bool loaded = false;
  TextureCache::getInstance().addImageAsync("rgba_6x4.png", [&](Texture2D* t) { loaded = t != nullptr; });
  settle();
  EXPECT_TRUE(loaded);
  // One request costs one file read, and it happens on the loader thread.
  EXPECT_EQ(delegate->offMainReads.load(), 1);
}

TEST_F(TextureLoaderTest, AResetDropsAnswersOfEarlierRequests) {
  int calls = 0;
  TextureCache::getInstance().addImageAsync("box_360x260.png", [&](Texture2D*) { ++calls; });
  // The load may still be running at this point, so its answer has to be dropped whether it was
  // posted before the reset or finishes later.
  platform::ResetPlatform();
  // The reset also replaced the FileUtils object, so the asset root has to be set again.
  FileUtils::getInstance()->setAssetRoot(fixtures());
  Director::getInstance().step();
  Director::getInstance().step();
  EXPECT_EQ(calls, 0);
  // The picture of the dropped request must not slip into the cache either.
  EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
}
