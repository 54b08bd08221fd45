#include "graphics/Graphics.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "data/DataFileCtrl.h"
#include "engine/FileUtils.h"
#include "engine/Primitives.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "graphics/ColorProgram.h"

Graphics* g_Grp = nullptr;
engine::Sprite* g_Image[IMAGE_SLOTS];

namespace {

constexpr float kScreenH = 1138.0f;

// Design anchor of an image align code (fractions from the top-left corner).
void AlignAnchor(int align, float* ax, float* ay) {
    const int col = align % 3, row = align / 3;
    *ax = (align < 0 || align > 8) ? 0.0f : col * 0.5f;
    *ay = (align < 0 || align > 8) ? 0.0f : row * 0.5f;
}

// Names go into 100-byte buffers with their extension: longer ones cannot be
// loaded as given, so they load nothing rather than a cut name.
bool FormatName(char* buf, size_t size, const char* name, const char* ext) {
    if (!name) return false;
    const int n = std::snprintf(buf, size, "%s%s", name, ext);
    return n > 0 && static_cast<size_t>(n) < size;
}

}  // namespace

Graphics::Graphics() {
    std::memset(sheets, 0, sizeof sheets);
    std::memset(numberSets, 0, sizeof numberSets);
    colorProgram = engine::ShaderProgram::Create("colorProgram", kColorProgramVertex, kColorProgramFragment,
                                                 {{"a_texCoord", 2}});
    RestoreColorProgram();
    zeroFillWidth = 0;
    rotateAngle = 0;
    back = 0;
    depthOffset = 0;
    refSprite = LoadImage("born");
    engine::Vec3 eye = refSprite ? refSprite->GetEye() : engine::Vec3{0, 0, engine::Sprite::kDefaultEyeZ};
    eyeX = eye.x;
    eyeY = eye.y;
    eyeZ = eye.z;
}

bool Graphics::LoadSprite(int slot, const char* name) {
    if (slot < 0 || slot >= SHEET_SLOTS) return false;
    SpriteSheet& sheet = sheets[slot];
    if (sheet.frameCount > 0) UnloadSprite(slot);
    char path[100];
    if (!FormatName(path, sizeof path, name, ".ani")) {
        sheet.frameCount = 0;
        return false;
    }
    DataFileCtrl* file = new DataFileCtrl();
    if (!file->OpenReverseEndian(path)) {
        delete file;
        sheet.frameCount = 0;
        return false;
    }
    const int16_t count = static_cast<int16_t>(file->ReadShort());
    char image[100];
    engine::Texture* texture = nullptr;
    if (count > 0 && FormatName(image, sizeof image, name, ".png")) texture = engine::Texture::CreateWithFile(image);
    // A negative or zero count, or a missing picture, leaves the slot empty.
    if (count <= 0 || !texture) {
        file->Close();
        delete file;
        sheet.frameCount = 0;
        return false;
    }
    sheet.frameCount = count;
    sheet.frames = new SpriteFrame[count];
    std::memset(static_cast<void*>(sheet.frames), 0, sizeof(SpriteFrame) * static_cast<size_t>(count));
    sheet.texture = texture;
    const int tw = texture->Width(), th = texture->Height();
    for (int i = 0; i < count; ++i) {
        SpriteFrame& f = sheet.frames[i];
        const int flags = file->ReadByte();
        f.srcX = static_cast<int16_t>(file->ReadShort());
        f.srcY = static_cast<int16_t>(file->ReadShort());
        f.width = static_cast<int16_t>(file->ReadShort());
        f.height = static_cast<int16_t>(file->ReadShort());
        f.centerX = static_cast<int16_t>(file->ReadShort());
        f.centerY = static_cast<int16_t>(file->ReadShort());
        if (flags & 0x01) {
            f.pivotX = static_cast<int16_t>(file->ReadShort());
            f.pivotY = static_cast<int16_t>(file->ReadShort());
            f.pivotReserved[0] = static_cast<int16_t>(file->ReadShort());
            f.pivotReserved[1] = static_cast<int16_t>(file->ReadShort());
        }
        if (flags & 0x10)
            for (int16_t& v : f.blockReserved) v = static_cast<int16_t>(file->ReadShort());
        if (f.srcX + f.width > tw) f.width = static_cast<int16_t>(tw - f.srcX);
        if (f.srcY + f.height > th) f.height = static_cast<int16_t>(th - f.srcY);
        f.sprite = engine::Sprite::Create(
            texture, engine::Rect{static_cast<float>(f.srcX), static_cast<float>(f.srcY), static_cast<float>(f.width),
                                  static_cast<float>(f.height)});
    }
    file->Close();
    delete file;
    return true;
}

