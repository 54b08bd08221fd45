// The browser page's geometry and fingers, apart from the browser so the
// desktop tests check them: the design screen letterboxed into any viewport,
// page positions to design units, and browser touch identifiers (any long
// value) to the small finger ids the game expects.
#pragma once

namespace engine {

struct Letterbox {
    float x = 0, y = 0, w = 1, h = 1;  // CSS pixels in the viewport
};

// The largest rectangle of the design's shape, centred in the viewport.
// Nonsense sizes (zero, negative, not finite) count as one pixel.
Letterbox FitDesign(float viewportWidth, float viewportHeight);

// Framebuffer pixels for a CSS size at a device pixel ratio (bounded to
// 1..4, nonsense as 1), at least 1 and at most kMaxCanvasSide a side.
constexpr int kMaxCanvasSide = 4096;
void CanvasPixels(const Letterbox& box, double devicePixelRatio, int* width, int* height);

// A position relative to the canvas's top-left corner, in CSS pixels, as
// design units with y upward, clamped to the design screen.
void PageToDesign(const Letterbox& box, float cssX, float cssY, float* x, float* y);

// Browser touch identifiers to finger ids 1..kMaxFingers (0 is the mouse).
class FingerIds {
public:
    static constexpr int kMaxFingers = 10;
    // The id of a new touch; 0 when every id is taken (the touch is ignored).
    int Begin(long identifier);
    // The id of a touch already down; 0 when unknown.
    int Find(long identifier) const;
    // Frees the touch's id and returns it; 0 when unknown.
    int End(long identifier);
    void Clear();

private:
    long identifier_[kMaxFingers] = {};
    bool used_[kMaxFingers] = {};
};

}  // namespace engine
