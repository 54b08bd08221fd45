// N tinted, alpha-blended quads from one sheet, drawn three ways on the
// headless back end (llvmpipe here):
//   batched    Graphics::SpriteBlt with the renderer's batching
//   unbatched  the same calls with batching switched off
//   floor      one prebuilt vertex array drawn in one call: the least this GL
//              stack can do for the same pixels
// Per frame: wall ms up to the frame's glFinish, main-thread CPU ms, draw
// calls; then the ratios. Usage: render_bench [frames per case, default 15]
#include <GLES2/gl2.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Renderer.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture.h"
#include "graphics/Graphics.h"

namespace {

constexpr int kSlot = 9;

double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread alone: worker threads that rasterise for the driver show in the
// wall time, not here.
double CpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sample {
    double wall = 0, cpu = 0;
    int calls = 0;
};

// The sheet: an opaque 8 x 8 frame and an opaque 24 x 24 frame side by side.
bool WriteSheet(const std::string& root) {
    std::vector<unsigned char> px(32 * 24 * 4);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            unsigned char* p = &px[(y * 32 + x) * 4];
            // The gradients stay within a byte: red ends at 60 + 31 * 6 = 246, green at 200 - 23 *
            // 5 = 85.
            p[0] = static_cast<unsigned char>(60 + x * 6);
            p[1] = static_cast<unsigned char>(200 - y * 5);
            p[2] = 140;
            p[3] = 255;
        }
    if (!engine::EncodePngFile(root + "bench.png", px.data(), 32, 24)) return false;
    // Big-endian frame table: two entries of 13 bytes.
    const unsigned char table[] = {0, 2,                                        // count
                                   0, 0, 0, 0, 0, 0, 8,  0, 8,  0, 4,  0, 4,    // 8 x 8 at (0, 0)
                                   0, 0, 8, 0, 0, 0, 24, 0, 24, 0, 12, 0, 12};  // 24 x 24 at (8, 0)
    FILE* f = std::fopen((root + "bench.ani").c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(table, 1, sizeof table, f) == sizeof table;
    // fclose comes first in the test, so the file is closed even after a short write, and a failed
    // flush counts as failure too.
    return std::fclose(f) == 0 && ok;
}

// Positions and tints, the same for every way.
struct Quad {
    float x, y;
    unsigned char r, g, b;
};

// The start value is fixed, so each call gives the same quads, and a smaller n gives the first
// part of a larger set. Unsigned arithmetic wraps at 32 bits, which is well defined, and the
// shifts drop the low bits, which repeat quickly in a generator of this kind.
std::vector<Quad> MakeQuads(int n) {
    std::vector<Quad> out(static_cast<size_t>(n));
    unsigned s = 12345;
    auto next = [&s]() { return s = s * 1103515245u + 12345u; };
    for (Quad& q : out) {
        // x falls in 16 to 623 and y in 16 to 1121, so with a half side of at most 12 a quad stays
        // within the height of 1138 that Floor::Build uses.
        q.x = static_cast<float>(16 + (next() >> 8) % 608);
        q.y = static_cast<float>(16 + (next() >> 8) % 1106);
        q.r = static_cast<unsigned char>(128 + (next() >> 9) % 128);
        q.g = static_cast<unsigned char>(128 + (next() >> 9) % 128);
        q.b = static_cast<unsigned char>(128 + (next() >> 9) % 128);
    }
    return out;
}

constexpr int kAlpha = 200;

// Times one frame. The backend's frame opens before the renderer's, and glFinish waits until the
// drawing is done, so wall covers the pixels and not just the handing over of commands. The
// renderer's count is read after EndFrame; calls that draw makes straight to GL are not in it.
Sample Run(engine::Backend* backend, const std::function<void()>& draw) {
    engine::Renderer* r = backend->GetRenderer();
    const double w0 = WallMs(), c0 = CpuMs();
    backend->BeginFrame();
    r->BeginFrame();
    draw();
    r->EndFrame();
    glFinish();
    Sample s;
    s.wall = WallMs() - w0;
    s.cpu = CpuMs() - c0;
    s.calls = r->DrawCallsLastFrame();
    return s;
}

// The floor: the vertices the renderer would build, made once, drawn in one call.
struct Floor {
    // Set draws and call Build before the first Draw, and call Release at the end: there is no
    // destructor to delete the buffers.
    GLuint vbo = 0, ibo = 0;
    GLsizei indices = 0;
    GLenum indexType = GL_UNSIGNED_INT;