void Graphics::UnloadSprite(int slot) {
    if (slot < 0 || slot >= SHEET_SLOTS) return;
    SpriteSheet& sheet = sheets[slot];
    if (!sheet.texture) return;
    for (int i = 0; i < sheet.frameCount; ++i) {
        if (sheet.frames[i].sprite) {
            sheet.frames[i].sprite->Release();
            std::memset(static_cast<void*>(&sheet.frames[i]), 0, sizeof(SpriteFrame));
        }
    }
    delete[] sheet.frames;
    sheet.frames = nullptr;
    sheet.frameCount = 0;
    sheet.texture->Release();
    sheet.texture = nullptr;
}

SpriteFrame* Graphics::Drawable(int slot, int frame) {
    if (slot < 0 || slot >= SHEET_SLOTS) return nullptr;
    SpriteSheet& sheet = sheets[slot];
    if (frame < 0 || frame >= sheet.frameCount || !sheet.frames) return nullptr;
    SpriteFrame* f = &sheet.frames[frame];
    return f->sprite ? f : nullptr;
}

int Graphics::GetSpriteSizeX(int slot, int frame) {
    SpriteFrame* f = Drawable(slot, frame);
    return f ? f->width : 0;
}

int Graphics::GetSpriteSizeY(int slot, int frame) {
    SpriteFrame* f = Drawable(slot, frame);
    return f ? f->height : 0;
}

int Graphics::GetSpriteCenterX(int slot, int frame) {
    SpriteFrame* f = Drawable(slot, frame);
    return f ? f->centerX : 0;
}

int Graphics::GetSpriteCenterY(int slot, int frame) {
    SpriteFrame* f = Drawable(slot, frame);
    return f ? f->centerY : 0;
}

engine::Sprite* Graphics::LoadImage(const char* name) {
    char path[100];
    if (!FormatName(path, sizeof path, name, ".png")) return nullptr;
    return engine::Sprite::CreateWithFile(path);
}

void Graphics::UnloadImage(engine::Sprite* sprite) {
    if (sprite) sprite->Release();
}

void Graphics::LoadImage_DownLoads(int slot, const char* fileName) {
    if (slot < 0 || slot >= IMAGE_SLOTS || !fileName) return;
    engine::FileUtils* fu = engine::FileUtils::Get();
    const std::string path = fu->GetWritablePath() + fileName;
    std::vector<unsigned char> bytes;
    const bool notice = fu->IsPopupNotify();
    fu->SetPopupNotify(false);
    const bool found = fu->GetFileData(path.c_str(), &bytes);
    fu->SetPopupNotify(notice);
    if (!found) return;
    engine::Texture* texture = engine::Texture::CreateWithData(bytes.data(), bytes.size(), fileName);
    if (!texture) return;
    g_Image[slot] = engine::Sprite::Create(texture);
    texture->Release();
}

void Graphics::SetDepth(engine::Sprite* sprite) {
    sprite->SetEye(eyeX, eyeY, eyeZ + static_cast<float>(depthOffset));
}

void Graphics::RestoreColorProgram() {
    if (!colorProgram) return;
    colorProgram->SetUniformInt(colorProgram->GetUniformLocation("colorType"), 0);
    colorProgram->SetUniform4f(colorProgram->GetUniformLocation("uniColor"), 0, 0, 0, 1);
}

void Graphics::ApplyColorStep(engine::Sprite* sprite, int alpha, int colorFlags, int colorValue, bool greyAtAlpha,
                              bool setsUniAlpha) {
    if (!colorProgram) return;
    if (sprite->GetShaderProgram() != colorProgram) sprite->SetShaderProgram(colorProgram);
    const int typeLoc = colorProgram->GetUniformLocation("colorType");
    if (colorFlags & 0x1000) {
        colorProgram->SetUniformInt(typeLoc, 1);
    } else if (greyAtAlpha && (colorFlags & 0x10000000)) {
        colorProgram->SetUniformFloat(colorProgram->GetUniformLocation("alphaKey"), alpha / 255.0f);
        colorProgram->SetUniformInt(typeLoc, 5);
        if (setsUniAlpha)
            colorProgram->SetUniform4f(colorProgram->GetUniformLocation("uniColor"), 0, 0, 0, alpha / 255.0f);
    } else {
        const int r = (colorFlags & 0x001) ? colorValue : 0;
        const int g = (colorFlags & 0x010) ? colorValue : 0;
        const int b = (colorFlags & 0x100) ? colorValue : 0;
        colorProgram->SetUniform4f(colorProgram->GetUniformLocation("uniColor"), r / 255.0f, g / 255.0f, b / 255.0f,
                                   alpha / 255.0f);
        if (r || g || b) colorProgram->SetUniformInt(typeLoc, 3);
    }
}

