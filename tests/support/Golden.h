// Golden pictures, all in tests/golden/<name>.png: a picture drawn by a test
// is compared with its golden channel by channel. With LOOMTRAIL_REGEN_GOLDENS
// set (and not 0) the picture is written as the new golden instead
// (scripts/regen-goldens); look at each one before committing it.
#pragma once

#include <string>

#include "engine/ImageCodec.h"

// How far any channel of any pixel may be from the golden: rasterizers round
// blending and filtering a little differently between processors.
constexpr int kGoldenTolerance = 3;

// A test failure naming the first and the worst difference, and where this
// run's picture was written, when `picture` is not the golden's.
void ExpectGolden(const std::string& name, const engine::RgbaImage& picture, int tolerance = kGoldenTolerance);