    void Build(const std::vector<Quad>& quads, int size, float u0, float u1, float v1, bool uintIndices) {
        struct Vertex {
            float x, y, z, u, v;
            unsigned char r, g, b, a;
        };
        std::vector<Vertex> v;
        v.reserve(quads.size() * 4);
        const float h = size * 0.5f;
        // Multiplies a tint by the alpha ahead of blending, rounded to nearest: 128 gives (25600 +
        // 127) / 255 = 100.
        auto pm = [](unsigned char c) { return static_cast<unsigned char>((c * kAlpha + 127) / 255); };
        for (const Quad& q : quads) {
            // Turns y over: the quads count down from the top and GL counts up, so y = 16 becomes
            // 1122.
            const float ey = 1138.0f - q.y;
            const unsigned char r = pm(q.r), g = pm(q.g), b = pm(q.b), a = kAlpha;
            v.push_back({q.x - h, ey + h, 0, u0, 0, r, g, b, a});
            v.push_back({q.x + h, ey + h, 0, u1, 0, r, g, b, a});
            v.push_back({q.x + h, ey - h, 0, u1, v1, r, g, b, a});
            v.push_back({q.x - h, ey - h, 0, u0, v1, r, g, b, a});
        }
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
        std::vector<unsigned> idx;
        // Two triangles per quad, sharing the diagonal from corner 0 to corner 2; quad 1 gives 4,
        // 5, 6, 4, 6, 7.
        for (unsigned q = 0; q < quads.size(); ++q)
            for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        if (uintIndices) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
            indexType = GL_UNSIGNED_INT;
        } else {
            std::vector<unsigned short> s(idx.begin(), idx.end());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.size() * 2), s.data(), GL_STATIC_DRAW);
            indexType = GL_UNSIGNED_SHORT;
        }
        indices = static_cast<GLsizei>(idx.size());
        // Kept for Draw, as the Vertex type is known only inside Build.
        stride = sizeof(Vertex);
    }
    void Draw(GLuint program, GLuint texture) const {
        static const engine::Mat4 mvp = engine::DesignViewProjection();
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "u_MVPMatrix"), 1, GL_FALSE, mvp.m);
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
        // Only the switch is set here; the blend function is the one already in force.
        glEnable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // Offsets follow Vertex: position at 0, texture coordinates after three floats at 12,
        // colour bytes after five at 20. The attribute slots run in another order, with colour at
        // 1 and coordinates at 2. GL_TRUE scales the colour bytes to 0 to 1. A change to Vertex
        // has to be matched here.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(20));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glDrawElements(GL_TRIANGLES, indices, indexType, nullptr);
        ++*draws;
    }
    void Release() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
    GLsizei stride = 0;
    int* draws = nullptr;
};

