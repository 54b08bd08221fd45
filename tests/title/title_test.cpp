// The title process: what it sets up and releases, its drawing order, the
// back key, every message and the overlays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ProcessFactory.h"
#include "data/Progress.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "title_fixture.h"
#include "ui/UICtrl.h"
#include "ui/test_assets.h"

namespace {

using Calls = std::vector<std::string>;

// Adds readers for the last frame's records. An index in the record list stands for depth: a
// higher one was drawn later and lies on top.
class ProcessTest : public TitleTest {
protected:
    bool Exists(int id) { return T()->ui->Find(id) != nullptr; }
    // Index of the first record of a frame in the last frame, or -1.
    static int IndexOf(int slot, int frame) {
        const std::vector<engine::DrawRecord>& all = Draws();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].kind == engine::DrawRecord::kQuad && all[i].sheet == slot && all[i].frame == frame)
                return static_cast<int>(i);
        return -1;
    }
    // Translucent black fills of the last frame, by their alpha.
    static std::vector<int> Veils() {
        // Alpha is recorded as a fraction, so 0.686 times 255 comes back as 175 after rounding.
        // The values keep the drawing order, with the lowest veil first.
        std::vector<int> out;
        for (const engine::DrawRecord& d : Draws())
            if (d.kind == engine::DrawRecord::kSolid) out.push_back(static_cast<int>(std::lround(d.rgba[3] * 255)));
        return out;
    }
    // Compares the heights of the top edge's two ends. On a frame 8 wide, 1 degree makes a
    // difference of about 0.14, above the 0.05 allowed; a half turn would read as not turned.
    static bool Turned(const engine::DrawRecord& d) { return std::fabs(d.corners[0].y - d.corners[1].y) > 0.05; }
};

TEST_F(ProcessTest, TheGamesFactoryBuildsTheTitleForStateTwo) {
    // SetUp installed the fixture's factory, so it is taken out to reach the game's own. The
    // process is only constructed and stays out of g_Proc, so the test deletes it itself.
    SetProcessFactory(nullptr);
    IProcess* p = CreateProcess(PROC_TITLE);
    EXPECT_NE(dynamic_cast<CTitle*>(p), nullptr);
    delete p;
}

TEST_F(ProcessTest, ConstructionAndInit) {
    TraceCapture trace("title-start.jsonl");
    // State left by an earlier screen, set before the start so the checks can tell what the title
    // clears (multi-play and the command queue) from what it keeps (the sign-in).
    g_JniCtrl->multiPlay = true;
    g_JniCtrl->cmdCount = 2;
    g_JniCtrl->signedIn = true;
    StartTitle();
    EXPECT_EQ(host_.calls, (Calls{"SetAdMob 1"}));
    EXPECT_FALSE(g_JniCtrl->multiPlay);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0) << "the queue reset";
    EXPECT_TRUE(g_JniCtrl->signedIn);
    EXPECT_EQ(std::string(g_Sound->paths[0]), "sound/bg_title.ogg");
    const std::vector<std::string> sounds = trace.Lines("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "\"slot\":0,\"name\":\"sound/bg_title.ogg\",\"loop\":true");

    CTitle* t = T();
    // The three buttons share one creation point; the centre stored in each frame is what sets
    // them apart on the screen.
    for (auto b : {std::pair<int, int>{TITLE_BTN_INFO, 53}, {TITLE_BTN_STORE, 54}, {TITLE_BTN_SHOP, 55}}) {
        const _CONTROLDATA* c = t->ui->Find(b.first);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->sheet, 6);
        EXPECT_EQ(c->normalFrame, b.second);
        EXPECT_EQ(c->x, 320);
        EXPECT_EQ(c->y, 569);
    }
    const _CONTROLDATA* list = t->ui->Find(TITLE_SLING);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, UI_SLING);
    EXPECT_EQ(list->y, 182);
    EXPECT_EQ(list->width, 640);
    EXPECT_EQ(list->height, 848);
    const _SLINGDATA* s = t->ui->FindSling(TITLE_SLING);
    EXPECT_EQ(s->direction, 1);
    EXPECT_EQ(s->minY, 0);
    EXPECT_EQ(s->accelSpeed, 20);
    // -1 means that no main stage is open. buildStep is also -1 until a rebuild has run its first
    // step.
    EXPECT_EQ(t->selectedMain, -1);
    EXPECT_FALSE(t->exitOpen || t->infoOpen || t->shopOpen || t->building);
    EXPECT_EQ(t->buildStep, -1);
    // The whole easy list has its previews after the start, not just the tiles in view.
    for (int b = 0; b < 71; ++b) EXPECT_NE(g_Image[IMAGE_PREVIEW + b], nullptr) << b;
}

