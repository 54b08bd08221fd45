// A 3 x 5 pixel digit font for labelling contact sheets.
#pragma once

#include "Png.h"

namespace content {

// Draws the decimal number at (x, y), each font pixel scale x scale image
// pixels, in the given colour; returns the x after the last digit.
int DrawNumber(Image* image, int x, int y, int number, int scale, unsigned char r, unsigned char g, unsigned char b);

}  // namespace content
