// Golden pictures of the play screen: fixture boards and maps drawn with the
// built art on the headless back end, compared with their goldens
// (support/Golden.h) at half size: 2 x 2 averages keep the files small.
#include <string>

#include "data/Progress.h"
#include "engine/ImageCodec.h"
#include "game_fixture.h"
#include "support/Golden.h"

namespace {

// Each test seeds the frame counter, writes a board and a map, opens the sub-stage, plays to a
// chosen moment and lets Check halve the last frame and compare it. Animations run on counted
// frames, so changing a start frame or a Frames count can change the picture. Clear records are
// filled in before the stage is opened, because they decide whether the finished board ends on the
// map or on the completed picture.
engine::RgbaImage HalfSize(const engine::RgbaImage& in) {
    engine::RgbaImage out;
    out.width = in.width / 2;
    out.height = in.height / 2;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += in.pixels[((static_cast<size_t>(2 * y + dy) * in.width) + 2 * x + dx) * 4 + c];
                // Adding 2 before the division rounds to nearest: a sum of 0+0+0+2 gives 1 instead
                // of 0, and four times 255 gives 1022 / 4 = 255, so the byte cannot overflow.
                out.pixels[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
    return out;
}

class PlayGoldenTest : public GameTest {
protected:
    static void SetUpTestSuite() {
        // Must be set before the base set-up, which chooses the back end and the art by it.
        realArt_ = true;
        GameTest::SetUpTestSuite();
    }

    // Blinks, pulses and the result's animations follow the frame counter:
    // each picture starts from the frame its golden was drawn from.
    static void StartAtFrame(int frame) { g_ProcTimer = frame; }

    // The last frame against its golden picture.
    void Check(const std::string& scene) {
        engine::RgbaImage full;
        ASSERT_TRUE(backend_->Screenshot(&full));
        ExpectGolden(scene, HalfSize(full));
    }

    BoardSpec Board12() {
        BoardSpec b{{"Aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaaaaaaaa", "Aaaaaaaaaaaa"}, {}};
        // Four A rows plus two rows for each of B to E make 12. Both rows of a pair start with the
        // endpoint, so such a line runs out to column 11 and back.
        for (char c = 'B'; c <= 'E'; ++c)
            b.rows.insert(b.rows.end(), 2, std::string(1, c) + std::string(11, c - 'A' + 'a'));
        return b;
    }
};

TEST_F(PlayGoldenTest, MidPlay5x5) {
    StartAtFrame(1);
    WritePuzzle(0, 1, 1, Board5x5());
    WriteMap(0, 1, MapSpec{5, {{1, 2}, {3, 4}}, "Stripes"});
    Open(0, 1, 1);
    PlayBoard5x5(2);
    Frames(GROW_FRAMES);
    // The third line is left without a release, one cell short of its endpoint at column 4, so the
    // picture shows a stroke in progress.
    Down(0, 2);
    Move(3, 2);
    Frames(4);
    Check("play_5x5");
}

TEST_F(PlayGoldenTest, MidPlay12x12) {
    StartAtFrame(18);
    WritePuzzle(0, 1, 2, Board12());
    WriteMap(0, 1, MapSpec{5, {{1, 2}, {3, 4}}, "Stripes"});
    Open(0, 1, 2);
    Stroke({{0, 0}, {11, 0}, {11, 1}, {0, 1}, {0, 2}, {11, 2}, {11, 3}, {0, 3}});
    Stroke({{0, 4}, {11, 4}, {11, 5}, {0, 5}});
    Frames(GROW_FRAMES);
    // Six frames after this drag its cells are still fresh, while the two lines above had
    // GROW_FRAMES to settle.
    Down(0, 6);
    Move(11, 6);
    Move(11, 7);
    Frames(6);
    Check("play_12x12");
}

TEST_F(PlayGoldenTest, ClearAnimation) {
    StartAtFrame(37);
    WritePuzzle(0, 1, 1, Board5x5());
    WriteMap(0, 1, MapSpec{5, {{1, 2}, {3, 4}}, "Stripes"});
    Open(0, 1, 1);
    PlayBoard5x5(4);
    Frames(12);
    Check("clear");
}

TEST_F(PlayGoldenTest, ResultWithTheMap) {
    StartAtFrame(50);
    // Sub-stages 2 and 4 stay uncleared, so finishing 1 leaves the stage incomplete.
    GetClearRecord(0, 1)[3] = 4;
    WritePuzzle(0, 1, 1, Board5x5());
    WriteMap(0, 1, MapSpec{5, {{1, 2}, {3, 4}}, "Stripes"});
    Open(0, 1, 1);
    PlayBoard5x5(4);
    PlayOutClear();
    Frames(150);
    Check("result_map");
}

TEST_F(PlayGoldenTest, CompletedSmallPicture) {
    StartAtFrame(228);
    for (int s = 2; s <= 4; ++s) GetClearRecord(0, 2)[s] = 5;
    WritePuzzle(0, 2, 1, Board5x5());
    WriteMap(0, 2, MapSpec{5, {{1, 2}, {3, 4}}, "Stripes"});
    Open(0, 2, 1);
    PlayBoard5x5(4);
    PlayOutClear();
    Frames(60);
    Check("picture_small");
}

TEST_F(PlayGoldenTest, CompletedLargePicture) {
    StartAtFrame(316);
    MapSpec big{10, {}, "Big stripes"};
    // s runs on across the rows: the first holds 1 to 6, the last 31 to 36.
    for (int y = 0, s = 1; y < 6; ++y) {
        big.grid.emplace_back();
        for (int x = 0; x < 6; ++x) big.grid.back().push_back(s++);
    }
    for (int s = 2; s <= 36; ++s) GetClearRecord(0, 3)[s] = 5;
    WritePreview(0, 3, 240, 240);
    WritePuzzle(0, 3, 1, Board5x5());
    WriteMap(0, 3, big);
    Open(0, 3, 1);
    PlayBoard5x5(4);
    PlayOutClear();
    Frames(200);
    Check("picture_large");
}

TEST_F(PlayGoldenTest, PauseAndShop) {
    StartAtFrame(544);
    WritePuzzle(0, 1, 1, Board5x5());
    WriteMap(0, 1, MapSpec{5, {{1, 2}, {3, 4}}, "Stripes"});
    Open(0, 1, 1);
    PlayBoard5x5(1);
    game()->SendMess(0, 16, 2, 0);
    Frame();
    Check("pause");
    game()->BackKey();
    // With no hints left, button 17 opens the shop instead of tracing a line.
    g_Hint = 0;
    game()->SendMess(0, 17, 2, 0);
    Frame();
    Check("shop");
}

}  // namespace
