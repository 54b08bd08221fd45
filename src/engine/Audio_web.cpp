// The audio engine in a browser: Web Audio, with the browser's own Ogg
// Vorbis decoder (no decoder in the wasm). Sounds are read from the packed
// content and decoded asynchronously; an effect asked for before its sound
// is decoded is skipped, music starts once decoded if still wanted. Browsers
// keep audio suspended until a user gesture: the first touch, click or key
// resumes it. The page sees the context as Module.loomtrailAudio (its state,
// and `started`, the sources started so far). Without Web Audio the engine
// runs silent, as on a server.
#include <emscripten.h>

#include <cstdint>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

// Builds the page-side state and publishes it as Module.loomtrailAudio. The other web_audio
// functions read that object without checking it, so they may be called only after this one has
// returned 1, which device_ records on the C++ side.
EM_JS(int, web_audio_open, (), {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var a;
    try {
        // Slot 0 of sounds is occupied by null from the start, so the first real sound gets handle
        // 1 and handle 0 can stand for "no sound", just as a null pointer does in C++.
        a = {ctx: new Ctx(), sounds: [null], music: null, musicGain: null, effectsGain: null, live: [], started: 0};
    } catch (e) {
        return 0;
    }
    a.musicGain = a.ctx.createGain();
    a.musicGain.connect(a.ctx.destination);
    a.effectsGain = a.ctx.createGain();
    a.effectsGain.connect(a.ctx.destination);
    var unlock = function() {
        // The listeners stay installed, so a context that is suspended again later is resumed by
        // the next gesture too. They are registered for the capture phase, which lets them run
        // before handlers further down the page.
        if (a.ctx.state !== "running") a.ctx.resume();
    };
    ["touchend", "mousedown", "keydown"].forEach(function(t) { window.addEventListener(t, unlock, true); });
    Module.loomtrailAudio = a;
    return 1;
});

// Returns a sound handle (never 0) whose buffer fills in when decoded.
EM_JS(int, web_audio_load, (const char* path), {
    var a = Module.loomtrailAudio;
    var s = {buffer: null, failed: false, onready: null};
    a.sounds.push(s);
    var bytes;
    try {
        // A file that cannot be read still yields a handle. Its buffer stays null, so playing it
        // does nothing.
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        s.failed = true;
        return a.sounds.length - 1;
    }
    a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
        function(b) {
            // onready is set when music was asked for before its decoding ended; it starts that
            // music now.
            s.buffer = b;
            if (s.onready) s.onready();
        },
        function() { s.failed = true; });
    return a.sounds.length - 1;
});

// Empties the slot instead of removing it, because handles are indexes and the later ones would
// shift. A source already playing holds its own reference to the buffer and is not stopped by
// this.
EM_JS(void, web_audio_free, (int handle), {
    var a = Module.loomtrailAudio;
    if (a.sounds[handle]) a.sounds[handle] = null;
});

// Makes a new source and gain for each start, since a Web Audio source can be started only once.
// The volume is therefore fixed at the start, and a later change reaches only later effects.
// Nothing is started while the context is suspended; such effects would otherwise wait and sound
// together on resume.
EM_JS(void, web_audio_effect, (int handle, int loop, float volume), {
    var a = Module.loomtrailAudio;
    var s = a.sounds[handle];
    if (!s || !s.buffer || a.ctx.state !== "running") return;
    var src = a.ctx.createBufferSource();
    src.buffer = s.buffer;
    src.loop = !!loop;
    var g = a.ctx.createGain();
    g.gain.value = volume;
    src.connect(g);
    g.connect(a.effectsGain);
    a.live.push(src);
    src.onended = function() {
        // After web_audio_stop_effects the live list is a new array without this source, so the
        // index can be -1; splicing at -1 would drop the last live source instead.
        var i = a.live.indexOf(src);
        if (i >= 0) a.live.splice(i, 1);
    };
    src.start();
    a.started++;
});

EM_JS(void, web_audio_stop_effects, (), {
    var a = Module.loomtrailAudio;
    a.live.forEach(function(src) { try { src.stop(); } catch (e) {} });
    a.live = [];
});

// Music: one source at a time; pausing remembers the position.
EM_JS(void, web_audio_music_play, (int handle, int loop), {
    var a = Module.loomtrailAudio;
    if (a.music && a.music.src) try { a.music.src.stop(); } catch (e) {}
    var m = {handle: handle, loop: !!loop, src: null, startedAt: 0, offset: 0, paused: false};
    a.music = m;
    var s = a.sounds[handle];
    if (!s) return;
    m.start = function() {
        // Reached from play, from the end of decoding and from resume. Comparing with a.music
        // stops a track that was replaced or stopped while decoding from starting late; a paused
        // one waits for its resume.
        if (a.music !== m || m.paused || !s.buffer) return;
        var src = a.ctx.createBufferSource();
        src.buffer = s.buffer;
        src.loop = m.loop;
        src.connect(a.musicGain);
        // The offset counts total time played, loops included, so it is reduced to a position in
        // the buffer. A looping 10 s track paused after 25 s restarts at 5 s, and startedAt is set
        // 25 s back, so a pause 3 s later stores 28.
        src.start(0, m.offset % s.buffer.duration);
        a.started++;
        m.src = src;
        m.startedAt = a.ctx.currentTime - m.offset;
    };
    if (s.buffer) m.start(); else s.onready = m.start;
});

