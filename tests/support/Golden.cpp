/*
 * Checks a drawn picture against its stored PNG, or rewrites the PNG when the environment asks for
 * it. In a comparison the new picture is saved first, then sizes and channels are checked, and the
 * channel differences are gathered into one failure message.
 */
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Program.h"

void ExpectGolden(const std::string& name, const engine::RgbaImage& picture, int tolerance) {
    const std::string golden = std::string(LOOMTRAIL_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    const char* regen = std::getenv("LOOMTRAIL_REGEN_GOLDENS");
    // Unset, empty or starting with 0 means compare.
    if (regen && *regen && *regen != '0') {
        EXPECT_TRUE(engine::EncodePngFile(golden, picture.pixels.data(), picture.width, picture.height)) << golden;
        return;
    }
    const std::string actual = ::testing::TempDir() + "/golden-" + name + ".png";
    engine::EncodePngFile(actual, picture.pixels.data(), picture.width, picture.height);
    const std::string bytes = Slurp(golden);
    engine::RgbaImage want;
    ASSERT_TRUE(engine::DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &want))
        << "no golden " << golden;
    // The loop indexes both pixel arrays alike, so a size mismatch must return here.
    ASSERT_EQ(want.width, picture.width) << name;
    ASSERT_EQ(want.height, picture.height) << name;
    int bad = 0, worst = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const int diff = std::abs(picture.pixels[i] - want.pixels[i]);
        if (diff <= tolerance) continue;
        if (bad++ == 0) {
            // Four channels a pixel: at width 10, index 47 is pixel 11, at (1, 1).
            firstX = static_cast<int>(i / 4 % picture.width);
            firstY = static_cast<int>(i / 4 / picture.width);
        }
        worst = diff > worst ? diff : worst;
    }
    EXPECT_EQ(bad, 0) << name << ": " << bad << " channels beyond " << tolerance << ", worst " << worst
                      << ", first at (" << firstX << ", " << firstY << "); this run's picture is " << actual;
}
