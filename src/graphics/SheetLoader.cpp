// Sprite sheets (a big-endian frame table "%s.ani" beside its image "%s.png")
// and loose images.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/DataFileCtrl.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "graphics/Graphics.h"

namespace {

// Names go into 100-byte buffers with their extension: a longer one cannot be
// loaded as given, so it loads nothing rather than a cut name.
bool FormatName(char* buf, size_t size, const char* name, const char* ext) {
    if (!name) return false;
    // snprintf returns the length it wanted to write, so n >= size means the name was cut. With a
    // 100-byte buffer and ".ani", names of up to 95 characters fit.
    const int n = std::snprintf(buf, size, "%s%s", name, ext);
    return n > 0 && static_cast<size_t>(n) < size;
}

int16_t ReadInt16(DataFileCtrl* file) { return static_cast<int16_t>(file->ReadShort()); }

// Records vary in length: a flag byte, six 16-bit values, then optional blocks chosen by the
// flags. Frames can therefore only be read in order, and a block must be consumed even if its
// values are not needed, or the next frame starts at the wrong byte. Fields of an absent block
// keep the zeros set by LoadSprite.
void ReadFrame(DataFileCtrl* file, SpriteFrame* f) {
    const int flags = file->ReadByte();
    f->srcX = ReadInt16(file);
    f->srcY = ReadInt16(file);
    f->width = ReadInt16(file);
    f->height = ReadInt16(file);
    f->centerX = ReadInt16(file);
    f->centerY = ReadInt16(file);
    if (flags & 0x01) {
        f->pivotX = ReadInt16(file);
        f->pivotY = ReadInt16(file);
        f->pivotReserved[0] = ReadInt16(file);
        f->pivotReserved[1] = ReadInt16(file);
    }
    if (flags & 0x10)
        for (int16_t& v : f->blockReserved) v = ReadInt16(file);
}

// The frame table, big-endian; a table that cannot be read is reported once.
bool OpenTable(const char* table, DataFileCtrl* file) {
    std::vector<unsigned char> bytes;
    std::string why;
    engine::FileUtils* fu = engine::FileUtils::Get();
    // Both failures are reported here, so LoadSprite returns false without reporting again.
    if (!fu->ReadFile(table, &bytes, &why)) {
        fu->ReportLoadFailure(table, why);
        return false;
    }
    if (file->OpenMemory(bytes.data(), bytes.size(), true)) return true;
    fu->ReportLoadFailure(table, "empty frame table");
    return false;
}

}  // namespace

// Fills the slot only once table and image are both open; on failure frameCount is 0, which makes
// Drawable refuse every frame of the slot.
bool Graphics::LoadSprite(int slot, const char* name) {
    if (slot < 0 || slot >= SHEET_SLOTS) return false;
    SpriteSheet& sheet = sheets[slot];
    // The old sheet goes first, so a failed reload leaves the slot empty instead of keeping the
    // earlier sheet.
    if (sheet.frameCount > 0) UnloadSprite(slot);
    char table[100], image[100];
    DataFileCtrl file;
    if (!FormatName(table, sizeof table, name, ".ani") || !FormatName(image, sizeof image, name, ".png") ||
        !OpenTable(table, &file)) {
        sheet.frameCount = 0;
        return false;
    }
    // A count of 0 or below names no frames; a table without its image is no sheet.
    const int16_t count = ReadInt16(&file);
    // The count is signed: 0x8000 reads as -32768 and is refused like 0, before it can size the
    // array below.
    if (count <= 0) engine::FileUtils::Get()->ReportLoadFailure(table, "the frame table names no frames");
    engine::Texture* texture = count > 0 ? engine::Texture::CreateWithFile(image) : nullptr;
    if (!texture) {
        file.Close();
        sheet.frameCount = 0;
        return false;
    }
    SpriteFrame* frames = new SpriteFrame[count];
    // Zeroing gives defined values to the optional fields that ReadFrame may skip.
    std::memset(static_cast<void*>(frames), 0, sizeof(SpriteFrame) * static_cast<size_t>(count));
    const int tw = texture->Width(), th = texture->Height();
    for (int i = 0; i < count; ++i) {
        SpriteFrame& f = frames[i];
        ReadFrame(&file, &f);
        // Frames reaching past the right or bottom edge are trimmed to the texture: srcX 240 and
        // width 32 on a 256-wide image leave width 16. The size getters and digit steps see the
        // trimmed value.
        if (f.srcX + f.width > tw) f.width = static_cast<int16_t>(tw - f.srcX);
        if (f.srcY + f.height > th) f.height = static_cast<int16_t>(th - f.srcY);
        f.sprite =
            engine::Sprite::Create(texture, engine::Rect{static_cast<float>(f.srcX), static_cast<float>(f.srcY),
                                                         static_cast<float>(f.width), static_cast<float>(f.height)});
        // A frame whose sprite could not be created stays in the table with a null sprite, so
        // later frame numbers do not shift; Drawable filters it out.
        if (f.sprite) f.sprite->SetTag(engine::DrawTag{slot, i});
    }
    file.Close();
    sheet.frameCount = count;
    sheet.frames = frames;
    // The sheet keeps the reference gained at creation until UnloadSprite releases it.
    sheet.texture = texture;
    return true;
}

void Graphics::UnloadSprite(int slot) {
    if (slot < 0 || slot >= SHEET_SLOTS) return;
    SpriteSheet& sheet = sheets[slot];
    // The texture marks a loaded slot, so unloading an empty slot or unloading twice does nothing.
    if (!sheet.texture) return;
    for (int i = 0; i < sheet.frameCount; ++i) {
        if (sheet.frames[i].sprite) {
            sheet.frames[i].sprite->Release();
            std::memset(static_cast<void*>(&sheet.frames[i]), 0, sizeof(SpriteFrame));
        }
    }
    // The array goes only after its sprites are released, since it holds the only pointers to them
    // here. Any frame pointer obtained from Drawable dangles from this point on.
    delete[] sheet.frames;
    sheet.frames = nullptr;
    sheet.frameCount = 0;
    sheet.texture->Release();
    sheet.texture = nullptr;
}

// The common gate for frame lookups: a bad slot, a bad frame number, an empty sheet and a frame
// without a sprite all give null. The getters below turn that null into 0, which callers cannot
// tell from a real centre of 0.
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

// The result is handed back through UnloadImage, which also accepts the null returned for an
// unusable name.
engine::Sprite* Graphics::LoadImage(const char* name) {
    char path[100];
    if (!FormatName(path, sizeof path, name, ".png")) return nullptr;
    // Previews load a dozen a frame: their pictures decode off the frame.
    return engine::Sprite::CreateWithFileDeferred(path);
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
    // The popup is silenced only around this read, and the earlier setting is restored before the
    // early return, so an absent download shows no notice and later failures still can.
    fu->SetPopupNotify(false);
    const bool found = fu->GetFileData(path.c_str(), &bytes);
    fu->SetPopupNotify(notice);
    // On a failed read or decode the slot keeps the picture it had.
    if (!found) return;
    // Downloaded bytes: the decoder tells PNG from JPEG and enforces its limits.
    engine::Texture* texture = engine::Texture::CreateWithData(bytes.data(), bytes.size(), fileName);
    if (!texture) return;
    g_Image[slot] = engine::Sprite::Create(texture);
    // Drops the local reference; from here on the picture depends on the one its sprite holds.
    texture->Release();
}