TEST_F(ProcessTest, FreeReleasesMapsPreviewsControlsAndMusic) {
    StartTitle();
    g_Image[109] = g_Grp->LoadImage("preview/easy/1");
    CTitle* t = T();
    t->Free();
    EXPECT_EQ(t->ui, nullptr);
    EXPECT_EQ(t->mapLoader, nullptr);
    // Covers the full range of items, and of image slots below, rather than the 71 in use: the
    // lists differ in length, and a leftover would outlive the title.
    for (int i = 0; i < TITLE_LIST_ITEMS; ++i) EXPECT_EQ(t->items[i].map.grid, nullptr) << i;
    for (int slot = IMAGE_PREVIEW; slot < IMAGE_SLOTS; ++slot) EXPECT_EQ(g_Image[slot], nullptr) << slot;
    EXPECT_NE(g_Image[4], nullptr) << "the logo is not the title's";
    // TearDown calls Free on whatever g_Proc holds, so the freed title is deleted and the pointer
    // cleared here.
    delete g_Proc;
    g_Proc = nullptr;
}

TEST_F(ProcessTest, DrawOrder) {
    g_GameType = 2;
    StartTitle();
    Frame();
    // Listed from bottom to top. With list 2 shown, the tabs appear as frames 21, 23, 24 and 27;
    // the other four tab frames must be absent.
    const int order[] = {
        IndexOf(3, 0),  IndexOf(4, 0),  IndexOf(10, 1), IndexOf(6, 15), IndexOf(6, 52), IndexOf(9, 33), IndexOf(6, 21),
        IndexOf(6, 23), IndexOf(6, 24), IndexOf(6, 27), IndexOf(6, 53), IndexOf(6, 54), IndexOf(6, 55),
    };
    for (size_t i = 0; i < sizeof order / sizeof order[0]; ++i) {
        // A frame that was not drawn gives -1 and fails here under its own index, apart from any
        // fault in the order.
        EXPECT_GE(order[i], 0) << i;
        if (i > 0) {
            EXPECT_GT(order[i], order[i - 1]) << i;
        }
    }
    // The lit tab is the list's own.
    for (int frame : {20, 22, 25, 26}) EXPECT_EQ(IndexOf(6, frame), -1) << frame;
    // Tiles draw their background first; its frame on top.
    EXPECT_GT(IndexOf(11, 1), IndexOf(10, 1));
}

// Each press takes off one layer: first the magnified picture, then the detail view. With neither
// left, a press opens the exit dialog and the next one closes it.
TEST_F(ProcessTest, BackKeyChain) {
    TraceCapture trace("title-back.jsonl");
    StartTitle();
    TapTile(0);
    Click(TITLE_BTN_MAGNIFY);
    ASSERT_TRUE(T()->magnify);
    // Drops the calls made so far, so the comparison below holds just the dialog's pair: 6 on
    // opening and 1 on closing.
    host_.calls.clear();

    EXPECT_EQ(T()->BackKey(), 1);
    EXPECT_FALSE(T()->magnify);
    EXPECT_EQ(T()->selectedMain, 0);
    T()->BackKey();
    EXPECT_EQ(T()->selectedMain, -1);
    for (int id : TITLE_DETAIL_BUTTONS) EXPECT_FALSE(Exists(id)) << id;
    T()->BackKey();
    EXPECT_TRUE(T()->exitOpen);
    for (int id : TITLE_EXIT_BUTTONS) EXPECT_TRUE(Exists(id)) << id;
    T()->BackKey();
    EXPECT_FALSE(T()->exitOpen);
    for (int id : TITLE_EXIT_BUTTONS) EXPECT_FALSE(Exists(id)) << id;
    EXPECT_EQ(host_.calls, (Calls{"SetAdMob 6", "SetAdMob 1"}));
    // The views are left through the messages of their buttons.
    const std::vector<std::string> mess = trace.Lines("mess");
    // Read from the end, since opening the views can leave messages of its own in the trace. The
    // two presses on the dialog add none, so buttons 12 and 11 are still the last two.
    ASSERT_GE(mess.size(), 2u);
    EXPECT_EQ(mess[mess.size() - 2], "\"kind\":0,\"a\":12,\"b\":1,\"c\":0");
    EXPECT_EQ(mess.back(), "\"kind\":0,\"a\":11,\"b\":1,\"c\":0");
}

