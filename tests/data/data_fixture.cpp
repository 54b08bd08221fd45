/*
 * Gives the data tests real files to work on and a known set of progress globals. The fixture
 * makes a fresh scratch directory before each test, points both the asset root and the writable
 * path at it, and removes it afterwards. The other helpers write and read whole files there, or
 * set the globals and turn them into a save image, so a test can change state, save it and compare
 * bytes.
 */
#include "data_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/World.h"
#include "data/SaveImage.h"

std::string MakeScratchDir() {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/loomtrail-data-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) + "/" : std::string();
}

void RemoveTree(const std::string& dir) {
    std::error_code ec;
    // An empty name is what MakeScratchDir returns on failure, so it is skipped. The error code
    // keeps a failed removal from throwing.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its result also
    // reports data that could not be flushed.
    return std::fclose(f) == 0 && ok;
}

Bytes ReadBytes(const std::string& path) {
    Bytes out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    unsigned char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    std::fclose(f);
    return out;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void DataTest::SetUp() {
    dir = MakeScratchDir();
    ASSERT_FALSE(dir.empty());
    engine::FileUtils::Get()->SetAssetRoot(dir);
    ASSERT_TRUE(engine::FileUtils::Get()->SetWritablePath(dir));
    ResetWorld();
}

void DataTest::TearDown() {
    g_SaveFileOps = SystemSaveFileOps();
    RemoveTree(dir);
}

void StartUpProgress() {
    ResetProgress();
    PrepareFirstStart();
}

Bytes CurrentImage() {
    Bytes image(SAVE_FILE_SIZE);
    BuildSaveImage(image.data());
    return image;
}

void FillProgress(unsigned seed) {
    // The multiplier is odd, so different seeds start from different states modulo 2^32.
    unsigned x = seed * 2654435761u + 12345u;
    auto next = [&x]() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    g_Hint = static_cast<int>(next());
    for (auto& row : g_AchiveField) {
        row[ACHIEVE_PROGRESS] = static_cast<int>(next());
        row[ACHIEVE_STATE] = static_cast<int>(next());
    }
    for (unsigned char& b : g_GameOption) b = static_cast<unsigned char>(next());
    for (int list = 0; list < CLEAR_LISTS; ++list) {
        int records = 0;
        unsigned char* bytes = GetClearList(list, &records);
        for (int i = 0; i < records * CLEAR_RECORD_SIZE; ++i) bytes[i] = static_cast<unsigned char>(next());
    }
    for (int& flag : g_InstallGame) flag = static_cast<int>(next());
}
