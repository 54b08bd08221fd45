#include "engine/SkipUnchangedRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ShaderProgram.h"
#include "engine/Texture.h"

namespace engine {

namespace {

bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool Same(const QuadCommand& a, const QuadCommand& b) {
    if (a.texture != b.texture || a.program != b.program || !Same(a.source, b.source) || a.tint.r != b.tint.r ||
        a.tint.g != b.tint.g || a.tint.b != b.tint.b || a.tint.a != b.tint.a || a.opacity != b.opacity ||
        a.blend != b.blend || a.depth != b.depth)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!Same(a.corners[i], b.corners[i]) || a.u[i] != b.u[i] || a.v[i] != b.v[i]) return false;
    return true;
}

bool Same(const SolidCommand& a, const SolidCommand& b) {
    if (a.kind != b.kind || a.lineWidth != b.lineWidth) return false;
    for (int i = 0; i < 4; ++i)
        if (!Same(a.points[i], b.points[i]) || a.rgba[i] != b.rgba[i]) return false;
    return true;
}

using Box = SkipUnchangedRenderer::Box;

const int kNoScissor[5] = {0, 0, 0, 0, 0};

// The screen bounds of corners in design points (y upward); false when they cannot be bounded.
bool ScreenBox(const Vec3* corners, Box* out) {
    float box[4];
    if (!ProjectedBounds(corners, kDesignWidth, kDesignHeight, box)) return false;
    *out = Box{box[0], box[1], box[2], box[3]};
    return true;
}

// Cuts a box to the screen and to a scissor (enabled, x, y, w, h in design
// points), a point of slack for rounding; false when nothing is left.
bool Cut(Box* b, const int* scissor) {
    float cut[4] = {-1, -1, kDesignWidth + 1.0f, kDesignHeight + 1.0f};
    if (scissor[0]) {
        cut[0] = std::max(cut[0], scissor[1] - 1.0f);
        cut[1] = std::max(cut[1], scissor[2] - 1.0f);
        cut[2] = std::min(cut[2], static_cast<float>(scissor[1] + std::max(scissor[3], 0)) + 1.0f);
        cut[3] = std::min(cut[3], static_cast<float>(scissor[2] + std::max(scissor[4], 0)) + 1.0f);
    }
    b->x0 = std::max(b->x0, cut[0]);
    b->y0 = std::max(b->y0, cut[1]);
    b->x1 = std::min(b->x1, cut[2]);
    b->y1 = std::min(b->y1, cut[3]);
    return b->x0 < b->x1 && b->y0 < b->y1;
}

// What is left of each box outside o, as up to four boxes each.
void Subtract(std::vector<Box>* boxes, const Box& o) {
    std::vector<Box> left;
    for (const Box& b : *boxes) {
        if (o.x1 <= b.x0 || o.x0 >= b.x1 || o.y1 <= b.y0 || o.y0 >= b.y1) {
            left.push_back(b);
            continue;
        }
        if (b.y0 < o.y0) left.push_back(Box{b.x0, b.y0, b.x1, o.y0});
        if (o.y1 < b.y1) left.push_back(Box{b.x0, o.y1, b.x1, b.y1});
        const float y0 = std::max(b.y0, o.y0), y1 = std::min(b.y1, o.y1);
        if (b.x0 < o.x0) left.push_back(Box{b.x0, y0, o.x0, y1});
        if (o.x1 < b.x1) left.push_back(Box{o.x1, y0, b.x1, y1});
    }
    boxes->swap(left);
}

// The screen box of a quad's clear middle (a frame, a ring), where its
// texels all have alpha 0 and the default program draws nothing; false when
// there is none. Only an upright picture is looked at; screen is its whole box.
bool ClearMiddle(const QuadCommand& q, const Box& screen, Box* out) {
    if (!q.blend || q.program != ShaderProgram::PositionTextureColor() || !q.texture) return false;
    if (!q.Upright()) return false;
    const float tw = static_cast<float>(q.texture->Width()), th = static_cast<float>(q.texture->Height());
    const float u0 = std::min(q.u[0], q.u[1]) * tw, u1 = std::max(q.u[0], q.u[1]) * tw;
    const float v0 = std::min(q.v[0], q.v[2]) * th, v1 = std::max(q.v[0], q.v[2]) * th;
    const auto inside = [&](float inset) {
        return Rect{u0 + inset, v0 + inset, u1 - u0 - 2 * inset, v1 - v0 - 2 * inset};
    };
    const auto fits = [&](float inset) { return u1 - u0 > 2 * inset + 2 && v1 - v0 > 2 * inset + 2; };
    // A wider border's inside lies within a narrower one's: when the widest that fits is not
    // clear inside, none is, and most pictures stop here.
    float widest = 0;
    for (float inset = 2; inset <= 32 && fits(inset); inset += 2) widest = inset;
    if (widest == 0 || !q.texture->IsRegionClear(inside(widest))) return false;
    // The narrowest border up to 32 texels whose inside is clear.
    for (float inset = 2; inset <= widest; inset += 2) {
        if (!q.texture->IsRegionClear(inside(inset))) continue;
        // In by the border and a point more, for rounding.
        const float ix = inset * (screen.x1 - screen.x0) / (u1 - u0) + 1;
        const float iy = inset * (screen.y1 - screen.y0) / (v1 - v0) + 1;
        *out = Box{screen.x0 + ix, screen.y0 + iy, screen.x1 - ix, screen.y1 - iy};
        return out->x0 < out->x1 && out->y0 < out->y1;
    }
    return false;
}

}  // namespace

