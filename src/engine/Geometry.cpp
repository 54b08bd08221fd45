/*
 * Builds the column-major view-projection matrix and carries world points through it to the
 * screen. Both projection functions compute the matrix once, on first use, and evaluate just clip
 * x, y and w, since neither returns a depth. ProjectToScreen flips y downward, while
 * ProjectedBounds keeps y upward for a screen of the given size.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mat4 Mat4::Identity() {
    Mat4 r{};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Mat4 Mat4::Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Element (row, c) sits at m[c * 4 + row]; the product applies b first, then a.
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Mat4 DesignViewProjection() {
    // A frustum whose cross-section at the screen plane is exactly the design
    // area (vertical field of view about 60 degrees), so depth 0 maps 1:1.
    const float n = kNearPlane, f = kFarPlane, z = kEyeDistance;
    // Similar triangles: half the design height at distance z shrinks by n / z at the near plane,
    // here 0.1 * 569 / 983.9, about 0.058.
    const float top = n * (kDesignHeight * 0.5f) / z;
    const float right = n * (kDesignWidth * 0.5f) / z;
    Mat4 proj{};
    proj.m[0] = n / right;
    proj.m[5] = n / top;
    proj.m[10] = -(f + n) / (f - n);
    proj.m[11] = -1.0f;
    proj.m[14] = -2.0f * f * n / (f - n);
    // View: the eye at (320, 569, z) looking down -z.
    Mat4 view = Mat4::Identity();
    view.m[12] = -kDesignWidth * 0.5f;
    view.m[13] = -kDesignHeight * 0.5f;
    view.m[14] = -z;
    return Mat4::Multiply(proj, view);
}

Vec2 ProjectToScreen(const Vec3& p) {
    static const Mat4 vp = DesignViewProjection();
    const float* m = vp.m;
    float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    // This works out to kEyeDistance - p.z, the distance in front of the eye.
    float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    float nx = cx / cw, ny = cy / cw;
    Vec2 s;
    s.x = (nx + 1.0f) * 0.5f * kDesignWidth;
    s.y = kDesignHeight - (ny + 1.0f) * 0.5f * kDesignHeight;
    return s;
}

bool ProjectedBounds(const Vec3 corners[4], float width, float height, float box[4]) {
    static const Mat4 vp = DesignViewProjection();
    const float* m = vp.m;
    for (int i = 0; i < 4; ++i) {
        const Vec3& p = corners[i];
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // Written as a negation so that a NaN w is refused too.
        if (!(w > kNearPlane)) return false;
        const float x = ((m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w + 1.0f) * 0.5f * width;
        const float y = ((m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w + 1.0f) * 0.5f * height;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        // The first corner seeds the box, so the caller need not initialise it; after a false
        // return it may hold partial bounds.
        box[0] = i == 0 ? x : std::min(box[0], x);
        box[1] = i == 0 ? y : std::min(box[1], y);
        box[2] = i == 0 ? x : std::max(box[2], x);
        box[3] = i == 0 ? y : std::max(box[3], y);
    }
    return true;
}

}  // namespace engine
