#include <gtest/gtest.h>

#include <cmath>

#include "backend_fixture.h"
#include "engine/Recording.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

struct DepthCase {
    float depth;
    float scale;  // expected apparent scale toward the screen centre
};

class ProjectionTest : public ::testing::TestWithParam<DepthCase> {};

// A 100 x 50 box whose top-left corner is at design (100, 200), y downward.
TEST_P(ProjectionTest, RecordedCornersFollowTheDepthRule) {
    auto backend = StartBackend(engine::CreateRecordingBackend());
    ASSERT_TRUE(backend);
    std::vector<unsigned char> px(100 * 50 * 4, 255);
    engine::Texture* tex = engine::Texture::CreateWithRgba(px.data(), 100, 50, "box");
    ASSERT_NE(tex, nullptr);
    engine::Sprite* s = engine::Sprite::Create(tex);
    tex->Release();
    s->SetAnchorPoint(0, 1);
    s->SetPosition(100, 1138 - 200);
    // Depth is made by moving the eye back from its default, not by moving the sprite.
    s->SetEye(0, 0, engine::Sprite::kDefaultEyeZ + GetParam().depth);
    auto* rec = engine::RecordingRenderer::Current();
    rec->BeginFrame();
    s->Draw();
    ASSERT_EQ(rec->Frame().size(), 1u);
    const engine::DrawRecord& d = rec->Frame()[0];
    const float k = GetParam().scale;
    // Corners run top-left, top-right, bottom-right, bottom-left. At depth 370 the scale is about
    // 0.7267, so the first corner lands at x = 320 - 220 * 0.7267 = 160.1 and y = 569 - 369 *
    // 0.7267 = 300.8.
    const float xs[4] = {100, 200, 200, 100}, ys[4] = {200, 200, 250, 250};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(d.corners[i].x, 320 + (xs[i] - 320) * k, 0.02) << "corner " << i;
        EXPECT_NEAR(d.corners[i].y, 569 + (ys[i] - 569) * k, 0.02) << "corner " << i;
    }
    EXPECT_NEAR(d.depth, GetParam().depth, 1e-3);
    s->Release();
}

// The eye distance at which the scale is 1, about 983.9; at depth d the scale is kZ / (kZ + d).
// For 985 that is 0.49973, so the rounded 0.4997 is off by about 0.01 at the farthest corner,
// within the 0.02 allowed.
const float kZ = 1138.0f / 1.1566f;

INSTANTIATE_TEST_SUITE_P(Depths, ProjectionTest,
                         ::testing::Values(DepthCase{0, 1.0f}, DepthCase{370, kZ / (kZ + 370)},
                                           DepthCase{985, 0.4997f}));

TEST(Projection, RotationIsClockwiseAboutTheAnchor) {
    auto backend = StartBackend(engine::CreateRecordingBackend());
    ASSERT_TRUE(backend);
    std::vector<unsigned char> px(20 * 10 * 4, 255);
    engine::Texture* tex = engine::Texture::CreateWithRgba(px.data(), 20, 10, "bar");
    engine::Sprite* s = engine::Sprite::Create(tex);
    tex->Release();
    s->SetAnchorPoint(0, 0.5f);
    s->SetPosition(320, 569);
    s->SetRotation(90);
    auto* rec = engine::RecordingRenderer::Current();
    rec->BeginFrame();
    s->Draw();
    // Turned a quarter clockwise on screen, the bar points down from the anchor.
    const engine::DrawRecord& d = rec->Frame()[0];
    EXPECT_NEAR(d.corners[1].x, 320 + 5, 1e-3);  // top-right of the box
    EXPECT_NEAR(d.corners[1].y, 569 + 20, 1e-3);
    s->Release();
}

}  // namespace
