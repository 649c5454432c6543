/*
 * Walks a fixed list of process-wide singletons and returns each to its starting state, blocking
 * first until the worker pool is idle. The list is kept by hand, so a new singleton whose state
 * must not outlive a test needs a line here.
 */
#include "platform/PlatformReset.h"

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessAudioEngine.h"
#include "platform/HostBridge.h"
#include "platform/HostDevice.h"
#include "platform/ImeDispatcher.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TaskPool.h"
#include "platform/TextureCache.h"

namespace platform {

void ResetPlatform() {
  // Workers first: nothing may post or read files while the rest resets.
  TaskPool::getInstance().waitUntilIdle();
  TextureCache::getInstance().reset();
  Director::getInstance().reset();
  ImeDispatcher::getInstance().reset();
  SpriteFrameCache::getInstance().removeSpriteFrames();
  AudioEngine::setInstance(nullptr);
  HeadlessAudioEngine::getDefault().reset();
  FileUtils::resetForTesting();
  HostBridge::getInstance().clear();
  HostDevice::getInstance().reset();
}

}  // namespace platform
