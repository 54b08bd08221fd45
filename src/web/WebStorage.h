// The game's data directory in a browser: a folder on IndexedDB, loaded
// before the game starts and written back after every save. The save's own
// temporary file and rename happen in memory first; the sync copies the
// result. A failed load or sync is reported on the page and by a toast,
// and the game goes on (unsaved) rather than stopping.
#pragma once

#include <functional>
#include <string>

namespace web {

constexpr const char* kDataDir = "/data/";

// Mounts the folder and reads it in; then calls ready(true), or ready(false)
// when IndexedDB is missing or refuses (the folder is then memory only).
void MountDataDir(std::function<void(bool)> ready);

// Installs the sync into the save sequence's directory step; failed syncs
// call onFailure with the browser's reason.
void SyncAfterEverySave(std::function<void(const std::string&)> onFailure);

}  // namespace web
