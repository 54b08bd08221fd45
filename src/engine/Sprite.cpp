/*
 * Turns a sprite's stored placement, texture rectangle and colouring into one textured quad and
 * submits it to the current renderer. Draw reads all that state at once, placing the corners
 * through PlaceBox and taking texture coordinates from the rectangle. The sprite holds a reference
 * on its texture and on a program other than the default, taken in the factories and setters and
 * dropped in the destructor. A cached opacity test lets big quads go without blending.
 */
#include "engine/Sprite.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture.h"

namespace engine {

namespace {
// About the pixels whose blending costs as much as one more draw call here.
constexpr float kUnblendedMinArea = 64 * 64;
}  // namespace

Sprite* Sprite::Create(Texture* texture) {
    if (!texture) return nullptr;
    return Create(texture, Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

Sprite* Sprite::Create(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    Sprite* s = new Sprite();
    s->texture_ = texture;
    texture->Retain();
    s->rect_ = rect;
    return s;
}

Sprite* Sprite::CreateWithFile(const char* name) {
    Texture* t = Texture::CreateWithFile(name);
    if (!t) return nullptr;
    Sprite* s = Create(t);
    // Create took the sprite's own reference, so the one from loading is given up here.
    t->Release();
    return s;
}

void Sprite::SetTexture(Texture* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again. A null
    // texture leaves an empty rectangle, and Draw then submits nothing.
    if (texture) texture->Retain();
    if (texture_) texture_->Release();
    texture_ = texture;
    rect_ = texture ? Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())} : Rect{};
}

Sprite* Sprite::CreateWithFileDeferred(const char* name) {
    Texture* t = Texture::CreateWithFileDeferred(name);
    if (!t) return nullptr;
    Sprite* s = Create(t);
    t->Release();
    return s;
}

Sprite::~Sprite() {
    if (program_) program_->Release();
    if (texture_) texture_->Release();
}

void Sprite::SetShaderProgram(ShaderProgram* program) {
    // The default is stored as null because Draw tests program_ for null to decide whether
    // blending may be skipped.
    if (program && program == ShaderProgram::PositionTextureColor()) program = nullptr;
    if (program == program_) return;
    if (program) program->Retain();
    if (program_) program_->Release();
    program_ = program;
}

ShaderProgram* Sprite::GetShaderProgram() const { return program_ ? program_ : ShaderProgram::PositionTextureColor(); }

bool Sprite::RegionOpaque() {
    const Rect& r = rect_;
    const Rect& c = opaqueRect_;
    // The scan is repeated only when the texture or a side of the rectangle differs from the last
    // call's, so a sprite drawn unchanged pays for it once.
    if (opaqueTexture_ != texture_ || c.x != r.x || c.y != r.y || c.w != r.w || c.h != r.h) {
        opaqueTexture_ = texture_;
        opaqueRect_ = rect_;
        opaqueRegion_ = texture_ && texture_->IsRegionOpaque(rect_);
    }
    return opaqueRegion_;
}

// The anchor point lands on position, and scale and rotation work about it. A 100 x 50 box with
// anchor (0.5, 0.5) at (200, 100), unscaled and unrotated, spans x 150 to 250 and y 75 to 125.
void PlaceBox(float w, float h, Vec2 anchor, Vec2 position, float scaleX, float scaleY, float rotationDegrees, float z,
              Vec3 out[4]) {
    if (rotationDegrees == 0) {
        // Most draws: no trigonometry, the same corners.
        const float ax = anchor.x * w, ay = anchor.y * h;
        const float left = position.x + (0 - ax) * scaleX, right = position.x + (w - ax) * scaleX;
        const float top = position.y + (h - ay) * scaleY, bottom = position.y + (0 - ay) * scaleY;
        out[0] = Vec3{left, top, z};
        out[1] = Vec3{right, top, z};
        out[2] = Vec3{right, bottom, z};
        out[3] = Vec3{left, bottom, z};
        return;
    }
    const float rad = rotationDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float ax = anchor.x * w, ay = anchor.y * h;
    // Local corners (y upward): top-left, top-right, bottom-right, bottom-left.
    const float lx[4] = {0, w, w, 0};
    const float ly[4] = {h, h, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Scaling comes before rotation, so it acts along the box's own axes. At 90 degrees c is
        // about 0 and s is 1, which sends a point 10 to the right of the anchor to 10 below it.
        float x = (lx[i] - ax) * scaleX;
        float y = (ly[i] - ay) * scaleY;
        // Clockwise on screen with y upward.
        out[i].x = position.x + x * c + y * s;
        out[i].y = position.y - x * s + y * c;
        out[i].z = z;
    }
}

void Sprite::Draw() {
    Renderer* r = GetRenderer();
    if (!r || !texture_ || !texture_->IsDrawable() || rect_.w <= 0 || rect_.h <= 0) return;
    QuadCommand q;
    q.texture = texture_;
    q.program = GetShaderProgram();
    // Zero for the default eye; an eye further along z gives a positive depth, and the corners get
    // its negative.
    const float depth = eye_.z - kDefaultEyeZ;
    PlaceBox(rect_.w, rect_.h, anchor_, Vec2{position_.x - eye_.x, position_.y - eye_.y}, scaleX_, scaleY_, rotation_,
             -depth, q.corners);
    const float tw = static_cast<float>(texture_->Width()), th = static_cast<float>(texture_->Height());
    // A rectangle at x 64, 32 wide, in a 256 wide texture gives u from 0.25 to 0.375. v0 belongs
    // to the top corners, as the rectangle's y runs downward.
    float u0 = rect_.x / tw, u1 = (rect_.x + rect_.w) / tw;
    float v0 = rect_.y / th, v1 = (rect_.y + rect_.h) / th;
    // Mirroring swaps texture coordinates and leaves the corners alone, so the quad covers the
    // same place.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        q.u[i] = us[i];
        q.v[i] = vs[i];
    }
    q.source = rect_;
    q.tint = color_;
    q.opacity = opacity_;
    q.depth = depth;
    q.tag = tag_;
    // Opaque texels at full opacity through the default program blend to
    // themselves: skip blending, which the software rasterizer pays per pixel,
    // but only for quads big enough to be worth breaking a batch for.
    const float area = rect_.w * rect_.h * std::fabs(scaleX_ * scaleY_);
    // RegionOpaque stands last so that its texel scan runs only for quads passing the cheap tests.
    // The area is taken after scaling: 32 x 32 at scale 2 gives 4096 and just qualifies.
    q.blend = !(opacity_ == 255 && !program_ && area >= kUnblendedMinArea && RegionOpaque());
    r->SubmitQuad(q);
}

}  // namespace engine
