/*
 * Turns each submitted draw into a DrawRecord holding screen-space corners and the scissor state
 * of that moment. Records gather in current_ between BeginFrame and EndFrame, which copies them to
 * last_, so the finished frame stays readable while the next is built.
 */
#include "engine/Recording.h"

#include "engine/ShaderProgram.h"
#include "engine/Texture.h"

namespace engine {

// Null when the active renderer is of another type.
RecordingRenderer* RecordingRenderer::Current() { return dynamic_cast<RecordingRenderer*>(GetRenderer()); }

unsigned RecordingRenderer::CreateTexture(const unsigned char*, int, int) { return nextTexture_++; }

void RecordingRenderer::BeginFrame() {
    current_.clear();
    scissor_ = false;
}

void RecordingRenderer::EndFrame() {
    last_ = current_;
    lastDrawCalls_ = static_cast<int>(current_.size());
}

void RecordingRenderer::SubmitQuad(const QuadCommand& q) {
    // The record reads the texture's label and the program's name, so a quad lacking either is
    // dropped and not counted.
    if (!q.texture || !q.program) return;
    DrawRecord d;
    d.kind = DrawRecord::kQuad;
    d.texture = q.texture->Label();
    d.source = q.source;
    for (int i = 0; i < 4; ++i) d.corners[i] = ProjectToScreen(q.corners[i]);
    d.tint = q.tint;
    d.opacity = q.opacity;
    d.program = q.program->Name();
    d.uniforms = q.program->UniformText();
    d.scissor = scissor_;
    for (int i = 0; i < 4; ++i) d.scissorRect[i] = scissorRect_[i];
    d.depth = q.depth;
    // Mirroring is read from the texture coordinates: u[0] = 0.5 with u[1] = 0.25 gives flipX.
    d.flipX = q.u[0] > q.u[1];
    d.flipY = q.v[0] > q.v[3];
    d.sheet = q.tag.sheet;
    d.frame = q.tag.frame;
    // BeginFrame does not clear tagged_, so it carries over from frame to frame.
    if (keepTagged_ && d.sheet >= 0) tagged_.emplace(d.texture, d.sheet, d.frame);
    current_.push_back(d);
}

void RecordingRenderer::SubmitSolid(const SolidCommand& s) {
    DrawRecord d;
    d.kind = s.kind == SolidCommand::kQuad ? DrawRecord::kSolid : DrawRecord::kLineLoop;
    for (int i = 0; i < 4; ++i) d.corners[i] = ProjectToScreen(Vec3{s.points[i].x, s.points[i].y, 0});
    for (int i = 0; i < 4; ++i) d.rgba[i] = s.rgba[i];
    d.lineWidth = s.lineWidth;
    d.scissor = scissor_;
    for (int i = 0; i < 4; ++i) d.scissorRect[i] = scissorRect_[i];
    current_.push_back(d);
}

void RecordingRenderer::SetScissor(bool enabled, int x, int y, int w, int h) {
    scissor_ = enabled;
    scissorRect_[0] = x;
    scissorRect_[1] = y;
    scissorRect_[2] = w;
    scissorRect_[3] = h;
}

}  // namespace engine
