#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Audio.h"
#include "engine/FileUtils.h"

namespace {

// The only test of this program that opens a device (SDL's dummy driver, which
// mixes without sound hardware): the audio engine is one per process.
TEST(AudioOpen, WhatIsAskedForWhileTheDeviceOpensTakesEffectOnceItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::FileUtils::Get()->SetAssetRoot(LOOMTRAIL_TEST_ASSETS);
    engine::AudioEngine* audio = engine::AudioEngine::Get();
    audio->OpenInBackground(true);
    // Asked for at once, most likely while the worker is still opening.
    audio->PreloadEffect("sound/button.ogg");
    audio->PlayBackgroundMusic("sound/bg_title.ogg", true);
    EXPECT_TRUE(audio->IsEffectLoaded("sound/button.ogg"));
    EXPECT_EQ(audio->BackgroundMusicPath(), "sound/bg_title.ogg");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio->IsSilent() && std::chrono::steady_clock::now() < deadline) {
        audio->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(audio->IsSilent()) << "the dummy device did not open";
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "music asked for while opening plays once open";
    audio->PlayEffect("sound/button.ogg", false);
    EXPECT_GE(Mix_Playing(-1), 1) << "the effect decoded while opening plays";
    audio->StopBackgroundMusic();
    audio->StopAllEffects();
}

}  // namespace
