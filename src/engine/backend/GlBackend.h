// What the three GL back ends share: the renderer, installing it, and
// waiting for the GPU.
#pragma once

#include <string>

#include "engine/Backend.h"
#include "engine/backend/GlRenderer.h"

namespace engine {

class GlBackend : public Backend {
public:
    ~GlBackend() override;
    Renderer* GetRenderer() override { return &renderer_; }
    void Finish() override;

protected:
    // With the context current: sets the renderer up for a framebuffer of
    // this many pixels and installs it.
    bool StartRenderer(int pixelWidth, int pixelHeight, std::string* error);
    // With the context still current: releases the renderer's GL objects.
    void StopRenderer();

    GlRenderer renderer_;
};

}  // namespace engine
