/*
 * Draws all entries into one image in memory and writes it as a PNG at the end. A first pass gives
 * each entry a column and row, which also yields the sheet's height; a second pass paints the
 * magnified pictures and their numbers.
 */
#include "ContactSheet.h"

#include "Digits.h"
#include "Png.h"

namespace content {

bool WriteContactSheet(const std::string& path, const std::vector<SheetEntry>& entries, const Palette& palette,
                       int magnify, int columns) {
    if (entries.empty() || magnify < 1 || columns < 1) return false;
    const int label = 5 * 2 + 6;
    // Each cell holds the largest picture with a margin of 4 on every side, plus a strip for the
    // number below.
    const int cellW = kMaxPictureSide * magnify + 8, cellH = cellW + label;
    // Lay out first: a group change starts a new row.
    std::vector<int> col(entries.size()), row(entries.size());
    int c = 0, r = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // With 2 columns and groups 0, 0, 0, 1 the entries land at column and row (0,0), (1,0),
        // (0,1) and (0,2).
        if (i > 0 && (entries[i].group != entries[i - 1].group || c == columns)) {
            c = 0;
            ++r;
        }
        col[i] = c++;
        row[i] = r;
    }
    Image sheet;
    sheet.Resize(columns * cellW, (r + 1) * cellH);
    sheet.Fill(236, 230, 214, 255);  // a linen tone, so white pixels show
    for (size_t i = 0; i < entries.size(); ++i) {
        const IndexedPicture& p = *entries[i].picture;
        // Half of the unused width is added on the left, which centres a small picture in its
        // cell.
        int ox = col[i] * cellW + 4 + (kMaxPictureSide - p.width) * magnify / 2;
        int oy = row[i] * cellH + 4 + (kMaxPictureSide - p.height) * magnify / 2;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                uint8_t v = p.At(x, y);
                // Key pixels are not painted, so the background shows through.
                if (v == kKeyIndex) continue;
                for (int dy = 0; dy < magnify; ++dy) {
                    for (int dx = 0; dx < magnify; ++dx) {
                        unsigned char* o = sheet.At(ox + x * magnify + dx, oy + y * magnify + dy);
                        o[0] = palette.rgb[v][0];
                        o[1] = palette.rgb[v][1];
                        o[2] = palette.rgb[v][2];
                    }
                }
            }
        }
        DrawNumber(&sheet, col[i] * cellW + 4, row[i] * cellH + cellW, entries[i].number, 2, 60, 50, 40);
    }
    return WritePng(path, sheet);
}

}  // namespace content
