// Sprites: a rectangle of a texture placed on the design screen.
//
// The core keeps one sprite per sheet frame and per loose picture, sets its
// state before each draw and calls Draw(), which submits it to the renderer
// at once (sprites are never kept in a scene). State, as a phone engine's
// sprite has it: texture rectangle (pixels, y downward from the image's top),
// anchor (fractions of the box, y upward), position (engine coordinates),
// scale, rotation (degrees, clockwise on screen, about the anchor), mirroring
// inside its own box, tint, opacity, program and the camera eye. The eye
// starts at (0, 0, kDefaultEyeZ); moving it d units further along z moves the
// sprite d units behind the screen plane.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine {

class ShaderProgram;
class Texture;

class Sprite : public Ref {
public:
    static Sprite* Create(Texture* texture);                    // the whole texture
    static Sprite* Create(Texture* texture, const Rect& rect);  // null texture -> null
    static Sprite* CreateWithFile(const char* name);            // null when it does not load
    // Its picture decoded off the frame (TextureDecoder): drawn from the next frame on.
    static Sprite* CreateWithFileDeferred(const char* name);

    static constexpr float kDefaultEyeZ = 1.1920929e-07f;

    Texture* GetTexture() const { return texture_; }
    // Shows another texture, whole.
    void SetTexture(Texture* texture);
    void SetTextureRect(const Rect& rect) { rect_ = rect; }
    const Rect& GetTextureRect() const { return rect_; }
    Vec2 GetContentSize() const { return Vec2{rect_.w, rect_.h}; }

    void SetAnchorPoint(float ax, float ay) { anchor_ = Vec2{ax, ay}; }
    Vec2 GetAnchorPoint() const { return anchor_; }
    void SetPosition(float x, float y) { position_ = Vec2{x, y}; }
    Vec2 GetPosition() const { return position_; }
    void SetScale(float s) { scaleX_ = scaleY_ = s; }
    void SetScaleX(float s) { scaleX_ = s; }
    void SetScaleY(float s) { scaleY_ = s; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    float GetRotation() const { return rotation_; }
    void SetFlipX(bool on) { flipX_ = on; }
    void SetFlipY(bool on) { flipY_ = on; }
    bool IsFlipX() const { return flipX_; }
    bool IsFlipY() const { return flipY_; }
    void SetColor(unsigned char r, unsigned char g, unsigned char b) { color_ = Color4B{r, g, b, 255}; }
    Color4B GetColor() const { return color_; }
    void SetOpacity(unsigned char a) { opacity_ = a; }
    unsigned char GetOpacity() const { return opacity_; }
    // The default program is kept as "none", so giving it back restores the default.
    void SetShaderProgram(ShaderProgram* program);
    ShaderProgram* GetShaderProgram() const;
    void SetEye(float x, float y, float z) { eye_ = Vec3{x, y, z}; }
    Vec3 GetEye() const { return eye_; }
    // Handed to the renderer with every draw, for the recording back end.
    void SetTag(DrawTag tag) { tag_ = tag; }

    void Draw();

private:
    Sprite() = default;
    ~Sprite() override;
    // Whether the texture rectangle shows only opaque texels, cached per rectangle.
    bool RegionOpaque();

    Texture* texture_ = nullptr;
    ShaderProgram* program_ = nullptr;  // retained; null = the default program
    Rect rect_;
    Vec2 anchor_{0.5f, 0.5f};
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flipX_ = false, flipY_ = false;
    Color4B color_;
    unsigned char opacity_ = 255;
    Vec3 eye_{0, 0, kDefaultEyeZ};
    DrawTag tag_;
    const Texture* opaqueTexture_ = nullptr;
    Rect opaqueRect_;
    bool opaqueRegion_ = false;
};

// Corners of a box of size w x h placed like a sprite, in the QuadCommand
// order (top-left, top-right, bottom-right, bottom-left), at depth z.
void PlaceBox(float w, float h, Vec2 anchor, Vec2 position, float scaleX, float scaleY, float rotationDegrees, float z,
              Vec3 out[4]);

}  // namespace engine
