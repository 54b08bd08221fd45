// The local save file "gamedata" in the writable directory: 12306 bytes,
// little-endian, no header. LoadData runs once at start-up, SaveData after
// every change to progress.
//
// A save writes the whole image to "gamedata.tmp" (or a name of its own when
// something else holds that one), syncs it and renames it over "gamedata",
// so a crash or a full disk leaves the previous file whole. A save that
// exists but cannot be read is never replaced: the game plays on unsaved.
#pragma once

#include <string>

class CFileManager {
public:
    // False when no file was read; every global then keeps its value.
    bool LoadData();
    // False when the new file could not be put in place (said on stderr); the old one stays.
    bool SaveData();

    // Set by LoadData when "gamedata" exists but could not be read.
    bool saveBlocked = false;

private:
    void BlockSaves(const std::string& path, const char* why);
};

extern CFileManager* g_FileManager;

// Ten 32-bit flags carried as they are by the save file and the cloud record.
extern int g_InstallGame[10];

// Told once, when the save cannot be read, by a toast.
constexpr const char* SAVE_BLOCKED_TOAST = "Save file unreadable: not saving";
