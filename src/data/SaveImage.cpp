/*
 * Turns the progress globals into the flat save image and back by sending a writer or a reader
 * through the same field walk, so both directions agree on the order of fields.
 */
#include "data/SaveImage.h"

#include <cstdint>
#include <cstring>

#include "data/ProgressFields.h"

namespace {

class ImageWriter {
public:
    explicit ImageWriter(unsigned char* out) : out_(out) {}
    void Int(const int* v) {
        const uint32_t u = static_cast<uint32_t>(*v);
        for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<unsigned char>(u >> (8 * i));
    }
    void Bytes(const unsigned char* src, size_t n) {
        std::memcpy(out_ + pos_, src, n);
        pos_ += n;
    }

private:
    unsigned char* out_;
    size_t pos_ = 0;
};

class ImageReader {
public:
    ImageReader(const unsigned char* data, size_t len) : data_(data), len_(len) {}
    // Replaces only the bytes the image holds, low byte first.
    void Int(int* v) {
        // Starting from the current value keeps the bytes a short image lacks: with only 2C 01
        // left, a value of 10 becomes 300.
        uint32_t u = static_cast<uint32_t>(*v);
        for (int i = 0; i < 4; ++i, ++pos_) {
            if (pos_ >= len_) continue;
            u = (u & ~(0xFFu << (8 * i))) | (static_cast<uint32_t>(data_[pos_]) << (8 * i));
        }
        *v = static_cast<int>(u);
    }
    void Bytes(unsigned char* dst, size_t n) {
        // The end is tested first because the unsigned len_ - pos_ would wrap once pos_ has passed
        // len_.
        const size_t take = pos_ >= len_ ? 0 : (len_ - pos_ < n ? len_ - pos_ : n);
        if (take > 0) std::memcpy(dst, data_ + pos_, take);
        pos_ += n;
    }

private:
    const unsigned char* data_;
    size_t len_;
    size_t pos_ = 0;
};

}  // namespace

// The writer has no bounds check, so a field added to the walk must also be added to this sum and
// to SAVE_FILE_SIZE.
static_assert(4 + 8 * 8 + 3 + 73 * 45 + 3 * 66 * 45 + 40 == SAVE_FILE_SIZE, "save layout");

void BuildSaveImage(unsigned char* out) {
    ImageWriter w(out);
    VisitProgressFields(w, PROGRESS_SAVE_FILE);
}

void ApplySaveImage(const unsigned char* data, size_t len) {
    ImageReader r(data, len);
    VisitProgressFields(r, PROGRESS_SAVE_FILE);
}
