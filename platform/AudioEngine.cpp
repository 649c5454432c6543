/*
 * getInstance() falls back to the headless engine; call setInstance(nullptr) before destroying an
 * installed one, as only its raw pointer is kept.
 */
#include "platform/AudioEngine.h"

#include "platform/HeadlessAudioEngine.h"

namespace platform {

namespace {
AudioEngine* g_installed = nullptr;
}

AudioEngine* AudioEngine::getInstance() { return g_installed ? g_installed : &HeadlessAudioEngine::getDefault(); }

void AudioEngine::setInstance(AudioEngine* engine) { g_installed = engine; }

}  // namespace platform
