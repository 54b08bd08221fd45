// Music and effect slots over the engine's audio: slot 0 is the background
// music, slots 1.. are effects. Nothing plays while the sound switch is off.
#pragma once

constexpr int SOUND_SLOTS = 50;

// The slots in use: the music of the current screen and the effects the logo
// loads once, named after their files.
enum SoundSlot {
    SOUND_MUSIC = 0,
    SOUND_BUTTON = 1,
    SOUND_CLEAR = 2,
    SOUND_STAR = 3,
    SOUND_EMPTY = 4,
    SOUND_LINE = 5,
    SOUND_CONNECT = 6,
    SOUND_HINT = 7,
};

class Sound {
public:
    Sound();
    void Load2(int slot, const char* name);
    void Play(int slot, bool loop);
    void Stop(int slot);
    void Unload(int slot);

    int effectIds[SOUND_SLOTS];
    char paths[SOUND_SLOTS][250];
};

extern Sound* g_Sound;
