// Textures: pictures in the renderer, from PNG files, downloaded bytes or
// pixels. A picture that does not decode, or is larger than 4096 x 4096,
// gives no texture (null), never a crash. On the recording back end a PNG file
// is only sized from its header. A texture remembers which texels are not
// fully opaque, so that sprites showing only opaque texels can skip blending.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

#include "engine/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    // An asset name ("bg01.png") or a full path. A prefetched picture
    // (TextureDecoder::Prefetch) draws from the next frame on.
    static Texture* CreateWithFile(const char* name);
    // The same, its PNG decoded off the frame when TextureDecoder is on: the
    // texture has its size at once and draws from the next frame on.
    static Texture* CreateWithFileDeferred(const char* name);
    // Encoded bytes, PNG or JPEG told by their content.
    static Texture* CreateWithData(const unsigned char* data, size_t len, const std::string& label);
    // Straight RGBA8 pixels, top row first.
    static Texture* CreateWithRgba(const unsigned char* rgba, int width, int height, const std::string& label);

    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned Handle() const { return handle_; }
    // False while its pixels are still being decoded, or when they never decoded.
    bool IsDrawable() const { return handle_ != 0; }
    bool IsOpaque() const { return opaque_; }
    // True when every texel a draw of rect can sample (the rect and, for
    // bilinear filtering, a one-texel border) is fully opaque. False when
    // the pixels are unknown (recording back end).
    bool IsRegionOpaque(const Rect& rect) const;
    // Whether every texel the rectangle touches (and its filtering border)
    // has alpha 0, so that a draw of it through the default program changes
    // nothing. Known by blocks of kClearBlock texels: false where in doubt.
    bool IsRegionClear(const Rect& rect) const;
    const std::string& Label() const { return label_; }

    static constexpr int kClearBlock = 4;
    // Premultiplies straight pixels in place and notes the translucent texels
    // and the blocks that are clear throughout.
    static void Premultiply(unsigned char* rgba, int width, int height, bool* opaque,
                            std::vector<uint32_t>* translucent, std::vector<uint32_t>* clear);

private:
    // The texels a draw of rect samples, [x0, x1) x [y0, y1); false when none.
    bool TexelSpan(const Rect& rect, int* x0, int* x1, int* y0, int* y1) const;
    Texture() = default;
    ~Texture() override;
    static Texture* FromPixels(unsigned char* rgba, int width, int height, const std::string& label);
    // A texture of name's prefetched pixels (drawable after the next
    // TextureDecoder::FinishPending); null when there are none.
    static Texture* FromPrefetched(const char* name);
    bool Install(unsigned char* rgba, int width, int height);
    // Gives the texture premultiplied pixels (a deferred one: those of its picture).
    bool Upload(const unsigned char* premultiplied, int width, int height, bool opaque,
                std::vector<uint32_t>* translucent, std::vector<uint32_t>* clear);
    friend class TextureDecoder;

    int width_ = 0;
    int height_ = 0;
    unsigned handle_ = 0;
    unsigned generation_ = 0;  // the renderer that holds the handle
    bool opaque_ = false;
    std::vector<uint32_t> translucent_;  // one bit per texel with alpha below 255, rows of whole words
    std::vector<uint32_t> clear_;        // one bit per block of texels all with alpha 0, rows of whole words
    std::string label_;
};

}  // namespace engine
