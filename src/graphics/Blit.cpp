// The blit family: sheet frames placed by rules P, R, C, S, K and W.
#include "engine/Sprite.h"
#include "graphics/Graphics.h"

namespace {

// Pivot fractions of the frame's box; a frame without area has none.
float PivotFractionX(const SpriteFrame* f) {
    // pivotX counts from the centre, so the sum is the pivot's distance from the left edge: width
    // 40, centerX 20 and pivotX 10 give 30 / 40 = 0.75.
    return f->width != 0 ? static_cast<float>(f->centerX + f->pivotX) / f->width : 0.0f;
}

float PivotFractionY(const SpriteFrame* f) {
    return f->height != 0 ? static_cast<float>(f->centerY + f->pivotY) / f->height : 0.0f;
}

}  // namespace

// A nonzero rotateAngle selects R, and flip then goes unread. The angle is only read here; the
// SpriteBlt forms clear it once they have drawn.
void Graphics::PlacePlainOrRotated(SpriteFrame* f, float x, float y, int flip) {
    engine::Sprite* s = f->sprite;
    const float w = f->width, h = f->height, cx = f->centerX, cy = f->centerY;
    if (rotateAngle != 0) {
        // R: turned about the pivot pixel, never mirrored.
        const float fx = PivotFractionX(f), fy = PivotFractionY(f);
        // fx * w is centerX + pivotX, so the anchor goes to x + pivotX, and to one pixel above y +
        // pivotY.
        Place(s, fx, fy, x - cx + fx * w, y - cy + fy * h - 1, 1, 1, static_cast<float>(rotateAngle));
        return;
    }
    // P: the centre lands on (x, y), mirrored or not.
    Mirror(s, flip);
    // Mirroring puts the centre w - cx from the left edge: with w 50, cx 20 and x 100 the box
    // starts at 70 instead of 80, and the centre stays at 100. Only bit 0x01 shifts the box; 0x10
    // leaves y - cy as it is.
    const float left = (flip & 0x01) ? x - (w - cx) : x - cx;
    Place(s, 0, 0, left, y - cy, 1, 1, 0);
}

// The pivot is the anchor, but its position is chosen so that the unturned, scaled box stays
// centred on the box at scale 1, apart from a shift of scaleX - fx across and -1 - fy down. With w
// 40, cx 20, pivotX 0, scaleX 2 and x 100, fx is 0.5, ax is 101.5 and the box runs from 61.5 to
// 141.5.
void Graphics::PlaceAboutPivot(SpriteFrame* f, float x, float y, float scaleX, float scaleY, float degrees) {
    const float w = f->width, h = f->height, cx = f->centerX, cy = f->centerY;
    const float fx = PivotFractionX(f), fy = PivotFractionY(f);
    const float ax = x - cx + fx * w * scaleX + scaleX - fx - (w * scaleX - w) / 2;
    const float ay = y - cy + fy * h * scaleY - 1 - fy - (h * scaleY - h) / 2;
    Place(f->sprite, fx, fy, ax, ay, scaleX, scaleY, degrees);
}

// Sets neither tint nor opacity, so the frame shows with whatever its sprite last kept. The angle
// serves one draw: it is cleared after drawing, while a null frame returns before that.
void Graphics::SpriteBlt(int slot, int frame, float x, float y, int flip) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f) return;
    PlacePlainOrRotated(f, x, y, flip);
    DrawAndRestore(f->sprite, false, false);
    rotateAngle = 0;
}

// Each channel is cut to 8 bits, so 256 becomes 0.
void Graphics::SpriteBlt(int slot, int frame, float x, float y, int r, int g, int b) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f) return;
    f->sprite->SetColor(static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b));
    PlacePlainOrRotated(f, x, y, 0);
    DrawAndRestore(f->sprite, false, false);
    rotateAngle = 0;
}

