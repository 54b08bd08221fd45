// The file calls a save goes through, one table so that tests can fail any
// of them or stop the sequence after one, as a crash would.
#pragma once

#include <sys/types.h>

#include <cstddef>

struct SaveFileOps {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    // Opens the directory, fsyncs it and closes it; 0 on success.
    int (*syncDir)(const char* dir);
};

// The system's calls; SaveData uses whatever this table holds.
extern SaveFileOps g_SaveFileOps;
SaveFileOps SystemSaveFileOps();