TEST_F(ProcessTest, BackKeyClosesWhatIsOpenFirst) {
    StartTitle();
    Click(TITLE_BTN_SHOP);
    ASSERT_TRUE(T()->shopOpen);
    T()->BackKey();
    EXPECT_FALSE(T()->shopOpen);
    EXPECT_FALSE(Exists(TITLE_BTN_SHOP_CLOSE) || Exists(TITLE_BTN_AD));
    EXPECT_FALSE(T()->exitOpen);
    T()->BackKey();
    EXPECT_TRUE(T()->exitOpen);
    // Back to the plain list before the information view is tried.
    T()->BackKey();

    Click(TITLE_BTN_INFO);
    ASSERT_TRUE(T()->infoOpen);
    T()->BackKey();
    EXPECT_FALSE(T()->infoOpen);
    EXPECT_FALSE(Exists(TITLE_BTN_INFO_CLOSE));

    // The reward notice goes first, and only it.
    TapTile(0);
    // Message 7 raises g_GetReward on top of the open detail view; the press has to lower the flag
    // and leave the view alone.
    T()->SendMess(7, 0, 0, 0);
    T()->BackKey();
    EXPECT_FALSE(g_GetReward);
    EXPECT_EQ(T()->selectedMain, 0);

    // A queued cloud command goes before everything: the sign-in and queue are dropped.
    g_JniCtrl->cmdCount = 3;
    g_JniCtrl->connectState = 1;
    g_JniCtrl->readyPolls = 7;
    g_JniCtrl->cmdStatus[0] = CMD_PENDING;
    T()->BackKey();
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
    EXPECT_EQ(g_JniCtrl->connectState, 0);
    EXPECT_EQ(g_JniCtrl->readyPolls, 0);
    EXPECT_EQ(g_JniCtrl->cmdStatus[0], 0);
    // The detail view opened by the tile tap is still there: one press did the cloud reset and
    // nothing more.
    EXPECT_EQ(T()->selectedMain, 0);
}

// Calls SendMess directly, so no touch or frame comes between a message and its check.
TEST_F(ProcessTest, ButtonMessages) {
    TraceCapture trace("title-mess.jsonl");
    StartTitle();
    CTitle* t = T();
    host_.calls.clear();
    const std::string game = LOOMTRAIL_GAME_STORE_URL, maker = LOOMTRAIL_MAKER_STORE_URL;

    t->SendMess(0, TITLE_BTN_STORE, 2, 0);
    t->SendMess(0, TITLE_BTN_INFO, 2, 0);
    EXPECT_TRUE(t->infoOpen);
    EXPECT_TRUE(Exists(TITLE_BTN_INFO_CLOSE));
    t->SendMess(0, TITLE_BTN_INFO_CLOSE, 2, 0);
    EXPECT_FALSE(t->infoOpen || Exists(TITLE_BTN_INFO_CLOSE));

    t->SendMess(0, TITLE_BTN_SHOP, 2, 0);
    EXPECT_TRUE(t->shopOpen && Exists(TITLE_BTN_SHOP_CLOSE) && Exists(TITLE_BTN_AD));
    t->SendMess(0, TITLE_BTN_AD, 2, 0);
    t->SendMess(0, TITLE_BTN_SHOP_CLOSE, 2, 0);
    EXPECT_FALSE(t->shopOpen || Exists(TITLE_BTN_SHOP_CLOSE) || Exists(TITLE_BTN_AD));

    t->BackKey();
    t->SendMess(0, TITLE_BTN_MAKER, 2, 0);
    EXPECT_TRUE(t->exitOpen) << "the store page leaves the dialog open";
    t->SendMess(0, TITLE_BTN_EXIT_CLOSE, 2, 0);
    EXPECT_FALSE(t->exitOpen);
    t->BackKey();
    t->SendMess(0, TITLE_BTN_QUIT, 2, 0);
    EXPECT_TRUE(g_ExitSet);
    // The flag is global, so it is lowered again once checked.
    g_ExitSet = false;

    // One record of the whole sequence, in order. The information and shop views add no call by
    // opening or closing, and the second SetAdMob 6 comes from reopening the dialog to quit.
    EXPECT_EQ(host_.calls, (Calls{"OpenSite " + game, "PlayUnityAd", "SetAdMob 6", "OpenSite " + maker, "SetAdMob 1",
                                  "SetAdMob 6", "ExitGame 0"}));

    // Lifecycle news and unknown messages change nothing.
    host_.calls.clear();
    t->SendMess(500, 7, 0, 0);
    t->SendMess(500, 6, 0, 0);
    t->SendMess(0, 99, 2, 0);
    // A known button id under another kind: the id must not open the information view unless the
    // kind is 0.
    t->SendMess(3, TITLE_BTN_INFO, 2, 0);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_FALSE(t->building || t->infoOpen);

    t->SendMess(7, 0, 0, 0);
    EXPECT_TRUE(g_GetReward);
    const std::vector<std::string> mess = trace.Lines("mess");
    ASSERT_FALSE(mess.empty());
    // The store message being first also shows that starting the title sends no message.
    EXPECT_EQ(mess.front(), "\"kind\":0,\"a\":8,\"b\":2,\"c\":0");
    EXPECT_EQ(mess.back(), "\"kind\":7,\"a\":0,\"b\":0,\"c\":0");
}

