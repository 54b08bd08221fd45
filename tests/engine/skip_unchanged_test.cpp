#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend_fixture.h"
#include "engine/Primitives.h"
#include "engine/Recording.h"
#include "engine/ShaderProgram.h"
#include "engine/SkipUnchangedRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

void Solid(float alpha) {
    const float rgba[4] = {alpha, 0, 0, alpha};
    engine::DrawSolidRect(engine::Vec2{10, 10}, engine::Vec2{50, 50}, rgba);
}

const char* kLevelVs = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() { gl_Position = u_MVPMatrix * a_position; v_texCoord = a_texCoord; }
)";
const char* kLevelFs = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_level;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * u_level; }
)";

// The recording renderer behind the skipping one, installed as the engine's.
class SkipUnchanged : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = StartBackend(engine::CreateRecordingBackend());
        ASSERT_TRUE(backend_);
        inner_ = engine::RecordingRenderer::Current();
        skipper_.reset(new engine::SkipUnchangedRenderer(inner_));
        engine::SetRenderer(skipper_.get());
        const unsigned char white[4] = {255, 255, 255, 255};
        texture_ = engine::Texture::CreateWithRgba(white, 1, 1, "white");
        sprite_ = engine::Sprite::Create(texture_);
        sprite_->SetScale(10);
        level_ = engine::ShaderProgram::Create("level", kLevelVs, kLevelFs, {{"a_texCoord", 2}});
        ASSERT_NE(level_, nullptr);
        at_ = level_->GetUniformLocation("u_level");
        engine::ShaderProgram::PositionTextureColor();  // made at its first use otherwise
    }
    void TearDown() override {
        if (sprite_) sprite_->Release();
        if (texture_) texture_->Release();
        if (level_) level_->Release();
        engine::SetRenderer(inner_);
        backend_.reset();
    }

    // One frame of the scene; returns whether it was drawn.
    bool Frame(const std::function<void()>& change = [] {}) {
        skipper_->BeginFrame();
        sprite_->SetPosition(100, 100);
        sprite_->SetOpacity(255);
        sprite_->Draw();
        Solid(1);
        engine::EnableScissor(0, 0, 300, 300);
        sprite_->SetPosition(200, 200);
        sprite_->Draw();
        engine::DisableScissor();
        change();
        skipper_->EndFrame();
        return skipper_->LastFrameDrawn();
    }

    std::unique_ptr<engine::Backend> backend_;
    engine::RecordingRenderer* inner_ = nullptr;
    std::unique_ptr<engine::SkipUnchangedRenderer> skipper_;
    engine::Texture* texture_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    engine::ShaderProgram* level_ = nullptr;
    int at_ = -1;
};

TEST_F(SkipUnchanged, AnEqualFrameIsLeftOutAndADifferentOneDrawnInFull) {
    EXPECT_TRUE(Frame());  // the first frame is always drawn
    const std::vector<engine::DrawRecord> first = inner_->LastFrame();
    ASSERT_EQ(first.size(), 3u);
    inner_->Clear();
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(inner_->Frame().empty()) << "a left-out frame reaches the inner renderer";
    EXPECT_EQ(skipper_->DrawCallsLastFrame(), 0);
    // A change in the last draw only: the whole frame is drawn, in order.
    EXPECT_TRUE(Frame([this] { sprite_->Draw(); }));
    const std::vector<engine::DrawRecord>& drawn = inner_->LastFrame();
    ASSERT_EQ(drawn.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].kind, first[i].kind) << i;
        EXPECT_EQ(drawn[i].corners[0].x, first[i].corners[0].x) << i;
        EXPECT_EQ(drawn[i].scissor, first[i].scissor) << i;
    }
}

