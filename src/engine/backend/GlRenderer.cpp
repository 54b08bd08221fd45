/*
 * Draws quads and solids through OpenGL ES 2, joining neighbours in submission order that share
 * texture, program, uniform values and blending into one indexed draw. A frame runs from
 * BeginFrame through the Submit calls to EndFrame; Flush sends the open batch, and whatever would
 * change state under that batch has to flush first. The program, blend and line width last given
 * to GL are remembered to save calls, so code that changes them directly must reset the remembered
 * values. A frame can be clipped to one area, asked for with DrawNextFrameInside before
 * BeginFrame; its clear is then put off until the first draw shows whether it is needed.
 */
#include "engine/backend/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/ShaderProgram.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// 16384 quads have 65536 vertices, so the highest index is 65535, the last that an unsigned short
// holds.
constexpr int kMaxBatchQuads = 16384;  // 16-bit indices

// Returns a shader that the caller must delete, or 0 after printing the compiler's log to stderr.
unsigned CompileStage(GLenum kind, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        std::fprintf(stderr, "engine: shader \"%s\" does not compile: %s\n", name.c_str(), log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Rectangles that do not meet give a size of 0, never a negative one, which glScissor would
// refuse: x 0 to 10 against x 20 to 25 gives x 20, width max(0, 10 - 20) = 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    PixelRect r;
    r.x = std::max(a.x, b.x);
    r.y = std::max(a.y, b.y);
    r.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - r.x);
    r.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - r.y);
    return r;
}

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
unsigned char ColourByte(float f) {
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    return static_cast<unsigned char>(f * 255.0f + 0.5f);
}

}  // namespace