TEST_F(ProcessTest, CloudNewsRebuildsTheEasyListUnderAnyView) {
    GetClearRecord(1, 31)[0] = 1;
    g_GameType = 1;
    StartTitle();
    T()->ui->SetSlingPos(TITLE_SLING, 1, 0);
    // Opened by index, not by a tap: with the list at the top, tile 30 starts at 190 + 10 * 248 =
    // 2670, far below the 1138 of the screen.
    T()->SetSellectImage(30);
    ASSERT_EQ(T()->items[30].map.stageCount, 4);
    T()->SendMess(500, 8, 0, 0);
    EXPECT_TRUE(T()->building);
    // All of this holds before another frame runs. The message itself empties the items and resets
    // lastOpened, which was 30 for the normal list; the loading is left to the frames.
    EXPECT_EQ(T()->rebuildDifficulty, 0);
    EXPECT_EQ(T()->buildStep, -1);
    EXPECT_EQ(T()->lastOpened, 0);
    for (int i = 0; i < TITLE_LIST_ITEMS; ++i) ASSERT_EQ(T()->items[i].map.stageCount, 0) << i;
    // The open view belonged to the normal list: it closes rather than show easy data.
    EXPECT_EQ(T()->selectedMain, -1);
    EXPECT_EQ(T()->ui->Find(TITLE_BTN_CLOSE), nullptr);
    // Twelve main stages are loaded per frame: five frames make 60 and the sixth brings the last
    // 11.
    Frames(6);
    EXPECT_FALSE(T()->building);
    EXPECT_EQ(g_GameType, 0);
    EXPECT_EQ(T()->mainStageCount, 71);
    // The same item as before, now filled from the easy list's file; in the normal list it was
    // "normal 31".
    EXPECT_EQ(std::string(T()->items[30].map.title), "easy 31");
    EXPECT_TRUE(RecordsOf(Draws(), 9, 15).empty()) << "no detail picture drawn";
}

TEST_F(ProcessTest, ExitDialogAndInformationPicture) {
    StartTitle();
    T()->BackKey();
    Frame();
    EXPECT_EQ(Veils(), (std::vector<int>{175}));
    const int veil = [] {
        const std::vector<engine::DrawRecord>& d = Draws();
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i].kind == engine::DrawRecord::kSolid) return static_cast<int>(i);
        return -1;
    }();
    int last = veil;
    // Frames 9 to 11 are the dialog's art and the last three its buttons 34, 35 and 36. They are
    // drawn in the order of their ids, which is why 14 comes before 13.
    for (auto f : {std::pair<int, int>{7, 9}, {7, 10}, {7, 11}, {7, 12}, {7, 14}, {7, 13}}) {
        const int at = IndexOf(f.first, f.second);
        EXPECT_GT(at, last) << f.second;
        last = at;
    }
    // Closes the dialog, so the single veil checked next can only be that of the information view.
    T()->BackKey();

    Click(TITLE_BTN_INFO);
    Frame();
    EXPECT_EQ(Veils(), (std::vector<int>{175}));
    EXPECT_GE(IndexOf(8, 16), 0);
    // The close button has to lie over the picture, or it would be hidden.
    EXPECT_GT(IndexOf(6, 66), IndexOf(8, 16));
}

