// Touch routing of the title: the open overlay first, then the detail view or
// the list with its tabs, tile taps and the list's sling.
#include <cstdlib>

#include "data/Progress.h"
#include "title/Title.h"
#include "ui/UICtrl.h"

namespace {

// A touch-up this close to its touch-down (in pixels, per axis) is a tap.
constexpr int kTapSlop = 4;

bool InPictureArea(int x, int y) { return x >= 22 && x <= 618 && y >= 305 && y <= 901; }

// The difficulty tab under a point of the tab band, or -1 between tabs.
int TabAt(int x, int y) {
    if (y < 1051) return -1;
    for (int tab = 0; tab < 4; ++tab)
        if (x > 160 * tab && x < 160 * (tab + 1)) return tab;
    return -1;
}

// The list shows between the top band and the tab frame: only a tile seen
// there takes taps, and a touch-down elsewhere starts no tap.
constexpr int kListTapTop = 211;
constexpr int kListTapBottom = 1030;  // exclusive
constexpr int kNoTap = -1000;

bool InListWindow(int y) { return y >= kListTapTop && y < kListTapBottom; }

}  // namespace

void CTitle::TouchIn(int x, int y, int) {
    if (building) return;
    if (g_GetReward) {
        g_GetReward = false;
        return;
    }
    if (exitOpen) {
        for (int id : TITLE_EXIT_BUTTONS) ui->TouchIn(id, x, y);
        return;
    }
    if (shopOpen) {
        ui->TouchIn(TITLE_BTN_SHOP_CLOSE, x, y);
        ui->TouchIn(TITLE_BTN_AD, x, y);
        return;
    }
    if (infoOpen) {
        ui->TouchIn(TITLE_BTN_INFO_CLOSE, x, y);
        return;
    }
    if (selectedMain >= 0) {
        if (!magnify) {
            if (InPictureArea(x, y)) {
                tapStartX = x;
                tapStartY = y;
                panStartX = panX;
                panStartY = panY;
            }
            ui->TouchIn(TITLE_BTN_PLAY, x, y);
            ui->TouchIn(TITLE_BTN_REPLAY, x, y);
            ui->TouchIn(TITLE_BTN_CLOSE, x, y);
        }
        ui->TouchIn(TITLE_BTN_MAGNIFY, x, y);
        return;
    }
    if (y >= 1051) {
        const int tab = TabAt(x, y);
        if (tab >= 0) SetCreateList(tab);
        return;
    }
    if (ui->TouchIn(TITLE_BTN_SHOP, x, y)) return;
    if (ui->TouchIn(TITLE_BTN_STORE, x, y)) return;
    listTapY = InListWindow(y) ? y : kNoTap;
    ui->TouchIn(x, y);
}

void CTitle::TouchMove(int x, int y, int) {
    if (exitOpen) {
        for (int id : TITLE_EXIT_BUTTONS) ui->TouchMove(id, x, y);
        return;
    }
    if (shopOpen) {
        ui->TouchMove(TITLE_BTN_SHOP_CLOSE, x, y);
        ui->TouchMove(TITLE_BTN_AD, x, y);
        return;
    }
    const int held = ui->TouchMove(x, y);
    if (!held && selectedMain >= 0 && !magnify && InPictureArea(x, y)) PanSelectImage(x, y);
}

void CTitle::TouchOut(int x, int y, int) {
    if (exitOpen) {
        for (int id : TITLE_EXIT_BUTTONS) ui->TouchOut(id, x, y);
        return;
    }
    if (shopOpen) {
        ui->TouchOut(TITLE_BTN_SHOP_CLOSE, x, y);
        ui->TouchOut(TITLE_BTN_AD, x, y);
        return;
    }
    if (selectedMain < 0) {
        if (!infoOpen && InListWindow(y) && std::abs(y - listTapY) <= kTapSlop) {
            const int p = static_cast<int>(ui->GetSlingPos(TITLE_SLING, 1));
            for (int i = 0; i < mainStageCount; ++i) {
                const _LISTITEM& t = items[i];
                if (IsOpened(i) && x > t.left && x < t.right && y - p > t.top && y - p < t.bottom) {
                    SetSellectImage(i);
                    break;
                }
            }
        }
    } else if (!magnify && InPictureArea(x, y) && std::abs(tapStartX - x) <= kTapSlop &&
               std::abs(tapStartY - y) <= kTapSlop) {
        TouchInSelectImage(x - panX, y - panY);
    }
    ui->TouchOut(x, y);
}
