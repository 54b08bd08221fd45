// Text drawing through two engine labels it owns (TrueType and bitmap font).
// The point given is the bottom of the text's box (drawn at y - 2); align 0
// starts, 1 centres, 2 ends the text at x.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class LabelBMFont;
class LabelTTF;
}  // namespace engine

struct FontEntry {
    char name[80];
    int kind;  // 0 TrueType, 1 bitmap font file
};

class Font {
public:
    Font();
    // The game never destroys g_Font; tests do.
    ~Font();
    void SetSize(int n) { size = n; }
    void DrawText(const char* text, float x, float y, int align, int r, int g, int b, int alpha);
    // Width of text at the current size, as DrawText would draw it.
    float MeasureText(const char* text);
    // DrawText, shrunk below the current size when the text is wider than maxWidth.
    void DrawTextFit(const char* text, float x, float y, int align, float maxWidth, int r, int g, int b, int alpha);
    void SetConvertUTF8(bool) { convertUTF8 = false; }

    int size;
    engine::LabelBMFont* bitmapLabel;
    engine::LabelTTF* ttfLabel;
    int currentFont;
    bool convertUTF8;
    FontEntry fonts[4];
    // Right end and line of the last text drawn.
    float lastRight;
    float lastY;

private:
    // The size DrawTextFit draws text at: the current size, stepped down until it fits.
    int FittedSize(const char* text, float maxWidth);
    static constexpr size_t kFittedSizesKept = 256;
    std::unordered_map<std::string, int> fittedSizes;
};

extern Font* g_Font;
