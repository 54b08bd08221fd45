// The local save file "gamedata" in the writable directory: 12306 bytes,
// little-endian, no header. LoadData runs once at start-up, SaveData after
// every change to progress.
//
// A save writes the whole image to "gamedata.tmp", syncs it and renames it
// over "gamedata", so a crash or a full disk leaves the previous file whole.
#pragma once

class CFileManager {
public:
    // False when no file was found; every global then keeps its value.
    bool LoadData();
    // False when the new file could not be put in place; the old one stays.
    bool SaveData();
};

extern CFileManager* g_FileManager;

// Ten 32-bit flags carried as they are by the save file and the cloud record.
extern int g_InstallGame[10];
