// Filled and outlined rectangles and the clip. Fills blend like the sprites
// (one, one minus source alpha), which is why FillRectAlpha premultiplies.
#include "engine/Primitives.h"
#include "graphics/Graphics.h"

namespace {

constexpr int kScreenH = 1138;

// Takes design coordinates and passes opposite corners with y turned upward: y 100 and height 50
// become 1038 and 988.
void Fill(int x, int y, int w, int h, const float rgba[4]) {
    engine::DrawSolidRect(engine::Vec2{static_cast<float>(x), static_cast<float>(kScreenH - y)},
                          engine::Vec2{static_cast<float>(x + w), static_cast<float>(kScreenH - y - h)}, rgba);
}

}  // namespace

// Colour and alpha go through separately, so under this blending a low a does not dim the colour
// that is added. Only the low 8 bits of each value count.
void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a) {
    const float rgba[4] = {(r & 255) / 255.0f, (g & 255) / 255.0f, (b & 255) / 255.0f, (a & 255) / 255.0f};
    engine::SetLineWidth(1);
    Fill(x, y, w, h, rgba);
}

void Graphics::FillRectAlpha(int x, int y, int w, int h, int r, int g, int b, int a) {
    const int a8 = a & 255;
    // The first division brings the colour to 0..1 and the second does so for alpha: 200 at alpha
    // 128 gives about 0.39.
    const float rgba[4] = {(r & 255) * a8 / 255.0f / 255.0f, (g & 255) * a8 / 255.0f / 255.0f,
                           (b & 255) * a8 / 255.0f / 255.0f, a8 / 255.0f};
    Fill(x, y, w, h, rgba);
}

void Graphics::DrawRect(int x, int y, int w, int h, int r, int g, int b, int lineWidth) {
    const float rgba[4] = {(r & 255) / 255.0f, (g & 255) / 255.0f, (b & 255) / 255.0f, 1.0f};
    const float left = static_cast<float>(x), right = static_cast<float>(x + w);
    const float top = static_cast<float>(kScreenH - y), bottom = static_cast<float>(kScreenH - y - h);
    // The corners go round the rectangle in order; another order would cross the lines.
    const engine::Vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    engine::SetLineWidth(static_cast<float>(lineWidth));
    engine::DrawPolyLoop(corners, rgba);
}

void Graphics::SetClip(int x, int y, int w, int h) {
    // Engine points, y upward, times the content scale; cut toward zero.
    const float s = engine::GetContentScaleFactor();
    // The scissor box starts at its lower edge, hence the extra - h: y 100, h 200 and scale 0.5
    // give 838 * 0.5 = 419.
    engine::EnableScissor(static_cast<int>(x * s), static_cast<int>((kScreenH - y - h) * s), static_cast<int>(w * s),
                          static_cast<int>(h * s));
}

void Graphics::EndClip() { engine::DisableScissor(); }
