/*
 * Builds solid rectangles and outlines as commands for the current renderer and passes scissor
 * changes on to it; without a renderer these calls do nothing. The line width is kept here and
 * copied into each outline when it is submitted, so a later change does not affect earlier ones.
 */
#include "engine/Primitives.h"

#include "engine/Renderer.h"

namespace engine {

namespace {
float g_lineWidth = 1;
}

void DrawSolidRect(Vec2 origin, Vec2 destination, const float rgba[4]) {
    Renderer* r = GetRenderer();
    if (!r) return;
    SolidCommand s;
    s.kind = SolidCommand::kQuad;
    // With destination above and to the right of origin, the order is top-left, top-right,
    // bottom-right, bottom-left.
    s.points[0] = Vec2{origin.x, destination.y};
    s.points[1] = Vec2{destination.x, destination.y};
    s.points[2] = Vec2{destination.x, origin.y};
    s.points[3] = Vec2{origin.x, origin.y};
    for (int i = 0; i < 4; ++i) s.rgba[i] = rgba[i];
    r->SubmitSolid(s);
}

void DrawPolyLoop(const Vec2 points[4], const float rgba[4]) {
    Renderer* r = GetRenderer();
    if (!r) return;
    SolidCommand s;
    s.kind = SolidCommand::kLineLoop;
    for (int i = 0; i < 4; ++i) s.points[i] = points[i];
    for (int i = 0; i < 4; ++i) s.rgba[i] = rgba[i];
    s.lineWidth = g_lineWidth;
    r->SubmitSolid(s);
}

void SetLineWidth(float width) { g_lineWidth = width; }
float GetLineWidth() { return g_lineWidth; }

void EnableScissor(int x, int y, int w, int h) {
    if (GetRenderer()) GetRenderer()->SetScissor(true, x, y, w, h);
}

void DisableScissor() {
    if (GetRenderer()) GetRenderer()->SetScissor(false, 0, 0, 0, 0);
}

float GetContentScaleFactor() { return 1.0f; }

}  // namespace engine
