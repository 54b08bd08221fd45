#include "engine/Texture.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Renderer.h"

namespace engine {

Texture::~Texture() {
    if (handle_ && GetRenderer() && GetRenderer()->Generation() == generation_) GetRenderer()->DeleteTexture(handle_);
}

Texture* Texture::FromPixels(unsigned char* rgba, int width, int height, const std::string& label) {
    Renderer* r = GetRenderer();
    if (!r || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    bool opaque = true;
    const size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) {
        unsigned char* p = rgba + i * 4;
        if (p[3] != 255) {
            opaque = false;
            p[0] = static_cast<unsigned char>((p[0] * p[3] + 127) / 255);
            p[1] = static_cast<unsigned char>((p[1] * p[3] + 127) / 255);
            p[2] = static_cast<unsigned char>((p[2] * p[3] + 127) / 255);
        }
    }
    unsigned handle = r->CreateTexture(rgba, width, height);
    if (!handle) return nullptr;
    Texture* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->handle_ = handle;
    t->generation_ = r->Generation();
    t->opaque_ = opaque;
    t->label_ = label;
    return t;
}

Texture* Texture::CreateWithData(const unsigned char* data, size_t len, const std::string& label) {
    Renderer* r = GetRenderer();
    if (!r) return nullptr;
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

Texture* Texture::CreateWithFile(const char* name) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::Get()->GetFileData(name, &bytes)) return nullptr;
    return CreateWithData(bytes.data(), bytes.size(), name);
}

Texture* Texture::CreateWithRgba(const unsigned char* rgba, int width, int height,
                                 const std::string& label) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    std::vector<unsigned char> copy(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return FromPixels(copy.data(), width, height, label);
}

}  // namespace engine
