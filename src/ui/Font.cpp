/*
 * Draws and measures text by loading the two engine labels afresh on each call, choosing between
 * them by the kind of the current font entry. Fitted drawing first looks up or works out a size
 * that suits the width, then draws through the plain path at that size. The size field is the
 * shared input of drawing and measuring, so the fitting code changes it only for a while and puts
 * it back before returning.
 */
#include "ui/Font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/Label.h"

Font* g_Font = nullptr;

Font::Font()
    : size(16),
      bitmapLabel(engine::LabelBMFont::Create()),
      ttfLabel(engine::LabelTTF::Create()),
      currentFont(2),
      convertUTF8(false),
      lastRight(0),
      lastY(0) {
    // Zeroing also sets each kind to 0, so all entries count as TrueType until one is changed.
    std::memset(fonts, 0, sizeof fonts);
    // A system face that nothing selects; entry 2, the current one, is the default font.
    std::snprintf(fonts[1].name, sizeof fonts[1].name, "%s", "fonts/DroidSans.ttf");
}

Font::~Font() {
    bitmapLabel->Release();
    ttfLabel->Release();
}

// Null text is drawn as an empty string, and text is cut to 1023 bytes. A line far off the screen
// or a font index outside 0..3 returns early and leaves lastRight and lastY as they were.
void Font::DrawText(const char* text, float x, float y, int align, int r, int g, int b, int alpha) {
    char buf[1024];
    std::memset(buf, 0, sizeof buf);
    if (text) std::strncpy(buf, text, sizeof buf - 1);
    // Turns a y that grows downwards into the labels' y that grows upwards: y = 100 gives 1138 -
    // 98 = 1040.
    const float ey = 1138.0f - (y - 2.0f);
    if (ey < -50.0f || ey > 1188.0f) return;
    if (currentFont < 0 || currentFont > 3) return;
    const FontEntry& font = fonts[currentFont];
    const float ax = align == 2 ? 1.0f : (align == 1 ? 0.5f : 0.0f);
    const unsigned char cr = static_cast<unsigned char>(r), cg = static_cast<unsigned char>(g),
                        cb = static_cast<unsigned char>(b), ca = static_cast<unsigned char>(alpha);
    if (font.kind == 0) {
        ttfLabel->RemoveAllChildren();
        ttfLabel->SetFontName(font.name);
        ttfLabel->SetString(buf);
        ttfLabel->SetColor(cr, cg, cb);
        ttfLabel->SetFontSize(static_cast<float>(size));
        ttfLabel->SetOpacity(ca);
        ttfLabel->SetAnchorPoint(ax, 0.0f);
        ttfLabel->SetPosition(x, ey);
        ttfLabel->Draw();
        lastRight = x + ttfLabel->GetContentSize().x;
    } else if (font.kind == 1) {
        bitmapLabel->RemoveAllChildren();
        bitmapLabel->SetFntFile(font.name);
        bitmapLabel->SetString(buf);
        bitmapLabel->SetColor(cr, cg, cb);
        // The scale is relative to a size of 32, so size 16 draws at 0.5.
        bitmapLabel->SetScale(static_cast<float>(size) / 32.0f);
        bitmapLabel->SetOpacity(ca);
        bitmapLabel->SetAnchorPoint(ax, 0.0f);
        bitmapLabel->SetPosition(x, ey);
        bitmapLabel->Draw();
        lastRight = x + bitmapLabel->GetContentSize().x;
    } else {
        return;
    }
    lastY = y;
}

// Borrows the drawing labels and leaves its text in them, which does no harm because DrawText sets
// its label up again before drawing.
float Font::MeasureText(const char* text) {
    if (!text || !*text || currentFont < 0 || currentFont > 3) return 0.0f;
    const FontEntry& font = fonts[currentFont];
    if (font.kind == 0) {
        ttfLabel->SetFontName(font.name);
        ttfLabel->SetString(text);
        ttfLabel->SetFontSize(static_cast<float>(size));
        return ttfLabel->GetContentSize().x;
    }
    if (font.kind == 1) {
        bitmapLabel->SetFntFile(font.name);
        bitmapLabel->SetString(text);
        bitmapLabel->SetScale(static_cast<float>(size) / 32.0f);
        return bitmapLabel->GetContentSize().x;
    }
    return 0.0f;
}

int Font::FittedSize(const char* text, float maxWidth) {
    // The screens fit the same few titles every frame: each answer is kept, keyed by
    // everything it depends on, so a title is measured only when it first shows.
    char key[1200];
    const FontEntry* font = currentFont >= 0 && currentFont <= 3 ? &fonts[currentFont] : nullptr;
    // %a writes the width exactly, so two nearly equal widths never share an entry.
    std::snprintf(key, sizeof key, "%d %.80s %d %d %a %s", currentFont, font ? font->name : "", font ? font->kind : -1,
                  size, static_cast<double>(maxWidth), text ? text : "");
    const auto found = fittedSizes.find(key);
    if (found != fittedSizes.end()) return found->second;
    const int kept = size;
    // Whole sizes only, stepped down until the text fits (the width is not quite linear in the size).
    for (float width = MeasureText(text); width > maxWidth && size > 8; width = MeasureText(text))
        size = std::max(8, std::min(size - 1, static_cast<int>(size * maxWidth / width)));
    const int fitted = size;
    size = kept;
    // A full cache is emptied whole; the cost is only that titles are measured again.
    if (fittedSizes.size() >= kFittedSizesKept) fittedSizes.clear();
    fittedSizes.emplace(key, fitted);
    return fitted;
}

void Font::DrawTextFit(const char* text, float x, float y, int align, float maxWidth, int r, int g, int b, int alpha) {
    const int kept = size;
    size = FittedSize(text, maxWidth);
    DrawText(text, x, y, align, r, g, b, alpha);
    size = kept;
}
