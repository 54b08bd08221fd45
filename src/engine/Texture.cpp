/*
 * Makes textures from image files, encoded bytes or raw RGBA, and keeps bit maps that tell whether
 * a region is wholly opaque or wholly clear. Pixels go through Install, which premultiplies them
 * and fills the maps, to Upload, which creates the renderer's texture and stores the results. File
 * loading tries a prefetched picture first, then reads the file. The deferred route sets only size
 * and label and hands the bytes to TextureDecoder, while a renderer that needs no pixels gets just
 * the size from a PNG header.
 */
#include "engine/Texture.h"

#include <cmath>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Renderer.h"
#include "engine/TextureDecoder.h"

namespace engine {

Texture::~Texture() {
    // The handle means something only to the renderer generation that made it; under another
    // generation the number could name a different texture, so it is just forgotten.
    if (handle_ && GetRenderer() && GetRenderer()->Generation() == generation_) GetRenderer()->DeleteTexture(handle_);
}

// Premultiplies the caller's buffer in place, so its contents are changed afterwards. The caller
// receives the new texture's reference, or null when Install refuses the size or the renderer
// makes no texture.
Texture* Texture::FromPixels(unsigned char* rgba, int width, int height, const std::string& label) {
    Texture* t = new Texture();
    t->label_ = label;
    if (!t->Install(rgba, width, height)) {
        t->Release();
        return nullptr;
    }
    return t;
}

// Expects straight alpha and must run once per picture, since a second pass would darken it again.
// Each row of translucent starts on a fresh word, one bit per texel: a width of 33 takes two
// words. A fully opaque picture ends with both maps empty.
void Texture::Premultiply(unsigned char* rgba, int width, int height, bool* opaque, std::vector<uint32_t>* translucent,
                          std::vector<uint32_t>* clear) {
    *opaque = true;
    const size_t words = (static_cast<size_t>(width) + 31) / 32;
    translucent->assign(words * height, 0);
    // Blocks with ink are marked first, then the marks turned round.
    const int blocksWide = (width + kClearBlock - 1) / kClearBlock,
              blocksHigh = (height + kClearBlock - 1) / kClearBlock;
    const size_t blockWords = (static_cast<size_t>(blocksWide) + 31) / 32;
    clear->assign(blockWords * blocksHigh, 0);
    for (int y = 0; y < height; ++y) {
        uint32_t* inked = &(*clear)[y / kClearBlock * blockWords];
        for (int x = 0; x < width; ++x) {
            unsigned char* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            if (p[3]) inked[x / kClearBlock / 32] |= 1u << (x / kClearBlock % 32);
            if (p[3] == 255) continue;
            *opaque = false;
            (*translucent)[y * words + x / 32] |= 1u << (x % 32);
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha 0
            // gives 0.
            p[0] = static_cast<unsigned char>((p[0] * p[3] + 127) / 255);
            p[1] = static_cast<unsigned char>((p[1] * p[3] + 127) / 255);
            p[2] = static_cast<unsigned char>((p[2] * p[3] + 127) / 255);
        }
    }
    // This also sets the spare bits past the last block of a row; IsRegionClear never reads them,
    // because its block numbers come from texels inside the picture.
    for (uint32_t& w : *clear) w = ~w;
    if (*opaque) {
        translucent->clear();
        clear->clear();
    }
}

bool Texture::Install(unsigned char* rgba, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    bool opaque = true;
    std::vector<uint32_t> translucent, clear;
    Premultiply(rgba, width, height, &opaque, &translucent, &clear);
    return Upload(rgba, width, height, opaque, &translucent, &clear);
}

// Takes pixels that are already premultiplied. Members change only after the renderer has returned
// a handle, so a failure leaves the texture as it was. On success the two maps are swapped in, and
// the caller's vectors hold the old ones.
bool Texture::Upload(const unsigned char* premultiplied, int width, int height, bool opaque,
                     std::vector<uint32_t>* translucent, std::vector<uint32_t>* clear) {
    Renderer* r = GetRenderer();
    if (!r || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    // A deferred picture whose header lied about its size is not shown.
    if ((width_ || height_) && (width != width_ || height != height_)) return false;
    const unsigned handle = r->CreateTexture(premultiplied, width, height);
    if (!handle) return false;
    translucent_.swap(*translucent);
    clear_.swap(*clear);
    width_ = width;
    height_ = height;
    handle_ = handle;
    generation_ = r->Generation();
    opaque_ = opaque;
    return true;
}

// Gives half-open ranges: x 10.5 with width 5 yields 9 to 17. The clamp's negated test also turns
// a NaN into 0. False means that nothing of the picture is within reach.
bool Texture::TexelSpan(const Rect& rect, int* x0, int* x1, int* y0, int* y1) const {
    // Texels the rectangle touches plus the border that filtering reaches,
    // clamped to the picture as clamp-to-edge sampling is.
    auto clamp = [](double v, int hi) { return !(v > 0) ? 0 : (v > hi ? hi : static_cast<int>(v)); };
    *x0 = clamp(std::floor(rect.x) - 1, width_);
    *x1 = clamp(std::ceil(rect.x + rect.w) + 1, width_);
    *y0 = clamp(std::floor(rect.y) - 1, height_);
    *y1 = clamp(std::ceil(rect.y + rect.h) + 1, height_);
    return *x0 < *x1 && *y0 < *y1;
}

bool Texture::IsRegionOpaque(const Rect& rect) const {
    if (opaque_) return true;
    // A picture that is not opaque but has no map has not been examined, so the answer is no.
    if (translucent_.empty() || !(rect.w > 0) || !(rect.h > 0)) return false;
    int x0, x1, y0, y1;
    if (!TexelSpan(rect, &x0, &x1, &y0, &y1)) return false;
    const size_t words = (static_cast<size_t>(width_) + 31) / 32;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = &translucent_[y * words];
        // Tests 32 texels at a time, masking off those outside the span in the first and last
        // words. For x0 = 5 and x1 = 40, word 0 loses its low 5 bits and word 1 keeps its low 8.
        // When x1 is a multiple of 32 the last word is kept whole, as a shift by 32 would be
        // undefined.
        for (int w = x0 / 32; w <= (x1 - 1) / 32; ++w) {
            uint32_t mask = ~0u;
            if (w == x0 / 32) mask &= ~0u << (x0 % 32);
            if (w == (x1 - 1) / 32 && (x1 % 32) != 0) mask &= ~0u >> (32 - x1 % 32);
            if (row[w] & mask) return false;
        }
    }
    return true;
}

// Works in whole blocks, so it can answer no for a clear region that shares a block with ink, but
// a yes holds for every texel in the span. An opaque picture has no map and gives no.
bool Texture::IsRegionClear(const Rect& rect) const {
    if (clear_.empty() || !(rect.w > 0) || !(rect.h > 0)) return false;
    // Past the picture's edge clamp-to-edge sampling reads the edge texels, which the edge blocks hold.
    int x0, x1, y0, y1;
    if (!TexelSpan(rect, &x0, &x1, &y0, &y1)) return false;
    const size_t words = (static_cast<size_t>((width_ + kClearBlock - 1) / kClearBlock) + 31) / 32;
    for (int by = y0 / kClearBlock; by <= (y1 - 1) / kClearBlock; ++by)
        for (int bx = x0 / kClearBlock; bx <= (x1 - 1) / kClearBlock; ++bx)
            if (!(clear_[by * words + bx / 32] & (1u << (bx % 32)))) return false;
    return true;
}

Texture* Texture::CreateWithData(const unsigned char* data, size_t len, const std::string& label) {
    Renderer* r = GetRenderer();
    if (!r) return nullptr;
    // Only the header is read here, so a PNG with damaged image data still gives a texture. Data
    // without a readable PNG size falls through to full decoding.
    if (!r->NeedsPixels()) {
        int w = 0, h = 0;
        if (ReadPngSize(data, len, &w, &h)) {
            Texture* t = new Texture();
            t->width_ = w;
            t->height_ = h;
            t->handle_ = r->CreateTexture(nullptr, w, h);
            t->generation_ = r->Generation();
            t->label_ = label;
            return t;
        }
    }
    RgbaImage img;
    if (!DecodeImage(data, len, &img)) return nullptr;
    return FromPixels(img.pixels.data(), img.width, img.height, label);
}

namespace {

// The image file's bytes; a file that cannot be read is reported once.
bool ReadImageFile(const char* name, std::vector<unsigned char>* bytes) {
    std::string why;
    if (FileUtils::Get()->ReadFile(name, bytes, &why)) return true;
    FileUtils::Get()->ReportLoadFailure(name ? name : "", why);
    return false;
}

}  // namespace

Texture* Texture::FromPrefetched(const char* name) {
    Renderer* r = GetRenderer();
    if (!r || !r->NeedsPixels()) return nullptr;
    Texture* t = new Texture();
    t->label_ = name;
    // The empty texture is offered to the decoder to fill; when there is nothing to take it is
    // released, and the caller loads the file instead.
    if (TextureDecoder::TakePrefetched(name, t)) return t;
    t->Release();
    return nullptr;
}

Texture* Texture::CreateWithFile(const char* name) {
    if (Texture* t = FromPrefetched(name)) return t;
    std::vector<unsigned char> bytes;
    if (!ReadImageFile(name, &bytes)) return nullptr;
    Texture* t = CreateWithData(bytes.data(), bytes.size(), name);
    if (!t) FileUtils::Get()->ReportLoadFailure(name, "damaged or not a PNG image");
    return t;
}

Texture* Texture::CreateWithFileDeferred(const char* name) {
    Renderer* r = GetRenderer();
    // Without a working decoder, or when pixels are not needed, there is nothing to put off, so
    // the file loads at once.
    if (!TextureDecoder::IsEnabled() || !r || !r->NeedsPixels()) return CreateWithFile(name);
    if (Texture* t = FromPrefetched(name)) return t;
    std::vector<unsigned char> bytes;
    if (!ReadImageFile(name, &bytes)) return nullptr;
    int w = 0, h = 0;
    // With no size to give the caller in advance, the picture is decoded now and any failure
    // reported now.
    if (!ReadPngSize(bytes.data(), bytes.size(), &w, &h)) {
        Texture* t = CreateWithData(bytes.data(), bytes.size(), name);
        if (!t) FileUtils::Get()->ReportLoadFailure(name, "damaged or not a PNG image");
        return t;
    }
    Texture* t = new Texture();
    // The size must be set before returning: Sprite::Create takes its rectangle from it, and
    // Upload later refuses a picture of another size.
    t->width_ = w;
    t->height_ = h;
    t->label_ = name;
    TextureDecoder::Submit(t, std::move(bytes));
    return t;
}

Texture* Texture::CreateWithRgba(const unsigned char* rgba, int width, int height, const std::string& label) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    // Install writes over its input, so the caller's const pixels are copied first. The size_t
    // cast keeps the byte count from being computed in int.
    std::vector<unsigned char> copy(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return FromPixels(copy.data(), width, height, label);
}

}  // namespace engine