// Wall and CPU are sorted apart, so the two medians can come from different frames. The list must
// not be empty; with an even count the upper middle value is taken. The number of calls is read
// from the last frame only.
Sample Median(std::vector<Sample> v) {
    auto by = [&v](double Sample::*field) {
        std::vector<double> x;
        for (const Sample& s : v) x.push_back(s.*field);
        std::sort(x.begin(), x.end());
        return x[x.size() / 2];
    };
    Sample m;
    m.wall = by(&Sample::wall);
    m.cpu = by(&Sample::cpu);
    m.calls = v.back().calls;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    // The process id keeps runs at the same time apart. The closing slash is needed, because file
    // names are appended directly.
    const std::string root = "/tmp/loomtrail-render-bench-" + std::to_string(getpid()) + "/";
    mkdir(root.c_str(), 0755);
    if (!WriteSheet(root)) {
        std::fprintf(stderr, "render_bench: cannot write the sheet under %s\n", root.c_str());
        return 1;
    }
    std::unique_ptr<engine::Backend> backend = engine::CreateHeadlessBackend();
    std::string error;
    if (!backend->Init(&error)) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    engine::Director::Get()->SetBackend(backend.get());
    engine::FileUtils::Get()->SetAssetRoot(root);
    engine::FileUtils::Get()->SetPopupNotify(false);
    g_Grp = new Graphics();
    if (!g_Grp->LoadSprite(kSlot, "bench")) {
        std::fprintf(stderr, "render_bench: the sheet does not load\n");
        return 1;
    }
    engine::Renderer* renderer = backend->GetRenderer();
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool uintIndices = ext && std::strstr(ext, "GL_OES_element_index_uint");
    // The floor draws with an engine program and the loaded sheet's texture, so it reads the same
    // texels as the blits.
    const GLuint program = engine::ShaderProgram::PositionTextureColor()->backendHandle;
    const GLuint texture = g_Grp->sheets[kSlot].texture->Handle();
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("render_bench: %s, %u cores, LP_NUM_THREADS=%s, median of %d frames, alpha %d, tinted\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), std::thread::hardware_concurrency(),
                threads ? threads : "(default)", frames, kAlpha);
    std::printf("%5s %6s | %-9s %8s %8s %6s | %-9s %8s %8s %6s | %-9s %8s %8s %6s | %7s %7s %8s\n", "px", "quads",
                "way", "wall", "cpu", "calls", "way", "wall", "cpu", "calls", "way", "wall", "cpu", "calls", "1/3",
                "2/1", "us/blit");
    for (int size : {8, 24}) {
        const int frame = size == 8 ? 0 : 1;
        for (int n : {1000, 10000, 20000}) {
            const std::vector<Quad> quads = MakeQuads(n);
            auto blits = [&quads, frame]() {
                for (const Quad& q : quads) g_Grp->SpriteBlt(kSlot, frame, q.x, q.y, q.r, q.g, q.b, kAlpha);
            };
            int floorCalls = 0;
            Floor floor;
            floor.draws = &floorCalls;
            // The 8 px frame spans columns 0 to 7 of 32, so u runs from 0 to 0.25; the 24 px frame
            // takes the rest, 0.25 to 1. Down the sheet, size / 24 gives 1/3 or 1.
            const float u0 = size == 8 ? 0.0f : 8.0f / 32, u1 = size == 8 ? 8.0f / 32 : 1.0f;
            floor.Build(quads, size, u0, u1, size / 24.0f, uintIndices || n * 4 <= 65536);
            std::vector<Sample> batched, unbatched, floors;
            // The three ways take turns within each round, so a drift in the machine's speed
            // touches them alike.
            for (int i = 0; i < frames + 2; ++i) {
                renderer->SetBatching(true);
                Sample a = Run(backend.get(), blits);
                renderer->SetBatching(false);
                Sample b = Run(backend.get(), blits);
                renderer->SetBatching(true);
                floorCalls = 0;
                Sample c = Run(backend.get(), [&] { floor.Draw(program, texture); });
                // The floor bypasses the renderer, so its own counter, set to 0 just before,
                // replaces the renderer's count.
                c.calls = floorCalls;
                if (i < 2) continue;  // warm-up
                batched.push_back(a);
                unbatched.push_back(b);
                floors.push_back(c);
            }
            floor.Release();
            const Sample a = Median(batched), b = Median(unbatched), c = Median(floors);
            // Both ratios use wall time: batched over floor, then unbatched over batched. us/blit
            // uses the batched CPU time: 2 ms for 10000 quads is 0.2.
            std::printf(
                "%5d %6d | %-9s %8.2f %8.2f %6d | %-9s %8.2f %8.2f %6d | %-9s %8.2f %8.2f %6d | %7.3f %7.2f %8.3f\n",
                size, n, "batched", a.wall, a.cpu, a.calls, "unbatched", b.wall, b.cpu, b.calls, "floor", c.wall, c.cpu,
                c.calls, a.wall / c.wall, b.wall / a.wall, a.cpu * 1000.0 / n);
            std::fflush(stdout);
        }
    }
    // The targets are printed for the reader to compare; the exit status does not depend on them.
    std::printf("targets: 1/3 <= 1.15 at 10000 quads of both sizes; 2/1 >= 5 at 8 px; us/blit <= 1\n");
    // Freed while the backend still exists, since backend is destroyed only when main returns.
    delete g_Grp;
    g_Grp = nullptr;
    return 0;
}
