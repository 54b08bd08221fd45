/*
 * Turns asset names into full paths, reads whole files into memory and prepares the writable
 * directory. Both roots end in a slash once set, so a path is made by plain joining. An empty
 * asset root stays empty, and names are then relative to the current directory.
 */
#include "engine/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace engine {

FileUtils* FileUtils::Get() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::SetAssetRoot(const std::string& root) {
    assetRoot_ = root;
    if (!assetRoot_.empty() && assetRoot_.back() != '/') assetRoot_ += '/';
}

// Creates each level in turn: "/a/b/" makes "/a/" and then "/a/b/". The leading slash alone is
// skipped. EEXIST is also reported for a plain file of that name, hence the final check that the
// path is a directory.
static bool MakeDirs(const std::string& dir) {
    std::string partial;
    for (size_t i = 0; i < dir.size(); ++i) {
        partial += dir[i];
        if ((dir[i] == '/' && i > 0) || i + 1 == dir.size()) {
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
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
    // Stored only once the directory exists; a failed call leaves the earlier path in place.
    writablePath_ = path;
    return true;
}

std::string FileUtils::FullPathForName(const char* name) const {
    if (!name) return std::string();
    if (name[0] == '/') return name;
    return assetRoot_ + name;
}

bool FileUtils::GetFileData(const char* name, std::vector<unsigned char>* out, size_t maxBytes) {
    out->clear();
    std::string path = FullPathForName(name);
    bool ok = false;
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (f) {
        struct stat st;
        if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            static_cast<unsigned long long>(st.st_size) <= maxBytes) {
            out->resize(static_cast<size_t>(st.st_size));
            // An empty file is a success with no bytes; a read shorter than the size from fstat is
            // a failure.
            size_t got = out->empty() ? 0 : std::fread(out->data(), 1, out->size(), f);
            ok = got == out->size() && !std::ferror(f);
        }
        std::fclose(f);
    }
    if (!ok) {
        out->clear();
        if (popupNotify_) std::fprintf(stderr, "engine: cannot read file \"%s\"\n", path.c_str());
    }
    return ok;
}

}  // namespace engine
