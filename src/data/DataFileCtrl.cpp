/*
 * Copies a whole file or memory block into an owned buffer and hands it out through a moving
 * position. Both open calls go through Load, which ends in OpenMemory, so the buffer is allocated
 * in one place and released by Close. Value reads share one routine that assembles bytes in the
 * order chosen at open.
 */
#include "data/DataFileCtrl.h"

#include <cstring>
#include <vector>

#include "engine/FileUtils.h"

// Every field starts closed, so Close and reads are safe before any Open.
DataFileCtrl::DataFileCtrl() : size(0), position(0), buffer(nullptr), reverseEndian(false) {}

bool DataFileCtrl::Open(const char* path) {
    // A missing file is reported only through the result.
    engine::FileUtils::Get()->SetPopupNotify(false);
    return Load(path, false);
}

bool DataFileCtrl::OpenReverseEndian(const char* path) { return Load(path, true); }

bool DataFileCtrl::Load(const char* path, bool reverse) {
    buffer = nullptr;
    reverseEndian = reverse;
    size = 0;
    position = 0;
    std::vector<unsigned char> bytes;
    if (!path || !engine::FileUtils::Get()->GetFileData(path, &bytes)) return false;
    // The vector dies with this call, so the reader needs the copy that OpenMemory makes.
    return OpenMemory(bytes.data(), bytes.size(), reverse);
}

bool DataFileCtrl::OpenMemory(const unsigned char* data, size_t len, bool reverse) {
    buffer = nullptr;
    reverseEndian = reverse;
    size = 0;
    position = 0;
    // An empty file gives no data, as a failed load does.
    if (!data || len == 0) return false;
    buffer = new unsigned char[len];
    std::memcpy(buffer, data, len);
    size = len;
    return true;
}

void DataFileCtrl::Read(char* dst, int len) {
    if (!dst || len <= 0 || size == 0 || position >= size) return;
    const uint64_t remain = size - position;
    const size_t take = static_cast<uint64_t>(len) < remain ? static_cast<size_t>(len) : static_cast<size_t>(remain);
    std::memcpy(dst, buffer + position, take);
    // With 10 bytes asked for and 4 left, 4 are copied and the other 6 are zeroed here.
    if (take < static_cast<size_t>(len)) std::memset(dst + take, 0, static_cast<size_t>(len) - take);
    position += take;
}

uint32_t DataFileCtrl::ReadValue(int width) {
    if (size == 0 || position >= size) return 0;
    unsigned char bytes[4] = {0, 0, 0, 0};
    const uint64_t remain = size - position;
    const int take = static_cast<uint64_t>(width) < remain ? width : static_cast<int>(remain);
    std::memcpy(bytes, buffer + position, static_cast<size_t>(take));
    position += static_cast<uint64_t>(take);
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        // Bytes 12 34 get shifts 0 and 8 and give 0x3412; reversed, the shifts are 8 and 0 and
        // give 0x1234.
        const int shift = reverseEndian ? 8 * (width - 1 - i) : 8 * i;
        value |= static_cast<uint32_t>(bytes[i]) << shift;
    }
    return value;
}

int DataFileCtrl::ReadByte() { return static_cast<int>(ReadValue(1)); }

// Not sign-extended: bytes FF FF give 65535, so a caller that wants a signed value casts to
// int16_t.
int DataFileCtrl::ReadShort() { return static_cast<int>(ReadValue(2)); }

int DataFileCtrl::ReadInt() { return static_cast<int>(ReadValue(4)); }

void DataFileCtrl::Close() {
    // Null is fine for delete[], so the destructor may run after an explicit Close.
    delete[] buffer;
    buffer = nullptr;
    size = 0;
    position = 0;
}
