// Rasters for the sheet tool: cairo ARGB32 surfaces (premultiplied), SVG
// rendering through librsvg, trimming to the non-transparent pixels.
#pragma once

#include <cairo.h>

#include <string>

namespace sheets {

// Owns one cairo image surface.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    Raster(Raster&& other) noexcept;
    Raster& operator=(Raster&& other) noexcept;

    bool Valid() const { return surface_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_surface_t* Surface() const { return surface_; }
    // Alpha of pixel (x, y), 0..255.
    int AlphaAt(int x, int y) const;
    bool WritePng(const std::string& path) const;

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Renders a whole SVG document into a width x height raster.
bool RenderSvg(const std::string& svg, int width, int height, Raster* out, std::string* error);
// Smallest box holding every pixel with non-zero alpha; w = 0 when none.
// With keepX the box keeps the raster's full width.
Box OpaqueBounds(const Raster& r, bool keepX);

}  // namespace sheets