void SkipUnchangedRenderer::ResourcesChanging() {
    // The picture of an equal draw list may differ now; a frame under way
    // hands over what it has, so the inner renderer sees the change in order.
    redraw_ = true;
    if (inFrame_ && !drawing_) StartDrawing();
}

unsigned SkipUnchangedRenderer::CreateTexture(const unsigned char* rgba, int width, int height) {
    ResourcesChanging();
    return inner_->CreateTexture(rgba, width, height);
}

void SkipUnchangedRenderer::DeleteTexture(unsigned handle) {
    ResourcesChanging();
    inner_->DeleteTexture(handle);
}

bool SkipUnchangedRenderer::CompileProgram(ShaderProgram* program) {
    ResourcesChanging();
    return inner_->CompileProgram(program);
}

void SkipUnchangedRenderer::ReleaseProgram(ShaderProgram* program) {
    ResourcesChanging();
    inner_->ReleaseProgram(program);
}

void SkipUnchangedRenderer::BeginFrame() {
    std::swap(previous_, current_);
    current_.commands.clear();
    current_.values.clear();
    lastProgram_ = nullptr;
    inFrame_ = true;
    drawing_ = false;
    if (redraw_) {
        redraw_ = false;
        StartDrawing();
    }
}

bool SkipUnchangedRenderer::SameAsPrevious(const Command& c, size_t at) const {
    if (at >= previous_.commands.size()) return false;
    const Command& p = previous_.commands[at];
    if (p.kind != c.kind) return false;
    switch (c.kind) {
        case Command::kQuad: {
            if (!Same(p.quad, c.quad) || p.textureHandle != c.textureHandle || p.uniformCount != c.uniformCount)
                return false;
            const Value* a = &previous_.values[p.uniformsAt];
            const Value* b = &current_.values[c.uniformsAt];
            for (size_t i = 0; i < c.uniformCount; ++i)
                if (a[i].i != b[i].i || a[i].f[0] != b[i].f[0] || a[i].f[1] != b[i].f[1] || a[i].f[2] != b[i].f[2] ||
                    a[i].f[3] != b[i].f[3])
                    return false;
            return true;
        }
        case Command::kSolid: return Same(p.solid, c.solid);
        case Command::kScissor:
            for (int i = 0; i < 5; ++i)
                if (p.scissor[i] != c.scissor[i]) return false;
            return true;
    }
    return false;
}

void SkipUnchangedRenderer::Record(Command c) {
    if (c.kind == Command::kQuad) {
        ShaderProgram* program = c.quad.program;
        // Values are copied only when they differ from the last quad's.
        if (program != lastProgram_ || program->Serial() != lastSerial_) {
            lastProgram_ = program;
            lastSerial_ = program->Serial();
            lastValuesAt_ = current_.values.size();
            for (const UniformValue& u : program->Uniforms())
                current_.values.push_back(Value{u.i, {u.f[0], u.f[1], u.f[2], u.f[3]}});
        }
        c.uniformsAt = lastValuesAt_;
        c.uniformCount = program->Uniforms().size();
    }
    current_.commands.push_back(c);
    if (drawing_) Submit(current_.commands.back());
    // With a kept picture the whole frame is needed to know where it changed.
    else if (!keepsPicture_ && !SameAsPrevious(current_.commands.back(), current_.commands.size() - 1)) StartDrawing();
}

