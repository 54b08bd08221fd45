/*
 * Holds a cairo image surface, fills it from SVG text through librsvg and measures its opaque
 * part. RenderSvg draws into a local Raster and moves it to the caller only on success, so a
 * failure leaves the caller's old picture alone. OpaqueBounds then reads pixels through AlphaAt,
 * relying on the flush RenderSvg does at its end. A failed allocation or a move leaves a null
 * surface with zero size, which reads as transparent and refuses to be written.
 */
#include "Raster.h"

#include <librsvg/rsvg.h>

#include <utility>

namespace sheets {

Raster::Raster(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), width_(width), height_(height) {
    // cairo reports failure through an error surface, not a null pointer, so the status has to be
    // asked.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
    }
}

Raster::~Raster() {
    if (surface_) cairo_surface_destroy(surface_);
}

// The assignment destroys any non-null surface_, so the member must already be null here.
Raster::Raster(Raster&& other) noexcept { *this = std::move(other); }

Raster& Raster::operator=(Raster&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

int Raster::AlphaAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are found by the stride, which may be larger than width * 4.
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    // ARGB32 pixels are native-endian 32-bit words, so alpha is the top byte of the word on any
    // machine.
    return static_cast<int>(px >> 24);
}

bool Raster::WritePng(const std::string& path) const {
    if (!surface_) return false;
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool RenderSvg(const std::string& svg, int width, int height, Raster* out, std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        *error = gerror ? gerror->message : "unreadable SVG";
        // The message has been copied into *error by now, so the GError can go.
        if (gerror) g_error_free(gerror);
        return false;
    }
    Raster r(width, height);
    if (!r.Valid()) {
        g_object_unref(handle);
        *error = "cannot allocate raster";
        return false;
    }
    cairo_t* cr = cairo_create(r.Surface());
    RsvgRectangle viewport = {0, 0, static_cast<double>(width), static_cast<double>(height)};
    gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    // Context and handle are released before ok is tested, so both outcomes share the cleanup.
    g_object_unref(handle);
    if (!ok) {
        *error = gerror ? gerror->message : "SVG render failed";
        if (gerror) g_error_free(gerror);
        return false;
    }
    cairo_surface_flush(r.Surface());
    *out = std::move(r);
    return true;
}

Box OpaqueBounds(const Raster& r, bool keepX) {
    // The minimums start past the far edge and the maximums at -1, so the first opaque pixel sets
    // all four.
    int minX = r.Width(), minY = r.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            if (r.AlphaAt(x, y) == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    Box b;
    // A fully transparent picture returns the default box, even with keepX.
    if (maxX < 0) return b;
    // Keeps the full width, so only the empty rows above and below are trimmed.
    if (keepX) {
        minX = 0;
        maxX = r.Width() - 1;
    }
    b.x = minX;
    b.y = minY;
    // Both ends are inclusive: columns 3 to 7 give a width of 5.
    b.w = maxX - minX + 1;
    b.h = maxY - minY + 1;
    return b;
}

}  // namespace sheets
