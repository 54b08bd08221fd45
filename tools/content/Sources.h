// The committed content sources: the subject list, the indexed pictures and
// the palette, in small text forms that read well in a diff.
//
// subjects.txt   one main stage a line: list pixels block codepoint title
// palette.txt    256 lines "RRGGBB", entry 0 first
// pictures/<name>.txt
//                "W H", then H rows of W two-character cells: ".." for the
//                background (palette entry 2), else the entry in hex
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr int kListCount = 4;
constexpr int kKeyIndex = 2;     // the key colour's palette entry
constexpr int kTitleBytes = 40;  // title field, zero-padded
constexpr int kMaxPictureSide = 60;

extern const char* const kListNames[kListCount];
int ListByName(const std::string& name);

struct Subject {
    int list = 0;
    int pixels = 0;
    int block = 0;
    unsigned codepoint = 0;
    std::string title;
    int line = 0;  // in the subject file, for messages

    // The picture's file name: the title in lower case, spaces as '-'.
    std::string FileName() const;
};

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major palette entries

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Palette {
    uint8_t rgb[256][3] = {};
};

// Each reader fills *error with "<file>:<line>: <what>" and returns false on
// the first fault.
bool ParseSubjects(const std::string& text, const std::string& name, std::vector<Subject>* out, std::string* error);
bool ParsePicture(const std::string& text, const std::string& name, IndexedPicture* out, std::string* error);
bool ParsePalette(const std::string& text, const std::string& name, Palette* out, std::string* error);

std::string FormatPicture(const IndexedPicture& picture);
std::string FormatPalette(const Palette& palette);

bool ReadTextFile(const std::string& path, std::string* out);

}  // namespace content