void Graphics::SpriteBlt(int slot, int frame, float x, float y, int r, int g, int b, int alpha) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f) return;
    f->sprite->SetColor(static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b));
    f->sprite->SetOpacity(static_cast<unsigned char>(alpha));
    PlacePlainOrRotated(f, x, y, 0);
    // The opacity goes back to 255 here, so alpha lasts for this draw only.
    DrawAndRestore(f->sprite, true, false);
    rotateAngle = 0;
}

// Placed by rule P alone: rotateAngle is not applied, yet it is cleared like in the other forms.
void Graphics::SpriteBlt2(int slot, int frame, int x, int y, int alpha, int colorFlags, int colorValue, int flip) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f) return;
    engine::Sprite* s = f->sprite;
    // The colour program is lent for this one draw.
    engine::ShaderProgram* previous = s->GetShaderProgram();
    Mirror(s, flip);
    const bool colored = ColorStep(s, alpha, colorFlags, colorValue, kBlitForm);
    if (!colored) s->SetOpacity(static_cast<unsigned char>(alpha));
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float left = (flip & 0x01) ? fx - (f->width - f->centerX) : fx - f->centerX;
    Place(s, 0, 0, left, fy - f->centerY, 1, 1, 0);
    DrawAndRestore(s, true, colored);
    s->SetShaderProgram(previous);
    rotateAngle = 0;
}

void Graphics::SpriteBlt3(int slot, int frame, float x, float y, float scaleX, float scaleY) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f) return;
    engine::Sprite* s = f->sprite;
    // The coloured forms may have left a lower opacity on this sprite.
    s->SetOpacity(255);
    if (rotateAngle != 0) {
        PlaceAboutPivot(f, x, y, scaleX, scaleY, static_cast<float>(rotateAngle));
    } else {
        // C: the scaled frame is centred on the box it covers at scale 1.
        const float w = f->width, h = f->height;
        // With w 40, centerX 20, scaleX 2 and x 100 the left edge is 100 - 20 - 20 = 60, so the
        // frame covers 60 to 140 around its unscaled 80 to 120.
        Place(s, 0, 0, x - f->centerX - (w * scaleX - w) / 2, y - f->centerY - (h * scaleY - h) / 2, scaleX, scaleY, 0);
    }
    DrawAndRestore(s, true, false);
    rotateAngle = 0;
}

// Common body of the two coloured SpriteBlt3 overloads. A null rgb keeps the tint the sprite
// already has, and a pending rotateAngle is dropped without turning the frame.
void Graphics::SpriteBlt3Colored(SpriteFrame* f, float x, float y, float scaleX, float scaleY, int alpha,
                                 int colorFlags, int colorValue, const int* rgb, int flip) {
    engine::Sprite* s = f->sprite;
    Mirror(s, flip);
    const bool colored = ColorStep(s, alpha, colorFlags, colorValue, kBlitForm);
    if (rgb)
        s->SetColor(static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                    static_cast<unsigned char>(rgb[2]));
    if (!colored) s->SetOpacity(static_cast<unsigned char>(alpha));
    // Even at 0 degrees the pivot formula applies, so the box lies scaleX - fx to the right of and
    // 1 + fy above where rule C would put it.
    PlaceAboutPivot(f, x, y, scaleX, scaleY, 0);
    // The opacity stays on the frame for later draws that set none.
    DrawAndRestore(s, false, colored);
    rotateAngle = 0;
}

void Graphics::SpriteBlt3(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                          int colorValue, int flip) {
    SpriteFrame* f = Drawable(slot, frame);
    if (f) SpriteBlt3Colored(f, x, y, scaleX, scaleY, alpha, colorFlags, colorValue, nullptr, flip);
}

