/*
 * Turns PNG or JPEG bytes into RGBA8 pixels, reads a PNG's size from its header, and writes PNG
 * files. Both libraries report errors by longjmp, and that shapes the decoders: the public
 * function checks the signature and owns the row buffer, the inner one does the library work and
 * destroys the library's structs on every way out, and the public one clears the output again
 * after a failure. Width and height are filled in last, once the pixels are complete.
 */
#include "engine/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

constexpr unsigned char kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Read cursor over the caller's bytes, which are not copied; pos never passes len.
struct PngReader {
    const unsigned char* data;
    size_t len;
    size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
    PngReader* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // Compared with what is left, because pos + n could wrap around. png_error does not return, so
    // the copy below runs only when n bytes remain.
    if (n > r->len - r->pos) png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

void PngWarning(png_structp, png_const_charp) {}

// Bad pictures are expected input: fail quietly back to the caller.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// rows lives in the caller: a longjmp out of libpng must not skip a destructor.
bool DecodePngInto(PngReader* reader, RgbaImage* out, std::vector<png_bytep>* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Any libpng error further down comes back here with a nonzero value. png and info are set
    // before this point and not reassigned until the clean-up, so they still hold defined values
    // after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The limits go in before png_read_info, which already parses the header and the chunks ahead
    // of the pixels.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_cache_max(png, 128);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_set_read_fn(png, reader, PngRead);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, nullptr, nullptr, nullptr);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(kMaxImageSide) ||
        h > static_cast<png_uint_32>(kMaxImageSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The steps from here bring every colour type to 8-bit RGBA. A palette picture with
    // transparency gets its alpha from the tRNS chunk; one without becomes RGB and takes the 0xff
    // filler as an opaque alpha.
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Lets png_read_image run all passes of an interlaced picture; like the other transforms it
    // must be requested before png_read_update_info.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below are spaced w * 4 bytes apart, so a longer row would run over its
    // neighbour and past the buffer at the last one.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // At most 4096 * 4096 * 4 bytes, which is 64 MiB.
    out->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    rows->assign(h, nullptr);
    // The rows point into out->pixels, so that vector must not be resized until the read is over.
    for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = out->pixels.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows->data());
    // Reads on to the end chunk, so a file cut off after its pixel data still counts as a failure.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    return true;
}

// mgr has to stay the first member: libjpeg hands back a pointer to it, and JpegFail casts that to
// the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void JpegFail(j_common_ptr cinfo) {
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    longjmp(err->jump, 1);
}

// Warnings end here, so damage that libjpeg can work around still counts as a decoded picture.
void JpegQuiet(j_common_ptr, int) {}

bool DecodeJpegInto(const unsigned char* data, size_t len, RgbaImage* out, std::vector<unsigned char>* row) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
    // The jump target must be ready before jpeg_create_decompress, which already reports its
    // errors through error_exit.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(len));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
        cinfo.image_width > static_cast<JDIMENSION>(kMaxImageSide) ||
        cinfo.image_height > static_cast<JDIMENSION>(kMaxImageSide)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Belongs between the header, which sets a default output colour space, and
    // jpeg_start_decompress, which acts on the choice.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // JPEG has no alpha, so the buffer starts at 255 and the loop below overwrites only the three
    // colour bytes of each pixel.
    out->pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    row->assign(static_cast<size_t>(w) * 3, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline; that
        // advance also ends the loop.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rp = row->data();
        jpeg_read_scanlines(&cinfo, &rp, 1);
        unsigned char* dst = out->pixels.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            dst[x * 4 + 0] = (*row)[x * 3 + 0];
            dst[x * 4 + 1] = (*row)[x * 3 + 1];
            dst[x * 4 + 2] = (*row)[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out->width = w;
    out->height = h;
    return true;
}

}  // namespace

bool DecodePng(const unsigned char* data, size_t len, RgbaImage* out) {
    *out = RgbaImage();
    if (!data || len < 8 || std::memcmp(data, kPngSig, 8) != 0) return false;
    PngReader reader{data, len, 0};
    std::vector<png_bytep> rows;
    if (!DecodePngInto(&reader, out, &rows)) {
        *out = RgbaImage();
        return false;
    }
    return true;
}

bool DecodeJpeg(const unsigned char* data, size_t len, RgbaImage* out) {
    *out = RgbaImage();
    if (!data || len < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return false;
    std::vector<unsigned char> row;
    if (!DecodeJpegInto(data, len, out, &row)) {
        *out = RgbaImage();
        return false;
    }
    return true;
}

// Anything without the PNG signature goes to DecodeJpeg, which checks the first bytes itself and
// leaves the output empty on a mismatch.
bool DecodeImage(const unsigned char* data, size_t len, RgbaImage* out) {
    if (data && len >= 8 && std::memcmp(data, kPngSig, 8) == 0) return DecodePng(data, len, out);
    return DecodeJpeg(data, len, out);
}

// The 24 bytes required cover all that is read: 8 of signature, then 4 each for length, type,
// width and height. On failure *width and *height keep their old values.
bool ReadPngSize(const unsigned char* data, size_t len, int* width, int* height) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    if (!data || len < 24 || std::memcmp(data, kPngSig, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto be32 = [](const unsigned char* p) {
        return (static_cast<unsigned>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    };
    // For example, the bytes 00 00 02 80 give 2 * 256 + 128 = 640.
    unsigned w = be32(data + 16), h = be32(data + 20);
    if (w == 0 || h == 0 || w > static_cast<unsigned>(kMaxImageSide) || h > static_cast<unsigned>(kMaxImageSide))
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool EncodePngFile(const std::string& path, const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One exit serves a failed create call and any later write error, which jumps back here. The
    // destroy call accepts null structs; the file is closed but stays on disk.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a full disk may show up only now; hence the result
    // depends on it.
    return std::fclose(f) == 0;
}

}  // namespace engine
