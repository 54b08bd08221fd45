// What the three GL back ends share: the renderer, installing it, and
// waiting for the GPU.
#pragma once

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/SkipUnchangedRenderer.h"
#include "engine/backend/GlRenderer.h"

namespace engine {

class GlBackend : public Backend {
public:
    ~GlBackend() override;
    Renderer* GetRenderer() override { return skipper_ ? static_cast<Renderer*>(skipper_.get()) : &renderer_; }
    void Finish() override;

protected:
    // With the context current: sets the renderer up for a framebuffer of
    // this many pixels and installs it. skipUnchanged: the back end presents
    // only frames that differ from the previous one (it owns the swap);
    // keepsPicture: the framebuffer keeps the last frame, so a changed frame
    // is drawn only where it changed (Renderer::LastFramePart).
    bool StartRenderer(int pixelWidth, int pixelHeight, std::string* error, bool skipUnchanged = false,
                       bool keepsPicture = false);
    // With the context still current: releases the renderer's GL objects.
    void StopRenderer();

    GlRenderer renderer_;
    std::unique_ptr<SkipUnchangedRenderer> skipper_;
};

}  // namespace engine
