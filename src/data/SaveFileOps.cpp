/*
 * Supplies the system's versions of the file calls and installs them at start-up.
 */
#include "data/SaveFileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// open is variadic, so it needs this wrapper to match the table's three-argument pointer.
int SysOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int SysSyncDir(const char* dir) {
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int rc = ::fsync(fd);
    ::close(fd);
    return rc;
}

}  // namespace

SaveFileOps SystemSaveFileOps() { return SaveFileOps{SysOpen, ::write, ::fsync, ::close, std::rename, SysSyncDir}; }

SaveFileOps g_SaveFileOps = SystemSaveFileOps();
