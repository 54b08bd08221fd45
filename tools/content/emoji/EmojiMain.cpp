// loomtrail-emoji: makes the committed pictures and palette from the colour
// emoji font and the subject list.
//
//   loomtrail-emoji make FONT SUBJECTS OUTDIR [SHEET.png]
//       renders every subject, reduces each to a few colours, builds the
//       shared palette and writes OUTDIR/palette.txt and OUTDIR/pictures/*.txt
//   loomtrail-emoji check FONT SUBJECTS SRCDIR [EVERY]
//       renders every EVERY-th subject again with the committed palette and
//       compares it with the committed picture
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "FileOut.h"
#include "Sources.h"
#include "emoji/EmojiRender.h"
#include "emoji/Quantize.h"

namespace {

using content::IndexedPicture;
using content::Palette;
using content::Subject;
using emoji::Lab;

// Picture pixels covered less than this are background.
const float kCoverage = 0.5f;

// Colours per picture: enough for shading, few enough to read as thread.
int ColoursFor(int pixels) { return std::min(28, 12 + pixels / 4); }

// One subject reduced to its own few colours.
struct Reduced {
    // Width and height in pixels; cluster holds size * size entries, row by row.
    int size = 0;
    std::vector<int> cluster;  // per pixel, -1 background
    std::vector<Lab> centres;
    // Pixels that chose each centre, parallel to centres. BuildPalette turns these into weights.
    std::vector<float> counts;
};

// Renders the subject, gathers the colours of the pixels that count as covered, clusters them and
// scatters the result back to pixel positions. The rendered colours are linear light, so they go
// to Lab without passing through sRGB. False means that Render gave no picture; out is then left
// as it was.
bool Reduce(const emoji::EmojiFont& font, const Subject& s, Reduced* out) {
    emoji::LinearPicture lin;
    if (!font.Render(s.codepoint, s.pixels, &lin)) return false;
    out->size = s.pixels;
    out->cluster.assign(static_cast<size_t>(s.pixels) * s.pixels, -1);
    std::vector<emoji::WeightedColour> colours;
    std::vector<int> where;
    for (int y = 0; y < s.pixels; ++y) {
        for (int x = 0; x < s.pixels; ++x) {
            const float* p = lin.At(x, y);
            // A thinly covered edge pixel becomes background outright. Its colour stays out of the
            // clustering too, so it cannot pull a centre. Exactly 0.5 counts as covered.
            if (p[3] < kCoverage) continue;
            emoji::WeightedColour wc;
            wc.lab = emoji::LinearRgbToLab(p[0], p[1], p[2]);
            wc.weight = 1.0f;
            colours.push_back(wc);
            where.push_back(y * s.pixels + x);
        }
    }
    std::vector<int> assignment;
    // A 32 pixel picture asks for 12 + 32 / 4 = 20 colours, and from 64 pixels on the cap of 28
    // holds. Cluster may return fewer, so counts takes its size from the result and not from the
    // number asked for.
    out->centres = emoji::Cluster(colours, ColoursFor(s.pixels), &assignment);
    out->counts.assign(out->centres.size(), 0.0f);
    // where and assignment run in parallel with colours: entry i says which pixel the colour came
    // from and which centre it went to. With no covered pixel the loop does nothing and the
    // picture stays background.
    for (size_t i = 0; i < where.size(); ++i) {
        out->cluster[where[i]] = assignment[i];
        out->counts[assignment[i]] += 1.0f;
    }
    return true;
}

// Converts the 8-bit entries back to Lab for Nearest. The position in the result must equal the
// palette index, which is why the key entry gets a far-off placeholder instead of being left out.
std::vector<Lab> PaletteLab(const Palette& palette) {
    std::vector<Lab> labs;
    for (int i = 0; i < 256; ++i) {
        if (i == content::kKeyIndex) {
            labs.push_back(Lab{1e6f, 1e6f, 1e6f});  // never the nearest
            continue;
        }
        float lin[3];
        for (int c = 0; c < 3; ++c) lin[c] = emoji::SrgbToLinear(palette.rgb[i][c] / 255.0f);
        labs.push_back(emoji::LinearRgbToLab(lin[0], lin[1], lin[2]));
    }
    return labs;
}

// Looks up one palette entry per centre, not per pixel, so pixels of one cluster keep one colour.
// Two centres may land on the same entry, and the picture then has fewer colours than clusters.
IndexedPicture MapToPalette(const Reduced& r, const std::vector<Lab>& paletteLab) {
    std::vector<int> entryOf(r.centres.size());
    for (size_t c = 0; c < r.centres.size(); ++c) entryOf[c] = emoji::Nearest(r.centres[c], paletteLab);
    IndexedPicture p;
    p.width = p.height = r.size;
    // Start as background; the loop below overwrites just the pixels that have a cluster.
    p.pixels.assign(r.cluster.size(), content::kKeyIndex);
    for (size_t i = 0; i < r.cluster.size(); ++i) {
        if (r.cluster[i] >= 0) p.pixels[i] = static_cast<uint8_t>(entryOf[r.cluster[i]]);
    }
    return p;
}

// The shared palette: every picture's colours, weighted so that a small but
// distinct detail still gets an entry of its own.
Palette BuildPalette(const std::vector<Reduced>& all) {
    std::vector<emoji::WeightedColour> colours;
    for (const Reduced& r : all) {
        for (size_t c = 0; c < r.centres.size(); ++c) {
            // Cluster can return a centre that no colour chose. Four equally weighted colours A A
            // A B split into AA and AB, then AB into A and B, which gives A twice. Nearest sends
            // ties to the first A, so the second has a count of 0.
            if (r.counts[c] <= 0) continue;
            // The square root narrows the gap between areas: 400 pixels weigh 20 and 4 pixels
            // weigh 2, a ratio of 10 instead of 100.
            colours.push_back(emoji::WeightedColour{r.centres[c], std::sqrt(r.counts[c])});
        }
    }
    // Cluster fills this, but the sort below renumbers the centres, so it must not be used as
    // palette indices. MapToPalette finds the entries by distance instead.
    std::vector<int> assignment;
    // 255 and not 256, because one slot belongs to the key colour.
    std::vector<Lab> centres = emoji::Cluster(colours, 255, &assignment);
    // Darkest first, so the palette file reads as a ramp.
    std::stable_sort(centres.begin(), centres.end(), [](const Lab& a, const Lab& b) { return a.l < b.l; });
    Palette palette;
    // Counts centres apart from i, since the key slot takes an index but no centre.
    size_t next = 0;
    for (int i = 0; i < 256; ++i) {
        if (i == content::kKeyIndex) {
            palette.rgb[i][0] = 254;
            palette.rgb[i][1] = 0;
            palette.rgb[i][2] = 255;
            continue;
        }
        if (next < centres.size()) {
            emoji::LabToSrgb8(centres[next++], palette.rgb[i]);
        } else {
            // With fewer than 255 centres the remaining slots are black. PaletteLab still offers
            // them to Nearest like other entries.
            palette.rgb[i][0] = palette.rgb[i][1] = palette.rgb[i][2] = 0;
        }
        // A stitch colour must never be the key colour.
        if (palette.rgb[i][0] == 254 && palette.rgb[i][1] == 0 && palette.rgb[i][2] == 255) palette.rgb[i][0] = 253;
    }
    return palette;
}

// Prints the reason itself, so the callers just return 1.
bool LoadSubjects(const char* path, std::vector<Subject>* subjects) {
    std::string text, error;
    if (!content::ReadTextFile(path, &text)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    if (!content::ParseSubjects(text, path, subjects, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

// Works in two passes, because the shared palette needs the colours of every subject before a
// single picture can be mapped. Nothing is written until all glyphs have rendered, so a missing
// glyph leaves the output directory untouched. A write that fails later leaves the files written
// before it in place.
int Make(const char* fontPath, const char* subjectsPath, const std::string& outDir, const char* sheet) {
    emoji::EmojiFont font;
    if (!font.Open(fontPath)) {
        std::fprintf(stderr, "cannot open font %s\n", fontPath);
        return 1;
    }
    std::vector<Subject> subjects;
    if (!LoadSubjects(subjectsPath, &subjects)) return 1;
    // Sized once so that reduced[i], pictures[i] and subjects[i] stay the same subject throughout.
    std::vector<Reduced> reduced(subjects.size());
    for (size_t i = 0; i < subjects.size(); ++i) {
        if (!Reduce(font, subjects[i], &reduced[i])) {
            std::fprintf(stderr, "%s:%d: the font has no glyph %X\n", subjectsPath, subjects[i].line,
                         subjects[i].codepoint);
            return 1;
        }
    }
    Palette palette = BuildPalette(reduced);
    // Taken from the rounded 8-bit palette and not from the exact centres, because Check has just
    // those rounded values to map against.
    std::vector<Lab> paletteLab = PaletteLab(palette);
    std::vector<IndexedPicture> pictures;
    for (const Reduced& r : reduced) pictures.push_back(MapToPalette(r, paletteLab));
    std::string paletteText = content::FormatPalette(palette);
    if (!content::WriteFileAtomic(outDir + "/palette.txt",
                                  std::vector<unsigned char>(paletteText.begin(), paletteText.end()))) {
        std::fprintf(stderr, "cannot write %s/palette.txt\n", outDir.c_str());
        return 1;
    }
    for (size_t i = 0; i < subjects.size(); ++i) {
        // The title goes in as a line starting with #, ahead of the pixels; Check hands the whole
        // text to ParsePicture.
        std::string text = "# " + subjects[i].title + "\n" + content::FormatPicture(pictures[i]);
        std::string path = outDir + "/pictures/" + subjects[i].FileName() + ".txt";
        if (!content::WriteFileAtomic(path, std::vector<unsigned char>(text.begin(), text.end()))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (sheet) {
        std::vector<content::SheetEntry> entries;
        for (size_t i = 0; i < subjects.size(); ++i) {
            // The entry points into pictures, so that vector must not grow or shrink until the
            // sheet is written. Numbering starts at 1.
            entries.push_back(content::SheetEntry{&pictures[i], static_cast<int>(i) + 1, subjects[i].list});
        }
        content::WriteContactSheet(sheet, entries, palette, 3, 16);
    }
    std::printf("%zu pictures, palette of 256\n", subjects.size());
    return 0;
}

// Repeats the reduction but maps to the committed palette instead of building one, so a sample of
// subjects can be checked without rendering the rest. A subject that cannot be rendered or read
// ends the run at once, while a difference is counted and the run goes on.
int Check(const char* fontPath, const char* subjectsPath, const std::string& srcDir, int every) {
    emoji::EmojiFont font;
    if (!font.Open(fontPath)) {
        std::fprintf(stderr, "cannot open font %s\n", fontPath);
        return 1;
    }
    std::vector<Subject> subjects;
    if (!LoadSubjects(subjectsPath, &subjects)) return 1;
    std::string text, error;
    Palette palette;
    std::string palettePath = srcDir + "/palette.txt";
    if (!content::ReadTextFile(palettePath, &text) || !content::ParsePalette(text, palettePath, &palette, &error)) {
        std::fprintf(stderr, "cannot read the palette %s %s\n", palettePath.c_str(), error.c_str());
        return 1;
    }
    std::vector<Lab> paletteLab = PaletteLab(palette);
    int checked = 0, differ = 0;
    // every must be at least 1, or i would stand still; main sees to that. With 10 the subjects 0,
    // 10, 20 and so on are checked.
    for (size_t i = 0; i < subjects.size(); i += static_cast<size_t>(every)) {
        Reduced r;
        std::string path = srcDir + "/pictures/" + subjects[i].FileName() + ".txt";
        IndexedPicture committed;
        if (!Reduce(font, subjects[i], &r) || !content::ReadTextFile(path, &text) ||
            !content::ParsePicture(text, path, &committed, &error)) {
            std::fprintf(stderr, "%s: cannot compare %s\n", path.c_str(), error.c_str());
            return 1;
        }
        IndexedPicture made = MapToPalette(r, paletteLab);
        ++checked;
        // Palette indices are compared, not colours, so a pixel that moved to another entry of the
        // same colour also counts as a difference.
        if (made.width != committed.width || made.pixels != committed.pixels) {
            std::fprintf(stderr, "%s differs from what the font gives\n", path.c_str());
            ++differ;
        }
    }
    std::printf("%d pictures checked, %d differ\n", checked, differ);
    return differ == 0 ? 0 : 1;
}

}  // namespace

// Exit status 2 means a wrong command line; 1 means that the work failed or, for check, that
// pictures differ.
int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "make") == 0) {
        return Make(argv[2], argv[3], argv[4], argc >= 6 ? argv[5] : nullptr);
    }
    if (argc >= 5 && std::strcmp(argv[1], "check") == 0) {
        // atoi gives 0 for text that is no number, which the next line turns into 1, a check of
        // every subject.
        int every = argc >= 6 ? std::atoi(argv[5]) : 1;
        return Check(argv[2], argv[3], argv[4], every < 1 ? 1 : every);
    }
    std::fprintf(stderr,
                 "usage: loomtrail-emoji make FONT SUBJECTS OUTDIR [SHEET.png]\n"
                 "       loomtrail-emoji check FONT SUBJECTS SRCDIR [EVERY]\n");
    return 2;
}
