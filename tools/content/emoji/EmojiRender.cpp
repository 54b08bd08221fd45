/*
 * Turns a code point of a colour bitmap font into a small square picture in linear light. Open has
 * to succeed first: it loads the face and selects one bitmap size. Render then has LoadSource copy
 * the glyph out, cropped and linearised, and averages the source area under each target pixel.
 * Colours stay premultiplied through the averaging and become straight at the end. FreeType loads
 * a glyph into a slot shared by the whole face, so one font object must not render from two
 * threads at once, although Render is const.
 */
#include "EmojiRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace emoji {

// The sRGB curve with its straight piece near black. Mid grey 0.5 becomes about 0.214.
float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float LinearToSrgb(float c) {
    // A Lab centre can convert to a value outside 0..1, so clamp before the curve.
    c = std::min(1.0f, std::max(0.0f, c));
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The face goes first, because FT_Done_FreeType also destroys the faces of its library. Either
// handle may be null after an Open that failed halfway.
EmojiFont::~EmojiFont() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool EmojiFont::Open(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    // Stored at once, so that the destructor frees it if a later step fails.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return false;
    face_ = face;
    // A font with outlines alone has no fixed sizes and is refused here.
    if (face->num_fixed_sizes < 1) return false;
    // The largest strike gives the most detail to reduce from.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].height > face->available_sizes[best].height) best = i;
    }
    return FT_Select_Size(face, best) == 0;
}

namespace {

// The glyph as premultiplied linear RGBA, cropped to its visible pixels.
struct Source {
    int w = 0, h = 0;
    std::vector<float> px;  // premultiplied linear rgb, alpha
};

// Fails for a code point without a glyph, for a glyph that is no colour bitmap and for one with
// nothing visible.
bool LoadSource(FT_Face face, unsigned cp, Source* src) {
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 is FreeType's answer for a character the font does not map.
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return false;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // The box starts inside out, so the first visible pixel sets all four sides, and x1 still at
    // -1 means none was found.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < w; ++x) {
            // An alpha of 8 or less does not widen the box, though such pixels inside it are still
            // copied.
            if (row[x * 4 + 3] > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return false;
    src->w = x1 - x0 + 1;
    src->h = y1 - y0 + 1;
    src->px.assign(static_cast<size_t>(src->w) * src->h * 4, 0.0f);
    for (int y = 0; y < src->h; ++y) {
        const unsigned char* row = bm.buffer + (y + y0) * bm.pitch;
        for (int x = 0; x < src->w; ++x) {
            const unsigned char* p = row + (x + x0) * 4;  // premultiplied BGRA
            float a = p[3] / 255.0f;
            float* o = &src->px[(static_cast<size_t>(y) * src->w + x) * 4];
            if (a > 0.0f) {
                // The sRGB curve applies to straight colour, so divide by alpha, linearise and
                // multiply again: 0.25 stored at alpha 0.5 is 0.5 straight, 0.214 linear and 0.107
                // premultiplied. The min catches quotients that rounding pushes above 1.
                o[0] = SrgbToLinear(std::min(1.0f, p[2] / 255.0f / a)) * a;
                o[1] = SrgbToLinear(std::min(1.0f, p[1] / 255.0f / a)) * a;
                o[2] = SrgbToLinear(std::min(1.0f, p[0] / 255.0f / a)) * a;
            }
            o[3] = a;
        }
    }
    return true;
}

// Length of the overlap of [a0, a1) and [b0, b1).
float Overlap(float a0, float a1, float b0, float b1) { return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

bool EmojiFont::Render(unsigned cp, int size, LinearPicture* out) const {
    if (!face_ || size <= 0) return false;
    Source src;
    if (!LoadSource(static_cast<FT_Face>(face_), cp, &src)) return false;
    // Pad the shorter side so the glyph sits centred in a square.
    int side = std::max(src.w, src.h);
    // A 100 x 128 glyph gets offX = 14, so target pixels over the padding map to source columns
    // below 0 or from 100 on.
    float offX = (side - src.w) * 0.5f, offY = (side - src.h) * 0.5f;
    float scale = static_cast<float>(side) / size;  // source pixels per target pixel
    out->size = size;
    out->rgba.assign(static_cast<size_t>(size) * size * 4, 0.0f);
    for (int ty = 0; ty < size; ++ty) {
        float sy0 = ty * scale - offY, sy1 = sy0 + scale;
        for (int tx = 0; tx < size; ++tx) {
            float sx0 = tx * scale - offX, sx1 = sx0 + scale;
            float acc[4] = {0, 0, 0, 0};
            // Clamped to the glyph: over padding the ranges are empty and acc stays 0.
            int yb = std::max(0, static_cast<int>(std::floor(sy0)));
            int ye = std::min(src.h, static_cast<int>(std::ceil(sy1)));
            int xb = std::max(0, static_cast<int>(std::floor(sx0)));
            int xe = std::min(src.w, static_cast<int>(std::ceil(sx1)));
            for (int y = yb; y < ye; ++y) {
                float wy = Overlap(sy0, sy1, static_cast<float>(y), y + 1.0f);
                for (int x = xb; x < xe; ++x) {
                    // Edge pixels count by the part covered. With scale 4.25, target column 1
                    // spans 4.25 to 8.5: 0.75 of column 4, all of 5 to 7 and half of 8.
                    float wgt = wy * Overlap(sx0, sx1, static_cast<float>(x), x + 1.0f);
                    const float* p = &src.px[(static_cast<size_t>(y) * src.w + x) * 4];
                    for (int c = 0; c < 4; ++c) acc[c] += p[c] * wgt;
                }
            }
            float area = scale * scale;
            float* o = &out->rgba[(static_cast<size_t>(ty) * size + tx) * 4];
            // Divides by the full area, padding included, so coverage falls towards the glyph's
            // edge.
            float a = acc[3] / area;
            o[3] = a;
            // Dividing by summed alpha gives straight colour, so transparent neighbours do not
            // darken it; the test avoids 0 / 0.
            for (int c = 0; c < 3; ++c) o[c] = acc[3] > 0.0f ? acc[c] / acc[3] : 0.0f;
        }
    }
    return true;
}

}  // namespace emoji
