// The game's immediate drawing layer: sprite sheets in 14 slots, loose images
// in g_Image, blits with placement, mirroring, scale, rotation, tint and
// colour modes, image-digit numbers, rectangles and the clip.
//
// Every call draws at once, in call order, in design coordinates (y
// downward). Callers outside this layer write only rotateAngle and
// depthOffset, before and after the draws that need them. A frame or picture
// that cannot be drawn draws nothing; no call reports an error.
//
// What a draw leaves on a frame's sprite: the opacity set by the colour forms
// of SpriteBlt3 and SpriteBltSize, the last tint, and the colour program once
// a colour mode has used it (SpriteBlt2 excepted). Everything else is reset.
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

// The digit sets the game registers (CreateNumber) and draws numbers with.
enum NumberSet {
    NUMBER_SET_COUNT = 0,  // the large count digits: moves, blocks open
    NUMBER_SET_SMALL = 1,  // the small digits: hints, sizes, percentages
};

// Where a drawn number stands against its x.
enum NumberAlign {
    NUMBER_ALIGN_LEFT = 0,
    NUMBER_ALIGN_CENTRE = 1,
    NUMBER_ALIGN_RIGHT = 2,
};

// The loose images the game keeps in g_Image.
enum ImageSlot {
    IMAGE_LOGO = 4,
    IMAGE_PHOTO_SELF = 5,  // two-player photos from the host
    IMAGE_PHOTO_OPPONENT = 6,
    IMAGE_PREVIEW = 29,  // the title's main stage 0 (one slot per stage on), the play screen's picture
};

// Bits of a draw's colorFlags: channels that take colorValue, or a grey form.
enum ColorFlag {
    COLOR_RED = 0x001,
    COLOR_GREEN = 0x010,
    COLOR_BLUE = 0x100,
    COLOR_RGB = COLOR_RED | COLOR_GREEN | COLOR_BLUE,
    COLOR_GREY = 0x1000,
    COLOR_GREY_ALPHA = 0x10000000,  // at opacity alpha; the image family only
};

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
    // The game never destroys g_Grp; tests and tools do, and get everything back.
    ~Graphics();

    // Sheets and loose images.
    bool LoadSprite(int slot, const char* name);
    void UnloadSprite(int slot);
    int GetSpriteSizeX(int slot, int frame);
    int GetSpriteSizeY(int slot, int frame);
    int GetSpriteCenterX(int slot, int frame);
    int GetSpriteCenterY(int slot, int frame);
    engine::Sprite* LoadImage(const char* name);
    void UnloadImage(engine::Sprite* sprite);
    void LoadImage_DownLoads(int slot, const char* fileName);

    // The blit family: frame `frame` of sheet `slot`.
    void SpriteBlt(int slot, int frame, float x, float y, int flip);
    void SpriteBlt(int slot, int frame, float x, float y, int r, int g, int b);
    void SpriteBlt(int slot, int frame, float x, float y, int r, int g, int b, int alpha);
    void SpriteBlt2(int slot, int frame, int x, int y, int alpha, int colorFlags, int colorValue, int flip);
    void SpriteBlt3(int slot, int frame, float x, float y, float scaleX, float scaleY);
    void SpriteBlt3(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                    int colorValue, int flip);
    void SpriteBlt3(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                    int colorValue, int r, int g, int b, int flip);
    void SpriteBlt4(int slot, int frame, int x, int y, int subX, int subY, int subW, int subH, int alpha,
                    int colorFlags, int colorValue, int flip);
    void SpriteBltSize(int slot, int frame, float x, float y, float scaleX, float scaleY);
    void SpriteBltSize(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                       int colorValue);
    void SpriteBltSize(int slot, int frame, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                       int colorValue, int r, int g, int b);

    // The image family: a loose picture, placed by its align code.
    void DrawImage(engine::Sprite* sprite, int x, int y, int flip, int align);
    void DrawImage2(engine::Sprite* sprite, int x, int y, int alpha, int colorFlags, int colorValue, int flip,
                    int align);
    void DrawImage3(engine::Sprite* sprite, int x, int y, float scaleX, float scaleY, int alpha, int colorFlags,
                    int colorValue, int flip, int align);
    void DrawImage5(engine::Sprite* sprite, int x, int y, int subX, int subY, int subW, int subH, int alpha,
                    int colorFlags, int colorValue, float scale, int align);

    // Image numbers.
    void CreateNumber(int set, int sheet, int zeroFrame, int advance, int vAlign, int reserved);
    void SetFillZeroNumber(int width) { zeroFillWidth = width; }
    void DrawImageNumber(int set, int64_t value, int x, int y, int align);
    void DrawImageNumber(int set, int64_t value, int x, int y, int alpha, int colorFlags, int colorValue, float scaleX,
                         float scaleY, int align);
    int GetBackNumberPos() const { return back; }

    // Rectangles and the clip.
    void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
    void FillRectAlpha(int x, int y, int w, int h, int r, int g, int b, int a);
    void DrawRect(int x, int y, int w, int h, int r, int g, int b, int lineWidth);
    void SetClip(int x, int y, int w, int h);
    void EndClip();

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
    enum ColorForm { kBlitForm, kImage2Form, kImage5Form };
    // Design placement: the anchor at fractions (ax, ay) of the box from its
    // top-left corner goes to (x, y); scale and clockwise turn about it.
    void Place(engine::Sprite* sprite, float ax, float ay, float x, float y, float scaleX, float scaleY, float degrees);
    void Mirror(engine::Sprite* sprite, int flip);
    // Gives the sprite the colour program and sets its uniforms; false (and
    // nothing done) when colorFlags is 0.
    bool ColorStep(engine::Sprite* sprite, int alpha, int colorFlags, int colorValue, ColorForm form);
    void RestoreColorProgram();
    // Depth, draw, and the neutral state again.
    void DrawAndRestore(engine::Sprite* sprite, bool resetOpacity, bool colored);
    // Rules P and R for the forms of SpriteBlt.
    void PlacePlainOrRotated(SpriteFrame* f, float x, float y, int flip);
    // Rule S: scale (and turn) about the pivot.
    void PlaceAboutPivot(SpriteFrame* f, float x, float y, float scaleX, float scaleY, float degrees);
    void SpriteBlt3Colored(SpriteFrame* f, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                           int colorValue, const int* rgb, int flip);
    void SpriteBltSizeColored(SpriteFrame* f, float x, float y, float scaleX, float scaleY, int alpha, int colorFlags,
                              int colorValue, const int* rgb);
    void PlaceImage(engine::Sprite* sprite, int x, int y, float scaleX, float scaleY, int align);
    // Digit frame of a set, or null.
    SpriteFrame* DigitFrame(const ImageNumberSet& set, int digit);
    // The text of the next number, zero filled; consumes the fill width.
    void NumberText(int64_t value, char* text, int size);
};

extern Graphics* g_Grp;
extern engine::Sprite* g_Image[IMAGE_SLOTS];
