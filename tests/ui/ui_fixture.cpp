/*
 * Sets up the shared drawing, sound and utility globals once for the whole program, then gives
 * each test a reset world and a new control table. Tests queue touches on ui and step it with
 * Frame; the messages reach proc through g_Proc, and ClickFrames reads them back.
 */
#include "ui_fixture.h"

#include <memory>

#include "app/World.h"
#include "data/Progress.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "graphics/Graphics.h"
#include "sound/Sound.h"
#include "ui/test_assets.h"
#include "util/Util.h"

void UiTest::SetUpTestSuite() {
    // Runs again for each suite derived from UiTest; the static pointer makes later calls return
    // early and keeps the backend alive between suites.
    static std::unique_ptr<engine::Backend> backend;
    if (backend) return;
    backend = engine::CreateRecordingBackend();
    std::string error;
    ASSERT_TRUE(backend->Init(&error)) << error;
    engine::Director::Get()->SetBackend(backend.get());

    const std::string dir = TestDir("ui-assets");
    WriteSheet(dir, "buttons", 256, 256, {{0, 0, 100, 60, 50, 30}, {100, 0, 100, 60, 50, 30}, {0, 100, 40, 40, 0, 0}});
    engine::FileUtils::Get()->SetAssetRoot(dir);
    engine::FileUtils::Get()->SetPopupNotify(false);
    engine::Clock::SetVirtual(true);

    g_Grp = new Graphics();
    g_Util = new CUtil();
    g_Sound = new Sound();
    ASSERT_TRUE(g_Grp->LoadSprite(kSheet, "buttons"));
    g_Sound->Load2(1, "button");
}

void UiTest::SetUp() {
    ResetWorld();
    ui = new CUICtrl();
    g_Proc = &proc;
}

void UiTest::TearDown() {
    delete ui;
    g_Proc = nullptr;
}

void UiTest::Frame() {
    // Counted before Process, so a click delivered during the first Frame call is logged as frame
    // 1.
    ++proc.frame;
    ui->Process();
    engine::Clock::AdvanceFrame();
}

void UiTest::MakeButton(int id, int x, int y, int frame) {
    ui->Create(UI_BUTTON, id, x, y, 0, 0);
    ui->SetImage(id, kSheet, frame);
}

// Checks the logged messages of other ids too, so a test that calls this may receive nothing but
// clicks.
std::vector<int> UiTest::ClickFrames(int id) const {
    std::vector<int> frames;
    for (const MessageLog::Mess& m : proc.got) {
        EXPECT_EQ(m.kind, 0);
        EXPECT_EQ(m.b, 2);
        EXPECT_EQ(m.c, 0);
        if (m.a == id) frames.push_back(m.frame);
    }
    return frames;
}
