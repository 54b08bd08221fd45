/*
 * Turns catalogue entries into PNG files and frame tables. RenderFrame and BuildImage both build a
 * parameter list and hand it to Render, which expands the shared definitions and the source, wraps
 * them in one SVG document and rasterises it. BuildSheet renders its frames first, since Pack
 * needs the trimmed sizes, then copies the boxes onto the page and completes the table before
 * writing. The first failure ends the work with false and a message in *error.
 */
#include "SheetBuilder.h"

#include <utility>

#include "Packer.h"

namespace sheets {

namespace {

constexpr int kGap = 2;

// Size and viewBox share w and h, so one SVG unit is one pixel. A frame at (100, 40) gets a
// viewBox starting "100 40", which puts the source's point (100, 40) at pixel (0, 0).
std::string Document(const std::string& defs, const std::string& body, int x, int y, int w, int h) {
    std::string size = "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
    std::string box = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + size +
           " viewBox=\"" + box + "\"><defs>" + defs + "</defs>" + body + "</svg>";
}

void AddNumber(std::vector<Param>* params, const char* key, double v) {
    params->push_back(Param{key, FormatNumber(v)});
}

bool Render(const Template& tmpl, const std::string& source, std::vector<Param> params, int x, int y, int w, int h,
            Raster* raster, std::string* error) {
    std::string defs, body;
    if (!tmpl.ExpandFile("defs.svgf", params, &defs, error)) return false;
    if (!tmpl.ExpandFile(source, params, &body, error)) return false;
    if (!RenderSvg(Document(defs, body, x, y, w, h), w, h, raster, error)) {
        *error = source + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace

bool RenderFrame(const Template& tmpl, const CatalogueFrame& f, Raster* raster, Box* box, AniFrame* ani,
                 std::string* error) {
    std::vector<Param> params;
    AddNumber(&params, "ax", f.anchors[0].x);
    AddNumber(&params, "ay", f.anchors[0].y);
    AddNumber(&params, "rx", f.rectX);
    AddNumber(&params, "ry", f.rectY);
    AddNumber(&params, "rw", f.rectW);
    AddNumber(&params, "rh", f.rectH);
    AddNumber(&params, "mx", f.rectX + f.rectW / 2.0);
    AddNumber(&params, "my", f.rectY + f.rectH / 2.0);
    params.insert(params.end(), f.params.begin(), f.params.end());
    if (!Render(tmpl, f.source, params, f.rectX, f.rectY, f.rectW, f.rectH, raster, error)) return false;
    if (f.trim == Trim::None) {
        *box = Box{0, 0, f.rectW, f.rectH};
    } else {
        *box = OpaqueBounds(*raster, f.trim == Trim::Vertical);
        // A trimmed frame must draw something; with Trim::None a blank raster passes.
        if (box->w == 0) {
            *error = "frame " + std::to_string(f.index) + " (line " + std::to_string(f.line) +
                     ") draws nothing inside its rect";
            return false;
        }
    }
    *ani = AniFrame();
    ani->width = box->w;
    ani->height = box->h;
    // Moves the anchor from source coordinates to the trimmed box: anchor x 50, rectX 30 and box x
    // 4 give 16.
    ani->centerX = f.anchors[0].x - f.rectX - box->x;
    ani->centerY = f.anchors[0].y - f.rectY - box->y;
    if (f.hasPivot) {
        ani->hasPivot = true;
        ani->pivotX = f.pivot.x - f.anchors[0].x;
        ani->pivotY = f.pivot.y - f.anchors[0].y;
    }
    return true;
}

bool BuildSheet(const Template& tmpl, const CatalogueSheet& sheet, const std::string& outDir, Raster* pageOut,
                std::vector<AniFrame>* tableOut, std::string* error) {
    std::vector<Raster> rasters(sheet.frames.size());
    std::vector<Box> boxes(sheet.frames.size());
    // Slots follow f.index, while rasters, boxes and items follow catalogue order. An index must
    // be below FrameCount(), and a slot no frame names keeps its default entry.
    std::vector<AniFrame> table(sheet.FrameCount());
    std::vector<PackItem> items(sheet.frames.size());
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const CatalogueFrame& f = sheet.frames[i];
        if (!RenderFrame(tmpl, f, &rasters[i], &boxes[i], &table[f.index], error)) {
            *error = sheet.name + ": " + *error;
            return false;
        }
        items[i].width = boxes[i].w;
        items[i].height = boxes[i].h;
    }
    int pw = 0, ph = 0;
    // Pack must keep items in order, as items[i] is matched with frame i below.
    if (!Pack(&items, kGap, kMaxSide, &pw, &ph)) {
        *error = sheet.name + ": frames do not fit on one " + std::to_string(kMaxSide) + " page";
        return false;
    }
    Raster page(pw, ph);
    if (!page.Valid()) {
        *error = sheet.name + ": cannot allocate page";
        return false;
    }
    cairo_t* cr = cairo_create(page.Surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Box& b = boxes[i];
        // Shifts the raster so the box corner lands on the packed spot: item x 100 with box x 4
        // puts the raster's left edge at 96. The rectangle limits the copy to the box; with the
        // SOURCE operator, transparent margins outside it could erase neighbouring frames.
        cairo_set_source_surface(cr, rasters[i].Surface(), items[i].x - b.x, items[i].y - b.y);
        cairo_rectangle(cr, items[i].x, items[i].y, b.w, b.h);
        cairo_fill(cr);
        AniFrame& a = table[sheet.frames[i].index];
        a.srcX = items[i].x;
        a.srcY = items[i].y;
    }
    cairo_destroy(cr);
    std::string base = outDir + "/" + sheet.name;
    if (!page.WritePng(base + ".png") || !WriteFile(base + ".ani", EncodeAni(table))) {
        *error = "cannot write " + base + ".png/.ani";
        return false;
    }
    // Set after both files are written, so a failed build leaves the caller's page and table
    // untouched.
    if (tableOut) *tableOut = table;
    if (pageOut) *pageOut = std::move(page);
    return true;
}

// Just rw and rh are built in here. defs.svgf is expanded as well, so a placeholder such as ${ax}
// in it fails unless the image supplies ax.
bool BuildImage(const Template& tmpl, const CatalogueImage& image, const std::string& outDir, std::string* error) {
    std::vector<Param> params;
    AddNumber(&params, "rw", image.width);
    AddNumber(&params, "rh", image.height);
    params.insert(params.end(), image.params.begin(), image.params.end());
    Raster r;
    if (!Render(tmpl, image.source, params, 0, 0, image.width, image.height, &r, error)) return false;
    std::string path = outDir + "/" + image.name + ".png";
    if (!r.WritePng(path)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sheets