void Graphics::SpriteBlt3(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                          int colorValue, int r, int g, int b, int flip) {
    SpriteFrame* f = Drawable(slot, frame);
    // A negative r is no special value here, unlike in SpriteBltSize: -1 is cast to 255.
    const int rgb[3] = {r, g, b};
    if (f) SpriteBlt3Colored(f, x, y, scaleX, scaleY, alpha, colorFlags, colorValue, rgb, flip);
}

// subX and subY count from the frame's corner in the sheet, and the window's own corner lands
// where the frame's would: srcX 100, subX 30 and subW 20 show sheet columns 130 to 149, starting
// at x - centerX. Mirroring does not move that position.
void Graphics::SpriteBlt4(int slot, int frame, int x, int y, int subX, int subY, int subW, int subH, int alpha,
                          int colorFlags, int colorValue, int flip) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f || subW < 0) return;
    engine::Sprite* s = f->sprite;
    Mirror(s, flip);
    const bool colored = ColorStep(s, alpha, colorFlags, colorValue, kBlitForm);
    if (!colored) s->SetOpacity(static_cast<unsigned char>(alpha));
    // W: any window of the sheet image, not only the frame's own rectangle.
    s->SetTextureRect(engine::Rect{static_cast<float>(f->srcX) + static_cast<float>(subX),
                                   static_cast<float>(f->srcY) + static_cast<float>(subY), static_cast<float>(subW),
                                   static_cast<float>(subH)});
    Place(s, 0, 0, static_cast<float>(x) - f->centerX, static_cast<float>(y) - f->centerY, 1, 1, 0);
    DrawAndRestore(s, true, colored);
    // Other blits draw through the same sprite and set no rectangle, so without this they would
    // show the window instead of the frame.
    s->SetTextureRect(engine::Rect{static_cast<float>(f->srcX), static_cast<float>(f->srcY),
                                   static_cast<float>(f->width), static_cast<float>(f->height)});
    rotateAngle = 0;
}

void Graphics::SpriteBltSize(int slot, int frame, float x, float y, float scaleX, float scaleY) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f) return;
    f->sprite->SetOpacity(255);
    // The centre offset is not scaled: w 40, centerX 20, scaleX 2 and x 100 cover 80 to 160, where
    // SpriteBlt3 covers 60 to 140.
    Place(f->sprite, 0, 0, x - f->centerX, y - f->centerY, scaleX, scaleY, 0);
    DrawAndRestore(f->sprite, true, false);
    rotateAngle = 0;
}

void Graphics::SpriteBltSizeColored(SpriteFrame* f, float x, float y, float scaleX, float scaleY, int alpha,
                                    int colorFlags, int colorValue, const int* rgb) {
    engine::Sprite* s = f->sprite;
    const bool colored = ColorStep(s, alpha, colorFlags, colorValue, kBlitForm);
    // Only the red entry is tested; when it is negative, green and blue are ignored too.
    if (rgb && rgb[0] >= 0)
        s->SetColor(static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                    static_cast<unsigned char>(rgb[2]));
    if (!colored) s->SetOpacity(static_cast<unsigned char>(alpha));
    // K: scaled from the top-left corner.
    Place(s, 0, 0, x - f->centerX, y - f->centerY, scaleX, scaleY, 0);
    DrawAndRestore(s, false, colored);
    rotateAngle = 0;
}

void Graphics::SpriteBltSize(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha,
                             int colorFlags, int colorValue) {
    SpriteFrame* f = Drawable(slot, frame);
    if (f) SpriteBltSizeColored(f, x, y, scaleX, scaleY, alpha, colorFlags, colorValue, nullptr);
}

// An r below 0 draws with the tint already on the sprite, just as the overload without r, g and b
// does.
void Graphics::SpriteBltSize(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha,
                             int colorFlags, int colorValue, int r, int g, int b) {
    SpriteFrame* f = Drawable(slot, frame);
    const int rgb[3] = {r, g, b};
    if (f) SpriteBltSizeColored(f, x, y, scaleX, scaleY, alpha, colorFlags, colorValue, rgb);
}
