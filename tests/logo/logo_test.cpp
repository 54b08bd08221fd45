/*
 * Runs the logo process through real director frames on a recording backend and checks what it
 * loads, what it draws and when it gives way to the title. The suite setup writes small generated
 * assets and launches the app once; the setup before each test then resets the world and installs
 * a new CLogo as the current process. Tests act by setting globals or sending input, call Frame,
 * and read the results from the globals and from the recorded draws. The launch has to come first,
 * since the later steps work on the world it leaves behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Logo.h"
#include "app/ProcessFactory.h"
#include "app/World.h"
#include "data/PuzzleData.h"
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Recording.h"
#include "engine/Texture.h"
#include "frame/Process.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "support/QuietProcess.h"
#include "ui/test_assets.h"

namespace {

struct Sheet {
    int slot;
    const char* name;
};
// In the order the logo loads them; each sheet's one frame is as wide as
// 10 + its place here, so a sheet in the wrong slot shows.
const Sheet kSheets[] = {{3, "bg01"},        {4, "bg02"},        {6, "weftline_01"},  {7, "weftline_02"},
                         {8, "weftline_03"}, {9, "weftline_04"}, {10, "weftline_05"}, {11, "weftline_06"},
                         {13, "hintbg"},     {12, "hint"}};

// Entry i belongs in sound slot i + 1, so "clear" is expected in slot 2.
const char* const kEffects[] = {"button", "clear", "star", "empty", "line", "connect", "hint"};

// Whatever the frame switches to: the logo's successor is not under test.
IProcess* MakeSuccessor(int) { return new QuietProcess(); }

// The engine is given this object's address, so it lives at file scope and outlasts every test.
AppDelegate g_app;

class LogoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A backend that exists means the app is already launched; repeating the setup would
        // launch it a second time.
        if (backend_) return;
        backend_ = engine::CreateRecordingBackend();
        std::string error;
        ASSERT_TRUE(backend_->Init(&error)) << error;
        engine::Director::Get()->SetBackend(backend_.get());

        assets_ = TestDir("logo-assets");
        std::filesystem::create_directories(assets_ + "/data");
        for (size_t i = 0; i < sizeof kSheets / sizeof kSheets[0]; ++i)
            WriteSheet(assets_, kSheets[i].name, 32, 32, {{0, 0, static_cast<int>(10 + i), 8, 0, 0}});
        const std::vector<unsigned char> logo(200 * 100 * 4, 255);
        ASSERT_TRUE(engine::EncodePngFile(assets_ + "/logo.png", logo.data(), 200, 100));
        std::string palette;
        // Stepping by 7 makes neighbouring bytes differ and wraps at 256: entry 36 is 253 and
        // entry 37 is 260 cut to 4. A shifted or shortened read of the palette therefore shows.
        for (int i = 0; i < 768; ++i) palette.push_back(static_cast<char>(i * 7 + 1));
        std::ofstream(assets_ + "/data/color.inf", std::ios::binary) << palette;
        // An asset root with nothing in it, for the test of a missing palette.
        empty_ = TestDir("logo-empty");

        engine::FileUtils::Get()->SetPopupNotify(false);
        // Both paths are set before the launch below, so the app starts on the test directories.
        engine::FileUtils::Get()->SetAssetRoot(assets_);
        ASSERT_TRUE(engine::FileUtils::Get()->SetWritablePath(TestDir("logo-data")));
        engine::Application::SetDelegate(&g_app);
        g_app.ApplicationDidFinishLaunching();
    }

    void SetUp() override {
        SetProcessFactory(MakeSuccessor);
        // Restores the root because the missing-palette test points it at the empty directory.
        engine::FileUtils::Get()->SetAssetRoot(assets_);
        ResetWorld();
        // The process left by the previous test is freed here. From now on g_Proc owns the new
        // logo and logo_ is a second pointer to it, for reading its fields while it is still
        // current.
        delete g_Proc;
        logo_ = new CLogo();
        g_Proc = logo_;
        g_ProcState = PROC_LOGO;
    }

    void TearDown() override { SetProcessFactory(nullptr); }

    void Frame() { engine::Director::Get()->DrawScene(); }

    // Frames until the title was switched to; 0 if not within limit.
    int FramesUntilTitle(int limit, bool poke = false) {
        // Counting starts at 1, so the result is the number of frames drawn, the switching one
        // included. Input, if asked for, arrives before each frame.
        for (int frame = 1; frame <= limit; ++frame) {
            if (poke) Poke();
            Frame();
            if (g_ProcState == PROC_TITLE) return frame;
        }
        return 0;
    }

    // Touches and the back key, as the player would give them.
    void Poke() {
        // The point is the centre of the drawn logo, so the touch would hit it if it reacted.
        const std::vector<engine::Touch> t = {engine::Touch{1, 320, 569}};
        engine::Director* d = engine::Director::Get();
        d->HandleTouches(engine::TouchPhase::kBegan, t);
        d->HandleTouches(engine::TouchPhase::kMoved, t);
        d->HandleTouches(engine::TouchPhase::kEnded, t);
        EXPECT_EQ(g_Proc->BackKey(), 1);
    }

    static std::unique_ptr<engine::Backend> backend_;
    static std::string assets_, empty_;
    CLogo* logo_ = nullptr;
};

std::unique_ptr<engine::Backend> LogoTest::backend_;
std::string LogoTest::assets_, LogoTest::empty_;

TEST_F(LogoTest, FirstFrameLoadsSoundsSheetsNumbersAndPalette) {
    // Cleared first so that the values checked at the end must come from this frame's load.
    std::memset(g_Palette, 0, sizeof g_Palette);
    Frame();
    EXPECT_EQ(logo_->frameCount, 1);
    EXPECT_EQ(NextState, -1);

    // Number set 0 draws from slot 6, the sheet weftline_01, and its digits start at frame 4.
    const ImageNumberSet& n = g_Grp->numberSets[0];
    EXPECT_EQ(n.sheet, 6);
    EXPECT_EQ(n.zeroFrame, 4);
    EXPECT_EQ(n.advance, -1);
    EXPECT_EQ(n.vAlign, -1);
    EXPECT_EQ(n.reserved, -1);

    for (int slot = 1; slot <= 7; ++slot) {
        const std::string path = std::string("sound/") + kEffects[slot - 1] + ".ogg";
        EXPECT_EQ(g_Sound->paths[slot], path);
        EXPECT_TRUE(engine::AudioEngine::Get()->IsEffectLoaded(path.c_str())) << path;
    }

    // Handles must rise along kSheets. This checks the order of loading, which the slots and
    // widths alone can't show.
    unsigned lastTexture = 0;
    for (size_t i = 0; i < sizeof kSheets / sizeof kSheets[0]; ++i) {
        const SpriteSheet& s = g_Grp->sheets[kSheets[i].slot];
        ASSERT_EQ(s.frameCount, 1) << kSheets[i].name;
        EXPECT_EQ(s.frames[0].width, static_cast<int>(10 + i)) << kSheets[i].name;
        EXPECT_GT(s.texture->Handle(), lastTexture) << kSheets[i].name << " loaded out of order";
        lastTexture = s.texture->Handle();
    }

    for (int i = 0; i < 768; ++i) ASSERT_EQ(g_Palette[i], static_cast<unsigned char>(i * 7 + 1)) << i;
}

TEST_F(LogoTest, DrawsTheLogoEnlargedOnBlack) {
    Frame();
    const std::vector<engine::DrawRecord>& draws = engine::RecordingRenderer::Current()->LastFrame();
    // The black fill has to come first, or it would cover the logo.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, engine::DrawRecord::kSolid);
    const float black[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(draws[0].rgba[i], black[i]);
    const engine::DrawRecord& logo = draws[1];
    EXPECT_NE(logo.texture.find("logo"), std::string::npos) << logo.texture;
    // Both sides grow by 1.45: 200 becomes 290 and 100 becomes 145. Corners 0 and 1 span the
    // width, 0 and 3 the height, and 0 and 2 are opposite, so their mean is the centre.
    EXPECT_NEAR(logo.corners[1].x - logo.corners[0].x, 290.0f, 0.01);
    EXPECT_NEAR(logo.corners[3].y - logo.corners[0].y, 145.0f, 0.01);
    EXPECT_NEAR((logo.corners[0].x + logo.corners[2].x) / 2, 320.0f, 0.01);
    EXPECT_NEAR((logo.corners[0].y + logo.corners[2].y) / 2, 569.0f, 0.01);
}

TEST_F(LogoTest, WithoutAnAdTheTitleComesAtFrameFourHundred) {
    // The limit must lie beyond FIXFRAME * 10, or the helper would give up and return 0.
    EXPECT_EQ(FramesUntilTitle(500), FIXFRAME * 10);
    EXPECT_EQ(g_OldProcState, PROC_LOGO);
}

TEST_F(LogoTest, AReadyAdHandsOverOnTheSecondFrame) {
    g_JniCtrl->fullAdReady = true;
    // The first frame loads and asks for no switch even with an ad ready, so frame 2 is the
    // earliest.
    EXPECT_EQ(FramesUntilTitle(10), 2);
}

TEST_F(LogoTest, AnAdReportedLaterHandsOverInThatFrame) {
    for (int i = 0; i < 50; ++i) Frame();
    g_JniCtrl->fullAdReady = true;
    EXPECT_EQ(FramesUntilTitle(10), 1);
}

TEST_F(LogoTest, TouchesAndTheBackKeyChangeNothing) {
    // Input before the first frame must neither advance the counter nor ask for a switch; after
    // that, input before every frame must not move the switching frame.
    Poke();
    EXPECT_EQ(logo_->frameCount, 0);
    EXPECT_EQ(NextState, -1);
    EXPECT_EQ(FramesUntilTitle(500, true), FIXFRAME * 10);
}

TEST_F(LogoTest, MissingPaletteLeavesEveryEntryZero) {
    engine::FileUtils::Get()->SetAssetRoot(empty_);
    // Filled with a nonzero value so that a zero proves the entry was written and not merely left
    // alone.
    std::memset(g_Palette, 0xAB, sizeof g_Palette);
    Frame();
    for (int i = 0; i < 768; ++i) ASSERT_EQ(g_Palette[i], 0) << i;
}

}  // namespace
