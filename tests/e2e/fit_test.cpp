// The shipped content on the desktop program's own start: the logo hands
// over at once when the host has no ad, every main stage's title fits its
// tile, and every picture and block frame shows whole in the detail view at
// its pan limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "data/Progress.h"
#include "frame/Process.h"
#include "game_run.h"
#include "support/Draws.h"
#include "title/Title.h"
#include "ui/UICtrl.h"

namespace {

CTitle* Title() { return g_ProcState == PROC_TITLE ? static_cast<CTitle*>(g_Proc) : nullptr; }

struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

class ContentFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string data = LOOMTRAIL_E2E_WORK "/fit/";
        std::system(("rm -rf '" + data + "' && mkdir -p '" + data + "'").c_str());
        run_ = new GameRun();
        std::string error;
        ASSERT_TRUE(run_->Start(data, "", &error)) << error;
        run_->Frame();
        while (!Title() && run_->frame() < 400) run_->Frame();
        titleFrame_ = run_->frame();
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    // Every main stage of the list opened, the list rebuilt and at rest.
    void ShowList(int list) {
        const int count = list == 0 ? 71 : 64;
        for (int n = 1; n <= count; ++n) GetClearRecord(list, n)[0] = 1;
        run_->Tap(80 + 160 * list, 1100);
        run_->Frames(2);
        ASSERT_TRUE(run_->RunUntil([] { return Title() && !Title()->building; }, 30));
        run_->Frames(2);
    }
    static GameRun* run_;
    static long titleFrame_;
};

GameRun* ContentFit::run_ = nullptr;
long ContentFit::titleFrame_ = 0;

TEST_F(ContentFit, TheLogoHandsOverWithinASecondAndAHalfWithoutAnAd) {
    ASSERT_NE(Title(), nullptr) << "the logo never handed over";
    EXPECT_LE(titleFrame_, 45);
}

TEST_F(ContentFit, EveryTitleFitsItsTile) {
    for (int list = 0; list < 4; ++list) {
        SCOPED_TRACE(ListName(list));
        ShowList(list);
        CTitle* t = Title();
        ASSERT_NE(t, nullptr);
        std::set<int> seen;
        // Scroll the list row by row so that every tile is drawn once in view.
        for (int p = 0; p > -20000 && static_cast<int>(seen.size()) < t->mainStageCount; p -= 200) {
            t->ui->SetSlingPos(TITLE_SLING, 1, static_cast<float>(p));
            run_->Frame();
            const int shown = static_cast<int>(t->ui->GetSlingPos(TITLE_SLING, 1));
            for (const engine::DrawRecord& d : LastFrameDraws()) {
                if (d.texture.rfind("label:", 0) != 0) continue;
                const float x0 = std::min(d.corners[0].x, d.corners[2].x),
                            x1 = std::max(d.corners[0].x, d.corners[2].x);
                const float y = (d.corners[0].y + d.corners[2].y) / 2;
                for (int i = 0; i < t->mainStageCount; ++i) {
                    const _LISTITEM& item = t->items[i];
                    const float cx = (item.left + item.right) / 2.0f;
                    if (std::abs((x0 + x1) / 2 - cx) > 1 || y < item.top + shown || y > item.bottom + shown) continue;
                    seen.insert(i);
                    EXPECT_GE(x0, item.left + 12) << d.texture;
                    EXPECT_LE(x1, item.right - 12) << d.texture;
                }
            }
            if (shown != p) break;  // the end of the list
        }
        EXPECT_EQ(static_cast<int>(seen.size()), t->mainStageCount);
    }
}

TEST_F(ContentFit, EveryPictureShowsWholeInTheDetailView) {
    for (int list = 0; list < 4; ++list) {
        SCOPED_TRACE(ListName(list));
        ShowList(list);
        CTitle* t = Title();
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < t->mainStageCount; ++i) {
            t->SetSellectImage(i);
            for (int pan : {100000, -100000}) {
                t->panX = t->panY = pan;
                run_->Frame();
                Box cells, frames;
                for (const engine::DrawRecord& d : LastFrameDraws()) {
                    if (!d.scissor) continue;
                    if (d.kind == engine::DrawRecord::kLineLoop) {
                        const float half = d.lineWidth / 2;
                        for (const engine::Vec2& c : d.corners) {
                            frames.Add(c.x - half, c.y - half);
                            frames.Add(c.x + half, c.y + half);
                        }
                    } else if (d.kind == engine::DrawRecord::kQuad && d.sheet == SHEET_CELLS &&
                               d.frame == FRAME_STITCH) {
                        // A picture cell.
                        for (const engine::Vec2& c : d.corners) cells.Add(c.x, c.y);  // recorded y downward
                    }
                }
                const std::string where = std::to_string(i + 1) + (pan > 0 ? " at home" : " at the far limit");
                // What a pan moves away from may run on under the clip; the side it is panned to shows whole.
                for (const Box& b : {cells, frames}) {
                    if (pan > 0 || !t->largePicture) {
                        EXPECT_GE(b.left, 20.5f) << where;
                        EXPECT_GE(b.top, 303.5f) << where;
                    }
                    if (pan < 0 || !t->largePicture) {
                        EXPECT_LE(b.right, 619.5f) << where;
                        EXPECT_LE(b.bottom, 902.5f) << where;
                    }
                }
            }
            t->SendMess(0, TITLE_BTN_CLOSE, 2, 0);
        }
    }
}

}  // namespace
