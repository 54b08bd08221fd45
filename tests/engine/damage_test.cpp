// A frame drawn only where it changed, over the picture kept from the last
// one, must be the picture a whole redraw gives, to the byte: drawn here on
// the headless back end, whose framebuffer keeps its pixels between frames.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "backend_fixture.h"
#include "engine/Primitives.h"
#include "engine/ShaderProgram.h"
#include "engine/SkipUnchangedRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/backend/GlRenderer.h"

namespace {

// What the scene's frame holds; each case changes one thing of it.
struct Scene {
    unsigned char fade = 200;  // opacity of a sprite
    float deepX = 300;         // a sprite drawn behind the screen plane
    float lineAlpha = 1;       // a wide outline
    float clippedX = 150;      // a sprite that runs out of its scissor
    int scissorW = 200;
    unsigned char ringFade = 255;     // a frame-shaped picture with a clear middle
    float offscreenX = -400;          // a sprite off the screen
    bool extra = false;               // one more draw
    bool dropped = false;             // the fading sprite left out
    bool extraHidden = false;         // one more draw, under an opaque picture
    bool extraScissored = false;      // one more draw, in a scissor of its own
    bool doubled = false;             // the last, translucent draw drawn again
    unsigned char hiddenFade = 255;   // a sprite under an opaque picture that covers it
    unsigned char showingFade = 255;  // a sprite under an opaque picture a point narrower
    float narrowCoverX = 561;         // that picture
    unsigned char overFade = 200;     // a sprite over the first of those
    bool leakyCover = false;          // that picture with one texel not quite opaque
};

class Damage : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        backend_ = StartBackend(engine::CreateHeadlessBackend());
        ASSERT_TRUE(backend_);
        inner_ = static_cast<engine::GlRenderer*>(backend_->GetRenderer());
        // A window smaller than the design screen rounds its scissors and bounds differently.
        if (GetParam() != engine::kDesignWidth)
            inner_->SetViewport(GetParam(), GetParam() * engine::kDesignHeight / engine::kDesignWidth);
        skipper_.reset(new engine::SkipUnchangedRenderer(inner_, true));
        engine::SetRenderer(skipper_.get());
        // Translucent, uneven texels, so that filtering and blending show in every pixel.
        std::vector<unsigned char> px(16 * 16 * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>((i * 97 + i / 64 * 31) & 0xff);
        texture_ = engine::Texture::CreateWithRgba(px.data(), 16, 16, "noise");
        sprite_ = engine::Sprite::Create(texture_);
        ASSERT_NE(sprite_, nullptr);
        // A 48 x 40 frame, its border 7 texels of that noise, its middle clear but for one texel off centre.
        std::vector<unsigned char> frame(48 * 40 * 4, 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                if (x < 7 || y < 7 || x >= 41 || y >= 33 || (x == 30 && y == 14))
                    for (int k = 0; k < 4; ++k) frame[(y * 48 + x) * 4 + k] = px[((y % 16) * 16 + x % 16) * 4 + k];
        ringTexture_ = engine::Texture::CreateWithRgba(frame.data(), 48, 40, "frame");
        ring_ = engine::Sprite::Create(ringTexture_);
        ASSERT_NE(ring_, nullptr);
        // The noise made opaque, and again with one texel under the middle of the sprite over it a shade less.
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        coverTexture_ = engine::Texture::CreateWithRgba(px.data(), 16, 16, "opaque");
        px[(8 * 16 + 7) * 4 + 3] = 254;
        leakyTexture_ = engine::Texture::CreateWithRgba(px.data(), 16, 16, "leaky");
        cover_ = engine::Sprite::Create(coverTexture_);
        ASSERT_TRUE(cover_ && leakyTexture_);
        engine::ShaderProgram::PositionTextureColor();  // made at its first use otherwise, which redraws the next frame
                                                        // whole
    }
    void TearDown() override {
        if (sprite_) sprite_->Release();
        if (texture_) texture_->Release();
        if (ring_) ring_->Release();
        if (ringTexture_) ringTexture_->Release();
        if (cover_) cover_->Release();
        if (coverTexture_) coverTexture_->Release();
        if (leakyTexture_) leakyTexture_->Release();
        engine::SetRenderer(inner_);
        skipper_.reset();
        backend_.reset();
    }

    void Draw(float x, float y, float scale, unsigned char opacity, float depth = 0) {
        sprite_->SetPosition(x, y);
        sprite_->SetScale(scale);
        sprite_->SetOpacity(opacity);
        sprite_->SetEye(0, 0, engine::Sprite::kDefaultEyeZ + depth);
        sprite_->SetRotation(depth > 0 ? 20 : 0);
        sprite_->Draw();
    }

    // One frame of the scene; whole: drawn in full whatever changed. Returns its pixels.
    engine::RgbaImage Frame(const Scene& s, bool whole) {
        if (whole) skipper_->RedrawNextFrame();
        backend_->BeginFrame();
        skipper_->BeginFrame();
        Draw(320, 569, 45, 255);
        if (!s.dropped) Draw(200, 800, 6, s.fade);
        Draw(s.deepX, 400, 5, 255, 300);
        const float rgba[4] = {0, s.lineAlpha * 0.8f, 0, s.lineAlpha * 0.8f};
        const engine::Vec2 outline[4] = {{400, 900}, {520, 900}, {520, 1000}, {400, 1000}};
        engine::SetLineWidth(7);
        engine::DrawPolyLoop(outline, rgba);
        engine::SetLineWidth(1);
        engine::EnableScissor(100, 100, s.scissorW, 150);
        Draw(s.clippedX, 170, 8, 230);
        engine::DisableScissor();
        ring_->SetPosition(330, 700);
        ring_->SetScale(3.3f);
        ring_->SetOpacity(s.ringFade);
        ring_->Draw();
        Draw(330, 700, 2, 255);  // inside the frame's clear middle
        Draw(s.offscreenX, 500, 3, 255);
        // 48-point sprites under 64- and 48-point opaque pictures, the second a point aside.
        Draw(560, 300, 3, s.hiddenFade);
        if (s.extraHidden) Draw(570, 290, 2, 255);
        cover_->SetTexture(s.leakyCover ? leakyTexture_ : coverTexture_);
        cover_->SetPosition(560, 300);
        cover_->SetScale(4);
        cover_->Draw();
        Draw(560, 300, 2, s.overFade);
        Draw(560, 150, 3, s.showingFade);
        cover_->SetTexture(coverTexture_);
        cover_->SetPosition(s.narrowCoverX, 150);
        cover_->SetScale(3);
        cover_->Draw();
        if (s.extra) Draw(100, 1000, 2, 255);
        if (s.extraScissored) {
            engine::EnableScissor(50, 950, 100, 100);
            Draw(100, 1000, 2, 255);
            engine::DisableScissor();
        }
        Draw(470, 1050, 3, 120);
        if (s.doubled) Draw(470, 1050, 3, 120);
        skipper_->EndFrame();
        engine::RgbaImage img;
        EXPECT_TRUE(skipper_->ReadPixels(&img));
        return img;
    }

    std::unique_ptr<engine::Backend> backend_;
    engine::GlRenderer* inner_ = nullptr;
    std::unique_ptr<engine::SkipUnchangedRenderer> skipper_;
    engine::Texture* texture_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    engine::Texture* ringTexture_ = nullptr;
    engine::Sprite* ring_ = nullptr;
    engine::Texture* coverTexture_ = nullptr;
    engine::Texture* leakyTexture_ = nullptr;
    engine::Sprite* cover_ = nullptr;
};

TEST_P(Damage, AFrameDrawnWhereItChangedEqualsAWholeRedraw) {
    enum Drawn { kLeftOut, kPart, kWhole };
    struct Case {
        const char* what;
        std::function<void(Scene*)> change;
        Drawn drawn;
        bool leakyCover = false;  // in both frames
    } cases[] = {
        {"a fainter sprite", [](Scene* s) { s->fade = 90; }, kPart},
        {"a fainter frame with a clear middle", [](Scene* s) { s->ringFade = 140; }, kPart},
        {"a turned sprite behind the screen, moved", [](Scene* s) { s->deepX = 341.5f; }, kPart},
        {"a wide outline of another colour", [](Scene* s) { s->lineAlpha = 0.3f; }, kPart},
        {"a sprite moved across its scissor's edge", [](Scene* s) { s->clippedX = 287.25f; }, kPart},
        {"a sprite moved off the screen", [](Scene* s) { s->offscreenX = -300; }, kLeftOut},
        {"another scissor", [](Scene* s) { s->scissorW = 120; }, kWhole},
        {"one draw more", [](Scene* s) { s->extra = true; }, kPart},
        {"one draw fewer, between others", [](Scene* s) { s->dropped = true; }, kPart},
        {"one draw more, under an opaque picture", [](Scene* s) { s->extraHidden = true; }, kLeftOut},
        {"one draw more, in a scissor of its own", [](Scene* s) { s->extraScissored = true; }, kWhole},
        {"the last draw again", [](Scene* s) { s->doubled = true; }, kPart},
        {"a fainter sprite under an opaque picture", [](Scene* s) { s->hiddenFade = 90; }, kLeftOut},
        {"a fainter sprite under an opaque picture a point narrower", [](Scene* s) { s->showingFade = 90; }, kPart},
        {"a fainter sprite over an opaque picture", [](Scene* s) { s->overFade = 90; }, kPart},
        {"an opaque picture moved", [](Scene* s) { s->narrowCoverX = 590.5f; }, kPart},
        {"a fainter sprite over a picture opaque but for one texel", [](Scene* s) { s->overFade = 90; }, kPart, true},
        {"a fainter sprite under a picture opaque but for one texel", [](Scene* s) { s->hiddenFade = 90; }, kPart,
         true},
    };
    const int pixels = GetParam() * GetParam() * engine::kDesignHeight / engine::kDesignWidth;
    for (const Case& c : cases) {
        Scene before, after;
        before.leakyCover = after.leakyCover = c.leakyCover;
        c.change(&after);
        Frame(before, true);
        const engine::RgbaImage part = Frame(after, false);
        engine::PixelRect drawn;
        const bool partial = skipper_->LastFramePart(&drawn);
        switch (c.drawn) {
            case kLeftOut: EXPECT_FALSE(skipper_->LastFrameDrawn()) << c.what; break;
            case kPart:
                EXPECT_TRUE(skipper_->LastFrameDrawn()) << c.what;
                EXPECT_TRUE(partial) << c.what;
                EXPECT_LT(drawn.w * drawn.h, pixels / 8) << c.what << ": more than the change was drawn";
                break;
            case kWhole: EXPECT_TRUE(skipper_->LastFrameDrawn() && !partial) << c.what; break;
        }
        const engine::RgbaImage whole = Frame(after, true);
        EXPECT_TRUE(part.pixels == whole.pixels) << c.what << ": the picture differs from a whole redraw";
    }
}

TEST_P(Damage, ARunOfChangedFramesKeepsThePictureOfAWholeRedraw) {
    // Each frame drawn only where it changed from the last: any pixel missed stays wrong to the end.
    Scene s;
    Frame(s, true);
    for (int i = 1; i <= 12; ++i) {
        s.fade = static_cast<unsigned char>(40 + i * 17);
        s.deepX = 280 + i * 7.3f;
        s.clippedX = 120 + i * 19.6f;
        s.lineAlpha = i % 2 ? 0.4f : 1.0f;
        s.ringFade = static_cast<unsigned char>(250 - i * 13);
        s.hiddenFade = static_cast<unsigned char>(20 + i * 19);
        s.showingFade = static_cast<unsigned char>(230 - i * 11);
        s.overFade = static_cast<unsigned char>(60 + i * 15);
        // A draw more or fewer, while the rest changes too, may leave a part as big as the screen.
        const bool sameCount = s.extra == (i % 3 == 0) && s.dropped == (i % 4 == 1);
        s.extra = i % 3 == 0;
        s.dropped = i % 4 == 1;
        Frame(s, false);
        engine::PixelRect drawn;
        if (sameCount) {
            EXPECT_TRUE(skipper_->LastFramePart(&drawn)) << "frame " << i;
        }
    }
    const engine::RgbaImage kept = Frame(s, false);
    EXPECT_FALSE(skipper_->LastFrameDrawn());
    EXPECT_TRUE(kept.pixels == Frame(s, true).pixels);
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, Damage, ::testing::Values(engine::kDesignWidth, 542));

}  // namespace
