// Sprite-sheet frame tables over arbitrary bytes, through LoadSprite itself on
// the recording back end: a loaded sheet's rectangles end inside its image,
// every form of blit of every frame draws finite corners or nothing, and the
// slot empties again.
#include <unistd.h>

#include <sys/stat.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Recording.h"
#include "graphics/Graphics.h"

namespace {

constexpr int kImageW = 64, kImageH = 48;
constexpr int kDrawnFrames = 64;

// The process id keeps parallel runs out of one another's files; the static string is built once.
std::string Root() {
    static const std::string root = "/tmp/loomtrail-sheet-fuzz-" + std::to_string(getpid()) + "/";
    return root;
}

// Runs once per process. The back end is static because the director is handed a raw pointer to
// it, and g_Grp is made last, after the back end and the asset root are in place.
bool SetUp() {
    mkdir(Root().c_str(), 0755);
    static unsigned char px[kImageW * kImageH * 4];
    if (!engine::EncodePngFile(Root() + "fuzz.png", px, kImageW, kImageH)) return false;
    static std::unique_ptr<engine::Backend> backend = engine::CreateRecordingBackend();
    std::string error;
    if (!backend->Init(&error)) return false;
    engine::Director::Get()->SetBackend(backend.get());
    engine::FileUtils::Get()->SetAssetRoot(Root());
    engine::FileUtils::Get()->SetPopupNotify(false);
    g_Grp = new Graphics();
    return true;
}

// Draws at most the first 64 frames of slot 0 through the blit calls. rotateAngle lives in g_Grp
// rather than in the arguments, so it is set to 0, 37 and 200 between calls.
void DrawEveryForm(int frames) {
    Graphics* g = g_Grp;
    g->CreateNumber(0, 0, 0, -1, -1, -1);
    for (int f = 0; f < frames && f < kDrawnFrames; ++f) {
        g->rotateAngle = 0;
        g->SpriteBlt(0, f, 100, 200, 0x11);
        g->rotateAngle = 37;
        g->SpriteBlt(0, f, 100, 200, 9, 9, 9, 90);
        g->rotateAngle = 200;
        g->SpriteBlt3(0, f, 100, 200, 1.5f, 0.5f);
        g->SpriteBlt2(0, f, 10, 20, 255, 0x1000, 0, 0x01);
        g->SpriteBlt3(0, f, 50, 60, 2, 2, 128, 0x111, 40, 7, 8, 9, 0x10);
        g->SpriteBlt4(0, f, 5, 5, 3, 4, 20, 20, 255, 0, 0, 0x11);
        g->SpriteBltSize(0, f, 5, 5, 3, 0.25f, 100, 0, 0, -1, 0, 0);
    }
    g->SetFillZeroNumber(12);
    // Negative and too large for 32 bits, so both the sign and the wide value are put to use.
    g->DrawImageNumber(0, -9876543210LL, 320, 500, 1);
    g->DrawImageNumber(0, 1234567890LL, 320, 500, 255, 0x1000, 0, 1.5f, 1.5f, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    if (!ready) __builtin_trap();
    // LoadSprite finds its data by name, so the input has to become fuzz.ani beside fuzz.png;
    // empty input leaves an empty file.
    FILE* f = std::fopen((Root() + "fuzz.ani").c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    engine::RecordingRenderer* rec = engine::RecordingRenderer::Current();
    rec->BeginFrame();
    if (g_Grp->LoadSprite(0, "fuzz")) {
        const SpriteSheet& s = g_Grp->sheets[0];
        if (s.frameCount <= 0 || !s.frames || !s.texture) __builtin_trap();
        for (int i = 0; i < s.frameCount; ++i) {
            const SpriteFrame& fr = s.frames[i];
            // A frame may touch the edge but not cross it: srcX 60 with width 4 ends at 64 and
            // passes, width 5 stops the run.
            if (fr.srcX + fr.width > kImageW || fr.srcY + fr.height > kImageH || !fr.sprite) __builtin_trap();
        }
        DrawEveryForm(s.frameCount);
        for (const engine::DrawRecord& d : rec->Frame())
            for (const engine::Vec2& c : d.corners)
                if (!std::isfinite(c.x) || !std::isfinite(c.y)) __builtin_trap();
    }
    // Also reached when the load failed, so a rejected table must leave slot 0 as empty as an
    // unloaded one.
    g_Grp->UnloadSprite(0);
    const SpriteSheet& s = g_Grp->sheets[0];
    if (s.frameCount != 0 || s.frames || s.texture) __builtin_trap();
    rec->BeginFrame();
    return 0;
}
