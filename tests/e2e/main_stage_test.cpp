// A whole main stage as a player goes through it, from a fresh install and
// only by touches: the logo, the title, easy main stage 1's tile, its
// sub-stages in the order the result screen offers them, the completed
// picture, back to the list with main stage 2 open. Then the save file
// against what the game showed, the same touches replayed by the desktop
// program, and a restarted game whose title shows the same.
//
// The restart is this program run again with --restart-title DATA OUT: a
// fresh process that starts the game on DATA and writes what its title shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "data/Progress.h"
#include "data/PuzzleData.h"
#include "engine/Trace.h"
#include "frame/Process.h"
#include "game/Game.h"
#include "game_run.h"
#include "support/Draws.h"
#include "support/Program.h"
#include "title/Title.h"
#include "ui/UICtrl.h"

namespace {

constexpr int kEasy = 0;
constexpr int kMain = 1;

// The save file's layout: the hint count first, then from byte 71 the
// records of the four lists (73, 66, 66 and 66 of 45 bytes).
constexpr size_t kSaveSize = 12306;
constexpr size_t kListOffsets[] = {71, 3356, 6326, 9296};
constexpr int kListRecords[] = {73, 66, 66, 66};
constexpr size_t kRecord = 45;

// Sheets and frames the checks look for.
constexpr int kLockSheet = 6, kLockFrame = 56;
constexpr int kTileSheet = 10;
constexpr int kStarSheet = 6, kFullStar = 64, kEmptyStar = 63;
constexpr int kResultStarSheet = 8, kResultStar = 14;
constexpr int kStitchSheet = 9, kStitch = 15;
// Every animation of the title repeats within this many frames (76 for the
// tile highlight, 20 for the blinking selection).
constexpr int kTitleCycle = 380;

CTitle* Title() { return g_ProcState == PROC_TITLE ? static_cast<CTitle*>(g_Proc) : nullptr; }
CGame* Game() { return g_ProcState == PROC_GAME ? static_cast<CGame*>(g_Proc) : nullptr; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void FreshDir(const std::string& path) { std::system(("rm -rf '" + path + "' && mkdir -p '" + path + "'").c_str()); }

// A tile's rectangle on screen, at the list's scroll position.
struct Box {
    float left, top, right, bottom;
    bool Holds(float x, float y) const { return x > left && x < right && y > top && y < bottom; }
};

Box TileBox(const CTitle* t, int i) {
    const float p = t->ui->GetSlingPos(TITLE_SLING, 1);
    const _LISTITEM& it = t->items[i];
    return Box{float(it.left), it.top + p, float(it.right), it.bottom + p};
}

int DrawsIn(const std::vector<SheetDraw>& draws, const Box& box) {
    int n = 0;
    for (const SheetDraw& d : draws) n += box.Holds(d.cx, d.cy) ? 1 : 0;
    return n;
}

void TapTile(GameRun& run, int i) {
    const Box b = TileBox(Title(), i);
    run.Tap(int((b.left + b.right) / 2), int((b.top + b.bottom) / 2));
}

// Taps the middle of a sub-stage's block in the detail view.
bool TapBlock(GameRun& run, int sub) {
    const CTitle* t = Title();
    const _MAPDATA& m = t->items[t->selectedMain].map;
    if (m.blockSize < 1) return false;
    const float side = t->cellSize * m.blockSize;
    for (int i = 0; i < m.pictureHeight / m.blockSize; ++i)
        for (int j = 0; j < m.pictureWidth / m.blockSize; ++j)
            if (m.grid[j + i * m.gridWidth] == sub) {
                run.Tap(int(t->originX + (j + 0.5f) * side + t->panX), int(t->originY + (i + 0.5f) * side + t->panY));
                return true;
            }
    return false;
}

bool Shown(CUICtrl* ui, int id) {
    const _CONTROLDATA* c = ui->Find(id);
    return c && c->shown == 1;
}

// Runs to a frame in which every title animation stands where it stood in
// the other run, then runs that frame.
void AlignedFrame(GameRun& run) {
    run.RunUntil([] { return g_ProcTimer % kTitleCycle == 0; }, kTitleCycle);
    run.Frame();
}

// What the title shows: the list, then the detail view of main stage 1.
struct TitleView {
    std::vector<std::string> list, detail;
    bool complete[3] = {};  // tiles 1..3 drawn as complete (orange)
    bool locked[3] = {};    // tiles 1..3 drawn with the lock
    int fullStars = 0, emptyStars = 0;
};

TitleView LookAtTitle(GameRun& run) {
    TitleView v;
    EXPECT_TRUE(run.RunUntil([] { return Title() && !Title()->building; }, 30));
    if (!Title()) return v;
    AlignedFrame(run);
    v.list = DescribeLastFrame();
    for (int i = 0; i < 3; ++i) {
        const Box box = TileBox(Title(), i);
        v.locked[i] = DrawsIn(SheetDraws(kLockSheet, kLockFrame), box) > 0;
        for (const SheetDraw& d : SheetDraws(kTileSheet))
            if (box.Holds(d.cx, d.cy) && d.tint.r == 255 && d.tint.g == 153 && d.tint.b == 51) v.complete[i] = true;
    }
    TapTile(run, 0);
    EXPECT_TRUE(run.RunUntil([] { return Title() && Title()->selectedMain == 0; }, 10)) << "tile 1 opens nothing";
    AlignedFrame(run);
    v.detail = DescribeLastFrame();
    v.fullStars = int(SheetDraws(kStarSheet, kFullStar).size());
    v.emptyStars = int(SheetDraws(kStarSheet, kEmptyStar).size());
    EXPECT_TRUE(run.TapButton(Title()->ui, TITLE_BTN_CLOSE));
    EXPECT_TRUE(run.RunUntil([] { return Title()->selectedMain == -1; }, 10)) << "the detail view does not close";
    return v;
}

// The hint count on the play screen's bar.
std::string HintsShown() { return DigitsIn(1, 480, 1050, 640, 1130); }

// Stars standing on the result screen once they have landed.
int StarsShown(GameRun& run) {
    run.RunUntil([] { return Game() && Game()->view.starPop[2] >= 50; }, 200);
    run.Frame();
    return int(SheetDraws(kResultStarSheet, kResultStar).size());
}

int NonBackgroundPixels(const _MAPDATA& m) {
    int n = 0;
    for (int i = 0; i < m.pictureWidth * m.pictureHeight; ++i) n += IsKeyColor(m.picture[i]) ? 0 : 1;
    return n;
}

// Every pixel of the whole picture stands grey, then in colour over it.
bool PictureRevealed(int pixels) {
    std::set<std::pair<int, int>> grey, colour;
    for (const SheetDraw& d : SheetDraws(kStitchSheet, kStitch))
        (d.opacity == 255 ? colour : grey).insert({int(d.cx), int(d.cy)});
    if (int(grey.size()) != pixels) return false;
    for (const auto& at : grey)
        if (!colour.count(at)) return false;
    return true;
}

// "" when both are the same, else the first line that differs.
std::string FirstDifference(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "(none)", b = i < got.size() ? got[i] : "(none)";
        if (a != b) return "draw " + std::to_string(i) + ":\n  first run: " + a + "\n  restarted: " + b;
    }
    return "";
}

int RestartAndLook(const std::string& dataDir, const std::string& out) {
    GameRun run;
    std::string error;
    if (!run.Start(dataDir, "", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!run.RunUntil([] { return Title() != nullptr; }, 500)) return 1;
    const TitleView v = LookAtTitle(run);
    std::ofstream f(out);
    for (const std::string& l : v.list) f << "L " << l << "\n";
    for (const std::string& l : v.detail) f << "D " << l << "\n";
    return f ? 0 : 1;
}

std::string g_self;

TEST(WholeMainStage, PlayedThroughByTouchesAndKeptOverARestart) {
    const auto started = std::chrono::steady_clock::now();
    const std::string work = LOOMTRAIL_E2E_WORK "/main_stage";
    const std::string data = work + "/data/";
    FreshDir(data);
    GameRun run;
    std::string error;
    ASSERT_TRUE(run.Start(data, work + "/trace.json", &error)) << error;

    // The logo, then the title on its own.
    ASSERT_EQ(g_ProcState, PROC_LOGO);
    run.Frame();
    EXPECT_TRUE(Drew("logo.png")) << "no logo on the first frame";
    ASSERT_TRUE(run.RunUntil([] { return Title() != nullptr; }, 500)) << "the logo never hands over";
    _MAPDATA map = {};
    ASSERT_TRUE(LoadMap(kEasy, kMain, &map));
    const int subs = map.stageCount;
    const int pixels = NonBackgroundPixels(map);  // the logo has loaded the palette by now
    CPuzzleDataCtrl().FreeMapData(&map);
    ASSERT_TRUE(run.RunUntil([] { return !Title()->building; }, 10));
    run.Frames(10);
    EXPECT_EQ(g_GameType, kEasy) << "the title does not open on the easy list";

    // Main stage 1's tile, then its sub-stages: a block tapped selects it, the play button starts it.
    TapTile(run, 0);
    ASSERT_TRUE(run.RunUntil([] { return Title()->selectedMain == 0; }, 10)) << "tile 1 opens nothing";
    EXPECT_EQ(Title()->selectedSub, 1);
    ASSERT_TRUE(TapBlock(run, 2));
    ASSERT_TRUE(run.RunUntil([] { return Title()->selectedSub == 2; }, 10)) << "a block tap does not select";
    ASSERT_TRUE(TapBlock(run, 1));
    ASSERT_TRUE(run.RunUntil([] { return Title()->selectedSub == 1; }, 10));
    EXPECT_TRUE(Shown(Title()->ui, TITLE_BTN_PLAY));
    EXPECT_FALSE(Shown(Title()->ui, TITLE_BTN_REPLAY));
    ASSERT_TRUE(run.TapButton(Title()->ui, TITLE_BTN_PLAY));
    ASSERT_TRUE(run.RunUntil([] { return Game() != nullptr; }, 20)) << "the play button starts nothing";

    std::vector<int> starsShown(subs + 1, 0);
    std::string hintsShown;
    long pictureFrame = -1, resultFrame = -1;
    int played = 0;
    for (int sub = 1; Game() && played < subs; ++sub) {
        SCOPED_TRACE("easy:1:" + std::to_string(sub));
        ASSERT_EQ(g_SubStageSlot, sub) << "the result screen offered another sub-stage";
        ++played;
        // A full-screen ad may cover the new board as it comes in; the player waits for it to go.
        run.Frames(2);
        ASSERT_TRUE(run.RunUntil([] { return !g_bPause && Game() && !Game()->overlay.paused; }, 200));
        _PUZZLEDATA board = {};
        ASSERT_TRUE(LoadBoard(kEasy, kMain, sub, &board));
        EXPECT_EQ(Game()->board.width, board.width);
        const bool scripted = run.PlayTouchScript(board, 2, &error);
        CPuzzleDataCtrl().FreePuzzleData(&board);
        ASSERT_TRUE(scripted) << error;
        if (sub == 1) hintsShown = HintsShown();
        ASSERT_EQ(Game()->phase, GAME_CLEARING) << "the designed solution does not clear the board";
        ASSERT_TRUE(run.RunUntil([] { return Game()->phase == GAME_RESULT; }, 1000));

        CGame* g = Game();
        if (sub < subs) {
            starsShown[sub] = StarsShown(run);
            resultFrame = run.frame();
            ASSERT_TRUE(Shown(g->ui, 27)) << "no next button on the result screen";
            EXPECT_FALSE(Shown(g->ui, 26));
            EXPECT_EQ(g->nextSubStage, sub + 1);
            ASSERT_TRUE(run.TapButton(g->ui, 27));
            ASSERT_TRUE(run.RunUntil([] { return Game() && Game()->phase == GAME_IDLE; }, 30))
                << "the next button leads nowhere";
            continue;
        }
        // The last one completes the main stage: the whole picture comes in first.
        EXPECT_TRUE(g->stageComplete);
        ASSERT_TRUE(g->overlay.picture);
        EXPECT_EQ(g->nextSubStage, -1);
        EXPECT_FALSE(Shown(g->ui, 24));
        EXPECT_FALSE(Shown(g->ui, 26));
        EXPECT_FALSE(Shown(g->ui, 27));
        const bool revealed = run.RunUntil([&] { return PictureRevealed(pixels); }, 2000);
        EXPECT_TRUE(revealed) << "the completed picture is not revealed pixel for pixel";
        pictureFrame = run.frame() - 1;
        ASSERT_TRUE(run.TapButton(g->ui, 28));
        ASSERT_TRUE(run.RunUntil([&] { return !g->overlay.picture; }, 10)) << "the picture does not close";
        starsShown[sub] = StarsShown(run);
        ASSERT_TRUE(Shown(g->ui, 24));
        EXPECT_TRUE(Shown(g->ui, 26));
        ASSERT_TRUE(run.TapButton(g->ui, 24));
        ASSERT_TRUE(run.RunUntil([] { return Title() != nullptr; }, 30)) << "the stage-list button leads nowhere";
    }
    ASSERT_EQ(played, subs);
    ASSERT_TRUE(Title() != nullptr);
    const long listFrame = run.frame();

    // The list: main stage 1 complete, main stage 2 open, main stage 3 still locked.
    const TitleView seen = LookAtTitle(run);
    EXPECT_TRUE(seen.complete[0]);
    EXPECT_FALSE(seen.locked[0]);
    EXPECT_FALSE(seen.complete[1]);
    EXPECT_FALSE(seen.locked[1]) << "main stage 2 is not open on the list";
    EXPECT_TRUE(seen.locked[2]);

    // The save file holds what the game showed.
    const std::string save = ReadFile(data + "gamedata");
    ASSERT_EQ(save.size(), kSaveSize);
    int starTotal = 0;
    for (int sub = 1; sub <= subs; ++sub) {
        EXPECT_EQ(starsShown[sub], 3) << "sub-stage " << sub << " played at par";
        starTotal += starsShown[sub];
    }
    // Every byte of the four lists: main stage 1 of each open from the start, the codes shown, main stage 2 open.
    for (int list = 0; list < 4; ++list)
        for (int main = 0; main < kListRecords[list]; ++main)
            for (int byte = 0; byte < int(kRecord); ++byte) {
                int want = main == 1 && byte == 0 ? 1 : 0;
                if (list == kEasy && main == kMain && byte >= 1 && byte <= subs) want = 2 + starsShown[byte];
                if (list == kEasy && main == kMain + 1 && byte == 0) want = 1;
                EXPECT_EQ(int(static_cast<unsigned char>(save[kListOffsets[list] + kRecord * main + byte])), want)
                    << ListName(list) << " record " << main << " byte " << byte;
            }
    EXPECT_EQ(seen.fullStars, starTotal) << "stars on the detail view";
    EXPECT_EQ(seen.emptyStars, 0);
    int hints = 0;
    std::memcpy(&hints, save.data(), sizeof hints);
    ASSERT_FALSE(hintsShown.empty()) << "no hint count on the play screen";
    EXPECT_EQ(hints, std::atoi(hintsShown.c_str()));

    const long frames = run.frame();
    const std::string script = run.script();
    std::ofstream(work + "/session.txt") << script;
    engine::Trace::Close();  // the game runs no more in this process
    std::printf(
        "main stage: %d sub-stages in %ld frames; last result screen at frame %ld, completed picture at %ld, "
        "list at %ld; replay with %s/session.txt\n",
        subs, frames, resultFrame, pictureFrame, listFrame, work.c_str());

    // The desktop program, fed the same touches from a fresh install, does the same.
    const std::string replay = work + "/replay/";
    FreshDir(replay);
    const std::string command = Launcher() + ProgramPath() + " --recording --assets '" + ContentRoot() +
                                "' --data-dir '" + replay + "' --script '" + work + "/session.txt' --frames " +
                                std::to_string(frames) + " --trace '" + work + "/replay.json'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(ReadFile(work + "/replay.json") == ReadFile(work + "/trace.json")) << "the traces differ";
    EXPECT_TRUE(ReadFile(replay + "gamedata") == save) << "the replayed save file differs";

    // A restarted game shows the same title.
    const std::string shown = work + "/restart.txt";
    ASSERT_EQ(std::system((Launcher() + "'" + g_self + "' --restart-title '" + data + "' '" + shown + "'").c_str()), 0);
    std::vector<std::string> list, detail;
    std::istringstream lines(ReadFile(shown));
    for (std::string l; std::getline(lines, l);) (l[0] == 'L' ? list : detail).push_back(l.substr(2));
    EXPECT_FALSE(seen.list.empty() || seen.detail.empty());
    EXPECT_EQ(FirstDifference(seen.list, list), "") << "the list differs after a restart";
    EXPECT_EQ(FirstDifference(seen.detail, detail), "") << "the detail view differs after a restart";

    std::printf("main stage: %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace

int main(int argc, char** argv) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    g_self = n > 0 ? std::string(self, n) : argv[0];
    if (argc == 4 && std::string(argv[1]) == "--restart-title") return RestartAndLook(argv[2], argv[3]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
