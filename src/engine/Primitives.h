// Solid primitives and the scissor, drawn at once in call order.
//
// Points are engine coordinates (y upward). Colours are components 0..1,
// blended with one / one-minus-source-alpha like the sprites, so a caller
// that wants translucency premultiplies. The line width persists until set
// again. The scissor takes engine points times the content scale factor.
#pragma once

#include "engine/Geometry.h"

namespace engine {

void DrawSolidRect(Vec2 origin, Vec2 destination, const float rgba[4]);
// A closed outline through four points.
void DrawPolyLoop(const Vec2 points[4], const float rgba[4]);
void SetLineWidth(float width);
float GetLineWidth();

void EnableScissor(int x, int y, int w, int h);
void DisableScissor();
// Points per design unit of the view; 1 on every back end here.
float GetContentScaleFactor();

}  // namespace engine
