/*
 * Loads a BMFont text file into a glyph map and page textures, and draws a string by moving one
 * reused sprite from glyph to glyph. SetFntFile fills the Impl through ParseFont; while no font is
 * loaded, GetContentSize returns zero and Draw does nothing. Measuring and drawing walk the same
 * decoded text with the same advances, and must keep doing so for the anchor to place the text
 * correctly. Metrics stay in font pixels; scale_ is applied when a size or position is worked out.
 */
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

// x, y, w and h cut the glyph out of its page; xoff and yoff lead from the pen to the top-left
// corner of that cut, and advance moves the pen on. Fields absent from the file read as 0.
struct Glyph {
    int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0, advance = 0, page = 0;
};

struct Font {
    int lineHeight = 0;
    int base = 0;
    std::map<unsigned, Glyph> glyphs;
    // Indexed by page id, with null where an id was skipped. Impl::Reset releases the entries that
    // are not null.
    std::vector<Texture*> pages;
};

// Value of key=... on a line of the text format (quoted or plain).
bool Field(const std::string& line, const char* key, std::string* out) {
    // The space in front makes the key match as a whole word, so "id" is not found at the end of a
    // longer key.
    const std::string k = std::string(" ") + key + "=";
    size_t p = (" " + line).find(k);
    if (p == std::string::npos) return false;
    // The search ran on a copy with one extra space in front, hence the - 1. In "char id=65" the
    // match is at 5 and the key is 4 long, so p becomes 8, the index of the 6.
    p += k.size() - 1;
    if (p < line.size() && line[p] == '"') {
        size_t e = line.find('"', p + 1);
        // A quote that is never closed counts as a missing field.
        if (e == std::string::npos) return false;
        *out = line.substr(p + 1, e - p - 1);
    } else {
        size_t e = line.find_first_of(" \t\r", p);
        *out = line.substr(p, e == std::string::npos ? std::string::npos : e - p);
    }
    return true;
}

// A missing field and a text without a number both give 0; the value is clamped before it is
// narrowed to int.
int IntField(const std::string& line, const char* key) {
    std::string v;
    if (!Field(line, key, &v)) return 0;
    long n = std::strtol(v.c_str(), nullptr, 10);
    return n < -100000 ? -100000 : (n > 100000 ? 100000 : static_cast<int>(n));
}

bool ParseFont(const std::string& name, Font* font) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::Get()->GetFileData(name.c_str(), &bytes, 4u << 20)) return false;
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so dir is empty;
    // "fonts/a.fnt" gives "fonts/".
    std::string dir = name.substr(0, name.find_last_of('/') + 1);
    std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (line.compare(0, 7, "common ") == 0) {
            font->lineHeight = IntField(line, "lineHeight");
            font->base = IntField(line, "base");
        } else if (line.compare(0, 5, "page ") == 0) {
            std::string file;
            const int id = IntField(line, "id");
            // The id sizes the vector, so the cap keeps a file from asking for a huge one; such a
            // line is skipped and parsing goes on.
            if (!Field(line, "file", &file) || id < 0 || id > 15) continue;
            if (static_cast<int>(font->pages.size()) <= id) font->pages.resize(static_cast<size_t>(id) + 1, nullptr);
            font->pages[static_cast<size_t>(id)] = Texture::CreateWithFile((dir + file).c_str());
        } else if (line.compare(0, 5, "char ") == 0) {
            Glyph g;
            const int id = IntField(line, "id");
            g.x = IntField(line, "x");
            g.y = IntField(line, "y");
            g.w = IntField(line, "width");
            g.h = IntField(line, "height");
            g.xoff = IntField(line, "xoffset");
            g.yoff = IntField(line, "yoffset");
            g.advance = IntField(line, "xadvance");
            g.page = IntField(line, "page");
            // A later line with the same id replaces the earlier glyph.
            if (id >= 0) font->glyphs[static_cast<unsigned>(id)] = g;
        }
    }
    // One accepted page line is enough to count as loaded, even with no glyphs.
    return !font->pages.empty();
}

}  // namespace

