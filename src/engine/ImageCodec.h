// Image decoding and encoding for the engine (libpng and libjpeg, with limits).
//
// Every decoder takes untrusted bytes: sizes are checked against
// kMaxImageSide before any pixel buffer is allocated, libpng runs with user
// limits on size, chunk cache and chunk size, and a failure leaves the output
// empty. Pixels come out as straight (not premultiplied) RGBA8, top row first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

constexpr int kMaxImageSide = 4096;

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // width * height * 4
};

bool DecodePng(const unsigned char* data, size_t len, RgbaImage* out);
bool DecodeJpeg(const unsigned char* data, size_t len, RgbaImage* out);
// PNG or JPEG, told apart by the content's signature.
bool DecodeImage(const unsigned char* data, size_t len, RgbaImage* out);
// Width and height from a PNG header, without decoding; false when not a PNG
// or larger than the limit.
bool ReadPngSize(const unsigned char* data, size_t len, int* width, int* height);
bool EncodePngFile(const std::string& path, const unsigned char* rgba, int width, int height);

}  // namespace engine
