// What the recording back end saw in the last finished frame, read back in
// the game's own terms: frames of the loaded sprite sheets, image numbers,
// and a text form of the whole frame for comparing two runs.
#pragma once

#include <string>
#include <vector>

#include "engine/Recording.h"

struct SheetDraw {
    int frame;
    float cx, cy;  // centre of the quad on screen
    float width;
    engine::Color4B tint;
    int opacity;
};

const std::vector<engine::DrawRecord>& LastFrameDraws();
// Whether any quad of the texture (its file name) was drawn.
bool Drew(const std::string& texture);

// Draws of sheet slot's frames (told apart by their source rectangles).
std::vector<SheetDraw> SheetDraws(int slot);
std::vector<SheetDraw> SheetDraws(int slot, int frame);

// The digits of image-number set `set` drawn with centres inside the box, left to right.
std::string DigitsIn(int set, float left, float top, float right, float bottom);

// One line per draw: kind, texture, source, corners, colours, clip, depth.
std::vector<std::string> DescribeLastFrame();
