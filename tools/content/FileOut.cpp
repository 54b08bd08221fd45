/*
 * Reads, lists and writes files through C stdio and POSIX calls. A write first creates the parent
 * folders, then fills a temporary file beside the target and renames it into place, so the target
 * is never seen half written.
 */
#include "FileOut.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace content {

bool MakeFolders(const std::string& dir) {
    if (dir.empty()) return true;
    std::string partial;
    // Each slash, and the end of the string, closes a prefix to create: "a/b" makes "a", then
    // "a/b". A leading slash gives an empty prefix, which is skipped.
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
        if (i < dir.size()) partial += dir[i];
    }
    return true;
}

std::vector<std::string> ListFiles(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        struct stat st;
        std::string path = dir + "/" + e->d_name;
        // The type test also drops "." and ".."; a link to a regular file is listed, since stat
        // follows links.
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(e->d_name);
    }
    closedir(d);
    return names;
}

bool WriteFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash))) return false;
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. It comes first in the
    // expression so that the file is closed even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* out, size_t maxBytes) {
    out->clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char chunk[65536];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof(chunk), f);
        if (n == 0) break;
        // Tested before appending: exactly maxBytes is accepted, one byte more is refused.
        if (out->size() + n > maxBytes) {
            ok = false;
            break;
        }
        out->insert(out->end(), chunk, chunk + n);
    }
    // A zero from fread means either end of file or an error; only ferror tells them apart.
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) out->clear();
    return ok;
}

}  // namespace content