// Client-side arrays: the driver copies them into its own streaming buffer,
// cheaper than a fresh buffer object (and its page faults) per batch. In a
// browser, one buffer object refilled for each batch.
void GlRenderer::BindVertices(const Vertex* vertices, size_t count) {
    // The attribute pointers are built on this base: the array's own address for client-side
    // arrays, or 0 when a buffer object holds the vertices. With client-side arrays the vertices
    // must stay in place until the draw call has been made.
    uintptr_t base = reinterpret_cast<uintptr_t>(vertices);
    if (useVertexBuffer_) {
        const size_t bytes = count * sizeof(Vertex);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        if (bytes > vertexBufferBytes_) {
            // Grows to at least twice the old size, so that slowly growing batches do not
            // reallocate each time. The buffer never shrinks before Shutdown.
            vertexBufferBytes_ = std::max(bytes, 2 * vertexBufferBytes_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
        base = 0;  // offsets into the bound buffer
    } else {
        // With a buffer still bound, GL would take the addresses below for offsets into it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    // Normalized: the shader sees the bytes 0..255 as 0..1.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() { Shutdown(); }

// Needs the context current while there are objects to delete. Each handle is set to 0 afterwards,
// so a second call, such as the destructor's after an explicit shutdown, deletes nothing.
void GlRenderer::Shutdown() {
    if (scratchFramebuffer_) glDeleteFramebuffers(1, &scratchFramebuffer_);
    if (scratchTexture_) glDeleteTextures(1, &scratchTexture_);
    scratchFramebuffer_ = scratchTexture_ = 0;
    for (unsigned& shape : shapeTextures_) {
        if (shape) glDeleteTextures(1, &shape);
        shape = 0;
    }
    if (white_) glDeleteTextures(1, &white_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    white_ = indexBuffer_ = vertexBuffer_ = 0;
    vertexBufferBytes_ = 0;
    laterWarmUps_.clear();
}

bool GlRenderer::Init() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = CreateTexture(white, 1, 1);
    // Clear texels, enough for the largest of the three shapes. Together with the 1 x 1 white
    // texture, these give WarmUp sizes that are not a power of two in width, in height and in
    // both.
    const unsigned char nine[9 * 4] = {};
    const int shapes[3][2] = {{3, 1}, {1, 3}, {3, 3}};
    for (int i = 0; i < 3; ++i) shapeTextures_[i] = CreateTexture(nine, shapes[i][0], shapes[i][1]);
    std::vector<unsigned short> idx(static_cast<size_t>(kMaxBatchQuads) * 6);
    for (int q = 0; q < kMaxBatchQuads; ++q) {
        // Each quad is two triangles, 0-1-2 and 0-2-3, so its four vertices must be submitted in
        // order around its edge. The indices are the same for every batch and are uploaded only
        // once.
        unsigned short b = static_cast<unsigned short>(q * 4);
        unsigned short* p = &idx[static_cast<size_t>(q) * 6];
        p[0] = b;
        p[1] = static_cast<unsigned short>(b + 1);
        p[2] = static_cast<unsigned short>(b + 2);
        p[3] = b;
        p[4] = static_cast<unsigned short>(b + 2);
        p[5] = static_cast<unsigned short>(b + 3);
    }
    if (useVertexBuffer_) glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned short)), idx.data(),
                 GL_STATIC_DRAW);
    vertices_.reserve(static_cast<size_t>(kMaxBatchQuads) * 4);
    // A GL error still pending here also fails the set-up.
    return white_ != 0 && glGetError() == GL_NO_ERROR;
}

// Sizes of zero or less become 1, so the framebuffer always has at least one pixel.
void GlRenderer::SetViewport(int pixelWidth, int pixelHeight) {
    viewW_ = pixelWidth > 0 ? pixelWidth : 1;
    viewH_ = pixelHeight > 0 ? pixelHeight : 1;
}

unsigned GlRenderer::CreateTexture(const unsigned char* rgba, int width, int height) {
    if (!rgba) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter needs mipmaps, and none are made here. Linear filtering with
    // clamped edges also lets ES 2 sample sizes that are not a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // With checkUploads_ on, a GL error gives handle 0 and leaves no texture behind.
    if (checkUploads_ && glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}

// Queued quads name their texture only by its handle, so they are drawn before it goes.
void GlRenderer::DeleteTexture(unsigned handle) {
    if (handle == batchTexture_) Flush();
    GLuint id = handle;
    glDeleteTextures(1, &id);
}

// Builds the GL program and resets what ApplyProgram remembers of it. On failure the shaders and
// program made here are deleted, the log goes to stderr and the program's backendHandle is left as
// it was.
bool GlRenderer::CompileProgram(ShaderProgram* program) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, program->VertexSource(), program->Name());
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, program->FragmentSource(), program->Name());
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute positions take effect at linking, so they are bound before it. They have to agree
    // with the indices 0, 1 and 2 that BindVertices fills.
    for (const AttribBinding& b : program->Bindings()) glBindAttribLocation(p, static_cast<GLuint>(b.index), b.name);
    glLinkProgram(p);
    // GL keeps an attached shader until its program is deleted, so its name can be given up here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        std::fprintf(stderr, "engine: program \"%s\" does not link: %s\n", program->Name().c_str(), log);
        glDeleteProgram(p);
        return false;
    }
    program->backendHandle = p;
    // Locations belong to one linked program: emptying them makes ApplyProgram look them up again
    // and send every uniform, including those it sends only once.
    program->backendLocations.clear();
    program->backendSerial = ~0u;
    // Until the first frame has been presented, warm-ups are only queued; FramePresented runs
    // them.
    if (presented_) WarmUp(p);
    else laterWarmUps_.push_back(p);
    return true;
}

