// The stage-list preview: the picture drawn as cross-stitch, one stitch per
// picture pixel, background left transparent.
#pragma once

#include "Png.h"
#include "Sources.h"

namespace content {

// Picture sides above this get the large tile.
constexpr int kSmallTileSide = 24;

// Pixels per stitch: the picture fits the picture window of its stage-list
// tile, 228 px high on a large tile (306 wide; also within the 260 px that
// the result screen magnifies) and 122 px on a small one (197 wide).
int StitchSize(int width, int height);

Image RenderPreview(const IndexedPicture& picture, const Palette& palette);

}  // namespace content
