// Strokes cut short through the real frame loop: a pause in mid-drag, a
// stroke begun between a button's release and its click, hints pressed while
// a line grows, and the tap that closes the reward notice.
#include "data/Progress.h"
#include "engine/Director.h"
#include "game_fixture.h"
#include "platform/NativeEntry.h"
#include "ui/UICtrl.h"

namespace {

// Where the fixture art puts the play buttons (the frames' top-left corners).
struct Spot {
    int id, x, y;
};
constexpr Spot kButtons[] = {{16, 40, 40}, {17, 200, 40}, {18, 280, 40}, {23, 200, 1080}};

class InterruptTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        OpenBoard5x5();
    }
    // Touches as the platform hands them over (y upward), each followed by a frame.
    void Touch(engine::TouchPhase phase, int x, int y) {
        engine::Director::Get()->HandleTouches(phase, {engine::Touch{1, static_cast<float>(x), 1138.0f - y}});
        Frame();
    }
    void CellDown(int c, int r) { Touch(engine::TouchPhase::kBegan, CellX(c), CellY(r)); }
    void CellMove(int c, int r) { Touch(engine::TouchPhase::kMoved, CellX(c), CellY(r)); }
    void CellUp(int c, int r) { Touch(engine::TouchPhase::kEnded, CellX(c), CellY(r)); }
    // A finger on a button: down, held a frame, released; the click comes frames later.
    void ButtonTap(int id) {
        for (const Spot& s : kButtons)
            if (s.id == id) {
                Touch(engine::TouchPhase::kBegan, s.x, s.y);
                Touch(engine::TouchPhase::kEnded, s.x, s.y);
                return;
            }
        ADD_FAILURE() << id;
    }
    int Filled() const {
        int n = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) n += game()->board.Cell(x, y).lineId > 0;
        return n;
    }
    // Every line cell is its line's endpoint or follows a cell of the same line.
    bool LinesStartAtEndpoints() const {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const _CELLDATA& c = game()->board.Cell(x, y);
                if (c.lineId <= 0) continue;
                if (c.prevX < 0) {
                    if (game()->board.Code(x, y) < PUZZLE_ENDPOINT_CODE) return false;
                } else if (game()->board.Cell(c.prevX, c.prevY).lineId != c.lineId) {
                    return false;
                }
            }
        return true;
    }
};

TEST_F(InterruptTest, APauseInMidStrokeEndsItAndTheNextStrokeDraws) {
    const struct { bool byBackground; } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        Open(0, 1, 1);
        CellDown(0, 0);
        CellMove(2, 0);
        if (c.byBackground) {
            engine::Application::Delegate()->ApplicationDidEnterBackground();
            engine::Application::Delegate()->ApplicationWillEnterForeground();
        } else {
            Native_BackKey();
        }
        Frame();
        ASSERT_TRUE(game()->overlay.paused);
        CellUp(2, 0);  // reaches the pause card
        Native_BackKey();
        Frame();
        ASSERT_FALSE(game()->overlay.paused);
        EXPECT_EQ(game()->board.moves, 2) << "the cut stroke is booked as a release books it";
        ButtonTap(18);
        Frames(6);
        EXPECT_EQ(game()->board.moves, 0);
        CellDown(0, 1);
        CellMove(4, 1);
        CellUp(4, 1);
        EXPECT_EQ(LineRow(1), "BBBBB") << "the first stroke after the pause draws";
        EXPECT_EQ(game()->board.moves, 4) << c.byBackground;
    }
}

TEST_F(InterruptTest, AStrokeBegunBeforeAResetClickEndsFirst) {
    ButtonTap(18);
    CellDown(0, 0);  // the click has not arrived yet
    CellMove(1, 0);
    Frames(6);  // it arrives
    CellMove(4, 0);
    CellUp(4, 0);
    EXPECT_EQ(LineRow(0), ".....") << "no line hangs off an emptied cell";
    EXPECT_TRUE(LinesStartAtEndpoints());
    EXPECT_EQ(game()->board.moves, 0);
    EXPECT_EQ(game()->phase, GAME_IDLE);
}

TEST_F(InterruptTest, AHintIsChargedOnlyWhenItTraces) {
    const struct {
        const char* what;
        int taps;
    } cases[] = {{"one tap while a line grows", 1}, {"a double tap", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(0, 1, 1);
        g_Hint = 10;
        CellDown(0, 0);
        CellMove(4, 0);
        CellUp(4, 0);  // A joined, its cells still growing
        for (int i = 0; i < c.taps; ++i) {
            ButtonTap(17);
            Frames(4);
        }
        Frames(3 * GROW_FRAMES);
        int lines = 0;
        for (int id = 2; id <= 5; ++id) {
            bool present = false;
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 5; ++x) present = present || game()->board.Cell(x, y).lineId == id;
            lines += present;
        }
        EXPECT_LE(g_Hint, 9);
        EXPECT_EQ(lines, 1 + (10 - g_Hint)) << "every hint paid for traced a line";
    }
}

TEST_F(InterruptTest, AStrokeBegunBeforeAHintClickIsBookedAndTheHintTraced) {
    g_Hint = 10;
    ButtonTap(17);
    CellDown(0, 0);
    CellMove(2, 0);
    Frames(4 + 2 * GROW_FRAMES);
    CellMove(4, 0);
    CellUp(4, 0);
    EXPECT_EQ(g_Hint, 9);
    EXPECT_GE(Filled(), 5) << "the hint traced a whole line";
    EXPECT_TRUE(LinesStartAtEndpoints());
    EXPECT_GE(game()->board.moves, 0);
    EXPECT_LT(game()->board.moves, 25);
}

TEST_F(InterruptTest, TheTapAfterARewardClosesTheNoticeAndLeavesNoButtonPressed) {
    game()->SendMess(7, 0, 0, 0);
    Frame();
    bool notice = false;
    for (const FrameDraw& d : Drawn("hint")) notice = notice || d.frame == 0;
    EXPECT_TRUE(notice) << "the reward notice is shown";
    ButtonTap(18);
    Frames(6);
    EXPECT_FALSE(g_GetReward);
    EXPECT_EQ(game()->ui->Find(18)->state, BTN_IDLE) << "the swallowed tap leaves the button up";
    CellDown(0, 0);
    CellMove(4, 0);
    CellUp(4, 0);
    EXPECT_EQ(LineRow(0), "AAAAA") << "the next tap plays";
}

}  // namespace
