// The image family: loose pictures placed by an align code (0..8, the named
// point of the picture goes to (x, y)).
#include <cstdint>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "graphics/Graphics.h"

void Graphics::PlaceImage(engine::Sprite* sprite, int x, int y, float scaleX, float scaleY, int align) {
    // Codes outside 0..8 fall back to the top-left corner.
    const bool known = align >= 0 && align <= 8;
    // Codes run row by row from the top-left corner, the column from the remainder and the row
    // from the quotient. Code 5 gives 2 * 0.5 = 1 and 1 * 0.5 = 0.5, the middle of the right edge.
    const float ax = known ? (align % 3) * 0.5f : 0.0f;
    const float ay = known ? (align / 3) * 0.5f : 0.0f;
    Place(sprite, ax, ay, static_cast<float>(x), static_cast<float>(y), scaleX, scaleY, 0);
}

// The image family places with 0 degrees and neither reads nor clears rotateAngle, so a pending
// angle survives for the next blit.
void Graphics::DrawImage(engine::Sprite* sprite, int x, int y, int flip, int align) {
    if (!sprite) return;
    Mirror(sprite, flip);
    PlaceImage(sprite, x, y, 1, 1, align);
    DrawAndRestore(sprite, true, false);
}

void Graphics::DrawImage2(engine::Sprite* sprite, int x, int y, int alpha, int colorFlags, int colorValue, int flip,
                          int align) {
    if (!sprite) return;
    Mirror(sprite, flip);
    // kImage2Form lets ColorStep accept the 0x10000000 bit, grey with alpha applied through
    // alphaKey.
    const bool colored = ColorStep(sprite, alpha, colorFlags, colorValue, kImage2Form);
    if (!colored) sprite->SetOpacity(static_cast<unsigned char>(alpha));
    PlaceImage(sprite, x, y, 1, 1, align);
    DrawAndRestore(sprite, true, colored);
}

void Graphics::DrawImage3(engine::Sprite* sprite, int x, int y, float scaleX, float scaleY, int alpha, int colorFlags,
                          int colorValue, int flip, int align) {
    if (!sprite) return;
    Mirror(sprite, flip);
    // Under kBlitForm the 0x10000000 bit is not recognised, and such flags go to the added-colour
    // branch.
    const bool colored = ColorStep(sprite, alpha, colorFlags, colorValue, kBlitForm);
    if (!colored) sprite->SetOpacity(static_cast<unsigned char>(alpha));
    PlaceImage(sprite, x, y, scaleX, scaleY, align);
    DrawAndRestore(sprite, true, colored);
}

void Graphics::DrawImage5(engine::Sprite* sprite, int x, int y, int subX, int subY, int subW, int subH, int alpha,
                          int colorFlags, int colorValue, float scale, int align) {
    if (!sprite || !sprite->GetTexture()) return;
    const int width = sprite->GetTexture()->Width(), height = sprite->GetTexture()->Height();
    // The sums are made in 64 bits so that large arguments cannot overflow int and slip past the
    // test. With width 100, subX 80 and subW 30 the edge is 110 and nothing is drawn.
    if (static_cast<int64_t>(subX) + subW > width || static_cast<int64_t>(subY) + subH > height) return;
    // Comes after the size tests, because an early return past this point would leave the uniforms
    // set.
    const bool colored = ColorStep(sprite, alpha, colorFlags, colorValue, kImage5Form);
    if (!colored) sprite->SetOpacity(static_cast<unsigned char>(alpha));
    sprite->SetTextureRect(engine::Rect{static_cast<float>(subX), static_cast<float>(subY), static_cast<float>(subW),
                                        static_cast<float>(subH)});
    PlaceImage(sprite, x, y, scale, scale, align);
    DrawAndRestore(sprite, true, colored);
    // Later draws of this picture set no rectangle of their own, so the whole texture must be
    // selected again.
    sprite->SetTextureRect(engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}
