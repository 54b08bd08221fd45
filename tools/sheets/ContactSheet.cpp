/*
 * Draws an overview picture of a packed page: a heading, then a grid of cells, each with a
 * checkerboard, one frame cut from the page and a caption. The size of the picture follows from
 * the table's length and the cell constants, and the result goes out as a PNG. Each cell saves and
 * restores the cairo state, so its clip and scale do not reach the next one.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>

namespace sheets {

namespace {

constexpr int kColumns = 6;
constexpr int kThumb = 200;
// The 12 extra pixels separate the columns, and the 34 below hold the caption line. Six columns
// make the picture 1272 pixels wide.
constexpr int kCellW = kThumb + 12;
constexpr int kCellH = kThumb + 34;
constexpr int kHeader = 36;

// Squares are counted from the box's own corner, and the clip trims those that cross its right or
// bottom edge.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j) {
        for (int i = 0; i * 10 < w; ++i) {
            double v = ((i + j) & 1) ? 0.78 : 0.62;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

bool WriteContactSheet(const std::string& title, const Raster& page, const std::vector<AniFrame>& table,
                       const std::string& path) {
    // Rounds up to whole rows: 13 frames give 18 / 6 = 3. An empty table gives 0, which the next
    // line raises to 1 so that the picture keeps a body.
    int rows = (static_cast<int>(table.size()) + kColumns - 1) / kColumns;
    Raster sheet(kColumns * kCellW, kHeader + std::max(rows, 1) * kCellH);
    if (!sheet.Valid()) return false;
    cairo_t* cr = cairo_create(sheet.Surface());
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 18);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 8, 24);
    std::string heading = title + "  (" + std::to_string(page.Width()) + " x " + std::to_string(page.Height()) + ")";
    cairo_show_text(cr, heading.c_str());
    cairo_set_font_size(cr, 13);
    for (size_t i = 0; i < table.size(); ++i) {
        const AniFrame& f = table[i];
        // Frame 8 falls in column 2 of row 1, so x is 2 * 212 + 6 = 430 and y is 36 + 234 = 270.
        double x = (i % kColumns) * kCellW + 6;
        double y = kHeader + (i / kColumns) * kCellH;
        Checker(cr, x, y, kThumb, kThumb);
        if (f.width > 0 && f.height > 0) {
            // Shrinks to fit but never enlarges: a 400 x 100 frame gets min(0.5, 2) = 0.5 and is
            // drawn 200 x 50.
            double s = std::min(1.0, std::min(double(kThumb) / f.width, double(kThumb) / f.height));
            cairo_save(cr);
            // The clip is set in picture pixels, before the scale applies, and keeps the frame's
            // neighbours on the page from showing.
            cairo_rectangle(cr, x, y, f.width * s, f.height * s);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, s, s);
            // The offset is in page pixels, because the scale is already in force; it brings the
            // frame's corner to the cell's origin.
            cairo_set_source_surface(cr, page.Surface(), -f.srcX, -f.srcY);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        char label[96];
        if (f.width > 0)
            std::snprintf(label, sizeof label, "#%zu  %dx%d  c %d,%d", i, f.width, f.height, f.centerX, f.centerY);
        else std::snprintf(label, sizeof label, "#%zu  (unused)", i);
        cairo_set_source_rgb(cr, 1, 1, 0.7);
        cairo_move_to(cr, x, y + kThumb + 20);
        cairo_show_text(cr, label);
    }
    cairo_destroy(cr);
    return sheet.WritePng(path);
}

}  // namespace sheets
