// The renderer behind every draw of the engine.
//
// Sprites, primitives and labels submit quads and outlines in call order; the
// renderer turns them into GL draws (window and headless back ends) or into a
// list of records (recording back end). The GL renderer batches: consecutive
// quads that share texture, program, uniform values, blend and scissor are
// one draw call, flushed on any change of state and at the end of the frame,
// so the picture is the one an immediate renderer would draw.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/ImageCodec.h"

namespace engine {

class ShaderProgram;
class Texture;

// What the caller drew, in its own two numbers (the core: sheet slot and
// frame); the GL renderers ignore it, the recording renderer keeps it.
struct DrawTag {
    int sheet = -1;
    int frame = -1;
};

// One textured quad. Corners are world coordinates (engine y upward, z toward
// the eye) in the order top-left, top-right, bottom-right, bottom-left of the
// picture as drawn; u, v are the texture coordinates at those corners.
struct QuadCommand {
    Texture* texture = nullptr;
    ShaderProgram* program = nullptr;
    Vec3 corners[4];
    float u[4] = {0, 0, 0, 0};
    float v[4] = {0, 0, 0, 0};
    Rect source;   // texture rectangle in pixels, for the record
    Color4B tint;  // straight colour of the sprite
    unsigned char opacity = 255;
    bool blend = true;  // false: the result is the same without blending
    float depth = 0;    // units behind the screen plane, for the record
    DrawTag tag;        // for the record

    // Upright in one plane: the edges run along x and y, and u and v follow
    // x and y alone.
    bool Upright() const {
        const Vec3* c = corners;
        return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x && c[0].z == c[1].z &&
               c[0].z == c[2].z && c[0].z == c[3].z && u[0] == u[3] && u[1] == u[2] && v[0] == v[1] && v[2] == v[3];
    }
};

// A rectangle of framebuffer pixels, x and y from the bottom left as GL counts.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A solid quad or a closed outline, colour as given (the caller premultiplies
// where it wants to), blended with one / one-minus-source-alpha.
struct SolidCommand {
    enum Kind { kQuad, kLineLoop } kind = kQuad;
    Vec2 points[4];
    float rgba[4] = {0, 0, 0, 0};
    float lineWidth = 1;

    // The points as corners in the screen plane.
    void Corners(Vec3 out[4]) const {
        for (int i = 0; i < 4; ++i) out[i] = Vec3{points[i].x, points[i].y, 0};
    }
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer() = default;
    // Distinct for every renderer ever made, so caches can tell them apart.
    unsigned Generation() const { return generation_; }
    virtual const char* Name() const = 0;
    // The recording renderer needs no pixels: textures are sized from headers.
    virtual bool NeedsPixels() const = 0;
    // Premultiplied RGBA8, top row first. Returns a handle, 0 on failure.
    virtual unsigned CreateTexture(const unsigned char* rgba, int width, int height) = 0;
    virtual void DeleteTexture(unsigned handle) = 0;
    virtual bool CompileProgram(ShaderProgram* program) = 0;
    virtual void ReleaseProgram(ShaderProgram* program) = 0;

    virtual void BeginFrame() = 0;
    virtual void SubmitQuad(const QuadCommand& quad) = 0;
    virtual void SubmitSolid(const SolidCommand& solid) = 0;
    // Scissor in engine points (y upward); off when enabled is false.
    virtual void SetScissor(bool enabled, int x, int y, int w, int h) = 0;
    // A program's uniform values are about to change: draw what used them.
    virtual void ProgramChanging(ShaderProgram* program) = 0;
    virtual void Flush() = 0;
    virtual void EndFrame() = 0;
    virtual bool ReadPixels(RgbaImage* out) = 0;
    // Where frames equal to the previous one are left out (SkipUnchangedRenderer):
    // the next frame is drawn whatever it holds (a resized or uncovered window,
    // a screenshot), and whether the last one was drawn, so needs presenting.
    virtual void RedrawNextFrame() {}
    virtual bool LastFrameDrawn() const { return true; }
    // The frame is on screen: work that start-up put off until the first
    // picture was shown can be done now.
    virtual void FramePresented() {}
    // Where the back end keeps the last picture between frames: the next
    // frame is drawn only inside this rectangle of design points (engine y
    // upward) grown by margin pixels; null draws it whole.
    virtual void DrawNextFrameInside(const Rect* /*area*/, float /*margin*/) {}
    // The pixels the last drawn frame changed; false when it drew them all.
    virtual bool LastFramePart(PixelRect* /*out*/) const { return false; }
    // Whether the quad, drawn under that scissor, gives every pixel of the
    // area DrawNextFrameInside was just given its own colour whatever lies
    // under it, so that nothing drawn before it there can show; false when in doubt.
    virtual bool HidesNextFrameArea(const QuadCommand& /*quad*/, bool /*scissor*/, int /*x*/, int /*y*/, int /*w*/,
                                    int /*h*/) const {
        return false;
    }

    void SetBatching(bool on) { batching_ = on; }
    bool Batching() const { return batching_; }
    int DrawCallsLastFrame() const { return lastDrawCalls_; }

protected:
    unsigned generation_;
    bool batching_ = true;
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
};

// The renderer of the running back end (null before one is up).
Renderer* GetRenderer();
void SetRenderer(Renderer* renderer);

}  // namespace engine
