/*
 * Drives Sound through the real audio engine on SDL's dummy driver and checks what it leaves
 * behind: trace lines, effect ids, stored paths and the mixer's count of playing channels. The
 * suite writes silent effect files and opens the engine once; each test then draws a frame, builds
 * a Sound and loads slot 0 as the music and slots 1, 3 and 5 as effects. The engine and
 * g_GameOption[0] outlive a test, so the teardown has to stop all playback and switch the sound
 * back on.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/World.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "sound/Sound.h"
#include "ui/test_assets.h"

namespace {

using Lines = std::vector<std::string>;

// Appends the value low byte first, as WAV wants: 22050 (0x5622) becomes the bytes 22 56 00 00.
void Put32(std::string* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A few seconds of 8-bit mono silence; the mixer tells the format by its content.
void WriteQuietSound(const std::string& path) {
    const uint32_t rate = 22050, samples = rate * 5;
    std::string wav = "RIFF";
    // The size counts what follows its own field: 36 bytes of headers plus 110250 samples of one
    // byte each, 110286.
    Put32(&wav, 36 + samples);
    wav += "WAVEfmt ";
    Put32(&wav, 16);
    Put32(&wav, 1u | (1u << 16));  // PCM, one channel
    Put32(&wav, rate);
    Put32(&wav, rate);             // bytes per second
    Put32(&wav, 1u | (8u << 16));  // block align 1, 8 bits
    wav += "data";
    Put32(&wav, samples);
    // Unsigned 8-bit sound rests at 128; zeros would be the lowest level, not the middle.
    wav.append(samples, static_cast<char>(128));
    std::ofstream(path, std::ios::binary) << wav;
}

std::string Started(int slot, const char* name, bool loop) {
    return "\"slot\":" + std::to_string(slot) + ",\"name\":\"sound/" + name +
           ".ogg\",\"loop\":" + (loop ? "true" : "false");
}

// Effects play on the mixer's dummy device, so that what is playing can be
// counted without sound hardware.
class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = TestDir("sound-assets");
        std::filesystem::create_directories(dir + "/sound");
        for (const char* name : {"button", "star", "line"}) WriteQuietSound(dir + "/sound/" + name + ".ogg");
        engine::FileUtils::Get()->SetAssetRoot(dir);
        engine::FileUtils::Get()->SetPopupNotify(false);
        // Must be set before Open, since SDL reads the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(engine::AudioEngine::Get()->Open(true));
    }
    // The engine starts an effect at most once a frame: each test has a frame of its own.
    void SetUp() override {
        engine::Director::Get()->DrawScene();
        ResetWorld();
        sound = new Sound();
        sound->Load2(0, "bg_title");
        sound->Load2(1, "button");
        sound->Load2(3, "star");
        sound->Load2(5, "line");
    }
    void TearDown() override {
        audio->StopBackgroundMusic();
        audio->StopAllEffects();
        delete sound;
        g_GameOption[0] = 1;
    }
    engine::AudioEngine* audio = engine::AudioEngine::Get();
    Sound* sound = nullptr;
};

// The constructor sets the volumes on the shared engine, so making a second Sound sets them again
// for the first one too.
TEST_F(SoundTest, NewInstanceSetsVolumesAndEmptySlots) {
    const Sound fresh;
    EXPECT_FLOAT_EQ(audio->GetEffectsVolume(), 0.9f);
    EXPECT_FLOAT_EQ(audio->GetBackgroundMusicVolume(), 0.6f);
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) {
        EXPECT_EQ(fresh.effectIds[slot], -1);
        EXPECT_EQ(fresh.paths[slot][0], '\0');
    }
}

TEST_F(SoundTest, LoadMakesThePathAndPreloads) {
    EXPECT_STREQ(sound->paths[1], "sound/button.ogg");
    EXPECT_TRUE(audio->IsEffectLoaded("sound/star.ogg"));
    EXPECT_EQ(audio->BackgroundMusicPath(), "sound/bg_title.ogg");
    // 49 characters at most: a longer name is cut, never overflows.
    const std::string longName(60, 'n');
    // With "sound/" and ".ogg" this would be 70 characters; the cut to 49 loses the extension as
    // well.
    sound->Load2(9, longName.c_str());
    EXPECT_EQ(std::strlen(sound->paths[9]), 49u);
    sound->Load2(50, "button");
    sound->Load2(-1, "button");
}

TEST_F(SoundTest, PlayTracesMusicAndEffects) {
    TraceCapture trace("play.trace");
    sound->Play(0, true);
    sound->Play(5, false);
    // A second, different effect may start in the same frame; the once-a-frame limit holds for
    // each effect on its own.
    sound->Play(1, false);
    EXPECT_EQ(trace.Lines("sound"),
              (Lines{Started(0, "bg_title", true), Started(5, "line", false), Started(1, "button", false)}));
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
    EXPECT_NE(sound->effectIds[5], -1);
    EXPECT_NE(sound->effectIds[1], sound->effectIds[5]);
}

// With the switch off, Play writes no trace line and stores no effect id, so the slot still reads
// -1.
TEST_F(SoundTest, SwitchOffSilencesMusicAndEffects) {
    g_GameOption[0] = 0;
    TraceCapture trace("off.trace");
    sound->Play(0, true);
    sound->Play(1, false);
    EXPECT_EQ(trace.Lines("sound"), Lines{});
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying());
    EXPECT_EQ(sound->effectIds[1], -1);
}

TEST_F(SoundTest, SlotsOutsideTheTableAndEmptySlotsPlayNothing) {
    TraceCapture trace("none.trace");
    sound->Play(50, false);
    sound->Play(-1, false);
    sound->Play(2, false);  // never loaded
    sound->Unload(50);
    sound->Stop(50);
    EXPECT_EQ(trace.Lines("sound"), Lines{});
}

// Slot 0 keeps its path through an unload, so the music can play again without a new Load2; an
// effect's slot is emptied and needs one.
TEST_F(SoundTest, UnloadOfTheMusicStopsItButKeepsThePath) {
    TraceCapture trace("music.trace");
    sound->Play(0, true);
    sound->Unload(0);
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying());
    EXPECT_STREQ(sound->paths[0], "sound/bg_title.ogg");
    sound->Play(0, true);
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
    sound->Stop(0);
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying());
    EXPECT_EQ(trace.Lines("sound"), (Lines{Started(0, "bg_title", true), Started(0, "bg_title", true)}));
}

TEST_F(SoundTest, UnloadOfAnEffectClearsOnlyItsSlot) {
    sound->Play(1, false);
    sound->Play(3, false);
    sound->Unload(3);
    EXPECT_EQ(sound->paths[3][0], '\0');
    EXPECT_FALSE(audio->IsEffectLoaded("sound/star.ogg"));
    EXPECT_TRUE(audio->IsEffectLoaded("sound/button.ogg"));
    TraceCapture trace("unload.trace");
    sound->Play(3, false);
    // The button already started once in this frame, so the check below rests on the trace and not
    // on what the mixer plays.
    sound->Play(1, false);
    EXPECT_EQ(trace.Lines("sound"), (Lines{Started(1, "button", false)}));
}

// Slot 3 is loaded but not played here, yet its unload halts the button and the line as well: a
// caller that unloads one effect must expect the others to stop.
TEST_F(SoundTest, UnloadOfAnEffectStopsEveryEffect) {
    sound->Play(1, false);
    sound->Play(5, false);
    EXPECT_EQ(Mix_Playing(-1), 2);
    sound->Unload(3);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Begins a new frame; without it the engine would not start the button a second time.
    engine::Director::Get()->DrawScene();
    sound->Play(1, false);
    sound->Unload(0);  // the music's unload leaves effects alone
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundTest, MusicPausesAndResumesWithTheApp) {
    sound->Play(0, true);
    MainFrame_EnterBackground();
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying());
    MainFrame_EnterForeground();
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
}

}  // namespace
