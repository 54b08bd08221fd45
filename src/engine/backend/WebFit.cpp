/*
 * Works on plain numbers and makes no browser call. FitDesign computes the box that CanvasPixels
 * turns into a framebuffer size and that PageToDesign uses to map positions back, so both need the
 * box of the current layout. Sane and Clamp keep zero, NaN or infinite input from reaching a
 * division or an integer cast. FingerIds keeps its own table, separate from the geometry.
 */
#include "engine/backend/WebFit.h"

#include <cmath>

#include "engine/Geometry.h"

namespace engine {

namespace {

float Sane(float v) { return std::isfinite(v) && v >= 1 ? v : 1; }

float Clamp(float v, float lo, float hi) {
    if (!(v >= lo)) return lo;  // NaN goes low too
    return v > hi ? hi : v;
}

}  // namespace

Letterbox FitDesign(float viewportWidth, float viewportHeight) {
    const float vw = Sane(viewportWidth), vh = Sane(viewportHeight);
    // The tighter side decides: a viewport twice the design's width but only its exact height
    // gives scale 1, with bars left and right.
    const float scale = std::fmin(vw / kDesignWidth, vh / kDesignHeight);
    Letterbox box;
    box.w = kDesignWidth * scale;
    box.h = kDesignHeight * scale;
    box.x = (vw - box.w) / 2;
    box.y = (vh - box.h) / 2;
    return box;
}

void CanvasPixels(const Letterbox& box, double devicePixelRatio, int* width, int* height) {
    const double dpr = std::isfinite(devicePixelRatio) ? Clamp(static_cast<float>(devicePixelRatio), 1, 4) : 1;
    *width = static_cast<int>(Clamp(std::round(Sane(box.w) * dpr), 1, kMaxCanvasSide));
    *height = static_cast<int>(Clamp(std::round(Sane(box.h) * dpr), 1, kMaxCanvasSide));
}

void PageToDesign(const Letterbox& box, float cssX, float cssY, float* x, float* y) {
    *x = Clamp(cssX / Sane(box.w) * kDesignWidth, 0, kDesignWidth);
    *y = Clamp(kDesignHeight - cssY / Sane(box.h) * kDesignHeight, 0, kDesignHeight);
}

int FingerIds::Begin(long identifier) {
    const int known = Find(identifier);
    if (known) return known;
    // The lowest free slot wins, so an id released by End is handed out again.
    for (int i = 0; i < kMaxFingers; ++i) {
        if (used_[i]) continue;
        used_[i] = true;
        identifier_[i] = identifier;
        return i + 1;
    }
    return 0;
}

int FingerIds::Find(long identifier) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (used_[i] && identifier_[i] == identifier) return i + 1;
    return 0;
}

int FingerIds::End(long identifier) {
    const int id = Find(identifier);
    if (id) used_[id - 1] = false;
    return id;
}

void FingerIds::Clear() {
    for (bool& u : used_) u = false;
}

}  // namespace engine
