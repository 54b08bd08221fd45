// What the recording back end saw, read back in the game's own terms: every
// quad of a sheet frame carries the sheet slot and frame the graphics layer
// drew it with, so draws are found by what they show, not by where a
// fixture happened to put a frame in its texture.
#pragma once

#include <string>
#include <vector>

#include "engine/Recording.h"

// One drawn quad of a sheet frame.
struct SheetDraw {
    int sheet, frame;
    float cx, cy;  // centre of the quad on screen
    float width;   // from the top-left to the top-right corner
    float depth;
    engine::Color4B tint;
    int opacity;
    bool flipX, flipY;
    std::string texture;  // the sheet's picture, e.g. "weftline_04.png" (board sheets share a slot)
};

// The draws of the recording renderer's last finished frame (none without one).
const std::vector<engine::DrawRecord>& LastFrameDraws();
// Whether any quad of the texture (its file name) was drawn in the last frame.
bool Drew(const std::string& texture);

// The sheet-frame quads among draws: all of them, of one sheet slot, or of one frame of it.
std::vector<SheetDraw> SheetDraws(const std::vector<engine::DrawRecord>& draws);
std::vector<SheetDraw> SheetDraws(const std::vector<engine::DrawRecord>& draws, int sheet, int frame = -1);
// The same for the last finished frame.
std::vector<SheetDraw> SheetDraws(int sheet, int frame = -1);
// The records themselves of one sheet frame, in draw order.
std::vector<engine::DrawRecord> RecordsOf(const std::vector<engine::DrawRecord>& draws, int sheet, int frame);

// The digits of image-number set `set` drawn in the last frame with centres
// inside the box, left to right.
std::string DigitsIn(int set, float left, float top, float right, float bottom);

// One line per draw of the last frame: kind, texture, tag, source, corners,
// colours, clip, depth; for comparing two runs.
std::vector<std::string> DescribeLastFrame();
