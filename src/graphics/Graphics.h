// The game's immediate drawing layer: sprite sheets in 14 slots, loose images
// in g_Image, blits with placement, mirroring, scale, rotation, tint and
// colour modes, image-digit numbers, rectangles and the clip.
//
// Every call draws at once, in call order, in design coordinates (y
// downward). Callers outside this layer write only rotateAngle and
// depthOffset, before and after the draws that need them.
#pragma once

#include <cstdint>

namespace engine {
class ShaderProgram;
class Sprite;
class Texture;
}  // namespace engine

constexpr int SHEET_SLOTS = 14;
constexpr int IMAGE_SLOTS = 110;
constexpr int NUMBER_SETS = 3;

struct SpriteFrame {
    int16_t srcX, srcY;
    int16_t width, height;
    int16_t centerX, centerY;
    int16_t pivotX, pivotY;
    int16_t pivotReserved[2];
    int16_t blockReserved[4];
    engine::Sprite* sprite;
};

struct SpriteSheet {
    int16_t frameCount;
    SpriteFrame* frames;
    engine::Texture* texture;
};

struct ImageNumberSet {
    int16_t sheet;
    int16_t zeroFrame;
    int16_t advance;
    int16_t vAlign;
    int16_t reserved;
};

class Graphics {
public:
    Graphics();

    bool LoadSprite(int slot, const char* name);
    void UnloadSprite(int slot);
    int GetSpriteSizeX(int slot, int frame);
    int GetSpriteSizeY(int slot, int frame);
    int GetSpriteCenterX(int slot, int frame);
    int GetSpriteCenterY(int slot, int frame);
    engine::Sprite* LoadImage(const char* name);
    void UnloadImage(engine::Sprite* sprite);
    void LoadImage_DownLoads(int slot, const char* fileName);

    void SpriteBlt(int slot, int frame, float x, float y, int flip);
    void DrawImage3(engine::Sprite* sprite, int x, int y, float scaleX, float scaleY, int alpha, int colorFlags,
                    int colorValue, int flip, int align);

    void CreateNumber(int set, int sheet, int zeroFrame, int advance, int vAlign, int reserved);

    void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
    void FillRectAlpha(int x, int y, int w, int h, int r, int g, int b, int a);

    // The frame if it can be drawn, else null.
    SpriteFrame* Drawable(int slot, int frame);

    engine::ShaderProgram* colorProgram;
    SpriteSheet sheets[SHEET_SLOTS];
    ImageNumberSet numberSets[NUMBER_SETS];
    int zeroFillWidth;
    int rotateAngle;
    int back;
    int depthOffset;
    engine::Sprite* refSprite;
    float eyeX, eyeY, eyeZ;

private:
    void SetDepth(engine::Sprite* sprite);
    void ApplyColorStep(engine::Sprite* sprite, int alpha, int colorFlags, int colorValue, bool greyAtAlpha,
                        bool setsUniAlpha);
    void RestoreColorProgram();
};

extern Graphics* g_Grp;
extern engine::Sprite* g_Image[IMAGE_SLOTS];