void GlRenderer::WarmUp(unsigned program) {
    // The software rasterizer compiles a program's pixel code at its first
    // draw with each blend state and texture shape: draw those pixels now,
    // while loading, rather than in the first frame of the screen using them.
    if (!white_) return;
    // The caller's framebuffer and viewport are put back at the end, since a warm-up may happen in
    // the middle of a frame.
    GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // One 1 x 1 target, made at the first warm-up and kept until Shutdown, so these draws never
    // reach the screen.
    if (!scratchFramebuffer_) {
        glGenTextures(1, &scratchTexture_);
        glBindTexture(GL_TEXTURE_2D, scratchTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &scratchFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, scratchFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratchTexture_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scratchFramebuffer_);
    glViewport(0, 0, 1, 1);
    glUseProgram(program);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLint mvp = glGetUniformLocation(program, "u_MVPMatrix");
    if (mvp >= 0) glUniformMatrix4fv(mvp, 1, GL_FALSE, identity);
    // One triangle larger than the view: its corners at -1 and 3 cover the whole square from -1 to
    // 1, and so the single pixel.
    const Vertex corner[3] = {{-1, -1, 0, 0.5f, 0.5f, 255, 255, 255, 255},
                              {3, -1, 0, 0.5f, 0.5f, 255, 255, 255, 255},
                              {-1, 3, 0, 0.5f, 0.5f, 255, 255, 255, 255}};
    glActiveTexture(GL_TEXTURE0);
    BindVertices(corner, 3);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const unsigned textures[4] = {white_, shapeTextures_[0], shapeTextures_[1], shapeTextures_[2]};
    // Four textures, each without and with blending: eight draws per program.
    for (unsigned texture : textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        for (int blend = 0; blend < 2; ++blend) {
            if (blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    glFinish();
    // A program already drawn with keeps its matrix from then on: give it back.
    if (mvp >= 0) glUniformMatrix4fv(mvp, 1, GL_FALSE, DesignViewProjection().m);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // The program and blending were changed without the remembered values, so both are marked
    // unknown and the next Flush sets them again.
    currentGlProgram_ = 0;
    blendState_ = -1;
}

// Only the first call does anything: it warms up the programs compiled before it, and from then on
// CompileProgram warms up each new program itself.
void GlRenderer::FramePresented() {
    if (presented_) return;
    presented_ = true;
    for (unsigned program : laterWarmUps_) WarmUp(program);
    laterWarmUps_.clear();
}

void GlRenderer::ReleaseProgram(ShaderProgram* program) {
    if (program == batchProgram_) Flush();
    // Otherwise FramePresented would later draw with a deleted program.
    laterWarmUps_.erase(std::remove(laterWarmUps_.begin(), laterWarmUps_.end(), program->backendHandle),
                        laterWarmUps_.end());
    if (program->backendHandle) glDeleteProgram(program->backendHandle);
    // GL may give the same number to a new program; a stale match would then make ApplyProgram
    // skip glUseProgram.
    if (currentGlProgram_ == program->backendHandle) currentGlProgram_ = 0;
    program->backendHandle = 0;
}

// Holds for the next frame only: BeginFrame takes the request over and clears it. Null asks for a
// whole frame. The area is in design points, the margin in pixels.
void GlRenderer::DrawNextFrameInside(const Rect* area, float margin) {
    nextClipped_ = area != nullptr;
    if (!area) return;
    // Outward to whole pixels: every pixel the area touches is drawn.
    const float sx = static_cast<float>(viewW_) / kDesignWidth, sy = static_cast<float>(viewH_) / kDesignHeight;
    PixelRect r;
    // At a scale of 2 with margin 1, x 10.3 and width 5 give floor(19.6) = 19 and ceil(31.6) = 32,
    // so a width of 13. The result is then cut to the framebuffer.
    r.x = static_cast<int>(std::floor(area->x * sx - margin));
    r.y = static_cast<int>(std::floor(area->y * sy - margin));
    r.w = static_cast<int>(std::ceil((area->x + area->w) * sx + margin)) - r.x;
    r.h = static_cast<int>(std::ceil((area->y + area->h) * sy + margin)) - r.y;
    PixelRect view;
    view.w = viewW_;
    view.h = viewH_;
    nextClip_ = Intersect(r, view);
}

// Whether the corners' bounds on screen, widened by margin pixels, touch the current scissor,
// which in a clipped frame never exceeds the clip. In doubt it answers true: a needless draw costs
// only time, while a wrongly dropped one would leave a hole.
bool GlRenderer::ReachesClip(const Vec3* corners, float margin) const {
    float b[4];
    // Near or behind the eye, or not finite: left to the rasterizer.
    if (!ProjectedBounds(corners, static_cast<float>(viewW_), static_cast<float>(viewH_), b)) return true;
    return !(b[2] + margin < scissor_.x || b[0] - margin > scissor_.x + scissor_.w || b[3] + margin < scissor_.y ||
             b[1] - margin > scissor_.y + scissor_.h);
}

// When the frame was drawn whole, returns false and leaves out untouched.
bool GlRenderer::LastFramePart(PixelRect* out) const {
    if (clipped_) *out = clip_;
    return clipped_;
}

void GlRenderer::BeginFrame() {
    // The request moves from the next frame to this one, so HidesNextFrameArea can again be asked
    // about a later frame without disturbing the current clip.
    clipped_ = nextClipped_;
    clip_ = nextClip_;
    nextClipped_ = false;
    lastDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
    vertices_.clear();
    batchProgram_ = nullptr;
    // Other code may have used the context between frames, so the program and blend state count as
    // unknown.
    currentGlProgram_ = 0;
    blendState_ = -1;
    glViewport(0, 0, viewW_, viewH_);
    scissor_ = clip_;
    if (clipped_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip_.x, clip_.y, clip_.w, clip_.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    // A clipped frame clears at its first draw, unless that draw hides the clip whole.
    clearPending_ = clipped_;
    // glClear obeys the scissor test, which is why the test is switched off above for a whole
    // frame. In a clipped frame the later clear touches only the clip, and the rest of the picture
    // stays.
    if (!clipped_) glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(lineWidth_);
}

void GlRenderer::ClearIfPending() {
    // The GL scissor is still the clip: a scissor change clears first.
    if (!clearPending_) return;
    clearPending_ = false;
    glClear(GL_COLOR_BUFFER_BIT);
}

// Selects the program and brings its uniforms up to date. Serial() tells whether values have
// changed since the last upload; if not, the uniforms are left alone.
void GlRenderer::ApplyProgram(ShaderProgram* program) {
    if (currentGlProgram_ != program->backendHandle) {
        glUseProgram(program->backendHandle);
        currentGlProgram_ = program->backendHandle;
    }
    // GL keeps a program's uniforms: give it only values that changed.
    if (program->backendSerial == program->Serial() && !program->backendLocations.empty()) return;
    static const Mat4 mvp = DesignViewProjection();
    const GLuint p = program->backendHandle;
    const std::vector<UniformValue>& uniforms = program->Uniforms();
    // Locations are looked up at the program's first use after compiling and kept in the same
    // order as Uniforms(), so that index i fits both lists.
    const bool first = program->backendLocations.size() != uniforms.size();
    if (first) {
        program->backendLocations.clear();
        for (const UniformValue& u : uniforms)
            program->backendLocations.push_back(glGetUniformLocation(p, u.name.c_str()));
    }
    for (size_t i = 0; i < uniforms.size(); ++i) {
        const UniformValue& u = uniforms[i];
        const GLint loc = program->backendLocations[i];
        // GL gives -1 for a uniform that the linked program does not use.
        if (loc < 0) continue;
        // The matrix and the sampler are sent only at first use. The matrix is the same for every
        // program, and samplers read unit 0, where Flush and DrawLineLoop bind their texture.
        if (u.name == "u_MVPMatrix" || u.type == "sampler2D") {
            if (!first) continue;
            if (u.type == "sampler2D") glUniform1i(loc, 0);
            else glUniformMatrix4fv(loc, 1, GL_FALSE, mvp.m);
        } else if (u.type == "int" || u.type == "bool") glUniform1i(loc, u.i);
        else if (u.type == "float") glUniform1f(loc, u.f[0]);
        else if (u.type == "vec2") glUniform2f(loc, u.f[0], u.f[1]);
        else if (u.type == "vec3") glUniform3f(loc, u.f[0], u.f[1], u.f[2]);
        else if (u.type == "vec4") glUniform4f(loc, u.f[0], u.f[1], u.f[2], u.f[3]);
    }
    program->backendSerial = program->Serial();
}

// Draws the open batch with the state recorded when it was filled, then empties it. With nothing
// queued it makes no GL call, so callers may flush freely.
void GlRenderer::Flush() {
    if (vertices_.empty() || !batchProgram_) {
        vertices_.clear();
        return;
    }
    ApplyProgram(batchProgram_);
    const int wantBlend = batchBlend_ ? 1 : 0;
    if (blendState_ != wantBlend) {
        if (wantBlend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        blendState_ = wantBlend;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    BindVertices(vertices_.data(), vertices_.size());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Four vertices make six indices: 100 quads have 400 vertices and draw 600 indices from the
    // start of the shared index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

void GlRenderer::SubmitQuad(const QuadCommand& q) {
    if (!q.texture || !q.program || !q.program->backendHandle) return;
    // A clipped frame, drawn once for each piece, leaves out what cannot reach the piece.
    if (clipped_ && !ReachesClip(q.corners, 1)) return;
    // The first draw that reaches a clipped frame settles its clear: if it covers the clip with
    // opaque pixels, the clear would be overwritten at once and is dropped.
    if (clearPending_) {
        if (Hides(q, clip_, scissor_)) clearPending_ = false;
        else ClearIfPending();
    }
    const unsigned tex = q.texture->Handle();
    // The old batch must go out before the fields below are overwritten, since Flush reads them.
    // The serial is compared too, because one draw call can use only one set of uniform values. A
    // full batch also ends here, before its indices run out.
    if (!vertices_.empty() &&
        (!batching_ || tex != batchTexture_ || q.program != batchProgram_ || q.program->Serial() != batchSerial_ ||
         q.blend != batchBlend_ || vertices_.size() >= static_cast<size_t>(kMaxBatchQuads) * 4))
        Flush();
    batchTexture_ = tex;
    batchProgram_ = q.program;
    batchSerial_ = q.program->Serial();
    batchBlend_ = q.blend;
    // Premultiplied tint and opacity, as the sprites' default program expects.
    const unsigned a = q.opacity;
    // Adding 127 rounds to the nearest: tint 200 at opacity 128 gives (25600 + 127) / 255 = 100.
    const unsigned char r = static_cast<unsigned char>((q.tint.r * a + 127) / 255);
    const unsigned char g = static_cast<unsigned char>((q.tint.g * a + 127) / 255);
    const unsigned char b = static_cast<unsigned char>((q.tint.b * a + 127) / 255);
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(Vertex{q.corners[i].x, q.corners[i].y, q.corners[i].z, q.u[i], q.v[i], r, g, b,
                                   static_cast<unsigned char>(a)});
}

// Solids use the sprites' default program with the white texture, so the texel leaves their colour
// unchanged and a filled one can share a batch with its neighbours. A line loop is drawn at once
// on its own.
void GlRenderer::SubmitSolid(const SolidCommand& s) {
    ShaderProgram* program = ShaderProgram::PositionTextureColor();
    if (!program) return;
    if (clipped_) {
        Vec3 corners[4];
        s.Corners(corners);
        // A line spreads half its width to each side of its corners: a width of 6 reaches 3 pixels
        // out, plus the usual one.
        const float line = s.kind == SolidCommand::kLineLoop && s.lineWidth > 0 ? s.lineWidth * 0.5f : 0;
        if (!ReachesClip(corners, 1 + line)) return;
        ClearIfPending();
    }
    if (s.kind == SolidCommand::kLineLoop) {
        // Quads queued earlier lie under the line, so they are drawn first.
        Flush();
        DrawLineLoop(s);
        return;
    }
    if (!vertices_.empty() &&
        (!batching_ || batchTexture_ != white_ || batchProgram_ != program || program->Serial() != batchSerial_ ||
         !batchBlend_ || vertices_.size() >= static_cast<size_t>(kMaxBatchQuads) * 4))
        Flush();
    batchTexture_ = white_;
    batchProgram_ = program;
    batchSerial_ = program->Serial();
    batchBlend_ = true;
    // Texture coordinates 0.5, 0.5 are the middle of the single white texel.
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(Vertex{s.points[i].x, s.points[i].y, 0, 0.5f, 0.5f, ColourByte(s.rgba[0]),
                                   ColourByte(s.rgba[1]), ColourByte(s.rgba[2]), ColourByte(s.rgba[3])});
}

// Called with the batch already flushed. It sets program, blending and texture itself and keeps
// the remembered values in step, so the next Flush can rely on them.
void GlRenderer::DrawLineLoop(const SolidCommand& s) {
    ShaderProgram* program = ShaderProgram::PositionTextureColor();
    ApplyProgram(program);
    if (blendState_ != 1) {
        glEnable(GL_BLEND);
        blendState_ = 1;
    }
    // The width is remembered across frames, and BeginFrame gives it to GL again.
    if (lineWidth_ != s.lineWidth) {
        lineWidth_ = s.lineWidth;
        glLineWidth(lineWidth_);
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = Vertex{
            s.points[i].x,         s.points[i].y,        0, 0.5f, 0.5f, ColourByte(s.rgba[0]), ColourByte(s.rgba[1]),
            ColourByte(s.rgba[2]), ColourByte(s.rgba[3])};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
    BindVertices(v, 4);
    glDrawArrays(GL_LINE_LOOP, 0, 4);
    ++drawCalls_;
    // No batch is open now; the next submit fills in all the batch fields.
    batchProgram_ = nullptr;
}

PixelRect GlRenderer::ScissorPixels(int x, int y, int w, int h) const {
    // Points to framebuffer pixels, as the view maps every draw.
    const float sx = static_cast<float>(viewW_) / kDesignWidth, sy = static_cast<float>(viewH_) / kDesignHeight;
    PixelRect r;
    // Fractions are cut off: at a scale of 1.5, x 5 becomes 7 and width 3 becomes 4. Negative
    // sizes become 0.
    r.x = static_cast<int>(x * sx);
    r.y = static_cast<int>(y * sy);
    r.w = static_cast<int>(w < 0 ? 0 : w * sx);
    r.h = static_cast<int>(h < 0 ? 0 : h * sy);
    return r;
}

// Asks before BeginFrame whether q, drawn under the given scissor, would cover the whole area set
// by DrawNextFrameInside. False when the next frame is not clipped, as there is no area to compare
// with.
bool GlRenderer::HidesNextFrameArea(const QuadCommand& q, bool scissor, int x, int y, int w, int h) const {
    if (!nextClipped_) return false;
    PixelRect cut = nextClip_;
    if (scissor) cut = ScissorPixels(x, y, w, h);
    return Hides(q, nextClip_, cut);
}

// True only when q is shown to replace every pixel of area with an opaque one; any doubt gives
// false. Callers leave out what lies beneath on this answer, so a wrong true would let old pixels
// show, while a wrong false only costs a clear or a draw.
bool GlRenderer::Hides(const QuadCommand& q, const PixelRect& area, const PixelRect& scissor) const {
    if (area.w <= 0 || area.h <= 0) return false;
    // The default program gives the texel times the vertex colour: opaque where both are, and
    // blending one / one-minus-source-alpha then gives the source to the bit.
    if (q.program != ShaderProgram::PositionTextureColor() || !q.program->backendHandle || !q.texture ||
        !q.texture->Handle() || q.opacity != 255)
        return false;
    const auto contains = [&area](float x0, float y0, float x1, float y1) {
        return x0 <= area.x && y0 <= area.y && x1 >= area.x + area.w && y1 >= area.y + area.h;
    };
    // A scissor that cuts into the area would leave part of it uncovered.
    if (!contains(static_cast<float>(scissor.x), static_cast<float>(scissor.y),
                  static_cast<float>(scissor.x + scissor.w), static_cast<float>(scissor.y + scissor.h)))
        return false;
    // An upright picture in one plane: its texture coordinates follow x and y alone.
    if (!q.Upright()) return false;
    const Vec3* c = q.corners;
    float b[4];
    if (!ProjectedBounds(c, static_cast<float>(viewW_), static_cast<float>(viewH_), b) ||
        !contains(b[0], b[1], b[2], b[3]))
        return false;
    // The texels the area samples, a texel wider each way for rounding.
    const bool leftFirst = c[0].x < c[1].x, bottomFirst = c[0].y < c[3].y;
    const float uLeft = leftFirst ? q.u[0] : q.u[1], uRight = leftFirst ? q.u[1] : q.u[0];
    const float vBottom = bottomFirst ? q.v[0] : q.v[3], vTop = bottomFirst ? q.v[3] : q.v[0];
    const float tw = static_cast<float>(q.texture->Width()), th = static_cast<float>(q.texture->Height());
    // Maps a screen position to a texel along one axis: with edges at 100 and 300, coordinates 0
    // to 1 and 64 texels, position 150 gives 0.25 * 64 = 16.
    const auto texel = [](float at, float lo, float hi, float t0, float t1, float size) {
        return (t0 + (at - lo) / (hi - lo) * (t1 - t0)) * size;
    };
    const float xa = texel(static_cast<float>(area.x), b[0], b[2], uLeft, uRight, tw);
    const float xb = texel(static_cast<float>(area.x + area.w), b[0], b[2], uLeft, uRight, tw);
    const float ya = texel(static_cast<float>(area.y), b[1], b[3], vBottom, vTop, th);
    const float yb = texel(static_cast<float>(area.y + area.h), b[1], b[3], vBottom, vTop, th);
    // Sorted, because a mirrored picture runs backwards: ends at 16 and 32 give a start of 15 and
    // a width of 18, so 15 to 33.
    const Rect texels{std::min(xa, xb) - 1, std::min(ya, yb) - 1, std::abs(xb - xa) + 2, std::abs(yb - ya) + 2};
    // Values that are not finite count as not hidden and never reach the texel lookup.
    return std::isfinite(texels.x) && std::isfinite(texels.y) && std::isfinite(texels.w) && std::isfinite(texels.h) &&
           q.texture->IsRegionOpaque(texels);
}

// Quads already queued belong to the old scissor, and the pending clear needs the whole clip, so
// both are done before GL's scissor moves.
void GlRenderer::SetScissor(bool enabled, int x, int y, int w, int h) {
    Flush();
    ClearIfPending();
    if (!enabled) {
        // In a clipped frame, switching the scissor off goes back to the clip; without it, draws
        // would spill over the part of the picture being kept.
        scissor_ = clip_;
        if (clipped_) glScissor(clip_.x, clip_.y, clip_.w, clip_.h);
        else glDisable(GL_SCISSOR_TEST);
        return;
    }
    PixelRect r = ScissorPixels(x, y, w, h);
    if (clipped_) r = Intersect(r, clip_);
    scissor_ = r;
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

// To be called before the program's uniforms change: Flush uploads the values it finds, so quads
// queued earlier would otherwise be drawn with the new ones.
void GlRenderer::ProgramChanging(ShaderProgram* program) {
    if (program == batchProgram_) Flush();
}

void GlRenderer::EndFrame() {
    Flush();
    // A clipped frame in which nothing was drawn still has its area cleared here.
    ClearIfPending();
    lastDrawCalls_ = drawCalls_;
}

// Queued quads and a pending clear are carried out first, so the picture holds everything
// submitted so far. Returns false if a GL error is pending at the end.
bool GlRenderer::ReadPixels(RgbaImage* out) {
    Flush();
    ClearIfPending();
    out->width = viewW_;
    out->height = viewH_;
    out->pixels.assign(static_cast<size_t>(viewW_) * viewH_ * 4, 0);
    std::vector<unsigned char> flipped(out->pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewW_, viewH_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const size_t row = static_cast<size_t>(viewW_) * 4;
    // GL returns the bottom row first, while images here start at the top: with a height of 480,
    // row 0 is copied from row 479.
    for (int y = 0; y < viewH_; ++y)
        std::memcpy(out->pixels.data() + static_cast<size_t>(y) * row,
                    flipped.data() + static_cast<size_t>(viewH_ - 1 - y) * row, row);
    // The framebuffer's alpha is coverage bookkeeping; a screenshot is opaque.
    for (size_t i = 3; i < out->pixels.size(); i += 4) out->pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
