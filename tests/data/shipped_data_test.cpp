// Every shipped puzzle and map must pass the loaders' limits, so the checks
// that protect the game from bad files never turn away good content.
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/PuzzleData.h"
#include "data_fixture.h"

namespace {

TEST(ShippedData, LoadersAcceptEveryShippedFile) {
    const std::string root = LOOMTRAIL_TEST_ASSETS;
    const char* lists[] = {"easy", "normal", "hard", "mania"};
    engine::FileUtils::Get()->SetAssetRoot(root);
    CPuzzleDataCtrl ctrl;
    int maps = 0, puzzles = 0;
    for (const char* list : lists) {
        const std::filesystem::path folder = std::filesystem::path(root) / "data" / list;
        // With an error code the iterator does not throw on a missing folder but compares equal to
        // the end, so a list that was not built adds no files.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            // Loaders take names relative to the asset root set above, so the folder path is not
            // passed on.
            const std::string name = "data/" + std::string(list) + "/" + entry.path().filename().string();
            if (entry.path().extension() == ".wrd") {
                _MAPDATA map = {};
                // EXPECT rather than ASSERT lets the walk go on after a bad file, so one run names
                // all that fail, and the free below still happens.
                EXPECT_TRUE(ctrl.LoadMapData(&map, name.c_str())) << name;
                EXPECT_GT(map.stageCount, 0) << name;
                ctrl.FreeMapData(&map);
                ++maps;
            } else if (entry.path().extension() == ".plz") {
                _PUZZLEDATA puzzle = {};
                EXPECT_TRUE(ctrl.LoadPuzzleData(&puzzle, name.c_str())) << name;
                EXPECT_GE(puzzle.width, 5) << name;
                ctrl.FreePuzzleData(&puzzle);
                ++puzzles;
            }
        }
    }
    // Counting both kinds tells an asset tree without content, which is skipped, from one whose
    // files passed.
    if (maps + puzzles == 0) GTEST_SKIP() << "no content built under " << root;
    std::printf("[ %d maps and %d puzzles load ]\n", maps, puzzles);
}

}  // namespace
