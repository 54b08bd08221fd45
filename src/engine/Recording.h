// The recording back end's renderer: no GL, a list of what was drawn.
//
// Logic and placement tests run the real core on it and read the records of
// the current frame (or of the last finished one):
//   auto* rec = engine::RecordingRenderer::Current();
//   for (const engine::DrawRecord& d : rec->Frame()) ...
// Corners are design coordinates with y downward, after the projection, in
// the order top-left, top-right, bottom-right, bottom-left of the picture.
// A quad carries its sprite's tag (the core's sheet slot and frame), so a
// test names what was drawn without guessing from texture rectangles; the
// run can keep every tagged texture, sheet and frame it drew (TaggedDrawn).
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

struct DrawRecord {
    enum Kind { kQuad, kSolid, kLineLoop } kind = kQuad;
    std::string texture;  // the texture's label (its file name)
    Rect source;          // texture rectangle in pixels
    Vec2 corners[4];
    Color4B tint;
    unsigned char opacity = 255;
    float rgba[4] = {0, 0, 0, 0};  // solids
    float lineWidth = 1;
    std::string program;
    std::string uniforms;
    bool scissor = false;
    int scissorRect[4] = {0, 0, 0, 0};  // engine points: x, y (upward), w, h
    float depth = 0;
    bool flipX = false, flipY = false;  // from the texture coordinates
    int sheet = -1, frame = -1;         // the sprite's tag; -1 when untagged
};

// A texture (its label) and the tag it was drawn with.
using TaggedDraw = std::tuple<std::string, int, int>;

class RecordingRenderer : public Renderer {
public:
    static RecordingRenderer* Current();  // null unless the recording back end runs

    const char* Name() const override { return "recording"; }
    bool NeedsPixels() const override { return false; }
    unsigned CreateTexture(const unsigned char* rgba, int width, int height) override;
    void DeleteTexture(unsigned) override {}
    bool CompileProgram(ShaderProgram*) override { return true; }
    void ReleaseProgram(ShaderProgram*) override {}
    void BeginFrame() override;
    void SubmitQuad(const QuadCommand& quad) override;
    void SubmitSolid(const SolidCommand& solid) override;
    void SetScissor(bool enabled, int x, int y, int w, int h) override;
    void ProgramChanging(ShaderProgram*) override {}
    void Flush() override {}
    void EndFrame() override;
    bool ReadPixels(RgbaImage*) override { return false; }

    // The draws of the frame in progress (after EndFrame: of that frame).
    const std::vector<DrawRecord>& Frame() const { return current_; }
    const std::vector<DrawRecord>& LastFrame() const { return last_; }
    void Clear() { current_.clear(); }
    // Every tagged quad drawn since KeepTaggedDrawn(true), once each: off by
    // default, as a run that does not ask for the set need not build it.
    void KeepTaggedDrawn(bool on) { keepTagged_ = on; }
    const std::set<TaggedDraw>& TaggedDrawn() const { return tagged_; }

private:
    std::vector<DrawRecord> current_;
    std::vector<DrawRecord> last_;
    std::set<TaggedDraw> tagged_;
    bool keepTagged_ = false;
    unsigned nextTexture_ = 1;
    bool scissor_ = false;
    int scissorRect_[4] = {0, 0, 0, 0};
};

}  // namespace engine
