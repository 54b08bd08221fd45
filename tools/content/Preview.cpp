#include "Preview.h"

#include <algorithm>

namespace content {

int StitchSize(int width, int height) {
    int side = std::max(width, height);
    if (side <= 0) return 0;
    int room = side > kSmallTileSide ? 228 : 122;
    return std::max(2, room / side);
}

namespace {

// One stitch as coverage and shade per pixel, supersampled 4 x 4: two
// crossed threads, the "/" over the "\", each lit along its middle.
struct StitchStamp {
    int size = 0;
    std::vector<int> alpha;  // 0..255
    std::vector<int> shade;  // 0..256, 256 = the thread's own colour
};

StitchStamp MakeStamp(int size) {
    StitchStamp st;
    st.size = size;
    st.alpha.assign(size * size, 0);
    st.shade.assign(size * size, 0);
    const int sub = 4;
    // Thread half-width and edge margin in cell units (x 1000), wider on
    // small stitches so they still read as crosses.
    const int half = size <= 4 ? 280 : size <= 6 ? 230 : 185;
    const int margin = size <= 4 ? 0 : 40;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int covered = 0, shadeSum = 0;
            for (int sy = 0; sy < sub; ++sy) {
                for (int sx = 0; sx < sub; ++sx) {
                    // Sample position in thousandths of the cell.
                    int u = ((px * sub + sx) * 1000 + 500) / (size * sub);
                    int v = ((py * sub + sy) * 1000 + 500) / (size * sub);
                    if (u < margin || v < margin || u > 1000 - margin || v > 1000 - margin) continue;
                    // Distances to the diagonals, scaled by sqrt(2).
                    int over = std::abs(u + v - 1000);  // "/"
                    int under = std::abs(u - v);        // "\"
                    const int reach = half * 1414 / 1000;
                    int d = -1;
                    int tone = 0;
                    if (over < reach) {
                        d = over;
                        tone = 256;
                    } else if (under < reach) {
                        d = under;
                        tone = 190;  // the lower thread lies in shadow
                    }
                    if (d < 0) continue;
                    ++covered;
                    // Round thread: darker toward its edges.
                    int edge = d * 100 / reach;  // 0..99
                    shadeSum += tone * (100 - edge * edge * 55 / 10000) / 100;
                }
            }
            if (covered == 0) continue;
            st.alpha[py * size + px] = covered * 255 / (sub * sub);
            st.shade[py * size + px] = shadeSum / covered;
        }
    }
    return st;
}

}  // namespace

Image RenderPreview(const IndexedPicture& picture, const Palette& palette) {
    Image image;
    int s = StitchSize(picture.width, picture.height);
    if (s <= 0) return image;
    image.Resize(picture.width * s, picture.height * s);
    StitchStamp stamp = MakeStamp(s);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint8_t v = picture.At(x, y);
            if (v == kKeyIndex) continue;
            const uint8_t* rgb = palette.rgb[v];
            for (int py = 0; py < s; ++py) {
                for (int px = 0; px < s; ++px) {
                    int a = stamp.alpha[py * s + px];
                    if (a == 0) continue;
                    int sh = stamp.shade[py * s + px];
                    unsigned char* o = image.At(x * s + px, y * s + py);
                    for (int c = 0; c < 3; ++c) o[c] = static_cast<unsigned char>(std::min(255, rgb[c] * sh / 256));
                    o[3] = static_cast<unsigned char>(a);
                }
            }
        }
    }
    return image;
}

}  // namespace content
