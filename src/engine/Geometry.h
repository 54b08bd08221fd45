// Small value types and the one projection of the engine.
//
// Engine coordinates are design units with y upward (0..640 x 0..1138); the
// core converts from its downward y. Every draw goes through one perspective
// projection: the eye over the screen centre at distance kEyeDistance, so a
// point at depth d (d units behind the screen plane) appears scaled by
// kEyeDistance / (kEyeDistance + d) toward the centre, and depth 0 is exact.
#pragma once

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct Color4B {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 1138;
constexpr float kEyeDistance = 1138.0f / 1.1566f;
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = kEyeDistance + 2000.0f;

// Column-major 4x4 matrix, as GL takes it.
struct Mat4 {
    float m[16];
    static Mat4 Identity();
    static Mat4 Multiply(const Mat4& a, const Mat4& b);
};

// Projection times view for the design screen.
Mat4 DesignViewProjection();

// A world point (engine coordinates, z toward the eye) to design screen
// coordinates with y downward, as the player sees them.
Vec2 ProjectToScreen(const Vec3& p);

// The bounds of four corners through the projection on a screen of width x
// height (y upward), as box x0, y0, x1, y1; false when a corner is at or
// behind the eye or a bound is not finite.
bool ProjectedBounds(const Vec3 corners[4], float width, float height, float box[4]);

}  // namespace engine
