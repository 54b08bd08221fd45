// The validator: every shipped content file, read with the game's own
// loaders, checked for its sizes, palette entries, titles, block grid and
// for every board's designed solution and its uniqueness. Prints a table per
// list.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Board.h"
#include "ContentBuild.h"
#include "FileOut.h"
#include "Generator.h"
#include "Preview.h"
#include "SatSolver.h"
#include "Solver.h"
#include "data/PuzzleData.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "game/ColorTable.h"

namespace {

using content::Puzzle;
using content::Solution;

// Boards the generator proved unique with SAT, past its search's budget, can
// take our search far longer than that; past this many nodes it leaves them.
constexpr long kSearchNodes = 200000;

// Block sizes each list may use.
const int kBlockMin[4] = {5, 6, 9, 11};
// Indexed by list like the minimum, both ends included: list 1 may use 6, 7 and 8.
const int kBlockMax[4] = {5, 8, 10, 12};

// Figures for the printed table only; no check reads them. bySize maps a board's side to its
// number of sub-stages, while pairs and grades get one entry for each sub-stage.
struct ListTable {
    int stages = 0, subStages = 0;
    std::map<int, int> bySize;
    std::vector<int> pairs, grades;
};

// Takes a copy because it sorts. The middle value is the upper one when the count is even: 4, 1,
// 3, 2 gives "1 / 3 / 4".
std::string Spread(std::vector<int> v) {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    char text[64];
    std::snprintf(text, sizeof(text), "%d / %d / %d", v.front(), v[v.size() / 2], v.back());
    return text;
}

// The designed solution that the stitch codes describe; false (with why)
// unless every colour is one simple path between its two endpoints that
// touches no cell of its own colour sideways.
bool DesignedSolution(const _PUZZLEDATA& rec, Puzzle* p, Solution* s, std::string* why) {
    const int w = rec.width, h = rec.height, n = w * h;
    *p = Puzzle();
    *s = Solution();
    p->width = w;
    p->height = h;
    // Line colours are the game's numbers 1..17, not necessarily all used;
    // the board numbers them 1..n as they first occur.
    int boardColour[content::kMaxBoardColours + 1] = {};
    // Counted under the game's colour number, not the board's, so the message below can name the
    // colour as the file has it.
    int ends[content::kMaxBoardColours + 1] = {};
    for (int i = 0; i < n; ++i) {
        // A plain line cell holds its colour and an endpoint holds a hundred times that: 3 is a
        // cell of colour 3, 300 one of its ends. A code such as 350 is refused because its
        // remainder is not zero.
        int code = rec.codes[i];
        int k = code >= 100 ? code / 100 : code;
        if (k < 1 || k > content::kMaxBoardColours || (code >= 100 && code % 100 != 0)) {
            return *why = "stitch code " + std::to_string(code) + " is not a line colour", false;
        }
        // Zero means not met yet, so codes that begin 5, 12, 5 become board colours 1, 2, 1.
        if (!boardColour[k]) boardColour[k] = ++p->colours;
        if (code >= 100) {
            p->endpoint[i] = static_cast<uint8_t>(boardColour[k]);
            ++ends[k];
        }
        s->colour[i] = static_cast<uint8_t>(boardColour[k]);
    }
    for (int k = 1; k <= content::kMaxBoardColours; ++k) {
        if (boardColour[k] && ends[k] != 2) {
            return *why = "colour " + std::to_string(k) + " has " + std::to_string(ends[k]) + " endpoints", false;
        }
    }
    // Within a colour every cell needs exactly its line neighbours: one at
    // an endpoint, two elsewhere; more would be a sideways touch.
    for (int i = 0; i < n; ++i) {
        int x = i % w, y = i / w, same = 0;
        // The offsets and the direction bits below share one order, up, right, down, left, and
        // have to be changed together.
        const int nb[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        const uint8_t dirs[4] = {content::kUp, content::kRight, content::kDown, content::kLeft};
        for (int d = 0; d < 4; ++d) {
            int nx = x + nb[d][0], ny = y + nb[d][1];
            // The bounds come first so that the colour array is not read outside the board.
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || s->colour[ny * w + nx] != s->colour[i]) continue;
            ++same;
            // Each of two joined cells sets the bit towards the other when its own turn comes, so
            // the links agree from both sides.
            s->links[i] |= dirs[d];
        }
        if (same != (p->endpoint[i] ? 1 : 2)) return *why = "a line touches itself or breaks off", false;
    }
    // A closed ring lying apart from the line of its colour would pass the neighbour count, as
    // each of its cells has two neighbours. The final answer is therefore left to the full
    // validity check.
    return content::IsValidSolution(*p, *s, why);
}

struct ShippedBoard {
    std::string name;
    Puzzle puzzle;
    Solution designed;
};

// The SAT back end shares nothing with the search: on every shipped board it
// too finds the designed solution and no other. Spread over a few threads.
void ExpectSatAgrees(const std::vector<ShippedBoard>& boards) {
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::string> faults[4];
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            content::SatSolver sat;
            for (size_t i = t; i < boards.size(); i += threads) {
                std::vector<Solution> found;
                const ShippedBoard& b = boards[i];
                int n = sat.Count(b.puzzle, 2, &found, 1, content::LineRule::kMayTouch, 0);
                if (n != 1 || !found[0].SameAs(b.designed, b.puzzle.Cells())) {
                    faults[t].push_back(b.name + ": SAT finds " + std::to_string(n) + " solutions or another one");
                }
            }
        });
    }
    for (std::thread& w : workers) w.join();
    for (const auto& list : faults) {
        for (const std::string& f : list) ADD_FAILURE() << f;
    }
}