struct LabelBMFont::Impl {
    Font font;
    bool loaded = false;
    std::string file;
    // Created when the first glyph is drawn and kept when the font changes; Draw switches its
    // texture as needed.
    Sprite* sprite = nullptr;

    void Reset() {
        for (Texture* t : font.pages)
            if (t) t->Release();
        font = Font();
        loaded = false;
    }
    ~Impl() {
        Reset();
        if (sprite) sprite->Release();
    }
};

LabelBMFont::LabelBMFont() : impl_(new Impl()) {}
LabelBMFont::~LabelBMFont() = default;
LabelBMFont* LabelBMFont::Create() { return new LabelBMFont(); }

void LabelBMFont::SetFntFile(const char* name) {
    std::string file = name ? name : "";
    // The name is stored even when loading fails, so setting the same name again does not retry.
    if (file == impl_->file) return;
    impl_->Reset();
    impl_->file = file;
    if (!file.empty()) impl_->loaded = ParseFont(file, &impl_->font);
}

bool LabelBMFont::IsLoaded() const { return impl_->loaded; }

Vec2 LabelBMFont::GetContentSize() const {
    if (!impl_->loaded) return Vec2{};
    int lines = 1, width = 0, maxWidth = 0;
    for (unsigned cp : DecodeUtf8(text_)) {
        if (cp == '\n') {
            ++lines;
            width = 0;
            continue;
        }
        auto it = impl_->font.glyphs.find(cp);
        if (it != impl_->font.glyphs.end()) width += it->second.advance;
        maxWidth = width > maxWidth ? width : maxWidth;
    }
    // Lines with advances 10 + 12 and 8, at lineHeight 20 and scale 2, give 22 * 2 = 44 by 2 * 20
    // * 2 = 80. Characters without a glyph add no width.
    return Vec2{maxWidth * scale_, lines * impl_->font.lineHeight * scale_};
}

void LabelBMFont::Draw() {
    if (!impl_->loaded || text_.empty()) return;
    const Vec2 size = GetContentSize();
    // Top-left of the box in engine coordinates.
    const float left = position_.x - anchor_.x * size.x;
    // Since y runs upward, the top lies above the position by the share of the box over the
    // anchor: y 100, height 40 and anchor 0.5 give 120.
    const float top = position_.y + (1.0f - anchor_.y) * size.y;
    float penX = 0;
    int line = 0;
    for (unsigned cp : DecodeUtf8(text_)) {
        if (cp == '\n') {
            penX = 0;
            ++line;
            continue;
        }
        auto it = impl_->font.glyphs.find(cp);
        if (it == impl_->font.glyphs.end()) continue;
        const Glyph& g = it->second;
        if (g.page >= 0 && g.page < static_cast<int>(impl_->font.pages.size()) &&
            impl_->font.pages[static_cast<size_t>(g.page)] && g.w > 0 && g.h > 0) {
            Texture* page = impl_->font.pages[static_cast<size_t>(g.page)];
            if (!impl_->sprite) impl_->sprite = Sprite::Create(page);
            else if (impl_->sprite->GetTexture() != page) impl_->sprite->SetTexture(page);
            Sprite* s = impl_->sprite;
            s->SetTextureRect(Rect{static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.w),
                                   static_cast<float>(g.h)});
            s->SetAnchorPoint(0, 1);
            s->SetPosition(left + (penX + g.xoff) * scale_,
                           top - (static_cast<float>(line * impl_->font.lineHeight) + g.yoff) * scale_);
            s->SetScale(scale_);
            s->SetColor(color_.r, color_.g, color_.b);
            s->SetOpacity(opacity_);
            s->Draw();
        }
        // Also reached by glyphs with no picture, such as a space of zero size, so they still move
        // the pen.
        penX += static_cast<float>(g.advance);
    }
}

}  // namespace engine
