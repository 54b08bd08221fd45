/*
 * Runs a line-based drawing script and writes one PNG per screen with cairo. RenderMockups reads
 * the whole script and hands it to a Mockup, whose Run splits each line into words and passes them
 * to Command, which paints on the current screen_. Sprite commands go through Blit, which takes
 * the frame from a sheet that is loaded on first use and then kept. A screen reaches the disk when
 * the next screen command starts or the script ends, so a failing line leaves the current one
 * unwritten. The first failure stops the run.
 */
#include "Mockup.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "AniFormat.h"
#include "Raster.h"

namespace sheets {

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 1138;
// Distance in pixels from the eye to the plane at depth 0, about 984. Blit scales by kEyeZ /
// (kEyeZ + depth), so depth 0 keeps the size and a depth of about 984 halves it.
constexpr double kEyeZ = 1138 / 1.1566;
constexpr double kPi = 3.14159265358979;

struct LoadedSheet {
    Raster page;
    std::vector<AniFrame> table;
};

struct Layout {
    double ox = 0, oy = 0, cell = 0, scale = 1, depth = 0;
};

// The defaults draw a frame unchanged. half, scaled, dx and dy matter only to the cell command,
// which works them into the position and scale before it calls Blit.
struct Options {
    int r = 255, g = 255, b = 255;
    bool tinted = false;
    double alpha = 1, scale = 1, rotate = 0, depth = 0;
    bool corner = false, flipY = false, half = false, scaled = false;
    double dx = 0, dy = 0;
};

// Reads exactly count numbers separated by commas or spaces: "10,20" passes for a count of 2,
// while "10" and "10,20,30" fail. On failure v may already be partly overwritten. The caller's
// array must have room for count values.
bool Numbers(const std::string& s, double* v, int count) {
    std::string t = s;
    for (char& c : t)
        if (c == ',') c = ' ';
    std::istringstream in(t);
    for (int i = 0; i < count; ++i)
        if (!(in >> v[i])) return false;
    std::string rest;
    return !(in >> rest);
}

class Mockup {
public:
    Mockup(const std::string& sheetDir, const std::string& outDir)
        : sheetDir_(sheetDir), outDir_(outDir) {}

