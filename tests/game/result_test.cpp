// Results: the code booked, the next sub-stage walk, completing a main stage,
// the save file and achievements, and the map view's drag and block taps.
#include <cstdio>

#include "data/AchieveTable.h"
#include "data/Progress.h"
#include "game_fixture.h"
#include "ui/UICtrl.h"

namespace {

class ResultTest : public GameTest {
protected:
    // Plays sub-stage sub of a main stage of four (2 x 2 blocks) perfectly.
    void ClearSub(int list, int main, int sub, const MapSpec& map = MapSpec{5, {{1, 2}, {3, 4}}}) {
        WritePuzzle(list, main, sub, Board5x5());
        WriteMap(list, main, map);
        Open(list, main, sub);
        PlayBoard5x5(4);
        PlayOutClear();
    }
    bool Shown(int id) const {
        const _CONTROLDATA* c = game()->ui->Find(id);
        return c && c->shown == 1;
    }
    void Tap(int x, int y) {
        game()->TouchIn(x, y, 0);
        game()->TouchOut(x, y, 0);
    }
    std::vector<unsigned char> SaveFile() const {
        std::vector<unsigned char> bytes;
        if (FILE* f = std::fopen((FixtureRoot() + "/rw/gamedata").c_str(), "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
            std::fclose(f);
        }
        return bytes;
    }
};

TEST_F(ResultTest, TheNextSubStageIsTheFirstUnclearedAfterThisOneWrapping) {
    struct Case {
        int codes[5];  // by sub-stage 1..4; the current one is overwritten
        int current;
        int next;
    } cases[] = {
        {{0, 0, 5, 0, 3}, 3, 1}, {{0, 0, 3, 0, 0}, 1, 3}, {{0, 0, 0, 4, 0}, 2, 4},
        {{0, 3, 0, 0, 3}, 4, 2}, {{0, 2, 5, 0, 3}, 3, 1},  // code 2 counts as not cleared in the walk
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 4; ++s) GetClearRecord(0, 1)[s] = static_cast<unsigned char>(c.codes[s]);
        ClearSub(0, 1, c.current);
        EXPECT_EQ(game()->nextSubStage, c.next) << "from " << c.current;
        EXPECT_FALSE(game()->stageComplete);
        EXPECT_TRUE(Shown(27));
        EXPECT_FALSE(Shown(26));
        EXPECT_EQ(GetClearRecord(0, 2)[0], 0) << "the next main stage stays locked";
    }
}

TEST_F(ResultTest, CompletingAMainStageOpensTheNextRecord) {
    struct Case {
        int list, main;
        bool opens;
    } cases[] = {{0, 1, true}, {0, 71, true}, {1, 64, true}, {3, 64, true}, {0, 72, false}, {2, 65, false}};
    for (const Case& c : cases) {
        unsigned char* next = GetClearRecord(c.list, c.main + 1);
        for (int s = 2; s <= 4; ++s) GetClearRecord(c.list, c.main)[s] = 3;
        ClearSub(c.list, c.main, 1);
        EXPECT_TRUE(game()->stageComplete) << c.list << ":" << c.main;
        EXPECT_EQ(game()->nextSubStage, -1);
        EXPECT_EQ(next != nullptr, c.opens) << c.list << ":" << c.main;
        if (next) {
            EXPECT_EQ(next[0], 1) << c.list << ":" << c.main;
        }
        EXPECT_TRUE(game()->overlay.picture);
        EXPECT_TRUE(Shown(28));
        EXPECT_FALSE(Shown(24));
        EXPECT_FALSE(Shown(26));
    }
}

TEST_F(ResultTest, AResultIsSavedAndReportedToTheAchievements) {
    GetClearRecord(1, 5)[2] = 4;  // two stars elsewhere
    ClearSub(0, 3, 2);
    EXPECT_EQ(GetClearRecord(0, 3)[2], 5);
    EXPECT_EQ(GetTotalStars(), 5);
    EXPECT_EQ(g_AchiveField[0][ACHIEVE_PROGRESS], 5);
    const std::vector<unsigned char> file = SaveFile();
    ASSERT_EQ(file.size(), 12306u);
    EXPECT_EQ(file[71 + 45 * 3 + 2], 5) << "easy record 3, sub-stage 2";
    EXPECT_EQ(file[3356 + 45 * 5 + 2], 4);
}

TEST_F(ResultTest, AWorseReplayLowersTheCodeAndTheStars) {
    GetClearRecord(0, 1)[1] = 5;
    WritePuzzle(0, 1, 1, Board5x5());
    WriteMap(0, 1, MapSpec{5, {{1, 2}, {3, 4}}});
    Open(0, 1, 1);
    for (int i = 0; i < 4; ++i) Stroke({{0, 0}, {4, 0}});  // 16 moves on A alone
    PlayBoard5x5(4);                                       // 21 more: over par + half
    ASSERT_EQ(game()->board.moves, 37);
    PlayOutClear();
    EXPECT_EQ(game()->board.Stars(), 1);
    EXPECT_EQ(GetClearRecord(0, 1)[1], 3);
    EXPECT_EQ(g_AchiveField[0][ACHIEVE_PROGRESS], 1);
    EXPECT_EQ(SaveFile()[71 + 45 + 1], 3);
}

TEST_F(ResultTest, TappingABlockSelectsItAndTappingAgainStartsIt) {
    ClearSub(0, 1, 1);
    Frame();
    ASSERT_EQ(game()->nextSubStage, 2);
    // A 10 x 10 picture sits centred: blocks of 120 px from (200, 489).
    auto blockX = [](int bx) { return 200 + bx * 120 + 60; };
    auto blockY = [](int by) { return 489 + by * 120 + 60; };
    Tap(blockX(0), blockY(1));  // sub-stage 3
    EXPECT_EQ(game()->nextSubStage, 3);
    EXPECT_TRUE(Shown(27));
    EXPECT_FALSE(Shown(26));
    Tap(blockX(0), blockY(0));  // the cleared sub-stage 1: offered as a retry
    EXPECT_EQ(game()->nextSubStage, 1);
    EXPECT_TRUE(Shown(26));
    EXPECT_FALSE(Shown(27));
    Tap(blockX(1), blockY(1));
    EXPECT_EQ(NextState, -1);
    game()->TouchIn(blockX(1), blockY(1), 0);
    game()->TouchOut(blockX(1) + 4, blockY(1) - 4, 0);  // still a tap
    EXPECT_EQ(g_SubStageSlot, 4);
    EXPECT_EQ(NextState, PROC_GAME);
    EXPECT_EQ(g_ShowBannerCount, 1);
    NextState = -1;
}

TEST_F(ResultTest, TheMapScrollsByDraggingWithinItsBounds) {
    // 60 x 60 pixels: 1440 px of map in a 598 px window.
    MapSpec big{10, {}};
    for (int y = 0, s = 1; y < 6; ++y) {
        big.grid.emplace_back();
        for (int x = 0; x < 6; ++x) big.grid.back().push_back(s++);
    }
    ClearSub(0, 6, 8, big);
    Frame();
    // The block of sub-stage 8, (1, 1), is brought near the window's centre (the map
    // starts half a frame line inside the window).
    EXPECT_EQ(game()->view.mapOffsetX, -(23 + 240 - 201));
    EXPECT_EQ(game()->view.mapOffsetY, -(306 + 240 - 474));
    game()->TouchIn(300, 600, 0);
    game()->TouchMove(200, 450, 0);
    Frame();
    EXPECT_EQ(game()->view.mapOffsetX, -162);
    EXPECT_EQ(game()->view.mapOffsetY, -222);
    game()->TouchMove(-1000, -1000, 0);  // outside the window: ignored
    game()->TouchMove(0, 0, 20);         // another finger: ignored
    EXPECT_EQ(game()->view.mapOffsetX, -162);
    game()->TouchMove(300, 839, 0);
    Frame();
    EXPECT_EQ(game()->view.mapOffsetX, -62);
    EXPECT_EQ(game()->view.mapOffsetY, 0) << "clamped at the top";
    game()->TouchOut(300, 839, 0);
    EXPECT_EQ(game()->nextSubStage, 9) << "a drag is no tap";
}

TEST_F(ResultTest, ALargePictureWithATinyPreviewRevealsBlockByBlock) {
    MapSpec big{10, {}};
    for (int y = 0, s = 1; y < 6; ++y) {
        big.grid.emplace_back();
        for (int x = 0; x < 6; ++x) big.grid.back().push_back(s++);
    }
    for (int s = 1; s <= 36; ++s) GetClearRecord(0, 7)[s] = 4;
    WritePreview(0, 7, 10, 7);  // under 20 pixels: one-pixel blocks
    ClearSub(0, 7, 1, big);
    ASSERT_TRUE(game()->stageComplete);
    EXPECT_EQ(game()->view.revealBlock, 1);
    EXPECT_EQ(game()->view.revealCols, 10);
    EXPECT_EQ(game()->view.revealRows, 7);
    // Block i shows -i at its first draw and one more each frame: after 31 draws blocks 0..30 are in colour.
    Frames(30);
    int grey = 0, colour = 0;
    for (const engine::DrawRecord& d : engine::RecordingRenderer::Current()->LastFrame())
        if (d.texture == "preview/easy/7.png") ++(d.uniforms.find("colorType=5;") != std::string::npos ? grey : colour);
    EXPECT_EQ(colour, 31);
    EXPECT_EQ(grey, 39);
}

TEST_F(ResultTest, ABorderOnOneSideShiftsThePictureByHalfAPixel) {
    ClearSub(0, 1, 1, MapSpec{5, {{1, 2}, {3, 4}}, "Plain", 0});
    const int plainMap = game()->view.mapX, plainPicture = game()->view.pictureX;
    ClearSub(0, 2, 1, MapSpec{5, {{1, 2}, {3, 4}}, "Bordered", 1});
    EXPECT_EQ(game()->view.mapX, plainMap - 12);
    EXPECT_EQ(game()->view.pictureX, plainPicture - 24);  // 480 / 10 pixels of 48, half of one
}

}  // namespace