TEST_F(ProcessTest, ShopShowsTheHintsOwned) {
    g_Hint = 7;
    StartTitle();
    Click(TITLE_BTN_SHOP);
    Frame();
    EXPECT_EQ(Veils(), (std::vector<int>{175}));
    std::vector<engine::DrawRecord> art = RecordsOf(Draws(), 7, 10);
    ASSERT_EQ(art.size(), 1u);
    EXPECT_EQ(Top(art[0]), 281 - 4);
    for (auto f : {std::pair<int, int>{9, 18}, {9, 19}, {7, 19}, {6, 66}, {9, 23}})
        EXPECT_EQ(RecordsOf(Draws(), f.first, f.second).size(), 1u) << f.second;
    // "0007" centred on 220: four digits of 20 from 180 on.
    std::vector<int> zeros, sevens;
    // The tiles under the veil can use the same digit frames, so only digits on the hint line are
    // kept: drawn at 519, their top is 15 higher.
    for (const engine::DrawRecord& d : RecordsOf(Draws(), 6, 31))
        if (Top(d) == 519 - 15) zeros.push_back(Left(d));
    for (const engine::DrawRecord& d : RecordsOf(Draws(), 6, 38))
        if (Top(d) == 519 - 15) sevens.push_back(Left(d));
    EXPECT_EQ(zeros, (std::vector<int>{180, 200, 220}));
    EXPECT_EQ(sevens, (std::vector<int>{240}));
}

TEST_F(ProcessTest, RewardNoticeTurnsOverEverythingButTheDialogs) {
    StartTitle();
    Click(TITLE_BTN_SHOP);
    T()->SendMess(7, 0, 0, 0);
    // The notice's turn follows the frame count, so the count is fixed to get a known angle.
    g_ProcTimer = 0;
    Frame();
    // The shop's veil comes first and the notice's own, stronger one second, so the shop stays
    // open and is darkened twice.
    EXPECT_EQ(Veils(), (std::vector<int>{175, 200}));
    const std::vector<engine::DrawRecord> back = RecordsOf(Draws(), 13, 0);
    const std::vector<engine::DrawRecord> front = RecordsOf(Draws(), 12, 0);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_TRUE(Turned(back[0])) << "1 degree at frame 0";
    EXPECT_FALSE(Turned(front[0]));
    EXPECT_GT(IndexOf(13, 0), IndexOf(9, 23)) << "over the shop";
    // The angle is state kept in the graphics object, so it must be back at 0 for the drawing that
    // follows.
    EXPECT_EQ(g_Grp->rotateAngle, 0);
}

TEST_F(ProcessTest, BuildingOverlaySpinsOverAllAndRunsOneStepAFrame) {
    StartTitle();
    T()->BackKey();  // the exit dialog is under the building overlay
    T()->SendMess(500, 8, 0, 0);
    g_ProcTimer = 3;
    Frame();
    // The message left buildStep at -1, so this frame brings it to 0 and the next one to 1.
    EXPECT_EQ(T()->buildStep, 0);
    // One veil belongs to the exit dialog, which stays open during the rebuild, and one to the
    // overlay.
    EXPECT_EQ(Veils(), (std::vector<int>{175, 175}));
    const std::vector<engine::DrawRecord> spinner = RecordsOf(Draws(), 8, 17);
    const std::vector<engine::DrawRecord> text = RecordsOf(Draws(), 8, 18);
    ASSERT_EQ(spinner.size(), 1u);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_TRUE(Turned(spinner[0]));
    EXPECT_EQ(Top(text[0]), 639 - 4);
    // Frame 13 is the last of the dialog's buttons to be drawn, so a spinner above it is above the
    // whole row.
    EXPECT_GT(IndexOf(8, 17), IndexOf(7, 13));
    Frame();
    EXPECT_EQ(T()->buildStep, 1);
}

}  // namespace
