// The browser page's geometry and finger ids, checked without a browser.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Geometry.h"
#include "engine/backend/WebFit.h"

namespace {

using engine::FitDesign;
using engine::Letterbox;

TEST(WebFit, DesignIsLetterboxedIntoEveryViewport) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float vw, vh;
        Letterbox want;
    } cases[] = {
        {640, 1138, {0, 0, 640, 1138}},               // the design itself
        {390, 844, {0, 75.2656f, 390, 693.4688f}},    // a tall phone: bars above and below
        {1280, 800, {415.0439f, 0, 449.9121f, 800}},  // landscape desktop: bars left and right
        {320, 569, {0, 0, 320, 569}},                 // exactly half
        {0, 0, {0.2188f, 0, 0.5624f, 1}},             // nonsense sizes count as one pixel
        {-5, nan, {0.2188f, 0, 0.5624f, 1}},
        {inf, 100, {0, 49.1109f, 1, 1.7781f}},
    };
    for (const Case& c : cases) {
        const Letterbox b = FitDesign(c.vw, c.vh);
        SCOPED_TRACE(testing::Message() << c.vw << " x " << c.vh);
        EXPECT_NEAR(b.x, c.want.x, 0.01f);
        EXPECT_NEAR(b.y, c.want.y, 0.01f);
        EXPECT_NEAR(b.w, c.want.w, 0.01f);
        EXPECT_NEAR(b.h, c.want.h, 0.01f);
        // Always the design's shape, always inside the viewport.
        EXPECT_NEAR(b.w / b.h, 640.0f / 1138.0f, 1e-4f);
    }
}

TEST(WebFit, CanvasPixelsFollowTheDevicePixelRatioWithinBounds) {
    const Letterbox phone = FitDesign(390, 844);
    struct Case {
        Letterbox box;
        double dpr;
        int w, h;
    } cases[] = {
        {phone, 3, 1170, 2080},
        {phone, 1, 390, 693},
        {phone, 0, 390, 693},                                         // below 1: as 1
        {phone, std::numeric_limits<double>::quiet_NaN(), 390, 693},  // nonsense: as 1
        {phone, 9, 1560, 2774},                                       // above 4: as 4
        {Letterbox{0, 0, 5000, 9000}, 2, engine::kMaxCanvasSide, engine::kMaxCanvasSide},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        engine::CanvasPixels(c.box, c.dpr, &w, &h);
        EXPECT_EQ(w, c.w) << c.dpr;
        EXPECT_EQ(h, c.h) << c.dpr;
    }
}

TEST(WebFit, PagePositionsBecomeDesignUnitsWithYUpward) {
    const Letterbox box = FitDesign(390, 844);  // 390 x 693.47 CSS pixels
    struct Case {
        float cx, cy, x, y;
    } cases[] = {
        {0, 0, 0, 1138},               // top-left corner
        {390, 693.46875f, 640, 0},     // bottom-right corner
        {195, 346.734375f, 320, 569},  // centre
        {-20, -50, 0, 1138},           // outside the canvas: clamped
        {900, 2000, 640, 0},
        {std::nanf(""), std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        float x = -1, y = -1;
        engine::PageToDesign(box, c.cx, c.cy, &x, &y);
        EXPECT_NEAR(x, c.x, 0.01f) << c.cx;
        EXPECT_NEAR(y, c.y, 0.01f) << c.cy;
    }
}

TEST(WebFit, FingerIdsAreSmallStableAndReused) {
    engine::FingerIds ids;
    // Browsers hand out any identifiers, large or negative.
    EXPECT_EQ(ids.Begin(1234567890L), 1);
    EXPECT_EQ(ids.Begin(-7), 2);
    EXPECT_EQ(ids.Begin(1234567890L), 1) << "a touch already down keeps its id";
    EXPECT_EQ(ids.Find(-7), 2);
    EXPECT_EQ(ids.Find(99), 0) << "an unknown touch has no id";
    EXPECT_EQ(ids.End(1234567890L), 1);
    EXPECT_EQ(ids.End(1234567890L), 0) << "ended twice";
    EXPECT_EQ(ids.Begin(42), 1) << "a freed id is reused";
    for (int i = 3; i <= engine::FingerIds::kMaxFingers; ++i) EXPECT_EQ(ids.Begin(1000 + i), i);
    EXPECT_EQ(ids.Begin(5000), 0) << "more fingers than ids are ignored";
    ids.Clear();
    EXPECT_EQ(ids.Find(42), 0);
    EXPECT_EQ(ids.Begin(5000), 1);
}

}  // namespace
