// Textures: pictures in the renderer, from PNG files, downloaded bytes or
// pixels. A picture that does not decode, or is larger than 4096 x 4096,
// gives no texture (null), never a crash. On the recording back end a PNG file
// is only sized from its header.
#pragma once

#include <string>

#include "engine/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    // An asset name ("bg01.png") or a full path.
    static Texture* CreateWithFile(const char* name);
    // Encoded bytes, PNG or JPEG told by their content.
    static Texture* CreateWithData(const unsigned char* data, size_t len, const std::string& label);
    // Straight RGBA8 pixels, top row first.
    static Texture* CreateWithRgba(const unsigned char* rgba, int width, int height,
                                   const std::string& label);

    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned Handle() const { return handle_; }
    bool IsOpaque() const { return opaque_; }
    const std::string& Label() const { return label_; }

private:
    Texture() = default;
    ~Texture() override;
    static Texture* FromPixels(unsigned char* rgba, int width, int height, const std::string& label);

    int width_ = 0;
    int height_ = 0;
    unsigned handle_ = 0;
    unsigned generation_ = 0;  // the renderer that holds the handle
    bool opaque_ = false;
    std::string label_;
};

}  // namespace engine
