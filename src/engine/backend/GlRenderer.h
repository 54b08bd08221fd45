// The OpenGL ES 2.0 renderer shared by the window and headless back ends.
// It draws into whatever framebuffer is bound when a frame begins, with the
// viewport given by the back end; the design area maps onto it exactly.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    // Draw from a vertex buffer object rather than client-side arrays, which
    // WebGL lacks (emulated, they cost a copy per attribute per draw). Before Init.
    void UseVertexBuffer() { useVertexBuffer_ = true; }
    // Take each texture upload without asking GL for its error: in a browser
    // that question is a round trip to the GPU process, a stall per picture.
    void SkipUploadChecks() { checkUploads_ = false; }
    bool Init();
    // Releases the GL objects it made; call with its context current.
    void Shutdown();
    void SetViewport(int pixelWidth, int pixelHeight);

    const char* Name() const override { return "gles2"; }
    bool NeedsPixels() const override { return true; }
    unsigned CreateTexture(const unsigned char* rgba, int width, int height) override;
    void DeleteTexture(unsigned handle) override;
    bool CompileProgram(ShaderProgram* program) override;
    void ReleaseProgram(ShaderProgram* program) override;
    void BeginFrame() override;
    void SubmitQuad(const QuadCommand& quad) override;
    void SubmitSolid(const SolidCommand& solid) override;
    void SetScissor(bool enabled, int x, int y, int w, int h) override;
    void ProgramChanging(ShaderProgram* program) override;
    void Flush() override;
    void EndFrame() override;
    bool ReadPixels(RgbaImage* out) override;
    void FramePresented() override;
    void DrawNextFrameInside(const Rect* area, float margin) override;
    bool LastFramePart(PixelRect* out) const override;
    bool HidesNextFrameArea(const QuadCommand& quad, bool scissor, int x, int y, int w, int h) const override;

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        unsigned char r, g, b, a;
    };
    void ApplyProgram(ShaderProgram* program);
    void WarmUp(unsigned program);
    void BindVertices(const Vertex* vertices, size_t count);
    void DrawLineLoop(const SolidCommand& solid);
    // Whether a draw with these corners can reach a pixel inside the scissor
    // of a clipped frame (margin: pixels beyond the corners it can touch).
    bool ReachesClip(const Vec3* corners, float margin) const;
    // A scissor of design points in framebuffer pixels, as GL is given it.
    PixelRect ScissorPixels(int x, int y, int w, int h) const;
    // Whether the quad gives every pixel of area its own colour, drawn under scissor.
    bool Hides(const QuadCommand& quad, const PixelRect& area, const PixelRect& scissor) const;
    void ClearIfPending();

    int viewW_ = kDesignWidth, viewH_ = kDesignHeight;
    // A frame drawn only inside clip_: every scissor of it is cut to clip_.
    bool clipped_ = false, nextClipped_ = false;
    PixelRect clip_, nextClip_;
    PixelRect scissor_;          // in a clipped frame: clip_, or the scissor cut to it
    bool clearPending_ = false;  // a clipped frame not yet cleared
    unsigned white_ = 0;
    unsigned scratchFramebuffer_ = 0;  // 1 x 1 target of the warm-up draws
    unsigned scratchTexture_ = 0;
    // Warm-up textures of each power-of-two shape (3 is not a power of two):
    // the rasterizer builds separate pixel code for each.
    unsigned shapeTextures_[3] = {0, 0, 0};
    unsigned indexBuffer_ = 0;
    bool useVertexBuffer_ = false;
    bool checkUploads_ = true;
    unsigned vertexBuffer_ = 0;
    size_t vertexBufferBytes_ = 0;
    std::vector<Vertex> vertices_;
    // The batch being built.
    unsigned batchTexture_ = 0;
    ShaderProgram* batchProgram_ = nullptr;
    unsigned batchSerial_ = 0;
    bool batchBlend_ = true;
    unsigned currentGlProgram_ = 0;
    int blendState_ = -1;
    float lineWidth_ = 1;
    // Until the first frame is shown, programs are warmed up afterwards:
    // the first picture waits only for the pixel code it draws with.
    bool presented_ = false;
    std::vector<unsigned> laterWarmUps_;
};

}  // namespace engine
