// Every shipped board, one after another in one run of the game on the
// recording back end, opened as --stage opens it and played through its
// touch script: the release of the last line clears the board with every
// cell on its designed line. The script's events come a frame apart
// (LOOMTRAIL_E2E_TOUCH_GAP), or all in the board's first frame where frames
// are dear.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "data/PuzzleData.h"
#include "frame/Process.h"
#include "game/Game.h"
#include "game_run.h"
#include "title/Title.h"

namespace {

// What is wrong with the board after its last release: "" when it is cleared
// with every cell on its designed line.
std::string Problem() {
    if (g_ProcState != PROC_GAME) return "no play screen";
    const CGame* g = static_cast<const CGame*>(g_Proc);
    if (g->phase != GAME_CLEARING) return "not cleared (phase " + std::to_string(g->phase) + ")";
    std::string wrong;
    for (int y = 0; y < g->board.height; ++y)
        for (int x = 0; x < g->board.width; ++x)
            if (g->board.Cell(x, y).lineId != g->board.SolutionColor(x, y) + 1 && wrong.size() < 60)
                wrong += " " + std::to_string(x) + "," + std::to_string(y);
    return wrong.empty() ? "" : "cells off their designed line:" + wrong;
}

TEST(EveryBoard, PlaysThroughItsTouchScriptToTheClear) {
    const std::string data = LOOMTRAIL_E2E_WORK "/boards/";
    std::system(("rm -rf '" + data + "' && mkdir -p '" + data + "'").c_str());
    GameRun run;
    std::string error;
    ASSERT_TRUE(run.Start(data, "", &error)) << error;
    run.Frame();  // the logo's first frame loads the shared sheets and the palette

    const auto started = std::chrono::steady_clock::now();
    const long firstFrame = run.frame();
    int boards = 0, failures = 0;
    for (int list = 0; list < 4; ++list) {
        const int mains = list == 0 ? TITLE_EASY_COUNT : TITLE_LIST_COUNT;
        for (int main = 1; main <= mains; ++main) {
            _MAPDATA map = {};
            ASSERT_TRUE(LoadMap(list, main, &map)) << ListName(list) << " " << main;
            const int subs = map.stageCount;
            CPuzzleDataCtrl().FreeMapData(&map);
            for (int sub = 1; sub <= subs && failures < 10; ++sub) {
                const std::string stage =
                    std::string(ListName(list)) + ":" + std::to_string(main) + ":" + std::to_string(sub);
                _PUZZLEDATA board = {};
                if (!LoadBoard(list, main, sub, &board)) {
                    ADD_FAILURE() << stage << ": no board";
                    ++failures;
                    continue;
                }
                run.OpenStage(list, main, sub);
                run.Frame();
                const bool played = run.PlayTouchScript(board, LOOMTRAIL_E2E_TOUCH_GAP, &error);
                CPuzzleDataCtrl().FreePuzzleData(&board);
                ++boards;
                const std::string problem = played ? Problem() : error;
                if (!problem.empty()) {
                    ADD_FAILURE() << stage << ": " << problem;
                    ++failures;
                }
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("every board: %d boards played to the clear in %ld frames, %.2f s\n", boards, run.frame() - firstFrame,
                seconds);
    EXPECT_GT(boards, 0);
}

}  // namespace
