// The audio engine: one background-music track and any number of effects.
//
//   engine::AudioEngine* a = engine::AudioEngine::Get();
//   a->PreloadEffect("sound/button.ogg");
//   int id = a->PlayEffect("sound/button.ogg", false);
// Paths are asset names (or full paths). Ogg Vorbis through SDL2_mixer. With
// no audio device (a server, CI) the engine runs silent: every call is still
// accepted, effects still get ids, and nothing is heard. Volumes are 0..1.
// One effect started several times in one frame is mixed once: copies in
// phase would only add up to clipping.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* Get();

    // Opens the device; false (and silent from then on) when there is none.
    bool Open(bool allowDevice);
    // Opens the device on a worker, so that the first frames do not wait for
    // it (call with the rest of SDL set up). Effects preloaded meanwhile are
    // decoded there too; music asked for meanwhile starts once the device is
    // open; effects played meanwhile are not heard.
    void OpenInBackground(bool allowDevice);
    // Once a frame: takes over a device opened in the background.
    void Update();
    bool IsSilent() const { return !device_; }

    void PreloadBackgroundMusic(const char* path);
    void PlayBackgroundMusic(const char* path, bool loop);
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    bool IsBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& BackgroundMusicPath() const { return musicPath_; }
    void SetBackgroundMusicVolume(float v);
    float GetBackgroundMusicVolume() const { return musicVolume_; }

    void PreloadEffect(const char* path);
    int PlayEffect(const char* path, bool loop);
    void StopAllEffects();
    void UnloadEffect(const char* path);
    bool IsEffectLoaded(const char* path) const;
    void SetEffectsVolume(float v);
    float GetEffectsVolume() const { return effectsVolume_; }

private:
    AudioEngine() = default;
    ~AudioEngine();
    bool OpenDevice();
    void OpenerWork();
    void* LoadChunk(const std::string& path);

    bool device_ = false;
    bool opened_ = false;
    void* music_ = nullptr;  // Mix_Music*
    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<std::string, void*> effects_;             // path -> Mix_Chunk* (null when silent or missing)
    std::map<std::string, long long> lastStartFrame_;  // path -> director frame of its last start
    int nextEffectId_ = 1;
    bool musicLoop_ = false;
    // The background opening: its worker, the effects it is to decode and
    // has decoded (both under openMutex_), and whether it is done.
    std::thread opener_;
    std::mutex openMutex_;
    std::vector<std::string> toDecode_;
    std::map<std::string, void*> decoded_;
    std::atomic<bool> openerDone_{false};
    bool openerDevice_ = false;
};

}  // namespace engine
