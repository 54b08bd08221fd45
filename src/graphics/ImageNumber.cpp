// Image numbers: a decimal value drawn as a row of digit frames.
#include <cstdio>
#include <cstring>

#include "graphics/Graphics.h"

namespace {

// Toward zero, and inside int whatever scale a caller passes.
int CutToInt(float v) {
    // The comparison is negated so that NaN lands here as well and gives 0. 2147483520 is the
    // largest float below 2^31, so the cast below cannot overflow: 3e9 becomes 2147483520 and -2.7
    // becomes -2.
    if (!(v > -2147483520.0f)) return v != v ? 0 : -2147483520;
    if (v > 2147483520.0f) return 2147483520;
    return static_cast<int>(v);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Digit d is later taken from frame zeroFrame + d, so the ten digit frames must lie in a row on
// the sheet. Values are narrowed to 16 bits; a set number out of range changes nothing.
void Graphics::CreateNumber(int set, int sheet, int zeroFrame, int advance, int vAlign, int reserved) {
    if (set < 0 || set >= NUMBER_SETS) return;
    numberSets[set] =
        ImageNumberSet{static_cast<int16_t>(sheet), static_cast<int16_t>(zeroFrame), static_cast<int16_t>(advance),
                       static_cast<int16_t>(vAlign), static_cast<int16_t>(reserved)};
}

SpriteFrame* Graphics::DigitFrame(const ImageNumberSet& set, int digit) {
    return Drawable(set.sheet, set.zeroFrame + digit);
}

// The fill width counts the minus sign, and the zeros go in front of it: width 5 and value -42
// give "00-42", of which the draw loops show the digits 0042.
void Graphics::NumberText(int64_t value, char* text, int size) {
    char plain[32];
    std::snprintf(plain, sizeof plain, "%lld", static_cast<long long>(value));
    const int length = static_cast<int>(std::strlen(plain));
    if (zeroFillWidth > 0 && length < zeroFillWidth) {
        char zeros[100];
        int count = zeroFillWidth - length;
        if (count > static_cast<int>(sizeof zeros) - 1) count = static_cast<int>(sizeof zeros) - 1;
        std::memset(zeros, '0', static_cast<size_t>(count));
        zeros[count] = '\0';
        std::snprintf(text, static_cast<size_t>(size), "%s%lld", zeros, static_cast<long long>(value));
    } else {
        std::snprintf(text, static_cast<size_t>(size), "%s", plain);
    }
}

namespace {

// Horizontal step of one digit: the set's advance, or the frame's own width.
int DigitStep(const ImageNumberSet& set, const SpriteFrame* f) {
    // -1 selects proportional spacing. With a fixed advance a missing digit frame still takes its
    // full step; with -1 it takes none.
    if (set.advance != -1) return set.advance;
    return f ? f->width : 0;
}

// Shift from the row's point to the blit point, by the set's vAlign code.
void DigitShift(const ImageNumberSet& set, const SpriteFrame* f, int* u, float* v) {
    // Adding the centre cancels the frame's own handle. For height 20 and centerY 10 the codes 0,
    // 1 and 2 give shifts of 0, 10 and -10.
    const int cx = f ? f->centerX : 0, cy = f ? f->centerY : 0, h = f ? f->height : 0;
    *u = cx;
    switch (set.vAlign) {
        case 0: *v = cy - 0.5f * h; break;               // centred on y
        case 1: *v = static_cast<float>(cy); break;      // top at y
        case 2: *v = static_cast<float>(cy - h); break;  // bottom at y
        default:
            *v = 0;  // handle at y
            // With a fixed advance the handle itself sits on each step, so the horizontal shift is
            // dropped.
            if (set.advance != -1) *u = 0;
            break;
    }
}

}  // namespace

// The row is measured before it is drawn, since alignment needs the full width. Value 105, advance
// 12, x 100, centred: sum 36, digits stepping from 82, 94 and 106, back 118.
void Graphics::DrawImageNumber(int set, int64_t value, int x, int y, int align) {
    back = 0;
    if (set < 0 || set >= NUMBER_SETS) {
        zeroFillWidth = 0;
        return;
    }
    const ImageNumberSet& ns = numberSets[set];
    char text[100];
    NumberText(value, text, sizeof text);
    int sum = 0;
    for (const char* c = text; *c; ++c)
        if (IsDigit(*c)) sum += DigitStep(ns, DigitFrame(ns, *c - '0'));
    if (align == NUMBER_ALIGN_CENTRE) x -= sum / 2;
    else if (align == NUMBER_ALIGN_RIGHT) x -= sum;
    int t = 0;
    for (const char* c = text; *c; ++c) {
        // A minus sign is neither drawn nor given room, matching the measuring loop above.
        if (!IsDigit(*c)) continue;
        const int d = *c - '0';
        const SpriteFrame* f = DigitFrame(ns, d);
        int u;
        float v;
        DigitShift(ns, f, &u, &v);
        SpriteBlt(ns.sheet, ns.zeroFrame + d, static_cast<float>(x + t + u), y + v, 0);
        t += DigitStep(ns, f);
    }
    back = x + sum;
    // The zero fill holds for one number only, so each exit resets it.
    zeroFillWidth = 0;
}

// Steps stay in float and only the row's start and end are cut to int, so rounding does not pile
// up between digits. Value 105, advance 12, scaleX 1.5, x 100, centred: sum 54, start 73, steps of
// 18, back 127.
void Graphics::DrawImageNumber(int set, int64_t value, int x, int y, int alpha, int colorFlags, int colorValue,
                               float scaleX, float scaleY, int align) {
    back = 0;
    if (set < 0 || set >= NUMBER_SETS) {
        zeroFillWidth = 0;
        return;
    }
    const ImageNumberSet& ns = numberSets[set];
    char text[100];
    NumberText(value, text, sizeof text);
    float sum = 0;
    for (const char* c = text; *c; ++c)
        if (IsDigit(*c)) sum += DigitStep(ns, DigitFrame(ns, *c - '0')) * scaleX;
    if (align == NUMBER_ALIGN_CENTRE) x = CutToInt(x - sum * 0.5f);
    else if (align == NUMBER_ALIGN_RIGHT) x = CutToInt(x - sum);
    float t = 0;
    for (const char* c = text; *c; ++c) {
        if (!IsDigit(*c)) continue;
        const int d = *c - '0';
        const SpriteFrame* f = DigitFrame(ns, d);
        int u;
        float v;
        DigitShift(ns, f, &u, &v);
        SpriteBlt3(ns.sheet, ns.zeroFrame + d, x + t + u, y + v, scaleX, scaleY, alpha, colorFlags, colorValue, 0);
        t += scaleX * DigitStep(ns, f);
    }
    back = CutToInt(x + sum);
    zeroFillWidth = 0;
}
