/*
 * Renders sprites through the headless back end and judges the outcome by the pixels of a
 * screenshot and by the number of draw calls. The frame has to be closed with the renderer's
 * EndFrame before either is read. Sprites are placed with y upward from the bottom of a 1138-high
 * design space, while the screenshot is read with y downward, so positions are written as 1138
 * minus the wanted top.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backend_fixture.h"
#include "engine/Primitives.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

struct Pixel {
    int r, g, b;
};

// Reads a tightly packed image, four bytes a pixel, and drops alpha. There is no bounds check, so
// x and y must lie inside the image. With width 640, (110, 150) starts at byte (150 * 640 + 110) *
// 4 = 384440.
Pixel At(const engine::RgbaImage& img, int x, int y) {
    const unsigned char* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
    return Pixel{p[0], p[1], p[2]};
}

// A texture whose left half is red and right half white, drawn 25 times
// enlarged over design (100..200, 100..200), tinted, with a scissor that
// starts at design x 120.
TEST(Headless, TexturedTintedScissoredQuadHasTheExpectedPixels) {
    auto backend = StartBackend(engine::CreateHeadlessBackend());
    ASSERT_TRUE(backend);
    std::vector<unsigned char> px(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            unsigned char* p = &px[(y * 4 + x) * 4];
            p[0] = 255;
            p[1] = p[2] = x < 2 ? 0 : 255;
            p[3] = 255;
        }
    engine::Texture* tex = engine::Texture::CreateWithRgba(px.data(), 4, 4, "halves");
    ASSERT_NE(tex, nullptr);
    engine::Sprite* s = engine::Sprite::Create(tex);
    // From here on the test counts on the sprite to keep the texture alive until s->Release().
    tex->Release();
    s->SetAnchorPoint(0, 1);
    s->SetPosition(100, 1138 - 100);
    s->SetScale(25);
    s->SetColor(128, 255, 255);

    engine::Renderer* r = backend->GetRenderer();
    backend->BeginFrame();
    r->BeginFrame();
    // The quad spans x 100..200, so this cuts off its left 20 columns; the probe at x 110 falls
    // there and must stay black.
    engine::EnableScissor(120, 0, 200, 1138);
    s->Draw();
    engine::DisableScissor();
    r->EndFrame();
    engine::RgbaImage img;
    ASSERT_TRUE(backend->Screenshot(&img));
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 1138);

    struct Probe {
        int x, y;
        Pixel want;
    } probes[] = {
        {110, 150, {0, 0, 0}},        // clipped away
        {130, 150, {128, 0, 0}},      // red half, tinted
        {180, 150, {128, 255, 255}},  // white half, tinted
        {150, 95, {0, 0, 0}},         // above the quad
        {150, 205, {0, 0, 0}},        // below it
    };
    // The tint multiplies each channel: red 255 * 128 / 255 gives 128, and white keeps 255 in
    // green and blue. The tolerance of 2 leaves room for rounding.
    for (const Probe& p : probes) {
        Pixel got = At(img, p.x, p.y);
        EXPECT_NEAR(got.r, p.want.r, 2) << p.x << "," << p.y;
        EXPECT_NEAR(got.g, p.want.g, 2) << p.x << "," << p.y;
        EXPECT_NEAR(got.b, p.want.b, 2) << p.x << "," << p.y;
    }
    s->Release();
}

TEST(Headless, BatchesQuadsThatShareState) {
    auto backend = StartBackend(engine::CreateHeadlessBackend());
    ASSERT_TRUE(backend);
    std::vector<unsigned char> px(8 * 8 * 4, 200);
    // Both textures get the same pixels, so it is the change of texture, not of content, that has
    // to break a batch.
    engine::Texture* a = engine::Texture::CreateWithRgba(px.data(), 8, 8, "a");
    engine::Texture* b = engine::Texture::CreateWithRgba(px.data(), 8, 8, "b");
    engine::Sprite* sa = engine::Sprite::Create(a);
    engine::Sprite* sb = engine::Sprite::Create(b);
    engine::Renderer* r = backend->GetRenderer();
    struct Case {
        bool alternate;
        // A hundred quads of one texture merge into 1 call. Swapping the texture on every quad
        // leaves no neighbours to merge, which gives 100, and so does switching batching off.
        bool batching;
        int calls;
    } cases[] = {{false, true, 1}, {true, true, 100}, {false, false, 100}};
    for (const Case& c : cases) {
        r->SetBatching(c.batching);
        r->BeginFrame();
        for (int i = 0; i < 100; ++i) {
            engine::Sprite* s = c.alternate && (i % 2) ? sb : sa;
            s->SetPosition(static_cast<float>(i), 500);
            s->Draw();
        }
        r->EndFrame();
        EXPECT_EQ(r->DrawCallsLastFrame(), c.calls) << "alternate " << c.alternate << " batching " << c.batching;
    }
    // The last case leaves batching off, so it is put back on.
    r->SetBatching(true);
    sa->Release();
    sb->Release();
    a->Release();
    b->Release();
}

}  // namespace
