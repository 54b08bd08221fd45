/*
 * Turns asset names into paths, prepares the writable directory and reads whole files into memory.
 * Names go through FullPathForName, and files are opened by OpenRegular, which accepts regular
 * files only. Failures come back as false with a reason, and load failures are printed once per
 * path. The set of reported paths is guarded by a mutex.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <sys/types.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

FileUtils* FileUtils::Get() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::SetAssetRoot(const std::string& root) {
    assetRoot_ = root;
    // The slash lets FullPathForName simply append the name. An empty root stays empty, as a lone
    // slash would turn relative names into absolute ones.
    if (!assetRoot_.empty() && assetRoot_.back() != '/') assetRoot_ += '/';
}

// Creates each level in turn: "/a/b/" makes "/a/" and then "/a/b/", the leading slash being
// skipped.
static bool MakeDirs(const std::string& dir) {
    std::string partial;
    for (size_t i = 0; i < dir.size(); ++i) {
        partial += dir[i];
        if ((dir[i] == '/' && i > 0) || i + 1 == dir.size()) {
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    // EEXIST is also what mkdir gives for a plain file of that name, so the result is checked to
    // be a directory.
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::SetWritablePath(const std::string& dir) {
    if (dir.empty()) return false;
    // Kept absolute: a relative name would read as an asset name later.
    std::string path = dir;
    if (path[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return false;
        path = std::string(cwd) + "/" + path;
    }
    if (path.back() != '/') path += '/';
    if (!MakeDirs(path)) return false;
    // Stored only once the directory exists; a failed call keeps the previous path.
    writablePath_ = path;
    return true;
}

std::string FileUtils::FullPathForName(const char* name) const {
    if (!name) return std::string();
    if (name[0] == '/') return name;
    return assetRoot_ + name;
}

bool FileUtils::GetFileData(const char* name, std::vector<unsigned char>* out, size_t maxBytes) {
    std::string why;
    const bool ok = ReadFile(name, out, &why, maxBytes);
    if (!ok && popupNotify_)
        std::fprintf(stderr, "engine: cannot read file \"%s\": %s\n", FullPathForName(name).c_str(), why.c_str());
    return ok;
}

namespace {

// Non-blocking: a FIFO or a device in a file's place must not hold the game.
// The open descriptor of a regular file, or -1 with the reason.
int OpenRegular(const std::string& path, struct stat* st, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = std::strerror(errno);
        return -1;
    }
    // Checks the open descriptor, not the path, so the type and size belong to the very file that
    // is read afterwards.
    if (fstat(fd, st) != 0) *why = std::strerror(errno);
    else if (!S_ISREG(st->st_mode)) *why = "not a regular file";
    else return fd;
    ::close(fd);
    return -1;
}

}  // namespace

bool FileUtils::ReadFile(const char* name, std::vector<unsigned char>* out, std::string* why, size_t maxBytes) {
    out->clear();
    const std::string path = FullPathForName(name);
    if (path.empty()) {
        *why = "no name";
        return false;
    }
    struct stat st;
    const int fd = OpenRegular(path, &st, why);
    if (fd < 0) return false;
    bool ok = false;
    // The size is compared before the buffer is allocated, so an oversized file costs no memory.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        *why = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        out->resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < out->size()) {
            const ssize_t n = ::read(fd, out->data() + got, out->size() - got);
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file became shorter after its size was taken. That leaves got below
            // the size and counts as a read error.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // An empty file succeeds with an empty buffer, so callers must go by the return value and
        // not by the size of out.
        ok = got == out->size();
        if (!ok) *why = "read error";
    }
    ::close(fd);
    if (!ok) out->clear();
    return ok;
}

// Only opens the file and reads nothing, so true says that it is a regular file that can be
// opened, not that its content is valid.
bool FileUtils::CheckLoadable(const char* name) {
    const std::string path = FullPathForName(name);
    std::string why = "no name";
    struct stat st;
    const int fd = path.empty() ? -1 : OpenRegular(path, &st, &why);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    ReportLoadFailure(name ? name : "", why);
    return false;
}

void FileUtils::ReportLoadFailure(const std::string& name, const std::string& why) {
    const std::string path = FullPathForName(name.c_str());
    std::lock_guard<std::mutex> lock(reportedMutex_);
    // Keyed by full path, so a relative name and the absolute path it resolves to count as one. A
    // later failure of that path is not printed, even for another reason.
    if (!reported_.insert(path).second) return;
    std::fprintf(stderr, "engine: cannot load \"%s\": %s\n", path.c_str(), why.c_str());
}

}  // namespace engine
