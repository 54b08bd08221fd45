/*
 * Plays one background track and short effects through SDL_mixer, on a device opened either at
 * once or by a background thread. While that thread runs, the caller's side only records what is
 * wanted: the music path with its flags, and effect names queued under openMutex_. Update, which
 * the preload and play calls run first, joins the finished thread, takes over its chunks and
 * starts the music asked for meanwhile. In that case device_ turns true only after the join, so
 * code that tests it does not touch g_mixer while the opener is setting it. Without a device,
 * requests are still recorded but nothing sounds.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

// SDL_mixer and the decoders it links (some 16 libraries: ~2 ms of every start
// and ~4 MB resident) are loaded when a device opens, on the opener's thread;
// runs without a device never load them. Every call below is made only once a
// device is open, so only after the table is filled.
struct Mixer {
    // decltype takes only the type from the header, so naming a function here does not link the
    // library in.
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_Init) Init;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_VolumeChunk) VolumeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
};
const Mixer* g_mixer = nullptr;

template <typename F>
bool Find(void* library, const char* name, F* out) {
    *out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return *out != nullptr;
}

// Null when the library or one of its functions is missing: then there is no sound.
const Mixer* LoadMixer() {
    // The static initialiser runs once, so a failed load is remembered and not tried again. The
    // table is static too because the returned pointer outlives the lambda.
    static const Mixer* loaded = []() -> const Mixer* {
        void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!lib) return nullptr;
        static Mixer m;
        const bool ok = Find(lib, "Mix_OpenAudio", &m.OpenAudio) && Find(lib, "Mix_Init", &m.Init) &&
                        Find(lib, "Mix_AllocateChannels", &m.AllocateChannels) &&
                        Find(lib, "Mix_LoadWAV", &m.LoadWAV) && Find(lib, "Mix_LoadMUS", &m.LoadMUS) &&
                        Find(lib, "Mix_FreeChunk", &m.FreeChunk) && Find(lib, "Mix_FreeMusic", &m.FreeMusic) &&
                        Find(lib, "Mix_PlayMusic", &m.PlayMusic) && Find(lib, "Mix_PauseMusic", &m.PauseMusic) &&
                        Find(lib, "Mix_ResumeMusic", &m.ResumeMusic) && Find(lib, "Mix_HaltMusic", &m.HaltMusic) &&
                        Find(lib, "Mix_VolumeMusic", &m.VolumeMusic) && Find(lib, "Mix_VolumeChunk", &m.VolumeChunk) &&
                        Find(lib, "Mix_PlayChannel", &m.PlayChannel) && Find(lib, "Mix_HaltChannel", &m.HaltChannel);
        return ok ? &m : nullptr;
    }();
    return loaded;
}

// Each file is checked first (a FIFO in its place must not block the load)
// and a failure is reported once; also used by the background opener.
void* DecodeEffect(const std::string& path) {
    if (!FileUtils::Get()->CheckLoadable(path.c_str())) return nullptr;
    Mix_Chunk* chunk = g_mixer->LoadWAV(FileUtils::Get()->FullPathForName(path.c_str()).c_str());
    // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the table.
    if (!chunk) FileUtils::Get()->ReportLoadFailure(path, Mix_GetError());
    return chunk;
}

void* OpenMusic(const std::string& path) {
    if (!FileUtils::Get()->CheckLoadable(path.c_str())) return nullptr;
    Mix_Music* music = g_mixer->LoadMUS(FileUtils::Get()->FullPathForName(path.c_str()).c_str());
    if (!music) FileUtils::Get()->ReportLoadFailure(path, Mix_GetError());
    return music;
}

}  // namespace

AudioEngine* AudioEngine::Get() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::~AudioEngine() {
    // Destroying a thread that is still joinable would end the program, so this waits for the
    // opener, its decoding included.
    if (opener_.joinable()) opener_.join();
}

bool AudioEngine::OpenDevice() {
    g_mixer = LoadMixer();
    if (!g_mixer || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (g_mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_mixer->Init(MIX_INIT_OGG);
    // Up to 16 effects sound at once; PlayChannel(-1) looks for a free channel and starts nothing
    // when there is none.
    g_mixer->AllocateChannels(16);
    return true;
}

bool AudioEngine::Open(bool allowDevice) {
    if (opened_) return device_;
    // Set before the attempt and shared with OpenInBackground, so only the first open call has an
    // effect and a failure is final.
    opened_ = true;
    if (!allowDevice || !OpenDevice()) return false;
    // Has to come before the volume calls, since SetBackgroundMusicVolume reaches the mixer only
    // with device_ set.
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
        // Decoding runs unlocked so that PreloadEffect can queue more names meanwhile; the lock is
        // held again when the loop tests the queue.
        lock.unlock();
        std::map<std::string, void*> chunks;
        for (const std::string& p : paths) chunks[p] = DecodeEffect(p);
        lock.lock();
        decoded_.insert(chunks.begin(), chunks.end());
    }
    // Set without releasing the lock since the queue was last found empty. PreloadEffect tests it
    // under the same lock, so with a device a name is either queued in time or loaded by the
    // caller itself.
    openerDone_ = true;
}

void AudioEngine::Update() {
    if (!opener_.joinable() || !openerDone_) return;
    // After the join no other thread uses openerDevice_, decoded_ or toDecode_, so they are read
    // and cleared here without the lock.
    opener_.join();
    device_ = openerDevice_;
    // An effect unloaded while it was decoding stays unloaded.
    for (const auto& d : decoded_) {
        auto it = effects_.find(d.first);
        if (it != effects_.end()) it->second = d.second;
        else if (d.second) g_mixer->FreeChunk(static_cast<Mix_Chunk*>(d.second));
    }
    decoded_.clear();
    toDecode_.clear();
    if (!device_) return;
    SetBackgroundMusicVolume(musicVolume_);
    SetEffectsVolume(effectsVolume_);
    if (musicPath_.empty()) return;
    music_ = OpenMusic(musicPath_);
    // The flags hold the latest wishes: a track stopped during the opening is loaded but not
    // started, and a paused one is started and paused at once.
    if (music_ && musicPlaying_) {
        g_mixer->PlayMusic(static_cast<Mix_Music*>(music_), musicLoop_ ? -1 : 1);
        if (musicPaused_) g_mixer->PauseMusic();
    }
}

void AudioEngine::PreloadBackgroundMusic(const char* path) {
    Update();
    if (!path) return;
    // The same path is left alone when its music is open or there is no device; with a device and
    // a failed open it is tried again.
    if (musicPath_ == path && (music_ || !device_)) return;
    StopBackgroundMusic();
    if (music_) g_mixer->FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
    musicPath_ = path;
    if (device_) music_ = OpenMusic(path);
    else FileUtils::Get()->CheckLoadable(path);  // a silent run still names a missing file
}

void AudioEngine::PlayBackgroundMusic(const char* path, bool loop) {
    if (!path) return;
    PreloadBackgroundMusic(path);
    // Set only after the preload, which clears these flags through StopBackgroundMusic when the
    // path changes.
    musicPlaying_ = true;
    musicPaused_ = false;
    musicLoop_ = loop;
    if (music_) g_mixer->PlayMusic(static_cast<Mix_Music*>(music_), loop ? -1 : 1);
}

void AudioEngine::StopBackgroundMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (device_) g_mixer->HaltMusic();
}

void AudioEngine::PauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
    if (device_) g_mixer->PauseMusic();
}

void AudioEngine::ResumeBackgroundMusic() {
    musicPaused_ = false;
    if (device_) g_mixer->ResumeMusic();
}

void AudioEngine::SetBackgroundMusicVolume(float v) {
    musicVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64.
    if (device_) g_mixer->VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME));
}

void* AudioEngine::LoadChunk(const std::string& path) {
    if (device_) return DecodeEffect(path);
    FileUtils::Get()->CheckLoadable(path.c_str());  // a silent run still names a missing file
    return nullptr;
}

void AudioEngine::PreloadEffect(const char* path) {
    Update();
    if (!path || effects_.count(path)) return;
    // The null entry marks the name as wanted: a repeated call stops at the test above, and Update
    // hands chunks only to names still listed. It stays null after a failed load, which is not
    // retried until the effect is unloaded.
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
    // A second request for the same path in one frame gets its own id but starts no second
    // channel, so two equal sounds do not add up.
    const bool again = last != lastStartFrame_.end() && last->second == frame;
    lastStartFrame_[path] = frame;
    if (chunk && !again) {
        // SetEffectsVolume only stores its value; it reaches a chunk here, when the effect is next
        // started.
        g_mixer->VolumeChunk(chunk, static_cast<int>(effectsVolume_ * MIX_MAX_VOLUME));
        // Channels count repeats, so 0 plays once, while PlayMusic counts plays and is given 1 for
        // that.
        g_mixer->PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return id;
}

void AudioEngine::StopAllEffects() {
    if (device_) g_mixer->HaltChannel(-1);
}

void AudioEngine::UnloadEffect(const char* path) {
    if (!path) return;
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    if (it->second) {
        // Stops every effect, not just this one, so that no channel is still playing the chunk
        // when it is freed.
        g_mixer->HaltChannel(-1);
        g_mixer->FreeChunk(static_cast<Mix_Chunk*>(it->second));
    }
    effects_.erase(it);
}

// True from the first request on, even while the chunk is still being decoded or after its load
// failed.
bool AudioEngine::IsEffectLoaded(const char* path) const { return path && effects_.count(path) != 0; }

void AudioEngine::SetEffectsVolume(float v) { effectsVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace engine
