// PNG writing for the content tools (libpng, fixed settings so the bytes
// depend only on the pixels).
#pragma once

#include <string>
#include <vector>

namespace content {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4, straight alpha

    void Resize(int w, int h);
    void Fill(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    unsigned char* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The image as the bytes of an 8-bit RGBA PNG.
bool EncodePng(const Image& image, std::vector<unsigned char>* out);

// Writes the image as an 8-bit RGBA PNG to path via a temporary file, so a
// failure never leaves a partial file behind.
bool WritePng(const std::string& path, const Image& image);

}  // namespace content
