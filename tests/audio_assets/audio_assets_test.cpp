// The shipped sound effects and music: they decode, last as long as the places
// that play them allow, sit at sane levels, and the music loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "decoded_sound.h"
#include "sound_measures.h"

namespace {

constexpr long kRate = 44100;
constexpr size_t kStepWindow = kRate / 20;  // 50 ms either side of the seam
constexpr double kMaxJumpOverStep = 4.0;
constexpr double kPi = 3.14159265358979323846;

DecodedSound Load(const std::string& name) {
    return DecodeOgg(std::string(LOOMTRAIL_TEST_ASSETS) + "/sound/" + name + ".ogg");
}

struct EffectCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// "line" sounds for every cell a finger crosses and "button" on every press, so
// both must be over at once; stars land half a second apart.
const EffectCase kEffects[] = {
    {"button", 0.03, 0.15}, {"line", 0.02, 0.10}, {"connect", 0.2, 0.6}, {"empty", 0.1, 0.4},
    {"hint", 0.4, 1.2},     {"star", 0.3, 0.8},   {"clear", 1.0, 2.5},
};

TEST(SoundEffects, DecodeFitTheirMomentAndStartAndEndQuietly) {
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        const DecodedSound sound = Load(effect.name);
        ASSERT_TRUE(sound.ok);
        EXPECT_EQ(sound.rate, kRate);
        ASSERT_EQ(sound.channels.size(), 1u);
        EXPECT_GE(sound.Seconds(), effect.minSeconds);
        EXPECT_LE(sound.Seconds(), effect.maxSeconds);
        // Loud enough to hear over the music, never clipped.
        EXPECT_GT(PeakDb(sound.channels), -14.0);
        EXPECT_LT(PeakDb(sound.channels), -0.5);
        // Phone speakers give little below 100 Hz: the power lies above it, where
        // a thump or a stuck oscillator's offset would not.
        EXPECT_GT(PowerAboveDb(sound.channels, sound.rate, 100.0), -2.0);
        // No click going in or coming out: the first sample is near silence (the
        // codec's own noise aside) and the last 10 ms have died away.
        EXPECT_LT(std::fabs(sound.channels[0].front()), 0.03f);
        const size_t tail = kRate / 100;
        EXPECT_LT(RmsDb(sound.channels, sound.Frames() - tail, tail), -50.0);
    }
}

struct MusicCase {
    const char* name;
    size_t frames;  // a whole number of bars
};

const MusicCase kMusic[] = {
    {"bg_title", 16 * 4 * kRate * 60 / 90},  // 16 bars of 4 beats at 90 per minute
    {"bg_game", 16 * 4 * kRate * 60 / 84},   // 16 bars of 4 beats at 84 per minute
};

TEST(Music, LoopsOfWholeBarsWithoutAClickOrAGap) {
    for (const MusicCase& music : kMusic) {
        SCOPED_TRACE(music.name);
        const DecodedSound sound = Load(music.name);
        ASSERT_TRUE(sound.ok);
        EXPECT_EQ(sound.rate, kRate);
        ASSERT_EQ(sound.channels.size(), 2u);
        ASSERT_EQ(sound.Frames(), music.frames);
        EXPECT_GE(sound.Seconds(), 30.0);
        EXPECT_LT(PeakDb(sound.channels), -0.5);

        EXPECT_LE(SeamJumpOverStep(sound.channels, kStepWindow), kMaxJumpOverStep);

        // The music plays through the seam instead of fading out and back in, and
        // no second of it drops out.
        const double overall = RmsDb(sound.channels, 0, sound.Frames());
        const size_t quarter = kRate / 4;
        EXPECT_GT(RmsDb(sound.channels, sound.Frames() - quarter, quarter), overall - 15.0);
        EXPECT_GT(RmsDb(sound.channels, 0, quarter), overall - 15.0);
        for (size_t at = 0; at + kRate <= sound.Frames(); at += kRate)
            EXPECT_GT(RmsDb(sound.channels, at, kRate), overall - 20.0) << "second " << at / kRate;
    }
}

// The seam measure itself, on loops made in code: a tone of whole cycles runs
// smoothly into its start, half a cycle more leaves a click.
TEST(SeamJump, TellsASmoothSeamFromAClick) {
    struct Case {
        double cycles;
        bool smooth;
    };
    for (const Case& c : {Case{441.0, true}, Case{440.5, false}, Case{96.25, false}}) {
        SCOPED_TRACE(c.cycles);
        const size_t n = size_t(kRate);
        Channels channels(2, std::vector<float>(n));
        for (size_t i = 0; i < n; ++i)
            channels[0][i] = channels[1][i] = float(0.5 * std::cos(2.0 * kPi * c.cycles * double(i) / double(n)));
        EXPECT_EQ(SeamJumpOverStep(channels, kStepWindow) <= kMaxJumpOverStep, c.smooth);
    }
}

}  // namespace
