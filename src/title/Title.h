// The stage selection screen (process state 2): the four difficulty lists as
// a scrolling grid of main-stage tiles, the detail view of one main stage
// with its sub-stage blocks, the magnified picture, and the overlays (exit
// dialog, shop, information picture, reward notice, building overlay).
//
// A sub-stage is started by setting g_MainStageSlot (selected main stage + 1)
// and g_SubStageSlot; the next Draw asks for the play screen.
#pragma once

#include <cstdint>

#include "art/ArtIds.h"
#include "data/PuzzleData.h"
#include "frame/Process.h"

class CUICtrl;

constexpr int TITLE_LIST_ITEMS = 100;
constexpr int TITLE_EASY_COUNT = 71;
constexpr int TITLE_LIST_COUNT = 64;  // normal, hard and mania
constexpr int TITLE_BUILD_STEP = 12;  // main stages loaded per frame while building

// Title control ids: the buttons' come with their frames (art/ArtIds.h).
enum {
    TITLE_SLING = 15,
};

// The buttons of the detail view and of the exit dialog, in drawing order.
constexpr int TITLE_DETAIL_BUTTONS[] = {TITLE_BTN_CLOSE, TITLE_BTN_MAGNIFY, TITLE_BTN_REPLAY, TITLE_BTN_PLAY};
constexpr int TITLE_EXIT_BUTTONS[] = {TITLE_BTN_QUIT, TITLE_BTN_EXIT_CLOSE, TITLE_BTN_MAKER};

// One main stage of the list: its tile in list coordinates and its map.
struct _LISTITEM {
    int32_t large;  // 1 large tile, 0 small
    int16_t top, left, bottom, right;
    _MAPDATA map;
};

// Where the next tile goes; it carries over from one build step to the next
// so that both build forms give the same layout.
struct _LISTCURSOR {
    int x, y;
    int row[4];  // main stages of the row being filled
    int rowCount;
    bool rowLarge, rowSmall;
    int maxBottom;
};

class CTitle : public IProcess {
public:
    CTitle();
    ~CTitle() override;

    void Draw() override;
    void Process() override;
    void Init() override;
    void Free() override;
    int BackKey() override;
    void TouchIn(int x, int y, int id) override;
    void TouchOut(int x, int y, int id) override;
    void TouchMove(int x, int y, int id) override;
    int SendMess(int kind, int a, int b, int c) override;

    // Lists.
    void CreateListInfo(int d);
    void SetCreateList(int d);
    void CreateListInfo(int d, int s);
    void DrawList(int i);
    // The layout cursor back to the first row; main stage b's tile placed
    // after the previous ones; the list's scroll for the tiles so far.
    void ResetLayout();
    void LayOut(int b);
    void SetUpScroll();

    // Detail view and magnified picture.
    void SetSellectImage(int b);
    void DrawSelectImage();
    void SetMagnifyImage(int b);
    void DrawMagnifyImage();
    void TouchInSelectImage(int x, int y);
    void PanSelectImage(int x, int y);

    // Progress of main stage b of the current list (main stage b + 1): its
    // record and its opened flag.
    const unsigned char* StageRecord(int b) const;
    bool IsOpened(int b) const;

    CUICtrl* ui;
    int rebuildDifficulty;
    bool exitOpen;
    bool infoOpen;
    int listTapY;
    bool shopOpen;
    int mainStageCount;
    int selectedMain;  // -1: list view

    // Detail view.
    int originX, originY;
    float cellScale;
    float cellSize;
    int panStartX, panStartY;
    int panX, panY;
    int tapStartX, tapStartY;
    int magOriginX, magOriginY;
    float magScale;
    float magCell;
    bool magnify;
    bool largePicture;

    CPuzzleDataCtrl* mapLoader;
    _LISTITEM items[TITLE_LIST_ITEMS];
    bool building;
    int buildStep;
    int lastOpened;
    int selectedSub;
    _LISTCURSOR cursor;

private:
    void SetListCount(int d);
    void FreeListMaps();
    void LoadMainStage(int b);
    void ShowStartButton(int status);
    void CloseDetail();
    // Posts a button message to the current process, as a click would.
    void Post(int id);

    // The exit dialog, the shop or the information picture is up.
    bool OverlayOpen() const;
    void OpenExitDialog();
    void CloseExitDialog();
    void OpenShop();
    void CloseShop();
    void OpenInfo();
    void CloseInfo();
    void DrawShop();
    void DrawReward();
    void DrawExitDialog();
    void DrawInfo();
    void DrawBuilding();
};
