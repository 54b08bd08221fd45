/*
 * Builds the world a rendering test runs in: a temporary content root filled by the write helpers,
 * a back end, and a Graphics object in g_Grp. Assets shared by the suites are written once per
 * process, while the back end and g_Grp are made anew for each test. SetUp registers the back end
 * and the content root before it constructs Graphics, and TearDown takes them apart with Graphics
 * first. A test then draws through g_Grp and reads the result from Draws, with UniformOf and
 * ExpectBox to check single records.
 */
#include "graphics_fixture.h"

#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/World.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Renderer.h"
#include "support/Sheets.h"

namespace {

// The font the text tests draw with: the Debian package's face, not the
// game's choice, so that text pictures do not move when the art changes.
constexpr const char* kTestFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Makes each parent folder in turn: "/tmp/a/b.png" gives "/tmp", then "/tmp/a". The scan starts at
// 1 to pass over a leading slash. Results of mkdir are ignored because most folders exist already;
// a real failure shows when the file is opened.
void MakeDirsFor(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

// A file that cannot be opened gives the same empty result as an empty file.
std::vector<unsigned char> ReadAll(const char* path) {
    std::vector<unsigned char> out;
    FILE* f = std::fopen(path, "rb");
    if (!f) return out;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

}  // namespace

std::vector<unsigned char> FrameTable(const std::vector<FrameSpec>& frames) {
    std::vector<sheets::AniFrame> table;
    for (const FrameSpec& f : frames) {
        sheets::AniFrame a{f.srcX, f.srcY, f.width, f.height, f.centerX, f.centerY};
        // The flags decide which blocks count; the values are copied either way. The first two
        // pivot numbers are the point, the last two fill the reserved fields.
        a.hasPivot = (f.flags & 0x01) != 0;
        a.pivotX = f.pivot[0];
        a.pivotY = f.pivot[1];
        a.pivotReserved[0] = f.pivot[2];
        a.pivotReserved[1] = f.pivot[3];
        a.hasSecond = (f.flags & 0x10) != 0;
        for (int i = 0; i < 4; ++i) a.second[i] = f.second[i];
        table.push_back(a);
    }
    return sheets::EncodeAni(table);
}

std::string AssetRoot() {
    // Fixed at first use, with the process id to keep parallel runs apart. Callers append names
    // directly, so the trailing slash is needed.
    static const std::string root = ::testing::TempDir() + "/loomtrail-graphics-" + std::to_string(getpid()) + "/";
    return root;
}

void WriteAsset(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = AssetRoot() + name;
    MakeDirsFor(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    // An empty vector may have a null data pointer, so the write is skipped and an empty file
    // remains.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void WritePng(const std::string& path, int w, int h, const PixelFn& pixel) {
    // Pixels start as opaque white, which is the whole picture when no pixel function is given.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 255);
    if (pixel)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixel(x, y, &px[(static_cast<size_t>(y) * w + x) * 4]);
    MakeDirsFor(path);
    ASSERT_TRUE(engine::EncodePngFile(path, px.data(), w, h)) << path;
}

void WriteAssetPng(const std::string& name, int w, int h, const PixelFn& pixel) {
    WritePng(AssetRoot() + name, w, h, pixel);
}

// Writes a picture of one colour. Unlike WritePng it takes the folder as given, so that must
// exist.
void WriteJpeg(const std::string& path, int w, int h, int r, int g, int b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = static_cast<unsigned char>(r);
        row[x * 3 + 1] = static_cast<unsigned char>(g);
        row[x * 3 + 2] = static_cast<unsigned char>(b);
    }
    // One row buffer serves the whole picture; jpeg_write_scanlines advances next_scanline, which
    // ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    // Finishing flushes the remaining data to f, so the file is closed only afterwards.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

void WriteSheet(const std::string& name, int w, int h, const std::vector<FrameSpec>& frames, const PixelFn& pixel) {
    WriteAsset(name + ".ani", FrameTable(frames));
    WriteAssetPng(name + ".png", w, h, pixel);
}

void GraphicsTest::SetUpTestSuite() {
    // The test framework calls this for each suite built on the fixture; the flag limits the
    // writing to the first.
    static bool written = false;
    if (written) return;
    written = true;
    WriteAsset("fonts/default.ttf", ReadAll(kTestFont));
    // The picture the layer reads its default camera eye from.
    WriteAssetPng("born.png", 4, 4, nullptr);
}

void GraphicsTest::SetUp() {
    ResetWorld();
    backend_ = MakeBackend();
    std::string error;
    ASSERT_TRUE(backend_->Init(&error)) << backend_->Name() << ": " << error;
    engine::Director::Get()->SetBackend(backend_.get());
    engine::FileUtils::Get()->SetAssetRoot(AssetRoot());
    ASSERT_TRUE(engine::FileUtils::Get()->SetWritablePath(AssetRoot() + "writable"));
    // The constructor needs the back end and the content root in place, since it loads through
    // both. Begin then opens a frame, so that a test's records start empty.
    g_Grp = new Graphics();
    ASSERT_NE(g_Grp->colorProgram, nullptr);
    Begin();
}

void GraphicsTest::TearDown() {
    delete g_Grp;
    g_Grp = nullptr;
    // The Director holds a raw pointer, so it is cleared before the back end is destroyed.
    engine::Director::Get()->SetBackend(nullptr);
    backend_.reset();
}

void GraphicsTest::Begin() { backend_->GetRenderer()->BeginFrame(); }

const std::vector<engine::DrawRecord>& GraphicsTest::Draws() {
    // The function returns a reference, so the empty list must outlive the call.
    static const std::vector<engine::DrawRecord> none;
    engine::RecordingRenderer* rec = engine::RecordingRenderer::Current();
    return rec ? rec->Frame() : none;
}

std::string UniformOf(const engine::DrawRecord& d, const std::string& name) {
    const std::string key = name + "=";
    size_t p = 0;
    while ((p = d.uniforms.find(key, p)) != std::string::npos) {
        // A match counts only at the start of an entry. Looking for "a" in "data=1;a=2" passes
        // over the hit inside "data" and returns "2".
        if (p == 0 || d.uniforms[p - 1] == ';') {
            const size_t start = p + key.size();
            // The last entry may lack a semicolon; the length is then huge and substr stops at the
            // end of the text.
            return d.uniforms.substr(start, d.uniforms.find(';', start) - start);
        }
        ++p;
    }
    return "";
}

void ExpectBox(const engine::DrawRecord& d, Box want, const char* what) {
    const float xs[4] = {want.left, want.right, want.right, want.left};
    const float ys[4] = {want.top, want.top, want.bottom, want.bottom};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(d.corners[i].x, xs[i], 2e-3) << what << ", corner " << i;
        EXPECT_NEAR(d.corners[i].y, ys[i], 2e-3) << what << ", corner " << i;
    }
}
