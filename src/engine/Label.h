// Text labels: a TrueType label (FreeType) and a bitmap-font label (BMFont
// text format). The core keeps one of each and draws them immediately:
//   label->SetString("Red Apple"); label->SetPosition(x, y); label->Draw();
// Text bytes are taken as UTF-8; '\n' breaks lines. The box is as wide as the
// widest line and as tall as the lines; the anchor (fractions, y upward) and
// position place it like a sprite's. An empty font name means the engine's
// default font, "fonts/default.ttf" in the assets; a font that does not load
// falls back to it. Rendered strings are kept in a small cache, so a text
// drawn every frame is rasterized once.
#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class LabelTTF : public Ref {
public:
    static LabelTTF* Create();
    static constexpr const char* kDefaultFont = "fonts/default.ttf";

    void SetFontName(const char* name) { fontName_ = name ? name : ""; }
    void SetFontSize(float size) { fontSize_ = size; }
    void SetString(const char* text) { text_ = text ? text : ""; }
    void SetColor(unsigned char r, unsigned char g, unsigned char b) { color_ = Color4B{r, g, b, 255}; }
    void SetOpacity(unsigned char a) { opacity_ = a; }
    void SetAnchorPoint(float ax, float ay) { anchor_ = Vec2{ax, ay}; }
    void SetPosition(float x, float y) { position_ = Vec2{x, y}; }
    void SetScale(float s) { scale_ = s; }
    void RemoveAllChildren() {}
    // Size of the box of the current string, in design units.
    Vec2 GetContentSize();
    void Draw();

    struct Impl;

private:
    LabelTTF();
    ~LabelTTF() override;

    std::string fontName_;
    float fontSize_ = 16;
    std::string text_;
    Color4B color_;
    unsigned char opacity_ = 255;
    Vec2 anchor_{0.5f, 0.5f};
    Vec2 position_;
    float scale_ = 1;
    std::unique_ptr<Impl> impl_;
};

class LabelBMFont : public Ref {
public:
    static LabelBMFont* Create();

    // A ".fnt" file in BMFont's text format; its page images beside it.
    void SetFntFile(const char* name);
    void SetString(const char* text) { text_ = text ? text : ""; }
    void SetColor(unsigned char r, unsigned char g, unsigned char b) { color_ = Color4B{r, g, b, 255}; }
    void SetOpacity(unsigned char a) { opacity_ = a; }
    void SetAnchorPoint(float ax, float ay) { anchor_ = Vec2{ax, ay}; }
    void SetPosition(float x, float y) { position_ = Vec2{x, y}; }
    void SetScale(float s) { scale_ = s; }
    void RemoveAllChildren() {}
    bool IsLoaded() const;
    Vec2 GetContentSize() const;
    void Draw();

    struct Impl;

private:
    LabelBMFont();
    ~LabelBMFont() override;

    std::string text_;
    Color4B color_;
    unsigned char opacity_ = 255;
    Vec2 anchor_{0.5f, 0.5f};
    Vec2 position_;
    float scale_ = 1;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