    bool Run(const std::string& text, std::string* error) {
        std::istringstream in(text);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            size_t hash = line.find('#');
            // A # that comes after the first quote is kept as part of the text. With no quote on
            // the line, find gives npos, which is greater than any position, so the comment is
            // cut.
            if (hash != std::string::npos && line.find('"') > hash) line.erase(hash);
            std::vector<std::string> t = Split(line);
            if (t.empty()) continue;
            if (!Command(t)) {
                *error = "mockups line " + std::to_string(number) + ": " + why_;
                return false;
            }
        }
        // No later screen command will write the last screen, so it is written here.
        return Flush(error);
    }

private:
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> out;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            if (i >= line.size()) break;
            std::string tok;
            if (line[i] == '"') {
                size_t end = line.find('"', i + 1);
                // An unclosed quote takes the rest of the line. A quoted word may be empty and
                // still counts as a word, which the size checks in Command rely on.
                if (end == std::string::npos) end = line.size();
                tok = line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                while (i < line.size() && line[i] != ' ') tok += line[i++];
            }
            out.push_back(tok);
        }
        return out;
    }

    bool Fail(const std::string& why) {
        why_ = why;
        return false;
    }

    // Returns the sheet from the cache or loads its .png and .ani. Null means that one of them
    // could not be read or decoded, and nothing is cached then. The map owns the sheets through
    // unique_ptr and never drops one, so a returned pointer stays valid while others load.
    LoadedSheet* Sheet(const std::string& name) {
        auto it = sheets_.find(name);
        if (it != sheets_.end()) return it->second.get();
        auto s = std::make_unique<LoadedSheet>();
        std::vector<uint8_t> ani;
        if (!s->page.ReadPng(sheetDir_ + "/" + name + ".png") ||
            !ReadFile(sheetDir_ + "/" + name + ".ani", &ani) ||
            !DecodeAni(ani.data(), ani.size(), &s->table))
            return nullptr;
        return (sheets_[name] = std::move(s)).get();
    }

    bool ParseOptions(const std::vector<std::string>& t, size_t from, Options* o) {
        for (size_t i = from; i < t.size(); ++i) {
            double v[3];
            // w stays bound to the option word while ++i moves on to its value. When the value
            // doesn't parse, the later branches still compare the option word, none matches, and
            // the line fails as a bad option.
            const std::string& w = t[i];
            bool more = i + 1 < t.size();
            if (w == "flipy") o->flipY = true;
            else if (w == "half") o->half = true;
            else if (w == "scaled") o->scaled = true;
            else if (w == "tint" && more && Numbers(t[++i], v, 3)) {
                o->r = int(v[0]);
                o->g = int(v[1]);
                o->b = int(v[2]);
                o->tinted = true;
            } else if (w == "alpha" && more && Numbers(t[++i], v, 1)) o->alpha = v[0] / 255;
            else if (w == "scale" && more && Numbers(t[++i], v, 1)) o->scale = v[0];
            else if (w == "corner" && more && Numbers(t[++i], v, 1)) {
                // corner sets the same scale field as the scale option. The flag only changes the
                // fixed point, from the frame's middle to its top-left corner.
                o->scale = v[0];
                o->corner = true;
            } else if (w == "rotate" && more && Numbers(t[++i], v, 1)) o->rotate = v[0];
            else if (w == "depth" && more && Numbers(t[++i], v, 1)) o->depth = v[0];
            else if (w == "offset" && more && Numbers(t[++i], v, 2)) {
                o->dx = v[0];
                o->dy = v[1];
            } else return Fail("bad option " + w);
        }
        return true;
    }

    // Draws one frame with its centre point at x, y. Cairo applies the transform added last to the
    // pixels first, so the frame is flipped, scaled, moved into place, rotated and finally shrunk
    // for depth. Reordering the calls below changes the picture.
    bool Blit(const std::string& sheetName, int frame, double x, double y, const Options& o) {
        LoadedSheet* s = Sheet(sheetName);
        if (!s) return Fail("cannot load sheet " + sheetName);
        if (frame < 0 || frame >= int(s->table.size())) return Fail("no frame " + std::to_string(frame));
        const AniFrame& f = s->table[frame];
        // An empty table entry draws nothing and is not an error.
        if (f.width <= 0 || f.height <= 0) return true;
        // The frame is copied out of the page first. Tinting then leaves the cached page
        // untouched, and scaling or rotating can't blend in pixels of neighbouring frames.
        Raster piece(f.width, f.height);
        cairo_t* pc = cairo_create(piece.Surface());
        cairo_set_source_surface(pc, s->page.Surface(), -f.srcX, -f.srcY);
        cairo_paint(pc);
        cairo_destroy(pc);
        if (o.tinted) Tint(&piece, o.r, o.g, o.b);
        cairo_t* cr = cairo_create(screen_.Surface());
        // Depth scales about the screen centre (320, 569), so it moves a frame as well as resizing
        // it: with k = 0.5, a point at x = 420 lands at 370.
        double k = kEyeZ / (kEyeZ + o.depth);
        cairo_translate(cr, 320, 569);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -320, -569);
        double left = x - f.centerX, top = y - f.centerY;
        if (o.rotate != 0) {
            // The pivot is stored relative to the centre point, not to the frame's corner. With x
            // = 300, centerX = 20 and pivotX = 5, the left edge is at 280 and the frame turns
            // about 305.
            double px = x + f.pivotX, py = y + f.pivotY;
            cairo_translate(cr, px, py);
            cairo_rotate(cr, o.rotate * kPi / 180);
            cairo_translate(cr, -px, -py);
        }
        cairo_translate(cr, left, top);
        if (o.corner) {
            cairo_scale(cr, o.scale, o.scale);
        } else if (o.scale != 1) {
            cairo_translate(cr, f.width / 2.0, f.height / 2.0);
            cairo_scale(cr, o.scale, o.scale);
            cairo_translate(cr, -f.width / 2.0, -f.height / 2.0);
        }
        if (o.flipY) {
            // Maps y to height - y, so the flipped frame covers the same rectangle as before.
            cairo_translate(cr, 0, f.height);
            cairo_scale(cr, 1, -1);
        }
        cairo_set_source_surface(cr, piece.Surface(), 0, 0);
        cairo_paint_with_alpha(cr, o.alpha);
        cairo_destroy(cr);
        return true;
    }

    // Multiplies each colour channel by its tint over 255 and keeps alpha. The pixels are
    // premultiplied, so tints of 0 to 255 keep each channel no larger than alpha, as cairo
    // requires. A channel of 200 with tint 128 becomes 25600 / 255 = 100.
    static void Tint(Raster* r, int red, int green, int blue) {
        // Cairo requires a flush before its pixels are touched directly, and mark_dirty afterwards
        // so that it doesn't use stale contents.
        cairo_surface_flush(r->Surface());
        unsigned char* data = cairo_image_surface_get_data(r->Surface());
        int stride = cairo_image_surface_get_stride(r->Surface());
        for (int y = 0; y < r->Height(); ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < r->Width(); ++x) {
                uint32_t p = row[x];
                uint32_t a = p >> 24, cr = (p >> 16) & 255, cg = (p >> 8) & 255, cb = p & 255;
                row[x] = (a << 24) | ((cr * red / 255) << 16) | ((cg * green / 255) << 8) |
                         (cb * blue / 255);
            }
        }
        cairo_surface_mark_dirty(r->Surface());
    }

    bool Flush(std::string* error) {
        // Before the first screen command there is nothing to write, which counts as success.
        if (!screen_.Valid()) return true;
        std::string path = outDir_ + "/" + screenName_ + ".png";
        if (!screen_.WritePng(path)) {
            *error = "cannot write " + path;
            return false;
        }
        return true;
    }

    bool Command(const std::vector<std::string>& t) {
        const std::string& c = t[0];
        double v[6];
        if (c == "screen" && t.size() == 2) {
            std::string error;
            // The finished screen must be written before screen_ and screenName_ are replaced, or
            // it would be lost.
            if (!Flush(&error)) return Fail(error);
            screen_ = Raster(kScreenW, kScreenH);
            screenName_ = t[1];
            cairo_t* cr = cairo_create(screen_.Surface());
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            return true;
        }
        // The commands below, layout included, need a screen command before them.
        if (!screen_.Valid()) return Fail("no screen yet");
        if (c == "layout" && t.size() == 6 && Numbers(t[1], v, 1) && Numbers(t[2], v + 1, 2) &&
            Numbers(t[3], v + 3, 1) && Numbers(t[4], v + 4, 1) && Numbers(t[5], v + 5, 1)) {
            // Layouts are keyed by board width and survive a change of screen. Giving the same
            // width again replaces the earlier one.
            layouts_[int(v[0])] = Layout{v[1], v[2], v[3], v[4], v[5]};
            return true;
        }
        if (c == "draw" && t.size() >= 4 && Numbers(t[2], v, 1) && Numbers(t[3], v + 1, 2)) {
            Options o;
            return ParseOptions(t, 4, &o) && Blit(t[1], int(v[0]), v[1], v[2], o);
        }
        if (c == "cell" && t.size() >= 5 && Numbers(t[1], v, 1) && Numbers(t[3], v + 1, 1) &&
            Numbers(t[4], v + 2, 2)) {
            auto it = layouts_.find(int(v[0]));
            if (it == layouts_.end()) return Fail("no layout for that width");
            const Layout& L = it->second;
            Options o;
            if (!ParseOptions(t, 5, &o)) return false;
            // Set after parsing, so the layout's depth wins over a depth option on the line. In
            // the same way, scaled replaces a value given with scale or corner.
            o.depth = L.depth;
            if (o.scaled) o.scale = L.scale;
            // With ox = 40, cell = 80, column 2 and half, x is 40 + 160 + 40 = 240. Blit applies
            // the depth afterwards, so offsets shrink with it too.
            double x = L.ox + v[2] * L.cell + o.dx + (o.half ? L.cell / 2 : 0);
            double y = L.oy + v[3] * L.cell + o.dy + (o.half ? L.cell / 2 : 0);
            return Blit(t[2], int(v[1]), x, y, o);
        }
        if (c == "fill" && t.size() == 3 && Numbers(t[1], v, 4)) {
            double col[4];
            if (!Numbers(t[2], col, 4)) return Fail("bad colour");
            cairo_t* cr = cairo_create(screen_.Surface());
            cairo_set_source_rgba(cr, col[0] / 255, col[1] / 255, col[2] / 255, col[3] / 255);
            cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            cairo_fill(cr);
            cairo_destroy(cr);
            return true;
        }
        if (c == "outline" && t.size() == 4 && Numbers(t[1], v, 4)) {
            double col[3], width;
            if (!Numbers(t[2], col, 3) || !Numbers(t[3], &width, 1)) return Fail("bad colour");
            cairo_t* cr = cairo_create(screen_.Surface());
            cairo_set_source_rgb(cr, col[0] / 255, col[1] / 255, col[2] / 255);
            cairo_set_line_width(cr, width);
            // Cairo centres a stroke on its path, so a width of 4 reaches 2 pixels outside the
            // rectangle and 2 inside.
            cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            cairo_stroke(cr);
            cairo_destroy(cr);
            return true;
        }
        if (c == "text" && t.size() == 6 && Numbers(t[1], v, 2) && Numbers(t[2], v + 2, 1))
            return Text(t, v);
        if (c == "number" && t.size() >= 6) return Number(t);
        return Fail("unknown or malformed " + c);
    }

    bool Text(const std::vector<std::string>& t, const double* v) {
        double rgb[3], align;
        if (!Numbers(t[3], rgb, 3) || !Numbers(t[4], &align, 1)) return Fail("bad text command");
        cairo_t* cr = cairo_create(screen_.Surface());
        cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, v[2]);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, t[5].c_str(), &ext);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        // Align 1 centres the text on x, 2 ends it at x, and other values start it there.
        double x = v[0] - (align == 1 ? ext.x_advance / 2 : align == 2 ? ext.x_advance : 0);
        // show_text places the baseline, so the font's descent is taken off to keep descenders
        // above y, with 2 pixels to spare. For y = 100 and a descent of 5, the baseline is at 93.
        cairo_move_to(cr, x, v[1] - 2 - fe.descent);
        cairo_set_source_rgb(cr, rgb[0] / 255, rgb[1] / 255, rgb[2] / 255);
        cairo_show_text(cr, t[5].c_str());
        cairo_destroy(cr);
        return true;
    }

    // As the game's plain image number: digits left to right, each advancing
    // by its own width, centred on y.
    bool Number(const std::vector<std::string>& t) {
        double zero, value, pos[2], align, zeros = 0;
        if (!Numbers(t[2], &zero, 1) || !Numbers(t[3], &value, 1) || !Numbers(t[4], pos, 2) ||
            !Numbers(t[5], &align, 1))
            return Fail("bad number command");
        if (t.size() == 8 && t[6] == "zeros" && !Numbers(t[7], &zeros, 1)) return Fail("bad zeros");
        LoadedSheet* s = Sheet(t[1]);
        if (!s) return Fail("cannot load sheet " + t[1]);
        // The fraction is dropped, then zeros pads on the left to a minimum length: 7 with zeros 3
        // gives "007", while 1234 stays as it is.
        std::string digits = std::to_string(static_cast<long long>(value));
        while (int(digits.size()) < int(zeros)) digits = "0" + digits;
        auto width = [&](char ch) {
            int fr = int(zero) + (ch - '0');
            return fr < int(s->table.size()) ? s->table[fr].width : 0;
        };
        int sum = 0;
        for (char ch : digits) sum += width(ch);
        // sum is an int, so centring rounds down to whole pixels: a total width of 45 shifts the
        // start by 22.
        double x = pos[0] - (align == 1 ? sum / 2 : align == 2 ? sum : 0);
        for (char ch : digits) {
            int fr = int(zero) + (ch - '0');
            Options o;
            // Blit subtracts centerX again, so adding it here puts the digit's left edge exactly
            // on x.
            if (!Blit(t[1], fr, x + s->table[fr].centerX, pos[1], o)) return false;
            x += width(ch);
        }
        return true;
    }

    std::string sheetDir_, outDir_;
    std::map<std::string, std::unique_ptr<LoadedSheet>> sheets_;
    std::map<int, Layout> layouts_;
    Raster screen_;
    std::string screenName_;
    // Reason for the last failed command. Run puts the script's line number in front of it.
    std::string why_;
};

}  // namespace

bool RenderMockups(const std::string& scriptPath, const std::string& sheetDir,
                   const std::string& outDir, std::string* error) {
    std::ifstream in(scriptPath);
    if (!in) {
        *error = "cannot read " + scriptPath;
        return false;
    }
    std::ostringstream text;
    // An empty script gives an empty string, so Run succeeds and writes no image.
    text << in.rdbuf();
    Mockup m(sheetDir, outDir);
    return m.Run(text.str(), error);
}

}  // namespace sheets
