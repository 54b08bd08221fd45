/*
 * Turns the text sources into structs and back again. Each reader cuts its text with SplitLines,
 * checks every field before it uses it and stops at the first fault through Fail, so line numbers
 * in messages depend on SplitLines keeping empty lines. The two Format functions write the form
 * that ParsePicture and ParsePalette read, and a change to one side needs the same change on the
 * other. ParsePalette does not clear its target first, while ParseSubjects and ParsePicture do.
 */
#include "Sources.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FileOut.h"

namespace content {

// The order matters: a name's position here is the number ListByName returns and Subject::list
// stores.
const char* const kListNames[kListCount] = {"easy", "normal", "hard", "mania"};

int ListByName(const std::string& name) {
    for (int i = 0; i < kListCount; ++i) {
        if (name == kListNames[i]) return i;
    }
    return -1;
}

// Characters other than letters, digits, '-' and space are dropped, so "Ice Cream!" gives
// "ice-cream". Two different titles can therefore share a file name, which is why ParseSubjects
// compares file names too.
std::string Subject::FileName() const {
    std::string name;
    for (char c : title) {
        if (c == ' ') {
            name += '-';
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

namespace {

// Empty lines inside the text are kept so that index + 1 is the line number, and '\r' is dropped
// so that both line-ending styles read alike: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // A last line without a newline still counts, while a newline at the very end adds no empty
    // line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A comment counts as blank, but only when '#' is the first character that is not white space.
// After other text '#' is ordinary data.
bool IsBlank(const std::string& line) {
    for (char c : line) {
        if (c == '#') return true;
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Returns nothing, so callers write "return Fail(...), false" to set the message and give up in
// one statement.
void Fail(std::string* error, const std::string& name, int line, const std::string& what) {
    *error = name + ":" + std::to_string(line) + ": " + what;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a whole positive number in [lo, hi] from *p, moving past it.
bool ReadNumber(const char** p, int lo, int hi, int* out) {
    while (**p == ' ' || **p == '\t') ++*p;
    // A sign or a missing number ends here, since only a digit may start the value.
    if (!std::isdigit(static_cast<unsigned char>(**p))) return false;
    long v = 0;
    while (std::isdigit(static_cast<unsigned char>(**p))) {
        v = v * 10 + (**p - '0');
        // Testing inside the loop stops a long run of digits before v can overflow: with hi = 999,
        // v never gets past 9999.
        if (v > hi) return false;
        ++*p;
    }
    if (v < lo) return false;
    *out = static_cast<int>(v);
    return true;
}

// Gives an empty word at the end of the line. Callers rely on that to reject missing fields:
// ListByName finds no empty name, and the code point check tests for it.
std::string NextWord(const char** p) {
    while (**p == ' ' || **p == '\t') ++*p;
    std::string word;
    while (**p && **p != ' ' && **p != '\t') word += *(*p)++;
    return word;
}

}  // namespace

// Reads the fields from left to right with one moving pointer, so the order of the reads is the
// file format. On a fault, out still holds the subjects before the bad line.
bool ParseSubjects(const std::string& text, const std::string& name, std::vector<Subject>* out, std::string* error) {
    out->clear();
    std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        int lineNo = static_cast<int>(i) + 1;
        if (IsBlank(lines[i])) continue;
        const char* p = lines[i].c_str();
        Subject s;
        s.line = lineNo;
        std::string list = NextWord(&p);
        s.list = ListByName(list);
        if (s.list < 0) return Fail(error, name, lineNo, "unknown list \"" + list + "\""), false;
        if (!ReadNumber(&p, 1, 999, &s.pixels)) return Fail(error, name, lineNo, "bad picture size"), false;
        if (!ReadNumber(&p, 1, 999, &s.block)) return Fail(error, name, lineNo, "bad block size"), false;
        std::string cp = NextWord(&p);
        char* end = nullptr;
        unsigned long v = std::strtoul(cp.c_str(), &end, 16);
        // The whole word must be hex: "1F600" passes, while "U+1F600" stops at 'U' and fails. A
        // value too large for strtoul comes back as the largest unsigned long, so the upper bound
        // catches that as well.
        if (cp.empty() || *end != '\0' || v == 0 || v > 0x10FFFF) {
            return Fail(error, name, lineNo, "bad code point \"" + cp + "\""), false;
        }
        s.codepoint = static_cast<unsigned>(v);
        while (*p == ' ' || *p == '\t') ++p;
        // The title is the rest of the line, so it may hold spaces and even '#'.
        s.title = p;
        while (!s.title.empty() && std::isspace(static_cast<unsigned char>(s.title.back()))) s.title.pop_back();
        if (s.title.empty()) return Fail(error, name, lineNo, "missing title"), false;
        // "Ice Cream" and "ice-cream" differ as titles but would write to the same picture file,
        // so either kind of match is refused.
        for (const Subject& other : *out) {
            if (other.title == s.title || other.FileName() == s.FileName()) {
                return Fail(error, name, lineNo, "title \"" + s.title + "\" used twice"), false;
            }
        }
        out->push_back(s);
    }
    return true;
}

// Blank and comment lines are skipped only ahead of the size line. After it the rows must follow
// without a gap, because each line is taken as the next row.
bool ParsePicture(const std::string& text, const std::string& name, IndexedPicture* out, std::string* error) {
    *out = IndexedPicture();
    std::vector<std::string> lines = SplitLines(text);
    size_t i = 0;
    while (i < lines.size() && IsBlank(lines[i])) ++i;
    if (i == lines.size()) return Fail(error, name, 1, "empty picture"), false;
    const char* p = lines[i].c_str();
    int w = 0, h = 0;
    if (!ReadNumber(&p, 1, kMaxPictureSide, &w) || !ReadNumber(&p, 1, kMaxPictureSide, &h)) {
        return Fail(error, name, static_cast<int>(i) + 1,
                    "size must be two numbers 1.." + std::to_string(kMaxPictureSide)),
               false;
    }
    out->width = w;
    out->height = h;
    // Every cell starts as background, so the loop below can simply pass over "..".
    out->pixels.assign(static_cast<size_t>(w) * h, kKeyIndex);
    for (int y = 0; y < h; ++y) {
        ++i;
        int lineNo = static_cast<int>(i) + 1;
        if (i >= lines.size()) return Fail(error, name, lineNo, "missing rows"), false;
        const std::string& row = lines[i];
        // The exact length check keeps both character reads of each cell inside the row.
        if (row.size() != static_cast<size_t>(w) * 2) {
            return Fail(error, name, lineNo, "row must have " + std::to_string(w) + " cells"), false;
        }
        for (int x = 0; x < w; ++x) {
            char a = row[x * 2], b = row[x * 2 + 1];
            if (a == '.' && b == '.') continue;
            int hi = HexDigit(a), lo = HexDigit(b);
            if (hi < 0 || lo < 0) return Fail(error, name, lineNo, "bad cell \"" + row.substr(x * 2, 2) + "\""), false;
            // Two hex digits make one entry: "1F" is 1 * 16 + 15 = 31.
            out->pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(hi * 16 + lo);
        }
    }
    return true;
}

// Entries are written as they are read, so after a failure the palette holds a mix of new and
// earlier values.
bool ParsePalette(const std::string& text, const std::string& name, Palette* out, std::string* error) {
    std::vector<std::string> lines = SplitLines(text);
    int entry = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int lineNo = static_cast<int>(i) + 1;
        if (IsBlank(lines[i])) continue;
        const std::string& l = lines[i];
        // Tested before the entry is stored, as a 257th line would write past the end of rgb.
        if (entry >= 256) return Fail(error, name, lineNo, "more than 256 entries"), false;
        if (l.size() != 6) return Fail(error, name, lineNo, "entry must be RRGGBB"), false;
        for (int c = 0; c < 3; ++c) {
            int hi = HexDigit(l[c * 2]), lo = HexDigit(l[c * 2 + 1]);
            if (hi < 0 || lo < 0) return Fail(error, name, lineNo, "entry must be RRGGBB"), false;
            out->rgb[entry][c] = static_cast<uint8_t>(hi * 16 + lo);
        }
        ++entry;
    }
    if (entry != 256) return Fail(error, name, static_cast<int>(lines.size()), "need 256 entries"), false;
    return true;
}

std::string FormatPicture(const IndexedPicture& picture) {
    std::string text = std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    char cell[4];
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint8_t v = picture.At(x, y);
            if (v == kKeyIndex) {
                text += "..";
            } else {
                // The padding to two digits keeps every row at width * 2 characters, which
                // ParsePicture insists on: 5 becomes "05".
                std::snprintf(cell, sizeof(cell), "%02X", v);
                text += cell;
            }
        }
        text += '\n';
    }
    return text;
}

std::string FormatPalette(const Palette& palette) {
    std::string text;
    char line[16];
    for (int i = 0; i < 256; ++i) {
        std::snprintf(line, sizeof(line), "%02X%02X%02X\n", palette.rgb[i][0], palette.rgb[i][1], palette.rgb[i][2]);
        text += line;
    }
    return text;
}

// Leaves out untouched when the file cannot be read.
bool ReadTextFile(const std::string& path, std::string* out) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, &bytes, 16u << 20)) return false;
    out->assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace content