void Graphics::SpriteBlt(int slot, int frame, float x, float y, int flip) {
    SpriteFrame* f = Drawable(slot, frame);
    if (!f) return;
    engine::Sprite* s = f->sprite;
    if (rotateAngle != 0) {
        const float fx = static_cast<float>(f->centerX + f->pivotX) / f->width;
        const float fy = static_cast<float>(f->centerY + f->pivotY) / f->height;
        s->SetAnchorPoint(fx, 1.0f - fy);
        s->SetPosition(x - f->centerX + fx * f->width, kScreenH - (y - f->centerY + fy * f->height - 1.0f));
        s->SetRotation(static_cast<float>(rotateAngle));
    } else {
        s->SetFlipX((flip & 0x01) != 0);
        s->SetFlipY((flip & 0x10) != 0);
        const float left = (flip & 0x01) ? x - (f->width - f->centerX) : x - f->centerX;
        s->SetAnchorPoint(0.0f, 1.0f);
        s->SetPosition(left, kScreenH - (y - f->centerY));
    }
    SetDepth(s);
    s->Draw();
    s->SetScale(1.0f);
    s->SetFlipX(false);
    s->SetFlipY(false);
    s->SetRotation(0);
    rotateAngle = 0;
}

void Graphics::DrawImage3(engine::Sprite* sprite, int x, int y, float scaleX, float scaleY, int alpha, int colorFlags,
                          int colorValue, int flip, int align) {
    if (!sprite) return;
    sprite->SetFlipX((flip & 0x01) != 0);
    sprite->SetFlipY((flip & 0x10) != 0);
    if (colorFlags != 0) ApplyColorStep(sprite, alpha, colorFlags, colorValue, false, false);
    else sprite->SetOpacity(static_cast<unsigned char>(alpha));
    float ax, ay;
    AlignAnchor(align, &ax, &ay);
    sprite->SetAnchorPoint(ax, 1.0f - ay);
    sprite->SetPosition(static_cast<float>(x), kScreenH - static_cast<float>(y));
    sprite->SetScaleX(scaleX);
    sprite->SetScaleY(scaleY);
    SetDepth(sprite);
    sprite->Draw();
    sprite->SetScale(1.0f);
    sprite->SetFlipX(false);
    sprite->SetFlipY(false);
    sprite->SetOpacity(255);
    sprite->SetRotation(0);
    if (colorFlags != 0) RestoreColorProgram();
}

void Graphics::CreateNumber(int set, int sheet, int zeroFrame, int advance, int vAlign, int reserved) {
    if (set < 0 || set >= NUMBER_SETS) return;
    numberSets[set] = ImageNumberSet{static_cast<int16_t>(sheet), static_cast<int16_t>(zeroFrame),
                                     static_cast<int16_t>(advance), static_cast<int16_t>(vAlign),
                                     static_cast<int16_t>(reserved)};
}

void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a) {
    const float rgba[4] = {(r & 255) / 255.0f, (g & 255) / 255.0f, (b & 255) / 255.0f, (a & 255) / 255.0f};
    engine::SetLineWidth(1);
    engine::DrawSolidRect(engine::Vec2{static_cast<float>(x), kScreenH - y},
                          engine::Vec2{static_cast<float>(x + w), kScreenH - y - h}, rgba);
}

void Graphics::FillRectAlpha(int x, int y, int w, int h, int r, int g, int b, int a) {
    const float fa = (a & 255) / 255.0f;
    const float rgba[4] = {(r & 255) * fa / 255.0f, (g & 255) * fa / 255.0f, (b & 255) * fa / 255.0f, fa};
    engine::DrawSolidRect(engine::Vec2{static_cast<float>(x), kScreenH - y},
                          engine::Vec2{static_cast<float>(x + w), kScreenH - y - h}, rgba);
}
