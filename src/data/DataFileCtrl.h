// Whole-file reader for the packed data files: open, read field by field,
// close. Little-endian by default; OpenReverseEndian reads 16- and 32-bit
// values big-endian (the sprite-sheet frame tables).
//
// Reads never leave the buffer. At or past the end a read does nothing and a
// value read returns 0. A read that starts inside the buffer but runs past its
// end takes the bytes that remain and treats the missing ones as zero; the
// position then stops at the end.
#pragma once

#include <cstddef>
#include <cstdint>

class DataFileCtrl {
public:
    DataFileCtrl();
    ~DataFileCtrl() { Close(); }
    DataFileCtrl(const DataFileCtrl&) = delete;
    DataFileCtrl& operator=(const DataFileCtrl&) = delete;

    // Asset name relative to the content root; true when data came back.
    bool Open(const char* path);
    bool OpenReverseEndian(const char* path);
    // Takes a copy of bytes already in memory, as if read from a file.
    bool OpenMemory(const unsigned char* data, size_t len, bool reverse);

    void Read(char* dst, int len);
    int ReadByte();
    int ReadChar() { return ReadByte(); }
    int ReadShort();
    int ReadInt();
    void Close();
    int GetSize() const { return static_cast<int>(size & 0xFFFFFFFFu); }

    uint64_t size;
    uint64_t position;
    unsigned char* buffer;
    bool reverseEndian;

private:
    bool Load(const char* path, bool reverse);
    uint32_t ReadValue(int width);
};