TEST(ShippedContent, EveryFileLoadsAndEveryBoardIsUniquelySolvable) {
    auto start = std::chrono::steady_clock::now();
    engine::FileUtils* files = engine::FileUtils::Get();
    files->SetAssetRoot(LOOMTRAIL_TEST_ASSETS);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(files->GetFileData("data/color.inf", &bytes));
    ASSERT_EQ(bytes.size(), 768u);
    ASSERT_TRUE(LoadPalette());
    ASSERT_TRUE(IsKeyColor(2));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(IsKeyColor(i), i == 2) << "palette entry " << i;

    content::Solver solver;
    std::vector<ShippedBoard> forSat;
    int leftToSat = 0;
    CPuzzleDataCtrl loader;
    std::set<std::string> titles;
    ListTable tables[4];
    long boardsChecked = 0;
    std::set<std::string> checked;
    for (int list = 0; list < 4; ++list) {
        ListTable& table = tables[list];
        long lastStageGrade = -1;
        for (int m = 1; m <= content::kStagesPerList[list]; ++m) {
            char name[DATA_NAME_SIZE];
            ASSERT_TRUE(FormatMapName(name, sizeof(name), list, m));
            _MAPDATA map = {};
            ASSERT_TRUE(loader.LoadMapData(&map, name)) << name;
            checked.insert(name);
            const std::string where = name;
            // Title: text, zero-padded to 40 bytes, not used twice.
            const char* zero = static_cast<const char*>(std::memchr(map.title, 0, sizeof(map.title)));
            ASSERT_NE(zero, nullptr) << where;
            for (const char* c = zero; c < map.title + sizeof(map.title); ++c) EXPECT_EQ(*c, 0) << where;
            std::string title(map.title);
            EXPECT_FALSE(title.empty()) << where;
            EXPECT_TRUE(titles.insert(title).second) << where << " repeats \"" << title << "\"";
            // Sizes: square blocks of the list's board sizes, whole blocks.
            const int t = map.blockSize;
            EXPECT_GE(t, kBlockMin[list]) << where;
            EXPECT_LE(t, kBlockMax[list]) << where;
            ASSERT_GT(map.gridWidth, 0) << where;
            ASSERT_GT(map.gridHeight, 0) << where;
            ASSERT_EQ(map.pictureWidth, map.gridWidth * t) << where;
            ASSERT_EQ(map.pictureHeight, map.gridHeight * t) << where;
            EXPECT_LE(map.pictureWidth, 60) << where;
            EXPECT_LE(map.pictureHeight, 60) << where;
            // Grid: 1..n once each, n at most 44, a sub-stage exactly where
            // the block has a stitch.
            const int n = map.stageCount;
            EXPECT_GE(n, 1) << where;
            EXPECT_LE(n, content::kMaxSubStages) << where;
            std::vector<int> blockOf(n + 1, -1);
            for (int by = 0; by < map.gridHeight; ++by) {
                for (int bx = 0; bx < map.gridWidth; ++bx) {
                    int v = map.grid[by * map.gridWidth + bx];
                    bool stitched = false;
                    for (int y = by * t; y < (by + 1) * t; ++y) {
                        for (int x = bx * t; x < (bx + 1) * t; ++x) {
                            stitched |= !IsKeyColor(map.picture[y * map.pictureWidth + x]);
                        }
                    }
                    EXPECT_EQ(v > 0, stitched) << where << " block " << bx << "," << by;
                    if (v <= 0) continue;
                    ASSERT_LE(v, n) << where;
                    EXPECT_EQ(blockOf[v], -1) << where << " sub-stage " << v << " twice";
                    blockOf[v] = by * map.gridWidth + bx;
                }
            }
            ++table.stages;
            long stageGrade = 0;
            int lastGrade = -1;
            for (int sub = 1; sub <= n; ++sub) {
                ASSERT_GE(blockOf[sub], 0) << where << " sub-stage " << sub << " missing";
                char pname[DATA_NAME_SIZE];
                ASSERT_TRUE(FormatPuzzleName(pname, sizeof(pname), list, m, sub));
                _PUZZLEDATA rec = {};
                ASSERT_TRUE(loader.LoadPuzzleData(&rec, pname)) << pname;
                checked.insert(pname);
                ASSERT_EQ(rec.width, t) << pname;
                ASSERT_EQ(rec.height, t) << pname;
                EXPECT_EQ(std::string(rec.title, strnlen(rec.title, sizeof(rec.title))), title) << pname;
                const int bx = blockOf[sub] % map.gridWidth, by = blockOf[sub] / map.gridWidth;
                for (int y = 0; y < t; ++y) {
                    for (int x = 0; x < t; ++x) {
                        ASSERT_EQ(rec.colors[y * t + x], map.picture[(by * t + y) * map.pictureWidth + bx * t + x])
                            << pname << " cell " << x << "," << y;
                    }
                }
                Puzzle p;
                Solution designed;
                std::string why;
                ASSERT_TRUE(DesignedSolution(rec, &p, &designed, &why)) << pname << ": " << why;
                // Our search checks every board it finishes within its
                // budget; the SAT check below covers all of them.
                std::vector<Solution> found;
                const int count = solver.Count(p, 2, &found, 1, nullptr, true, kSearchNodes);
                if (count < 0) {
                    ++leftToSat;
                } else {
                    ASSERT_EQ(count, 1) << pname << "\n" << content::FormatBoardText(p);
                    EXPECT_TRUE(found[0].SameAs(designed, p.Cells())) << pname;
                }
                forSat.push_back({pname, p, designed});
                int pairs = 0;
                for (int i = 0; i < p.Cells(); ++i) pairs += p.endpoint[i] != 0;
                pairs /= 2;
                // Nothing trivial: no line of two cells, no deep parallel U-turn.
                int length[content::kMaxColours + 1] = {};
                for (int i = 0; i < p.Cells(); ++i) ++length[designed.colour[i]];
                for (int k = 1; k <= p.colours; ++k) EXPECT_GE(length[k], 3) << pname;
                EXPECT_LE(content::DeepestChannel(p, designed), 2) << pname;
                // Every pair can be told apart from every other on its board
                // as the game draws them; the two dark greens (1 and 17) may
                // meet only when all 17 colours are needed.
                if (pairs < content::kMaxBoardColours) {
                    std::set<int> used;
                    for (int i = 0; i < p.Cells(); ++i) {
                        if (rec.codes[i] >= 100) used.insert(rec.codes[i] / 100);
                    }
                    for (int a : used) {
                        for (int b : used) {
                            if (a >= b) continue;
                            int d = 0;
                            for (int c = 0; c < 3; ++c) {
                                int v = g_ColorTable[a][c] - g_ColorTable[b][c];
                                d += v * v;
                            }
                            EXPECT_GE(d, 40 * 40) << pname << ": colours " << a << " and " << b << " look alike";
                        }
                    }
                }
                EXPECT_LE(pairs, content::kMaxBoardColours) << pname;
                int grade = content::GradeBoard(&solver, p);
                EXPECT_GE(grade, lastGrade) << pname << ": sub-stages must not get easier";
                lastGrade = grade;
                stageGrade += grade;
                ++table.subStages;
                ++table.bySize[t];
                table.pairs.push_back(pairs);
                table.grades.push_back(grade);
                ++boardsChecked;
                loader.FreePuzzleData(&rec);
            }
            long mean = n > 0 ? stageGrade * 1000 / n : 0;
            EXPECT_GE(mean, lastStageGrade) << where << ": main stages must not get easier";
            lastStageGrade = mean;
            // Preview: cross-stitch of the picture, sized for its tile.
            char prev[DATA_NAME_SIZE];
            ASSERT_TRUE(FormatPreviewName(prev, sizeof(prev), list, m));
            std::string png = std::string(prev) + ".png";
            ASSERT_TRUE(files->GetFileData(png.c_str(), &bytes)) << png;
            checked.insert(png);
            engine::RgbaImage image;
            ASSERT_TRUE(engine::DecodePng(bytes.data(), bytes.size(), &image)) << png;
            const int s = content::StitchSize(map.pictureWidth, map.pictureHeight);
            EXPECT_EQ(image.width, map.pictureWidth * s) << png;
            EXPECT_EQ(image.height, map.pictureHeight * s) << png;
            const bool large = map.pictureWidth > 24 || map.pictureHeight > 24;
            // Within the tile (306 or 197 wide) with room for its frame, and
            // within 260 px where the result screen magnifies the preview.
            const int side = std::max(image.width, image.height);
            EXPECT_LE(side, large ? 306 - 40 : 197 - 40) << png;
            if (std::max(map.pictureWidth, map.pictureHeight) > 48) {
                EXPECT_LE(side, 260) << png;
            }
            for (int y = 0; y < map.pictureHeight; ++y) {
                for (int x = 0; x < map.pictureWidth; ++x) {
                    // The middle of a stitch is where its threads cross.
                    int alpha = image.pixels[((y * s + s / 2) * image.width + x * s + s / 2) * 4 + 3];
                    bool background = IsKeyColor(map.picture[y * map.pictureWidth + x]);
                    ASSERT_EQ(alpha == 0, background) << png << " pixel " << x << "," << y;
                }
            }
            loader.FreeMapData(&map);
        }
    }
    // Nothing else is shipped in the lists' folders.
    for (int list = 0; list < 4; ++list) {
        for (std::string folder : {"data/", "preview/"}) {
            folder += content::kListNames[list];
            for (const std::string& file : content::ListFiles(std::string(LOOMTRAIL_TEST_ASSETS) + "/" + folder)) {
                EXPECT_TRUE(checked.count(folder + "/" + file))
                    << folder << "/" << file << " is shipped but not checked";
            }
        }
    }
    ExpectSatAgrees(forSat);
    std::printf("%d of %zu boards past our search's budget, checked by SAT alone\n", leftToSat, forSat.size());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%-7s %6s %10s  %-34s %-18s %-18s\n", "list", "stages", "sub-stages", "boards by size",
                "pairs min/med/max", "grade min/med/max");
    for (int list = 0; list < 4; ++list) {
        const ListTable& t = tables[list];
        std::string sizes;
        for (const auto& e : t.bySize) {
            sizes += std::to_string(e.first) + "x" + std::to_string(e.first) + ":" + std::to_string(e.second) + " ";
        }
        std::printf("%-7s %6d %10d  %-34s %-18s %-18s\n", content::kListNames[list], t.stages, t.subStages,
                    sizes.c_str(), Spread(t.pairs).c_str(), Spread(t.grades).c_str());
    }
    std::printf("%ld boards checked in %.1f s\n\n", boardsChecked, seconds);
}

}  // namespace
