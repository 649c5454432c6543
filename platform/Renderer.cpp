/*
 * Stores one borrowed renderer pointer, null until one is installed.
 */
#include "platform/Renderer.h"

namespace platform {

namespace {
Renderer* g_renderer = nullptr;
}

void Renderer::install(Renderer* renderer) { g_renderer = renderer; }
Renderer* Renderer::installed() { return g_renderer; }

}  // namespace platform
