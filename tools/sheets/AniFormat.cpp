/*
 * Converts frame tables between AniFrame vectors and their byte form, and moves whole files in and
 * out of memory. The encoder and the decoder walk the fields in the same order, and the flags byte
 * of each entry tells which optional blocks follow, so a change to one side must be mirrored in
 * the other. The decoder keeps one read position that every step advances, so a single field out
 * of step would shift all that follows. The file functions know nothing of the format; a caller
 * joins the two halves through a byte vector.
 */
#include "AniFormat.h"

#include <cstdio>

namespace sheets {

namespace {

// Keeps the low 16 bits, high byte first: -2 becomes FF FE. Values must lie in -32768..32767 to
// read back unchanged.
void Put16(std::vector<uint8_t>* out, int v) {
    uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    out->push_back(static_cast<uint8_t>(u >> 8));
    out->push_back(static_cast<uint8_t>(u & 0xff));
}

// Checks for two bytes before touching them; on failure neither *pos nor *v changes. The cast
// through int16_t restores the sign, so FF FE reads as 65534 and comes out as -2.
bool Get16(const uint8_t* data, size_t len, size_t* pos, int* v) {
    if (*pos + 2 > len) return false;
    *v = static_cast<int16_t>(static_cast<uint16_t>((data[*pos] << 8) | data[*pos + 1]));
    *pos += 2;
    return true;
}

}  // namespace

// The count goes through the same signed field, so a table may hold at most 32767 frames;
// DecodeAni refuses a negative count.
std::vector<uint8_t> EncodeAni(const std::vector<AniFrame>& frames) {
    std::vector<uint8_t> out;
    Put16(&out, static_cast<int>(frames.size()));
    for (const AniFrame& f : frames) {
        out.push_back(static_cast<uint8_t>((f.hasPivot ? 0x01 : 0x00) | (f.hasSecond ? 0x10 : 0x00)));
        Put16(&out, f.srcX);
        Put16(&out, f.srcY);
        Put16(&out, f.width);
        Put16(&out, f.height);
        Put16(&out, f.centerX);
        Put16(&out, f.centerY);
        if (f.hasPivot) {
            Put16(&out, f.pivotX);
            Put16(&out, f.pivotY);
            Put16(&out, f.pivotReserved[0]);
            Put16(&out, f.pivotReserved[1]);
        }
        if (f.hasSecond)
            for (int v : f.second) Put16(&out, v);
    }
    return out;
}

// On failure *out keeps the entries read before the bad one, so callers must go by the result.
// Bytes after the last entry are ignored.
bool DecodeAni(const uint8_t* data, size_t len, std::vector<AniFrame>* out) {
    out->clear();
    size_t pos = 0;
    int count = 0;
    if (!Get16(data, len, &pos, &count) || count < 0) return false;
    for (int i = 0; i < count; ++i) {
        // The flags byte is read directly, not through Get16, so it needs its own bounds test. An
        // entry takes 13 bytes, plus 8 for each optional block.
        if (pos >= len) return false;
        uint8_t flags = data[pos++];
        AniFrame f;
        int* fields[6] = {&f.srcX, &f.srcY, &f.width, &f.height, &f.centerX, &f.centerY};
        for (int* field : fields)
            if (!Get16(data, len, &pos, field)) return false;
        if (flags & 0x01) {
            f.hasPivot = true;
            if (!Get16(data, len, &pos, &f.pivotX) || !Get16(data, len, &pos, &f.pivotY) ||
                !Get16(data, len, &pos, &f.pivotReserved[0]) || !Get16(data, len, &pos, &f.pivotReserved[1]))
                return false;
        }
        if (flags & 0x10) {
            f.hasSecond = true;
            for (int& v : f.second)
                if (!Get16(data, len, &pos, &v)) return false;
        }
        out->push_back(f);
    }
    return true;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
    out->clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write.
    // Its result counts because buffered bytes may fail to reach the disk only then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace sheets
