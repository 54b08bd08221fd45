/*
 * Turns catalogue text into sheets, frames and images, stopping at the first bad line. Each line
 * is split into tokens and a tail, and the first token picks the parser; a frame joins the sheet
 * added last, so the order of lines matters. Entries are built as locals and appended once their
 * line has passed. The parsers report a reason through LineParser, and ParseCatalogue puts the
 * line number in front of it. The lookups are linear scans that return pointers into the vectors,
 * so adding entries afterwards can leave those pointers dangling.
 */
#include "Catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sheets {

namespace {

// Splits a line into tokens at blanks; a double-quoted stretch keeps its blanks
// and loses its quotes. Everything after a lone ":" is returned as the tail.
bool Tokenize(const std::string& line, std::vector<std::string>* tokens, std::string* tail) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A # starts a comment only where a token would begin; inside a token, as in "a#b", it is
        // an ordinary character.
        if (i >= line.size() || line[i] == '#') break;
        // The colon counts as the separator only at the start of a token and before a space or the
        // line's end, so "a:b" stays one token. The tail is taken raw, with any quotes and # signs
        // in it.
        if (line[i] == ':' && (i + 1 == line.size() || line[i + 1] == ' ')) {
            size_t start = line.find_first_not_of(" \t", i + 1);
            *tail = start == std::string::npos ? "" : line.substr(start);
            return true;
        }
        std::string token;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            // Quotes may open in the middle of a token: key="a b" yields key=a b. A bare "" yields
            // an empty token, which is still pushed.
            if (line[i] == '"') quoted = !quoted;
            else token += line[i];
            ++i;
        }
        if (quoted) return false;
        tokens->push_back(token);
    }
    return true;
}

// Takes a whole decimal number in the int16 range, the same range the frame table can store. The
// length limit turns away overlong digit strings before conversion.
bool ParseInt(const std::string& s, int* out) {
    if (s.empty() || s.size() > 11) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < -32768 || v > 32767) return false;
    *out = static_cast<int>(v);
    return true;
}

// "a,b" or "a,b,c,d" into ints.
bool ParseInts(const std::string& s, int* values, int count) {
    size_t start = 0;
    for (int k = 0; k < count; ++k) {
        size_t comma = s.find(',', start);
        bool last = k == count - 1;
        // Only the last value may lack a comma after it, which enforces the exact count. With
        // count 2, "1" fails on the first pass and "1,2,3" on the second.
        if (last != (comma == std::string::npos)) return false;
        std::string part = s.substr(start, last ? std::string::npos : comma - start);
        if (!ParseInt(part, &values[k])) return false;
        // After the last value comma is npos and this wraps to 0, but the loop ends before start
        // is used again.
        start = comma + 1;
    }
    return true;
}

// Allows 1 to 95 lowercase letters, digits and underscores; a leading digit passes.
bool IsName(const std::string& s) {
    if (s.empty() || s.size() > 95) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Splits at the first '=', so "a=b=c" gives key a and value b=c. An empty value is accepted, an
// empty key is not, and repeated keys are all kept in order.
bool ParseParam(const std::string& token, std::vector<Param>* params) {
    size_t eq = token.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    params->push_back(Param{token.substr(0, eq), token.substr(eq + 1)});
    return true;
}

// The tokens and tail of one line, with a borrowed pointer to the caller's reason string. The
// pointer must be set before Fail is called.
struct LineParser {
    std::vector<std::string> t;
    std::string tail;
    size_t pos = 0;
    std::string* why;
    // Always returns false, so a caller can store the reason and fail in one expression, as in
    // "return p.Fail(...)" or "ok = test || p.Fail(...)".
    bool Fail(const std::string& reason) {
        *why = reason;
        return false;
    }
};

// The index, kind and source have fixed places; what follows may come in any order. Keywords are
// tried before key=value pairs, and a keyword that ends the line without its value falls through
// to ParseParam, which refuses it for want of an '='. On failure *f is left half filled, so the
// caller must drop it.
bool ParseFrame(LineParser& p, CatalogueFrame* f) {
    if (p.t.size() < 4) return p.Fail("frame needs an index, a kind and a source");
    if (!ParseInt(p.t[1], &f->index) || f->index < 0 || f->index >= kMaxFrames) return p.Fail("bad frame index");
    f->kind = p.t[2];
    if (f->kind != "art" && f->kind != "button" && f->kind != "cell" && f->kind != "tile" && f->kind != "local")
        return p.Fail("unknown kind " + f->kind);
    f->source = p.t[3];
    bool haveRect = false;
    for (size_t i = 4; i < p.t.size(); ++i) {
        const std::string& w = p.t[i];
        bool hasValue = i + 1 < p.t.size();
        if (w == "at" && hasValue) {
            int v[2];
            if (!ParseInts(p.t[++i], v, 2)) return p.Fail("bad anchor");
            f->anchors.push_back(Point{v[0], v[1]});
        } else if (w == "rect" && hasValue) {
            int v[4];
            if (!ParseInts(p.t[++i], v, 4)) return p.Fail("bad rect");
            // The size must be 1..kMaxSide on both sides, while the corner may be negative. A
            // second rect replaces the first, unlike at, which adds an anchor each time.
            if (v[2] <= 0 || v[3] <= 0 || v[2] > kMaxSide || v[3] > kMaxSide) return p.Fail("rect size out of range");
            f->rectX = v[0];
            f->rectY = v[1];
            f->rectW = v[2];
            f->rectH = v[3];
            haveRect = true;
        } else if (w == "pivot" && hasValue) {
            int v[2];
            if (!ParseInts(p.t[++i], v, 2)) return p.Fail("bad pivot");
            f->hasPivot = true;
            f->pivot = Point{v[0], v[1]};
        } else if (w == "name" && hasValue) {
            // The increment sits in the first operand, so it has always run by the time the next
            // line reads p.t[i]. A second name on the same frame is refused.
            if (!IsName(p.t[++i]) || !f->name.empty()) return p.Fail("bad frame name");
            f->name = p.t[i];
        } else if (w == "id" && hasValue) {
            const std::string& v = p.t[++i];
            // "play=3" gives the name play and the id 3. The option may be repeated, one button
            // each time.
            size_t eq = v.find('=');
            ButtonId b;
            if (eq == std::string::npos || !IsName(v.substr(0, eq)) || !ParseInt(v.substr(eq + 1), &b.id) || b.id < 0)
                return p.Fail("bad button id " + v);
            b.name = v.substr(0, eq);
            f->buttons.push_back(b);
        } else if (w == "trim" && hasValue) {
            const std::string& m = p.t[++i];
            if (m == "all") f->trim = Trim::All;
            else if (m == "none") f->trim = Trim::None;
            else if (m == "y") f->trim = Trim::Vertical;
            else return p.Fail("trim is all, none or y");
        } else if (!ParseParam(w, &f->params)) {
            return p.Fail("unexpected " + w);
        }
    }
    if (f->anchors.empty() || !haveRect) return p.Fail("frame needs at and rect");
    f->purpose = p.tail;
    if (f->purpose.empty()) return p.Fail("frame needs a purpose after ':'");
    return true;
}

bool ParseImage(LineParser& p, CatalogueImage* img) {
    if (p.t.size() < 3 || !IsName(p.t[1])) return p.Fail("image needs a name and a source");
    img->name = p.t[1];
    img->source = p.t[2];
    bool haveSize = false;
    for (size_t i = 3; i < p.t.size(); ++i) {
        if (p.t[i] == "size" && i + 1 < p.t.size()) {
            int v[2];
            if (!ParseInts(p.t[++i], v, 2) || v[0] <= 0 || v[1] <= 0 || v[0] > kMaxSide || v[1] > kMaxSide)
                return p.Fail("bad size");
            img->width = v[0];
            img->height = v[1];
            haveSize = true;
        } else if (!ParseParam(p.t[i], &img->params)) {
            return p.Fail("unexpected " + p.t[i]);
        }
    }
    if (!haveSize) return p.Fail("image needs a size");
    // Unlike a frame, an image may have an empty purpose.
    img->purpose = p.tail;
    return true;
}

}  // namespace