TEST_F(SkipUnchanged, EachKindOfChangeIsDrawn) {
    // One change to a line, as a table.
    // clang-format off
    struct Case {
        const char* what;
        std::function<void()> change;  // done in the changed frame, after the scene
        std::function<void()> before;  // done before the changed frame begins
    } cases[] = {
        {"one more quad", [this] { sprite_->Draw(); }, nullptr},
        {"a moved quad", [this] { sprite_->SetPosition(201, 200); sprite_->Draw(); }, nullptr},
        {"a fainter quad", [this] { sprite_->SetOpacity(254); sprite_->Draw(); }, nullptr},
        {"a tinted quad", [this] { sprite_->SetColor(254, 255, 255); sprite_->Draw(); }, nullptr},
        {"another program", [this] { sprite_->SetShaderProgram(level_); sprite_->Draw(); sprite_->SetShaderProgram(nullptr); }, nullptr},
        {"a solid of another colour", [] { Solid(0.5f); }, nullptr},
        {"another scissor", [] { engine::EnableScissor(0, 0, 301, 300); engine::DisableScissor(); }, nullptr},
        {"a texture made between frames", nullptr, [] {
             const unsigned char px[4] = {1, 2, 3, 4};
             engine::Texture::CreateWithRgba(px, 1, 1, "new")->Release();
         }},
        {"a redraw asked for", nullptr, [this] { skipper_->RedrawNextFrame(); }},
    };
    // clang-format on
    // The scene with the change drawn at its end, so that the next unchanged frame is drawn again too.
    const std::function<void()> same = [] {
        engine::EnableScissor(0, 0, 300, 300);
        engine::DisableScissor();
    };
    for (const Case& c : cases) {
        Frame(same);
        ASSERT_FALSE(Frame(same)) << c.what << ": the scene itself is not at rest";
        if (c.before) c.before();
        EXPECT_TRUE(Frame([&] {
            same();
            if (c.change) c.change();
        })) << c.what;
    }
    // A frame that stops short of the previous one differs too.
    Frame(same);
    EXPECT_TRUE(Frame()) << "a shorter frame";
}

TEST_F(SkipUnchanged, ADrawnFrameGetsTheUniformValuesOfEachDraw) {
    sprite_->SetShaderProgram(level_);
    // The scene's own two quads draw with 0, then come quads with other values.
    auto scene = [this](bool extra) {
        level_->SetUniformFloat(at_, 0);
        return Frame([this, extra] {
            level_->SetUniformFloat(at_, 1);
            sprite_->Draw();
            level_->SetUniformFloat(at_, 2);
            sprite_->Draw();
            if (extra) {
                level_->SetUniformFloat(at_, 3);
                sprite_->Draw();
            }
        });
    };
    scene(false);
    EXPECT_FALSE(scene(false));
    // The difference comes after two draws recorded with other values.
    EXPECT_TRUE(scene(true));
    const std::vector<engine::DrawRecord>& drawn = inner_->LastFrame();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[3].uniforms, "u_level=1;");
    EXPECT_EQ(drawn[4].uniforms, "u_level=2;");
    EXPECT_EQ(drawn[5].uniforms, "u_level=3;");
    EXPECT_EQ(level_->Uniforms()[static_cast<size_t>(at_)].f[0], 3) << "the program keeps its last value";
    // A frame equal in its draws but with another value differs.
    scene(false);
    level_->SetUniformFloat(at_, 0);
    EXPECT_TRUE(Frame([this] {
        level_->SetUniformFloat(at_, 1);
        sprite_->Draw();
        level_->SetUniformFloat(at_, 2.5f);
        sprite_->Draw();
    }));
}

TEST_F(SkipUnchanged, ATextureReleasedMidFrameIsDrawnBeforeItGoes) {
    const unsigned char px[4] = {9, 9, 9, 255};
    Frame();
    Frame();
    engine::Texture* gone = engine::Texture::CreateWithRgba(px, 1, 1, "gone");
    engine::Sprite* s = engine::Sprite::Create(gone);
    gone->Release();
    Frame();  // drawn: a texture was made
    // The same frame again would be left out, but a texture goes in the middle of it.
    EXPECT_TRUE(Frame([&] {
        s->Draw();
        s->Release();
    }));
    const std::vector<engine::DrawRecord>& drawn = inner_->LastFrame();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[3].texture, "gone");
}

}  // namespace
