/*
 * Stamps a decimal number into a picture from a built-in bitmap font. The number is formatted as
 * text, and each character selects a glyph whose set bits become solid squares; clear bits leave
 * the picture beneath untouched.
 */
#include "Digits.h"

#include <cstdio>

namespace content {

namespace {

// Each digit is five rows of three bits, the top row first.
const unsigned char kGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

int DrawNumber(Image* image, int x, int y, int number, int scale, unsigned char r, unsigned char g, unsigned char b) {
    char text[16];
    // Negative numbers are drawn as 0, which also keeps a minus sign from indexing outside
    // kGlyphs.
    std::snprintf(text, sizeof(text), "%d", number < 0 ? 0 : number);
    for (const char* c = text; *c; ++c) {
        const unsigned char* glyph = kGlyphs[*c - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 4 is the left column, so a row value of 6 fills columns 0 and 1.
                if (!(glyph[row] & (4 >> col))) continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        int px = x + col * scale + dx, py = y + row * scale + dy;
                        // Clipping is per pixel, so a number may hang over any edge.
                        if (px < 0 || py < 0 || px >= image->width || py >= image->height) continue;
                        unsigned char* p = image->At(px, py);
                        p[0] = r;
                        p[1] = g;
                        p[2] = b;
                        p[3] = 255;
                    }
                }
            }
        }
        // Three columns plus a blank one: at scale 2 each digit advances x by 8.
        x += 4 * scale;
    }
    return x;
}

}  // namespace content
