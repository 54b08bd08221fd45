#include "data/FileManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "data/SaveFileOps.h"
#include "data/SaveImage.h"
#include "engine/FileUtils.h"
#include "engine/Trace.h"

CFileManager* g_FileManager = nullptr;
int g_InstallGame[10];

namespace {

const char kSaveName[] = "gamedata";
const char kTempName[] = "gamedata.tmp";

bool WriteAll(int fd, const unsigned char* data, size_t len) {
    size_t done = 0;
    while (done < len) {
        const ssize_t n = g_SaveFileOps.write(fd, data + done, len - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The image goes to a temporary file that is synced before it replaces the
// save, so "gamedata" is always one whole save: the old one or the new one.
bool ReplaceSaveFile(const std::string& dir, const unsigned char* image, size_t len) {
    const std::string temp = dir + kTempName;
    const std::string target = dir + kSaveName;
    const int fd = g_SaveFileOps.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, image, len) && g_SaveFileOps.fsync(fd) == 0;
    const bool closed = g_SaveFileOps.close(fd) == 0;
    if (!written || !closed || g_SaveFileOps.rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is in place; a failed directory sync only weakens durability.
    g_SaveFileOps.syncDir(dir.empty() ? "." : dir.c_str());
    return true;
}

}  // namespace

bool CFileManager::SaveData() {
    unsigned char image[SAVE_FILE_SIZE];
    BuildSaveImage(image);
    if (!ReplaceSaveFile(engine::FileUtils::Get()->GetWritablePath(), image, sizeof image)) return false;
    engine::TraceLine("save").Int("bytes", SAVE_FILE_SIZE);
    return true;
}

bool CFileManager::LoadData() {
    const std::string path = engine::FileUtils::Get()->GetWritablePath() + kSaveName;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char image[SAVE_FILE_SIZE];
    const size_t len = std::fread(image, 1, sizeof image, f);
    std::fclose(f);
    ApplySaveImage(image, len);
    return true;
}
