// Board drawing: a cell growing into a stitch, the line tiles, the endpoint
// pulse, the gauge, the hint count, and the stars landing on the result.
#include <algorithm>

#include "data/Progress.h"
#include "game_fixture.h"

namespace {

// Every test here starts on an open 5 by 5 board with two colours, A down the left side and B down
// the right. The checks compare frame numbers of the weftline_04 sheet in the last drawn frame, so
// a test has to call Frame after a touch before it looks.
class DrawTest : public GameTest {
protected:
    // The base SetUp goes first because it resets the world, which would undo an Open done before
    // it.
    void SetUp() override {
        GameTest::SetUp();
        // Cell (1, 0) is a background pixel of the picture.
        WritePuzzle(0, 1, 1, BoardSpec{{"A...B", ".....", ".....", ".....", "A...B"}, {" -   "}});
        // The grid holds a single 1 and the block is 5, so the map's picture is 5 by 5 pixels, the
        // size of the board.
        WriteMap(0, 1, MapSpec{5, {{1}}});
        Open(0, 1, 1);
    }
    // Sheet-9 frames drawn in the last frame, in the given set.
    std::vector<int> BoardFrames(std::initializer_list<int> wanted) const {
        // One entry for each matching draw, in draw order and with repeats kept, so the size of
        // the result tells how many cells show one of the wanted frames.
        std::vector<int> out;
        for (const FrameDraw& d : Drawn("weftline_04"))
            for (int w : wanted)
                if (d.frame == w) out.push_back(d.frame);
        return out;
    }
};

TEST_F(DrawTest, AFreshCellGrowsThroughFrames25To30ThenSettles) {
    Down(2, 1);  // plain and empty: nothing
    Up(2, 1);
    // The line covers (0, 0), (0, 1) and (0, 2), and no frame runs between the touches, so the
    // three cells start growing on the same frame.
    Down(0, 0);
    Move(0, 2);
    Up(0, 2);
    std::vector<int> grown;
    // The last frame of growth is left to the Frame call after the loop, which has to show the
    // settled stitch already.
    for (int f = 0; f < GROW_FRAMES - 1; ++f) {
        Frame();
        const std::vector<int> g = BoardFrames({25, 26, 27, 28, 29, 30});
        ASSERT_EQ(g.size(), 3u) << "three cells grow together";
        grown.push_back(g[0]);
    }
    EXPECT_EQ(grown, (std::vector<int>{25, 25, 26, 26, 27, 27, 28, 28, 29, 29, 30}));
    Frame();
    EXPECT_TRUE(BoardFrames({25, 26, 27, 28, 29, 30}).empty());
    int stitches = 0;
    for (const FrameDraw& d : Drawn("weftline_04"))
        if (d.frame == 15) {
            ++stitches;
            EXPECT_TRUE(d.flipY) << "settled stitches are mirrored top to bottom";
        }
    EXPECT_EQ(stitches, 3);
}

TEST_F(DrawTest, ABackgroundCellNeverShowsAColouredStitch) {
    // Four cells are covered, of which (1, 0) is the background one: three settle into frame 15
    // and that one into frame 0.
    Stroke({{0, 0}, {3, 0}});
    Frame();
    int white = 0;
    for (const FrameDraw& d : Drawn("weftline_04"))
        if (d.frame >= 25 && d.frame <= 30 && d.tint.r == 255 && d.tint.g == 255 && d.tint.b == 255) ++white;
    EXPECT_EQ(white, 1) << "the background cell grows in white";
    Frames(GROW_FRAMES);
    int stitches = 0, plain = 0;
    for (const FrameDraw& d : Drawn("weftline_04")) {
        stitches += d.frame == 15;
        plain += d.frame == 0;
    }
    EXPECT_EQ(stitches, 3);
    EXPECT_EQ(plain, 1);
}

TEST_F(DrawTest, LineTilesFollowTheLinksOfEachCell) {
    Down(0, 0);
    Frame();
    EXPECT_TRUE(BoardFrames({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 31, 32}).empty()) << "one cell: no tiles";
    EXPECT_EQ(BoardFrames({1}).size(), 1u) << "but its colour overlay";
    // The moves add two, two, one and one cells to the first, so the line has seven cells and
    // seven tiles are expected, one for each cell.
    Move(2, 0);
    Move(2, 2);
    Move(1, 2);
    Move(1, 3);
    Frame();
    // stub right, straight, corner left+down, straight vertical, corner up+left, corner right+down, cap from above
    std::vector<int> tiles = BoardFrames({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 31, 32});
    // The board need not draw its cells in the order the line runs, so both lists are compared
    // sorted.
    std::sort(tiles.begin(), tiles.end());
    EXPECT_EQ(tiles, (std::vector<int>{6, 7, 11, 12, 14, 31, 32}));
}

TEST_F(DrawTest, TouchedEndpointsPulseInTurn) {
    Down(4, 0);
    std::vector<int> pulse;
    for (int f = 0; f < 18; ++f) {
        Frame();
        const std::vector<int> p = BoardFrames({34, 35, 36});
        // This has to be an assertion that stops the test, since p[0] is read next.
        ASSERT_EQ(p.size(), 2u) << "both endpoints of the pair";
        pulse.push_back(p[0]);
    }
    // A frame holds for six draws, but the first 34 holds for four: 4 + 6 + 6 draws, then two of
    // the next round make 18.
    EXPECT_EQ(pulse, (std::vector<int>{34, 34, 34, 34, 35, 35, 35, 35, 35, 35, 36, 36, 36, 36, 36, 36, 34, 34}));
    Up(4, 0);
    Frame();
    EXPECT_TRUE(BoardFrames({34, 35, 36}).empty()) << "the release ends the pulse";
}

TEST_F(DrawTest, TheGaugeShrinksAndVanishesPastItsEnd) {
    // 25 cells and 2 pairs: par 23, half 11, the bar is full at 45 moves.
    const struct {
        int moves;
        int width;  // -1: not drawn
    } cases[] = {{0, 232}, {10, 181}, {44, 6}, {60, -1}};
    // The bar loses moves * 232 / 45 pixels, rounded down: at 10 moves 2320 / 45 gives 51 and
    // leaves 181, at 44 it gives 226 and leaves 6. At 60 the loss exceeds 232, so no draw is
    // expected and width stays -1.
    for (const auto& c : cases) {
        game()->board.moves = c.moves;
        Frame();
        int width = -1;
        for (const engine::DrawRecord& d : engine::RecordingRenderer::Current()->LastFrame())
            if (d.texture == "weftline_03.png" && d.frame == 1) width = static_cast<int>(d.source.w);
        EXPECT_EQ(width, c.width) << c.moves;
    }
}

TEST_F(DrawTest, TheHintCountIsZeroFilledToFourDigits) {
    g_Hint = 7;
    Frame();
    std::vector<int> digits;
    // Frames 31 to 40 are the digits 0 to 9, and the band on cy keeps out digits drawn elsewhere
    // on the screen.
    for (const FrameDraw& d : Drawn("weftline_01"))
        if (d.frame >= 31 && d.frame <= 40 && d.cy > 1080 && d.cy < 1100) digits.push_back(d.frame - 31);
    EXPECT_EQ(digits, (std::vector<int>{0, 0, 0, 7}));
}

TEST_F(DrawTest, TheStarsLandFifteenFramesApart) {
    WritePuzzle(0, 1, 2, Board5x5());
    Open(0, 1, 2);
    PlayBoard5x5(4);
    std::vector<int> landed;
    int frame = 0;
    for (; frame < 400 && landed.size() < 3; ++frame) {
        Frame();
        if (game()->phase != GAME_RESULT) continue;
        int full = 0;
        // Sheet frames made by the fixture are 40 pixels wide, so a width between 39 and 41 means
        // a star at its full size; one still being scaled is not counted.
        for (const FrameDraw& d : Drawn("weftline_03")) full += d.frame == 14 && d.width > 39 && d.width < 41;
        // At most one landing is noted per frame, so landed holds the frame at which the count
        // first exceeded 0, 1 and 2.
        if (full > static_cast<int>(landed.size())) landed.push_back(frame);
    }
    ASSERT_EQ(landed.size(), 3u);
    EXPECT_EQ(landed[1] - landed[0], 15);
    EXPECT_EQ(landed[2] - landed[1], 15);
}

}  // namespace
