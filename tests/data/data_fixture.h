// Shared helpers of the data tests: a scratch directory, little-endian byte
// builders and a fresh set of progress globals.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "data/SaveFileOps.h"
#include "engine/FileUtils.h"

using Bytes = std::vector<unsigned char>;

inline void PutShort(Bytes* b, int v) {
    b->push_back(static_cast<unsigned char>(v & 0xFF));
    b->push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

inline void PutInt(Bytes* b, int v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b->push_back(static_cast<unsigned char>(u >> (8 * i)));
}

inline void PutText(Bytes* b, const char* text, size_t width) {
    std::string s(text);
    s.resize(width, '\0');
    b->insert(b->end(), s.begin(), s.end());
}

std::string MakeScratchDir();
void RemoveTree(const std::string& dir);
bool WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
bool FileExists(const std::string& path);

// Points the asset root and the writable directory at a scratch directory,
// resets the globals to their start-up values and puts the real file calls back.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string SavePath() const { return dir + "gamedata"; }
    std::string dir;  // with a trailing '/'
    CFileManager files;
};

// Start-up state: program defaults, the table built, stage 1 of every list open.
void StartUpProgress();

// The save image of the current globals.
Bytes CurrentImage();

// Fills every saved field from a seed, so two seeds give two different images.
void FillProgress(unsigned seed);
