/*
 * Holds the current renderer as a non-owning pointer and numbers renderers from 1 as they are
 * constructed.
 */
#include "engine/Renderer.h"

namespace engine {

namespace {
Renderer* g_renderer = nullptr;
unsigned g_generations = 0;
}  // namespace

Renderer::Renderer() : generation_(++g_generations) {}

Renderer* GetRenderer() { return g_renderer; }
void SetRenderer(Renderer* renderer) { g_renderer = renderer; }

}  // namespace engine