// Gaps count as frames: indices 0, 2 and 7 give 8. A sheet without frames gives 0.
int CatalogueSheet::FrameCount() const {
    int n = 0;
    for (const CatalogueFrame& f : frames)
        if (f.index + 1 > n) n = f.index + 1;
    return n;
}

const CatalogueFrame* CatalogueSheet::Find(int index) const {
    for (const CatalogueFrame& f : frames)
        if (f.index == index) return &f;
    return nullptr;
}

const CatalogueSheet* Catalogue::FindSheet(const std::string& name) const {
    for (const CatalogueSheet& s : sheets)
        if (s.name == name) return &s;
    return nullptr;
}

// Several sheets may share a slot, since ParseCatalogue refuses only repeated names; the one
// earliest in the text wins.
const CatalogueSheet* Catalogue::FindSlot(int slot) const {
    for (const CatalogueSheet& s : sheets)
        if (s.slot == slot) return &s;
    return nullptr;
}

// Starts from an empty catalogue. On failure *out still holds the entries of the lines before the
// bad one, and *error is written only then.
bool ParseCatalogue(const std::string& text, Catalogue* out, std::string* error) {
    *out = Catalogue();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::string why;
    while (std::getline(in, line)) {
        ++number;
        LineParser p;
        p.why = &why;
        bool ok = Tokenize(line, &p.t, &p.tail);
        // Blank lines and lines with only a comment give no tokens and are skipped, though they
        // still count in the line number.
        if (ok && p.t.empty()) continue;
        if (!ok) {
            why = "unclosed quote";
        } else if (p.t[0] == "sheet") {
            CatalogueSheet s;
            ok = (p.t.size() == 3 || (p.t.size() == 5 && p.t[3] == "name" && IsName(p.t[4]))) && IsName(p.t[1]) &&
                 ParseInt(p.t[2], &s.slot) && s.slot >= 0 && s.slot <= 13;
            if (!ok) why = "sheet needs a name, a slot 0..13 and perhaps a slot name";
            else if (out->FindSheet(p.t[1])) ok = p.Fail("sheet " + p.t[1] + " twice");
            s.name = p.t[1];
            s.slotName = p.t.size() == 5 ? p.t[4] : p.t[1];
            if (ok) out->sheets.push_back(s);
        } else if (p.t[0] == "frame") {
            CatalogueFrame f;
            f.line = number;
            // With no sheet yet, Fail makes ok false, and the && chain below then keeps back()
            // from being called on an empty vector.
            ok = !out->sheets.empty() || p.Fail("frame before any sheet");
            ok = ok && ParseFrame(p, &f);
            // Indices must be unique within their own sheet only; another sheet may use the same
            // ones.
            if (ok && out->sheets.back().Find(f.index)) ok = p.Fail("frame " + std::to_string(f.index) + " twice");
            if (ok) out->sheets.back().frames.push_back(f);
        } else if (p.t[0] == "image") {
            CatalogueImage img;
            ok = ParseImage(p, &img);
            if (ok) out->images.push_back(img);
        } else {
            ok = p.Fail("unknown entry " + p.t[0]);
        }
        if (!ok) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

// Reads the whole file before parsing. An empty file is no error and gives an empty catalogue.
bool LoadCatalogue(const std::string& path, Catalogue* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseCatalogue(text.str(), out, error);
}

}  // namespace sheets
