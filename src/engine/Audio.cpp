#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

// Each file is checked first (a FIFO in its place must not block the load)
// and a failure is reported once; also used by the background opener.
void* DecodeEffect(const std::string& path) {
    if (!FileUtils::Get()->CheckLoadable(path.c_str())) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(FileUtils::Get()->FullPathForName(path.c_str()).c_str());
    if (!chunk) FileUtils::Get()->ReportLoadFailure(path, Mix_GetError());
    return chunk;
}

void* OpenMusic(const std::string& path) {
    if (!FileUtils::Get()->CheckLoadable(path.c_str())) return nullptr;
    Mix_Music* music = Mix_LoadMUS(FileUtils::Get()->FullPathForName(path.c_str()).c_str());
    if (!music) FileUtils::Get()->ReportLoadFailure(path, Mix_GetError());
    return music;
}

}  // namespace

AudioEngine* AudioEngine::Get() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::~AudioEngine() {
    if (opener_.joinable()) opener_.join();
}

bool AudioEngine::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(16);
    return true;
}

bool AudioEngine::Open(bool allowDevice) {
    if (opened_) return device_;
    opened_ = true;
    if (!allowDevice || !OpenDevice()) return false;
    device_ = true;
    SetBackgroundMusicVolume(musicVolume_);
    SetEffectsVolume(effectsVolume_);
    return true;
}

void AudioEngine::OpenInBackground(bool allowDevice) {
    if (opened_) return;
    opened_ = true;
    if (allowDevice) opener_ = std::thread([this] { OpenerWork(); });
}

void AudioEngine::OpenerWork() {
    const bool ok = OpenDevice();
    std::unique_lock<std::mutex> lock(openMutex_);
    openerDevice_ = ok;
    // Effects asked for while opening (and while decoding those) decode here.
    while (ok && !toDecode_.empty()) {
        std::vector<std::string> paths;
        paths.swap(toDecode_);
        lock.unlock();
        std::map<std::string, void*> chunks;
        for (const std::string& p : paths) chunks[p] = DecodeEffect(p);
        lock.lock();
        decoded_.insert(chunks.begin(), chunks.end());
    }
    openerDone_ = true;
}

void AudioEngine::Update() {
    if (!opener_.joinable() || !openerDone_) return;
    opener_.join();
    device_ = openerDevice_;
    // An effect unloaded while it was decoding stays unloaded.
    for (const auto& d : decoded_) {
        auto it = effects_.find(d.first);
        if (it != effects_.end()) it->second = d.second;
        else if (d.second) Mix_FreeChunk(static_cast<Mix_Chunk*>(d.second));
    }
    decoded_.clear();
    toDecode_.clear();
    if (!device_) return;
    SetBackgroundMusicVolume(musicVolume_);
    SetEffectsVolume(effectsVolume_);
    if (musicPath_.empty()) return;
    music_ = OpenMusic(musicPath_);
    if (music_ && musicPlaying_) {
        Mix_PlayMusic(static_cast<Mix_Music*>(music_), musicLoop_ ? -1 : 1);
        if (musicPaused_) Mix_PauseMusic();
    }
}

void AudioEngine::PreloadBackgroundMusic(const char* path) {
    Update();
    if (!path) return;
    if (musicPath_ == path && (music_ || !device_)) return;
    StopBackgroundMusic();
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
    musicPath_ = path;
    if (device_) music_ = OpenMusic(path);
    else FileUtils::Get()->CheckLoadable(path);  // a silent run still names a missing file
}

void AudioEngine::PlayBackgroundMusic(const char* path, bool loop) {
    if (!path) return;
    PreloadBackgroundMusic(path);
    musicPlaying_ = true;
    musicPaused_ = false;
    musicLoop_ = loop;
    if (music_) Mix_PlayMusic(static_cast<Mix_Music*>(music_), loop ? -1 : 1);
}

void AudioEngine::StopBackgroundMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (device_) Mix_HaltMusic();
}

void AudioEngine::PauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
    if (device_) Mix_PauseMusic();
}

void AudioEngine::ResumeBackgroundMusic() {
    musicPaused_ = false;
    if (device_) Mix_ResumeMusic();
}

void AudioEngine::SetBackgroundMusicVolume(float v) {
    musicVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (device_) Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME));
}

void* AudioEngine::LoadChunk(const std::string& path) {
    if (device_) return DecodeEffect(path);
    FileUtils::Get()->CheckLoadable(path.c_str());  // a silent run still names a missing file
    return nullptr;
}

void AudioEngine::PreloadEffect(const char* path) {
    Update();
    if (!path || effects_.count(path)) return;
    effects_[path] = nullptr;
    if (opener_.joinable()) {
        std::unique_lock<std::mutex> lock(openMutex_);
        if (!openerDone_) {
            toDecode_.push_back(path);
            return;
        }
        lock.unlock();
        Update();  // it has just finished
    }
    effects_[path] = LoadChunk(path);
}

int AudioEngine::PlayEffect(const char* path, bool loop) {
    Update();
    if (!path) return 0;
    PreloadEffect(path);
    const int id = nextEffectId_++;
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(effects_[path]);
    const long long frame = Director::Get()->FrameNumber();
    auto last = lastStartFrame_.find(path);
    const bool again = last != lastStartFrame_.end() && last->second == frame;
    lastStartFrame_[path] = frame;
    if (chunk && !again) {
        Mix_VolumeChunk(chunk, static_cast<int>(effectsVolume_ * MIX_MAX_VOLUME));
        Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return id;
}

void AudioEngine::StopAllEffects() {
    if (device_) Mix_HaltChannel(-1);
}

void AudioEngine::UnloadEffect(const char* path) {
    if (!path) return;
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    if (it->second) {
        Mix_HaltChannel(-1);
        Mix_FreeChunk(static_cast<Mix_Chunk*>(it->second));
    }
    effects_.erase(it);
}

bool AudioEngine::IsEffectLoaded(const char* path) const { return path && effects_.count(path) != 0; }

void AudioEngine::SetEffectsVolume(float v) { effectsVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace engine
