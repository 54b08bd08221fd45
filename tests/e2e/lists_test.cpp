// Every list playable: the first sub-stage of the first and of the last main
// stage of each list, opened in the desktop program with --stage on a fresh
// install and played through its touch script, reaches the result screen
// (trace) and is booked with three stars (save file).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TouchScript.h"
#include "data/PuzzleData.h"
#include "engine/FileUtils.h"
#include "game_run.h"
#include "support/Program.h"
#include "title/Title.h"

namespace {

// Save-file offsets of the four lists' records, and its size.
constexpr size_t kListOffsets[] = {71, 3356, 6326, 9296};
// Records are indexed by main stage number, which starts at 1, so each list holds an unused record
// 0. The first list's 73 records explain the next offset: 71 + 73 * 45 = 3356.
constexpr size_t kRecord = 45;
constexpr size_t kSaveSize = 12306;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A final newline adds no empty line at the end, and an empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Reads the number after the line's first colon, so the frame has to be the first field. Without a
// colon, npos + 1 wraps to 0 and the parse starts at the beginning of the line; text that is no
// number gives 0.
long FrameOf(const std::string& traceLine) { return std::atol(traceLine.c_str() + traceLine.find(':') + 1); }

// Counts lines, not occurrences, and includes those of frame `from` itself.
int Count(const std::vector<std::string>& trace, const std::string& what, long from) {
    int n = 0;
    for (const std::string& l : trace) n += FrameOf(l) >= from && l.find(what) != std::string::npos ? 1 : 0;
    return n;
}

TEST(EveryList, FirstAndLastMainStagePlayThrough) {
    const auto started = std::chrono::steady_clock::now();
    engine::FileUtils::Get()->SetAssetRoot(ContentRoot());
    const std::string work = LOOMTRAIL_E2E_WORK "/lists";
    // Cleared once before the loops, so no save file of an earlier test run is found by the
    // program.
    std::system(("rm -rf '" + work + "' && mkdir -p '" + work + "'").c_str());
    int runs = 0;
    for (int list = 0; list < 4; ++list) {
        const int last = list == 0 ? TITLE_EASY_COUNT : TITLE_LIST_COUNT;
        for (int main : {1, last}) {
            const std::string stage = std::string(ListName(list)) + ":" + std::to_string(main) + ":1";
            SCOPED_TRACE(stage);
            _PUZZLEDATA board = {};
            ASSERT_TRUE(LoadBoard(list, main, 1, &board)) << "no board";
            TouchScriptOptions options;
            options.startFrame = 5;  // the board is current from frame 1
            std::string script, error;
            long end = 0;
            // The result is kept rather than asserted here: a failed ASSERT returns from the test
            // at once and would skip freeing the board.
            const bool made = MakeTouchScript(board, options, &script, &end, &error);
            // The sweep walks each line every second frame, then the fade ends.
            const long frames = end + 2 * board.width * board.height + 60;
            CPuzzleDataCtrl().FreePuzzleData(&board);
            ASSERT_TRUE(made) << error;

            // A directory for each board keeps one run's save file from reaching the next.
            const std::string dir = work + "/" + ListName(list) + std::to_string(main);
            const std::string data = dir + "/data/";
            std::system(("mkdir -p '" + data + "'").c_str());
            // The temporary stream closes at the end of this statement, so the script is fully on
            // disk before the program starts.
            std::ofstream(dir + "/script.txt") << script;
            const std::string command = Launcher() + ProgramPath() + " --recording --assets '" + ContentRoot() +
                                        "' --stage " + stage + " --data-dir '" + data + "' --script '" + dir +
                                        "/script.txt' --frames " + std::to_string(frames) + " --trace '" + dir +
                                        "/trace.json'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            ++runs;

            const std::vector<std::string> trace = Lines(ReadFile(dir + "/trace.json"));
            // The closing quote is part of the match. Together with the next check, this says that
            // the single switch goes to state 4.
            EXPECT_EQ(Count(trace, "\"switch\"", 0), 1) << "the board is not the only screen opened";
            EXPECT_EQ(Count(trace, "\"switch\",\"state\":4", 0), 1);
            EXPECT_EQ(Count(trace, "sound/clear", end), 1) << "no clear after the last release";
            EXPECT_EQ(Count(trace, "sound/star", end), 3) << "three stars do not land on the result screen";
            EXPECT_EQ(Count(trace, "\"save\",\"bytes\":12306", end), 1);

            const std::string save = ReadFile(data + "gamedata");
            ASSERT_EQ(save.size(), kSaveSize);
            // A sub-stage's code is 2 plus its stars, so three stars give 5. Sub-stage 1 sits one
            // byte into the record: for the first list's main stage 1 that is 71 + 45 + 1 = 117.
            EXPECT_EQ(int(static_cast<unsigned char>(save[kListOffsets[list] + kRecord * main + 1])), 5)
                << "the clear is not booked with three stars";
            EXPECT_EQ(int(static_cast<unsigned char>(save[0])), 10) << "hints were spent";
        }
    }
    std::printf("every list: %d boards through the desktop program in %.2f s\n", runs,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace
