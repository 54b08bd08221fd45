/*
 * Sets up the drawing layer and holds the steps its blits share. A coloured blit calls ColorStep
 * first, Place then positions the sprite, and DrawAndRestore draws it and undoes scale, mirroring
 * and rotation. One colour program serves all sprites, so its uniforms must be neutral again
 * before the next sprite draws with it.
 */
#include "graphics/Graphics.h"

#include <cstring>

#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "graphics/ColorProgram.h"

Graphics* g_Grp = nullptr;
engine::Sprite* g_Image[IMAGE_SLOTS];

namespace {
constexpr float kScreenH = 1138.0f;
}  // namespace

Graphics::Graphics() {
    std::memset(sheets, 0, sizeof sheets);
    std::memset(numberSets, 0, sizeof numberSets);
    colorProgram =
        engine::ShaderProgram::Create("colorProgram", kColorProgramVertex, kColorProgramFragment, {{"a_texCoord", 2}});
    RestoreColorProgram();
    zeroFillWidth = 0;
    rotateAngle = 0;
    back = 0;
    depthOffset = 0;
    // Its eye is the base for DrawAndRestore; without the image the engine's default distance
    // stands in.
    refSprite = LoadImage("born");
    engine::Vec3 eye = refSprite ? refSprite->GetEye() : engine::Vec3{0, 0, engine::Sprite::kDefaultEyeZ};
    eyeX = eye.x;
    eyeY = eye.y;
    eyeZ = eye.z;
}

Graphics::~Graphics() {
    for (int slot = 0; slot < SHEET_SLOTS; ++slot) UnloadSprite(slot);
    if (refSprite) refSprite->Release();
    if (colorProgram) colorProgram->Release();
}

void Graphics::Place(engine::Sprite* sprite, float ax, float ay, float x, float y, float scaleX, float scaleY,
                     float degrees) {
    // The engine counts y upwards, so anchor and position are both turned over: ay 0, the top
    // edge, becomes 1, and y 100 becomes 1038.
    sprite->SetAnchorPoint(ax, 1.0f - ay);
    sprite->SetPosition(x, kScreenH - y);
    sprite->SetScaleX(scaleX);
    sprite->SetScaleY(scaleY);
    sprite->SetRotation(degrees);
}

void Graphics::Mirror(engine::Sprite* sprite, int flip) {
    sprite->SetFlipX((flip & 0x01) != 0);
    sprite->SetFlipY((flip & 0x10) != 0);
}

void Graphics::RestoreColorProgram() {
    if (!colorProgram) return;
    colorProgram->SetUniformInt(colorProgram->GetUniformLocation("colorType"), 0);
    colorProgram->SetUniform4f(colorProgram->GetUniformLocation("uniColor"), 0, 0, 0, 1);
}

// False tells the blit to put alpha into the sprite's opacity itself. COLOR_GREY wins over the
// other bits; in kBlitForm COLOR_GREY_ALPHA falls through to the channel branch.
bool Graphics::ColorStep(engine::Sprite* sprite, int alpha, int colorFlags, int colorValue, ColorForm form) {
    if (colorFlags == 0 || !colorProgram) return false;
    if (sprite->GetShaderProgram() != colorProgram) sprite->SetShaderProgram(colorProgram);
    const float a = alpha / 255.0f;
    if (colorFlags & COLOR_GREY) {
        colorProgram->SetUniformInt(colorProgram->GetUniformLocation("colorType"), 1);
    } else if (form != kBlitForm && (colorFlags & COLOR_GREY_ALPHA)) {
        colorProgram->SetUniformFloat(colorProgram->GetUniformLocation("alphaKey"), a);
        colorProgram->SetUniformInt(colorProgram->GetUniformLocation("colorType"), 5);
        if (form == kImage5Form) colorProgram->SetUniform4f(colorProgram->GetUniformLocation("uniColor"), 0, 0, 0, a);
    } else {
        const int r = (colorFlags & COLOR_RED) ? colorValue : 0;
        const int g = (colorFlags & COLOR_GREEN) ? colorValue : 0;
        const int b = (colorFlags & COLOR_BLUE) ? colorValue : 0;
        colorProgram->SetUniform4f(colorProgram->GetUniformLocation("uniColor"), r / 255.0f, g / 255.0f, b / 255.0f, a);
        // With all channels 0, colorType keeps the 0 set by RestoreColorProgram and only
        // uniColor's alpha matters.
        if (r != 0 || g != 0 || b != 0) colorProgram->SetUniformInt(colorProgram->GetUniformLocation("colorType"), 3);
    }
    return true;
}

void Graphics::DrawAndRestore(engine::Sprite* sprite, bool resetOpacity, bool colored) {
    // Set for each draw, since depthOffset may change in between.
    sprite->SetEye(eyeX, eyeY, eyeZ + static_cast<float>(depthOffset));
    sprite->Draw();
    sprite->SetScale(1.0f);
    sprite->SetFlipX(false);
    sprite->SetFlipY(false);
    if (resetOpacity) sprite->SetOpacity(255);
    sprite->SetRotation(0);
    if (colored) RestoreColorProgram();
}
