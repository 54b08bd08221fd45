#include "data/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

const char* Reason(int err) { return err != 0 ? std::strerror(err) : "unknown error"; }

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

// Errors that mean the name is taken by something not ours to remove.
bool NameHeldByOther(int err) {
    return err == EISDIR || err == EACCES || err == EPERM || err == ELOOP || err == ENXIO || err == EEXIST ||
           err == ETXTBSY;
}

// The usual temporary name, or, when something else holds that name (a
// directory, a file we may not write), one of our own that nothing else uses.
int OpenTemp(const std::string& dir, std::string* temp) {
    *temp = dir + kTempName;
    int fd = g_SaveFileOps.open(temp->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        if (!NameHeldByOther(errno)) break;
        *temp = dir + kTempName + "." + std::to_string(getpid()) + "." + std::to_string(attempt);
        fd = g_SaveFileOps.open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    return fd;
}

// The image goes to a temporary file that is synced before it replaces the
// save, so "gamedata" is always one whole save: the old one or the new one.
bool ReplaceSaveFile(const std::string& dir, const unsigned char* image, size_t len, int* err) {
    std::string temp;
    errno = 0;
    const int fd = OpenTemp(dir, &temp);
    if (fd < 0) {
        *err = errno;
        return false;
    }
    bool ok = WriteAll(fd, image, len) && g_SaveFileOps.fsync(fd) == 0;
    if (!ok) *err = errno;
    if (g_SaveFileOps.close(fd) != 0 && ok) {
        ok = false;
        *err = errno;
    }
    if (ok && g_SaveFileOps.rename(temp.c_str(), (dir + kSaveName).c_str()) != 0) {
        ok = false;
        *err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is in place; a failed directory sync only weakens durability.
    g_SaveFileOps.syncDir(dir.empty() ? "." : dir.c_str());
    return true;
}

}  // namespace

bool CFileManager::SaveData() {
    // A save that exists but could not be read is never written over.
    if (saveBlocked) return false;
    unsigned char image[SAVE_FILE_SIZE];
    BuildSaveImage(image);
    const std::string& dir = engine::FileUtils::Get()->GetWritablePath();
    int err = 0;
    if (!ReplaceSaveFile(dir, image, sizeof image, &err)) {
        std::fprintf(stderr, "save: cannot write \"%s%s\": %s\n", dir.c_str(), kSaveName, Reason(err));
        return false;
    }
    engine::TraceLine("save").Int("bytes", SAVE_FILE_SIZE);
    return true;
}

bool CFileManager::LoadData() {
    const std::string path = engine::FileUtils::Get()->GetWritablePath() + kSaveName;
    // Non-blocking, so that a FIFO in the save's place cannot hold the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) BlockSaves(path, Reason(errno));
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        BlockSaves(path, "not a regular file");
        return false;
    }
    unsigned char image[SAVE_FILE_SIZE];
    size_t len = 0;
    while (len < sizeof image) {
        const ssize_t n = ::read(fd, image + len, sizeof image - len);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            BlockSaves(path, Reason(err));
            return false;
        }
        if (n == 0) break;
        len += static_cast<size_t>(n);
    }
    ::close(fd);
    ApplySaveImage(image, len);
    return true;
}

void CFileManager::BlockSaves(const std::string& path, const char* why) {
    saveBlocked = true;
    std::fprintf(stderr, "save: cannot read \"%s\" (%s): playing on without saving\n", path.c_str(), why);
}