EM_JS(void, web_audio_music_stop, (), {
    var a = Module.loomtrailAudio;
    if (a.music && a.music.src) try { a.music.src.stop(); } catch (e) {}
    a.music = null;
});

// Repeating the current state returns early. A second resume would otherwise start another source
// on top of the one playing. With no source yet, because decoding is unfinished, pausing only sets
// the flag.
EM_JS(void, web_audio_music_pause, (int pause), {
    var a = Module.loomtrailAudio;
    var m = a.music;
    if (!m || m.paused == !!pause) return;
    m.paused = !!pause;
    if (pause) {
        if (m.src) {
            m.offset = a.ctx.currentTime - m.startedAt;
            try { m.src.stop(); } catch (e) {}
            m.src = null;
        }
    } else {
        m.start();
    }
});

EM_JS(void, web_audio_volumes, (float music, float effects), {
    var a = Module.loomtrailAudio;
    a.musicGain.gain.value = music;
    a.effectsGain.gain.value = effects;
});

// The void* fields shared with the header hold the integer handle itself here. It is never
// dereferenced, and handle 0 converts to and from nullptr.
int Handle(void* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p)); }
void* AsPointer(int handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

AudioEngine* AudioEngine::Get() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::~AudioEngine() = default;

// The page opens its audio at once (Open), so there is no background opening to take over.
void AudioEngine::Update() {}

// Only the first call decides: opened_ is set before the attempt, so later calls return the same
// result and a failure is not retried. The music volume chosen before opening was only stored and
// is applied here.
bool AudioEngine::Open(bool allowDevice) {
    if (opened_) return device_;
    opened_ = true;
    if (!allowDevice || !web_audio_open()) return false;
    device_ = true;
    SetBackgroundMusicVolume(musicVolume_);
    SetEffectsVolume(effectsVolume_);
    return true;
}

void AudioEngine::PreloadBackgroundMusic(const char* path) {
    if (!path) return;
    if (musicPath_ == path && (music_ || !device_)) return;
    // Stops the old track before its handle is freed. This also clears the playing flags, so
    // preloading a different track silences the current one.
    StopBackgroundMusic();
    if (music_) web_audio_free(Handle(music_));
    music_ = nullptr;
    musicPath_ = path;
    if (device_) music_ = AsPointer(web_audio_load(FileUtils::Get()->FullPathForName(path).c_str()));
}

void AudioEngine::PlayBackgroundMusic(const char* path, bool loop) {
    if (!path) return;
    PreloadBackgroundMusic(path);
    // Set after the preload, which may have cleared both flags through StopBackgroundMusic. They
    // are kept without a device too, so the state queries still answer. Playing the same path
    // again restarts it from the beginning.
    musicPlaying_ = true;
    musicPaused_ = false;
    if (music_) web_audio_music_play(Handle(music_), loop);
}

void AudioEngine::StopBackgroundMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (device_) web_audio_music_stop();
}

void AudioEngine::PauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
    if (device_) web_audio_music_pause(1);
}

void AudioEngine::ResumeBackgroundMusic() {
    musicPaused_ = false;
    if (device_) web_audio_music_pause(0);
}

void AudioEngine::SetBackgroundMusicVolume(float v) {
    musicVolume_ = Clamp01(v);
    // The shared effects gain stays at 1 because each effect carries its own volume. Passing
    // effectsVolume_ here as well would apply it twice: 0.5 would be heard as 0.25.
    if (device_) web_audio_volumes(musicVolume_, 1);
}

void* AudioEngine::LoadChunk(const std::string& path) {
    if (!device_) return nullptr;
    return AsPointer(web_audio_load(FileUtils::Get()->FullPathForName(path.c_str()).c_str()));
}

void AudioEngine::PreloadEffect(const char* path) {
    if (!path || effects_.count(path)) return;
    // A null result is stored as well, so the path counts as loaded and is not tried again until
    // UnloadEffect removes it.
    effects_[path] = LoadChunk(path);
}

int AudioEngine::PlayEffect(const char* path, bool loop) {
    if (!path) return 0;
    PreloadEffect(path);
    const int id = nextEffectId_++;
    void* sound = effects_[path];
    const long long frame = Director::Get()->FrameNumber();
    auto last = lastStartFrame_.find(path);
    // If the last start was in frame 3, the first call in frame 7 plays and records 7; a second
    // call in frame 7 finds its own number and is not mixed, yet still gets a new id.
    const bool again = last != lastStartFrame_.end() && last->second == frame;
    lastStartFrame_[path] = frame;
    if (sound && !again) web_audio_effect(Handle(sound), loop, effectsVolume_);
    return id;
}

void AudioEngine::StopAllEffects() {
    if (device_) web_audio_stop_effects();
}

void AudioEngine::UnloadEffect(const char* path) {
    if (!path) return;
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    if (it->second) web_audio_free(Handle(it->second));
    effects_.erase(it);
}

bool AudioEngine::IsEffectLoaded(const char* path) const { return path && effects_.count(path) != 0; }

void AudioEngine::SetEffectsVolume(float v) { effectsVolume_ = Clamp01(v); }

}  // namespace engine
