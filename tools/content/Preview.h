// The stage-list preview: the picture drawn as cross-stitch, one stitch per
// picture pixel, background left transparent.
#pragma once

#include "Png.h"
#include "Sources.h"

namespace content {

// Picture sides above this get the large tile.
constexpr int kSmallTileSide = 24;

// Pixels per stitch: the picture fills 240 px of a large tile (306 wide;
// also within 260 px for the result screen's 1.85x) or 144 px of a small
// one (197 wide).
int StitchSize(int width, int height);

Image RenderPreview(const IndexedPicture& picture, const Palette& palette);

}  // namespace content
