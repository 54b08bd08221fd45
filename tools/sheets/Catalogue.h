// The frame catalogue: which sheet frames and loose images the game draws,
// where its callers draw them, and the vector source each one is made from.
//
// One line per entry (# starts a comment):
//   sheet <name> <slot> [name <slot name>]
//   frame <index> <kind> <source> [key=value ...] at <x>,<y> [at <x>,<y> ...]
//         rect <x>,<y>,<w>,<h> [pivot <x>,<y>] [trim all|none|y]
//         [name <frame name>] [id <button>=<id> ...] : <purpose>
//   image <name> <source> [key=value ...] size <w>,<h> : <purpose>
// A frame's coordinates are those of its kind's space: the design screen for
// "art" and "button", a cell's draw position for "cell", a list tile's
// top-left corner for "tile", and their own box for "local" frames (digits,
// icons) that callers draw at points they compute. The first anchor
// becomes the frame's centre; further anchors are other places callers use.
// The rectangle is the area the frame may cover when drawn at the first
// anchor (for a button: its touch rectangle). Values may be "quoted".
// Names and button ids become the code's constants (cmake/ArtIds.cmake).
#pragma once

#include <string>
#include <vector>

namespace sheets {

enum class Trim { All, None, Vertical };

struct Param {
    std::string key;
    std::string value;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct ButtonId {
    std::string name;
    int id = 0;
};

struct CatalogueFrame {
    int index = 0;
    std::string name;               // empty: the code does not name it
    std::vector<ButtonId> buttons;  // the controls drawn with it
    std::string kind;
    std::string source;
    std::vector<Param> params;
    std::vector<Point> anchors;  // at least one
    int rectX = 0, rectY = 0, rectW = 0, rectH = 0;
    bool hasPivot = false;
    Point pivot;  // absolute, in the frame's space
    Trim trim = Trim::All;
    std::string purpose;
    int line = 0;
};

struct CatalogueSheet {
    std::string name;
    int slot = 0;
    std::string slotName;  // the sheet's name unless given
    std::vector<CatalogueFrame> frames;
    int FrameCount() const;  // highest index + 1
    const CatalogueFrame* Find(int index) const;
};

struct CatalogueImage {
    std::string name;
    std::string source;
    std::vector<Param> params;
    int width = 0, height = 0;
    std::string purpose;
};

struct Catalogue {
    std::vector<CatalogueSheet> sheets;
    std::vector<CatalogueImage> images;
    const CatalogueSheet* FindSheet(const std::string& name) const;
    // The first sheet loaded into the slot (slot 5 holds one board at a time).
    const CatalogueSheet* FindSlot(int slot) const;
};

constexpr int kMaxFrames = 512;
constexpr int kMaxSide = 2048;

// Parses the catalogue text; on failure returns false with "line N: why".
bool ParseCatalogue(const std::string& text, Catalogue* out, std::string* error);
bool LoadCatalogue(const std::string& path, Catalogue* out, std::string* error);

}  // namespace sheets