SkipUnchangedRenderer::Change SkipUnchangedRenderer::Damage(std::vector<Box>* pieces, float* margin,
                                                            size_t* changedEnd) const {
    const std::vector<Command>& now = current_.commands;
    const std::vector<Command>& before = previous_.commands;
    // Pixels a draw can touch beyond its corners: rounding, and half a line's width.
    constexpr float kSlack = 1;
    constexpr size_t kMostPieces = 8;
    *margin = kSlack;
    *changedEnd = 0;
    pieces->clear();
    // Adds the screen part a draw under scissor covers; false when it cannot be bounded.
    const auto add = [&](const Command& d, const int* scissor) {
        Vec3 points[4];
        const Vec3* corners = d.quad.corners;
        if (d.kind == Command::kSolid) {
            d.solid.Corners(points);
            corners = points;
            const float line = d.solid.kind == SolidCommand::kLineLoop ? d.solid.lineWidth * 0.5f : 0;
            if (!std::isfinite(line)) return false;
            *margin = std::max(*margin, kSlack + line);
        }
        Box whole;
        if (!ScreenBox(corners, &whole)) return false;
        Box b = whole;
        if (!Cut(&b, scissor)) return true;
        std::vector<Box> left{b};
        Box middle;
        if (d.kind == Command::kQuad && ClearMiddle(d.quad, whole, &middle)) Subtract(&left, middle);
        for (const Box& piece : left) {
            bool seen = false;
            for (const Box& q : *pieces)
                seen = seen || (q.x0 == piece.x0 && q.y0 == piece.y0 && q.x1 == piece.x1 && q.y1 == piece.y1);
            if (!seen) pieces->push_back(piece);
        }
        return true;
    };
    const int* scissor = kNoScissor;
    if (now.size() == before.size()) {
        // Draws are paired by their place in the frame, under the same scissors.
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i].kind == Command::kScissor || before[i].kind == Command::kScissor) {
                if (!SameAsPrevious(now[i], i)) return Change::kWhole;
                scissor = now[i].scissor;
                continue;
            }
            if (SameAsPrevious(now[i], i)) continue;
            *changedEnd = i + 1;
            if (!add(before[i], scissor) || !add(now[i], scissor)) return Change::kWhole;
        }
    } else {
        // A draw more or fewer (a line that grew, a picture that came): the two lists' common
        // start and end are paired, and every draw between them changed.
        const size_t shorter = std::min(now.size(), before.size());
        size_t head = 0, tail = 0;
        while (head < shorter && SameAsPrevious(now[head], head)) {
            if (now[head].kind == Command::kScissor) scissor = now[head].scissor;
            ++head;
        }
        while (tail < shorter - head && SameAsPrevious(now[now.size() - 1 - tail], before.size() - 1 - tail)) ++tail;
        for (const std::vector<Command>* list : {&before, &now})
            for (size_t i = head; i < list->size() - tail; ++i)
                // A scissor between would leave the common end under another one.
                if ((*list)[i].kind == Command::kScissor || !add((*list)[i], scissor)) return Change::kWhole;
        // Past the front, so that a draw at 0 is not taken to hide draws that left before it.
        *changedEnd = std::max<size_t>(now.size() - tail, 1);
    }
    if (pieces->empty()) return Change::kNone;
    // Each piece is one more pass over the frame: past a few, their bounds.
    if (pieces->size() > kMostPieces) {
        Box all = pieces->front();
        for (const Box& q : *pieces)
            all = Box{std::min(all.x0, q.x0), std::min(all.y0, q.y0), std::max(all.x1, q.x1), std::max(all.y1, q.y1)};
        pieces->assign(1, all);
    }
    return Change::kPart;
}

size_t SkipUnchangedRenderer::HiddenBefore() const {
    size_t from = 0;
    const int* scissor = kNoScissor;
    for (size_t i = 0; i < current_.commands.size(); ++i) {
        const Command& c = current_.commands[i];
        if (c.kind == Command::kScissor) scissor = c.scissor;
        else if (c.kind == Command::kQuad &&
                 inner_->HidesNextFrameArea(c.quad, scissor[0] != 0, scissor[1], scissor[2], scissor[3], scissor[4]))
            from = i;
    }
    return from;
}

void SkipUnchangedRenderer::Restore(ShaderProgram* program, const Value* values, size_t count) {
    // The setters tell the renderer first, so a batch drawn with the old values is drawn before they change.
    for (size_t i = 0; i < count; ++i) {
        const int at = static_cast<int>(i);
        program->SetUniformInt(at, values[i].i);
        program->SetUniform4f(at, values[i].f[0], values[i].f[1], values[i].f[2], values[i].f[3]);
    }
}

