// A renderer in front of another that leaves out frames whose draw list is
// the previous frame's: for back ends that own the swap (a window, a browser
// canvas), where an identical frame needs neither rasterizing nor presenting.
//
// Each frame's quads, solids and scissor changes are recorded with the
// uniform values their program had when they were drawn. While the frame so
// far matches the previous one nothing reaches the inner renderer; at the
// first difference the recorded part is handed over in order (with those
// uniform values put back) and the rest of the frame passes straight through,
// so a drawn frame gets exactly the calls it would get without this renderer.
// Any texture or program made or released, and RedrawNextFrame, makes the
// next frame drawn whatever it holds.
//
// Where the back end keeps the last picture (keepsPicture), a changed frame
// is recorded whole and drawn only where it changed: the old and new bounds
// of every draw that differs, each cut to its scissor, less the clear middle
// of a frame-shaped picture; each piece gets a pass of the frame cut to it,
// from the last draw that covers the piece with opaque pixels on (nothing
// drawn before it can show there), and no pass when every change lies under
// such a draw.
// Draws are paired by place when the two frames have as many; otherwise the
// frames' common start and end are paired and every draw between them has
// changed. A scissor that differs, or one between those ends, and a draw that
// cannot be bounded make the frame drawn whole, as without a kept picture;
// every program must place its corners with the renderer's one projection.
#pragma once

#include <vector>

#include "engine/Renderer.h"

namespace engine {

class SkipUnchangedRenderer : public Renderer {
public:
    explicit SkipUnchangedRenderer(Renderer* inner, bool keepsPicture = false)
        : inner_(inner), keepsPicture_(keepsPicture) {}

    const char* Name() const override { return inner_->Name(); }
    bool NeedsPixels() const override { return inner_->NeedsPixels(); }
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
    bool ReadPixels(RgbaImage* out) override { return inner_->ReadPixels(out); }

    void RedrawNextFrame() override { redraw_ = true; }
    bool LastFrameDrawn() const override { return drawn_; }
    void FramePresented() override { inner_->FramePresented(); }
    bool LastFramePart(PixelRect* out) const override {
        if (partial_) *out = part_;
        return partial_;
    }

    // A rectangle of the screen in design points, y upward.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

private:
    struct Command {
        enum Kind { kQuad, kSolid, kScissor } kind = kQuad;
        QuadCommand quad;
        unsigned textureHandle = 0;
        size_t uniformsAt = 0;  // the program's values in values_, uniformCount of them
        size_t uniformCount = 0;
        SolidCommand solid;
        int scissor[5] = {0, 0, 0, 0, 0};  // enabled, x, y, w, h
    };
    // One uniform's value as the program holds it.
    struct Value {
        int i;
        float f[4];
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<Value> values;
    };

    // What a changed frame needs drawn: nothing, a rectangle, or all of it.
    enum class Change { kNone, kPart, kWhole };

    void Record(Command c);
    bool SameAsPrevious(const Command& c, size_t at) const;
    // The pieces of the screen a changed frame changed, how many pixels
    // beyond them its draws can reach, and the place just past its last changed draw.
    Change Damage(std::vector<Box>* pieces, float* margin, size_t* changedEnd) const;
    // The place of the last draw that hides the area the inner renderer was
    // just told of (0 when none does).
    size_t HiddenBefore() const;
    void DrawPieces(const std::vector<Box>& pieces, float margin, size_t changedEnd);
    // Hands the recorded part of the frame to the inner renderer, drawn only
    // inside area when there is one and from the draw at from, and passes
    // everything after it straight through.
    void StartDrawing(const Rect* area = nullptr, float margin = 0, size_t from = 0);
    void Submit(const Command& c);
    static void Restore(ShaderProgram* program, const Value* values, size_t count);
    void ResourcesChanging();

    Renderer* inner_;
    bool keepsPicture_;
    Frame current_, previous_;
    bool inFrame_ = false;
    bool drawing_ = false;  // the inner renderer has this frame
    bool redraw_ = true;
    bool drawn_ = true;
    bool partial_ = false;  // the last frame was drawn only inside part_ (framebuffer pixels)
    PixelRect part_;
    // The program of the last recorded quad and its Serial(), whose values are at lastValuesAt_.
    ShaderProgram* lastProgram_ = nullptr;
    unsigned lastSerial_ = 0;
    size_t lastValuesAt_ = 0;
};

}  // namespace engine
