/*
 * Turns text into textures with FreeType and draws a label as one sprite. Font faces are opened
 * once and shared by the whole program, while each label keeps its own cache of rendered strings.
 * Measuring and drawing both go through Lookup, so whichever comes first pays for the rasterizing
 * and the other finds the result.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

struct Face {
    std::vector<unsigned char> bytes;  // FreeType reads the face from here
    FT_Face face = nullptr;
};

FT_Library Library() {
    static FT_Library lib = nullptr;
    if (!lib && FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
}

// A failed load is remembered as null, so a missing font costs one attempt, not one per frame.
Face* LoadFace(const std::string& name) {
    // Faces stay loaded for the life of the program; labels come back to them every frame.
    static std::map<std::string, Face*>& faces = *new std::map<std::string, Face*>();
    auto it = faces.find(name);
    if (it != faces.end()) return it->second;
    Face* f = new Face();
    FileUtils* fu = FileUtils::Get();
    const bool notice = fu->IsPopupNotify();
    fu->SetPopupNotify(false);
    bool ok = Library() && fu->GetFileData(name.c_str(), &f->bytes) &&
              FT_New_Memory_Face(Library(), f->bytes.data(), static_cast<FT_Long>(f->bytes.size()), 0, &f->face) == 0;
    fu->SetPopupNotify(notice);
    if (!ok) {
        delete f;
        f = nullptr;
    }
    faces[name] = f;
    return f;
}

// A size can come without a texture: blank or oversized text still reports its extent. The cache
// holds the texture's reference; copies of this struct only borrow it.
struct Rendered {
    Texture* texture = nullptr;
    float width = 0, height = 0;
};

// Rasterizes text into straight white RGBA with coverage in alpha.
Rendered Rasterize(Face* f, int pixelSize, const std::string& text) {
    Rendered out;
    if (!f || pixelSize <= 0 || pixelSize > 512) return out;
    FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixelSize));
    const FT_Size_Metrics& m = f->face->size->metrics;
    // FreeType gives these metrics in 1/64 pixel, so a shift by 6 leaves whole pixels: 1216
    // becomes 19.
    const int ascender = static_cast<int>(m.ascender >> 6);
    const int lineHeight = static_cast<int>(m.height >> 6) > 0 ? static_cast<int>(m.height >> 6) : pixelSize;
    // One line exists from the start, so empty text is one line high and "a\n" is two.
    std::vector<std::vector<unsigned>> lines(1);
    for (unsigned cp : DecodeUtf8(text)) {
        if (cp == '\n') lines.emplace_back();
        else lines.back().push_back(cp);
    }
    std::vector<int> widths;
    int maxWidth = 0;
    // The measuring pass must sum advances with the same truncation as the drawing pass, or glyphs
    // would run past the texture's edge and be cut.
    for (const auto& line : lines) {
        int pen = 0;
        for (unsigned cp : line)
            if (FT_Load_Char(f->face, cp, FT_LOAD_DEFAULT) == 0)
                pen += static_cast<int>(f->face->glyph->advance.x >> 6);
        widths.push_back(pen);
        maxWidth = pen > maxWidth ? pen : maxWidth;
    }
    const int w = maxWidth, h = lineHeight * static_cast<int>(lines.size());
    out.width = static_cast<float>(w);
    out.height = static_cast<float>(h);
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return out;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        int pen = 0;
        // Rows count downward. With line height 20 and ascender 15 the second line's baseline is
        // 35, and a glyph with bitmap_top 12 starts at row 23.
        const int baseline = static_cast<int>(li) * lineHeight + ascender;
        for (unsigned cp : lines[li]) {
            if (FT_Load_Char(f->face, cp, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = f->face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            for (unsigned row = 0; row < bm.rows; ++row)
                for (unsigned col = 0; col < bm.width; ++col) {
                    const int x = pen + g->bitmap_left + static_cast<int>(col);
                    const int y = baseline - g->bitmap_top + static_cast<int>(row);
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    unsigned char cov = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                    unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    // Neighbouring glyphs can overlap; keeping the larger coverage stops a faint
                    // edge of 40 from replacing a 200 already there.
                    if (cov > p[3]) p[3] = cov;
                }
            pen += static_cast<int>(g->advance.x >> 6);
        }
    }
    out.texture = Texture::CreateWithRgba(rgba.data(), w, h, "label:" + text);
    return out;
}

}  // namespace

struct LabelTTF::Impl {
    Sprite* sprite = nullptr;
    // Rendered strings by font, size and text; cleared when it grows too big.
    std::map<std::string, Rendered> cache;
    Rendered current;

    ~Impl() {
        if (sprite) sprite->Release();
        for (auto& kv : cache)
            if (kv.second.texture) kv.second.texture->Release();
    }
};

LabelTTF::LabelTTF() : impl_(new Impl()) {}
LabelTTF::~LabelTTF() = default;

LabelTTF* LabelTTF::Create() {
    // Open the default face now, at start-up, not in the first frame that shows text.
    LoadFace(kDefaultFont);
    return new LabelTTF();
}

static Rendered Lookup(LabelTTF::Impl* impl, const std::string& fontName, float fontSize, const std::string& text) {
    const int px = static_cast<int>(std::lround(fontSize));
    // The size is rounded first, so 23.6 and 24.2 share the entry for 24. Without the separators,
    // font "A1" at 2 and font "A" at 12 would give one key for equal text.
    std::string key = fontName + '\x1f' + std::to_string(px) + '\x1f' + text;
    auto it = impl->cache.find(key);
    if (it != impl->cache.end()) return it->second;
    Face* face = fontName.empty() ? nullptr : LoadFace(fontName);
    if (!face) face = LoadFace(LabelTTF::kDefaultFont);
    // Emptying comes before the new entry goes in, so the texture returned below is still held by
    // the cache. The borrowed pointer holds until a later miss empties it again.
    if (impl->cache.size() >= 256) {
        for (auto& kv : impl->cache)
            if (kv.second.texture) kv.second.texture->Release();
        impl->cache.clear();
    }
    Rendered r = Rasterize(face, px, text);
    impl->cache[key] = r;
    return r;
}

Vec2 LabelTTF::GetContentSize() {
    Rendered r = Lookup(impl_.get(), fontName_, fontSize_, text_);
    return Vec2{r.width, r.height};
}

void LabelTTF::Draw() {
    if (text_.empty()) return;
    Rendered r = Lookup(impl_.get(), fontName_, fontSize_, text_);
    if (!r.texture) return;
    // The sprite is made on the first draw that has a texture and then reused; its properties are
    // set on each draw, so changes to the label need no tracking.
    if (!impl_->sprite) impl_->sprite = Sprite::Create(r.texture);
    else if (impl_->sprite->GetTexture() != r.texture) impl_->sprite->SetTexture(r.texture);
    Sprite* s = impl_->sprite;
    s->SetAnchorPoint(anchor_.x, anchor_.y);
    s->SetPosition(position_.x, position_.y);
    s->SetScale(scale_);
    s->SetColor(color_.r, color_.g, color_.b);
    s->SetOpacity(opacity_);
    s->Draw();
}

}  // namespace engine