void SkipUnchangedRenderer::StartDrawing(const Rect* area, float margin, size_t from) {
    drawing_ = true;
    if (keepsPicture_) inner_->DrawNextFrameInside(area, margin);
    inner_->BeginFrame();
    // The programs' values now, put back once the recorded part is drawn.
    std::vector<std::pair<ShaderProgram*, std::vector<Value>>> now;
    for (const Command& c : current_.commands) {
        if (c.kind != Command::kQuad) continue;
        bool seen = false;
        for (const auto& p : now) seen = seen || p.first == c.quad.program;
        if (seen) continue;
        std::vector<Value> values;
        for (const UniformValue& u : c.quad.program->Uniforms())
            values.push_back(Value{u.i, {u.f[0], u.f[1], u.f[2], u.f[3]}});
        now.emplace_back(c.quad.program, std::move(values));
    }
    for (size_t i = 0; i < current_.commands.size(); ++i) {
        const Command& c = current_.commands[i];
        // Draws hidden by a later one are left out; the scissors still set the state they leave.
        if (i < from && c.kind != Command::kScissor) continue;
        if (c.kind == Command::kQuad) Restore(c.quad.program, &current_.values[c.uniformsAt], c.uniformCount);
        Submit(c);
    }
    for (const auto& p : now) Restore(p.first, p.second.data(), p.second.size());
    // Restoring changed serials: the next quad copies its values afresh.
    lastProgram_ = nullptr;
}

void SkipUnchangedRenderer::Submit(const Command& c) {
    switch (c.kind) {
        case Command::kQuad: inner_->SubmitQuad(c.quad); break;
        case Command::kSolid: inner_->SubmitSolid(c.solid); break;
        case Command::kScissor:
            inner_->SetScissor(c.scissor[0] != 0, c.scissor[1], c.scissor[2], c.scissor[3], c.scissor[4]);
            break;
    }
}

void SkipUnchangedRenderer::SubmitQuad(const QuadCommand& quad) {
    if (!quad.texture || !quad.program) return;
    Command c;
    c.kind = Command::kQuad;
    c.quad = quad;
    c.textureHandle = quad.texture->Handle();
    Record(c);
}

void SkipUnchangedRenderer::SubmitSolid(const SolidCommand& solid) {
    Command c;
    c.kind = Command::kSolid;
    c.solid = solid;
    Record(c);
}

void SkipUnchangedRenderer::SetScissor(bool enabled, int x, int y, int w, int h) {
    Command c;
    c.kind = Command::kScissor;
    c.scissor[0] = enabled ? 1 : 0;
    c.scissor[1] = x;
    c.scissor[2] = y;
    c.scissor[3] = w;
    c.scissor[4] = h;
    Record(c);
}

void SkipUnchangedRenderer::ProgramChanging(ShaderProgram* program) {
    if (drawing_ || !inFrame_) inner_->ProgramChanging(program);
}

void SkipUnchangedRenderer::Flush() {
    if (drawing_) inner_->Flush();
}

void SkipUnchangedRenderer::EndFrame() {
    partial_ = false;
    if (!drawing_ && keepsPicture_) {
        std::vector<Box> pieces;
        float margin = 0;
        size_t changedEnd = 0;
        const Change change = Damage(&pieces, &margin, &changedEnd);
        if (change == Change::kWhole) StartDrawing();
        if (change == Change::kPart) {
            DrawPieces(pieces, margin, changedEnd);
            return;
        }
    }
    // A frame that is a shorter copy of the previous one still differs.
    if (!drawing_ && !keepsPicture_ && current_.commands.size() != previous_.commands.size()) StartDrawing();
    drawn_ = drawing_;
    if (drawing_) inner_->EndFrame();
    lastDrawCalls_ = drawn_ ? inner_->DrawCallsLastFrame() : 0;
    inFrame_ = false;
    drawing_ = false;
}

void SkipUnchangedRenderer::DrawPieces(const std::vector<Box>& pieces, float margin, size_t changedEnd) {
    // The whole frame once for each piece, cut to it and from the last draw that hides it;
    // the back end shows their bounds.
    int calls = 0;
    bool drawn = false;
    for (const Box& b : pieces) {
        const Rect area{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        inner_->DrawNextFrameInside(&area, margin);
        const size_t from = HiddenBefore();
        // Every change there lies under a draw that did not change: the kept pixels stand.
        if (from >= changedEnd) {
            inner_->DrawNextFrameInside(nullptr, 0);
            continue;
        }
        drawn = true;
        StartDrawing(&area, margin, from);
        inner_->EndFrame();
        calls += inner_->DrawCallsLastFrame();
        PixelRect r;
        if (!inner_->LastFramePart(&r) || r.w <= 0 || r.h <= 0) continue;
        if (partial_) {
            const int x1 = std::max(part_.x + part_.w, r.x + r.w), y1 = std::max(part_.y + part_.h, r.y + r.h);
            part_.x = std::min(part_.x, r.x);
            part_.y = std::min(part_.y, r.y);
            part_.w = x1 - part_.x;
            part_.h = y1 - part_.y;
        } else {
            part_ = r;
        }
        partial_ = true;
    }
    drawn_ = drawn;
    lastDrawCalls_ = calls;
    inFrame_ = false;
    drawing_ = false;
}

}  // namespace engine
