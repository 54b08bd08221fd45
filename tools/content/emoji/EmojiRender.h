// Colour emoji glyphs as small pictures: render the glyph bitmap with
// FreeType, crop it, pad it to a square and reduce it by area.
#pragma once

#include <string>
#include <vector>

namespace emoji {

// A square picture in linear light: per pixel red, green, blue (straight,
// 0..1) and coverage 0..1.
struct LinearPicture {
    int size = 0;
    std::vector<float> rgba;  // size * size * 4

    const float* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * size + x) * 4]; }
};

class EmojiFont {
public:
    EmojiFont() = default;
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool Open(const std::string& path);
    // Renders code point cp and reduces it to size x size pixels, the glyph's
    // longer side filling the picture. False when the font lacks the glyph.
    bool Render(unsigned cp, int size, LinearPicture* out) const;

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};

float SrgbToLinear(float c);
float LinearToSrgb(float c);

}  // namespace emoji
