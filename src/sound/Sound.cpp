/*
 * Keeps one file path per slot and plays by slot number through the engine's audio. Load2 has to
 * fill a slot before Play can use it, as an empty path marks a free slot and Play then does
 * nothing.
 */
#include "sound/Sound.h"

#include <cstdio>
#include <cstring>

#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Trace.h"

Sound* g_Sound = nullptr;

Sound::Sound() {
    engine::AudioEngine* audio = engine::AudioEngine::Get();
    audio->SetEffectsVolume(0.9f);
    audio->SetBackgroundMusicVolume(0.6f);
    std::memset(paths, 0, sizeof paths);
    for (int& id : effectIds) id = -1;
}

// Loading "bg_title" stores "sound/bg_title.ogg". Names over 39 characters are cut, extension
// included.
void Sound::Load2(int slot, const char* name) {
    if (slot < 0 || slot >= SOUND_SLOTS || !name) return;
    // The formatted name fits 49 characters, as the slot table was laid out for.
    char path[50];
    std::snprintf(path, sizeof path, "sound/%s.ogg", name);
    std::snprintf(paths[slot], sizeof paths[slot], "%s", path);
    if (slot == 0) engine::AudioEngine::Get()->PreloadBackgroundMusic(paths[slot]);
    else engine::AudioEngine::Get()->PreloadEffect(paths[slot]);
}

void Sound::Play(int slot, bool loop) {
    if (slot < 0 || slot >= SOUND_SLOTS) return;
    if (paths[slot][0] == '\0') return;
    if (!g_GameOption[0]) return;
    engine::TraceLine("sound").Int("slot", slot).Str("name", paths[slot]).Bool("loop", loop);
    // The loop flag, not the slot, chooses between the music channel and the effects, so slot 0 is
    // to be played with loop set.
    if (loop) engine::AudioEngine::Get()->PlayBackgroundMusic(paths[slot], true);
    else effectIds[slot] = engine::AudioEngine::Get()->PlayEffect(paths[slot], false);
}

void Sound::Stop(int slot) {
    if (slot == 0) engine::AudioEngine::Get()->StopBackgroundMusic();
}

// Slot 0 is only stopped and keeps its path. Unloading an effect stops all effects, not just its
// own, and the path is cleared last because UnloadEffect needs it.
void Sound::Unload(int slot) {
    if (slot < 0 || slot >= SOUND_SLOTS) return;
    if (slot == 0) {
        engine::AudioEngine::Get()->StopBackgroundMusic();
        return;
    }
    engine::AudioEngine::Get()->StopAllEffects();
    engine::AudioEngine::Get()->UnloadEffect(paths[slot]);
    paths[slot][0] = '\0';
}
