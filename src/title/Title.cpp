/*
 * Runs the stage selection screen from a handful of state fields that Draw turns into layers, from
 * the list up to the building overlay. Button messages, some of them posted by BackKey, arrive in
 * SendMess, which changes those fields. Starting a sub-stage only fills g_MainStageSlot and
 * g_SubStageSlot; the next Draw with a selected main stage switches the process. Init creates the
 * controls and the list, so it must run before Process or Draw, and Free releases both again.
 */
#include "title/Title.h"

#include <cstring>

#include "data/Progress.h"
#include "graphics/Graphics.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

namespace {

struct ButtonSpec {
    int id, sheet, frame;
};
// Init and Draw both walk this table, so a button added here is created and drawn without further
// code; its click still needs a case in SendMess.
const ButtonSpec kListButtons[] = {
    {TITLE_BTN_INFO, SHEET_UI, FRAME_INFO_BUTTON},
    {TITLE_BTN_STORE, SHEET_UI, FRAME_RATE_BUTTON},
    {TITLE_BTN_SHOP, SHEET_UI, FRAME_SHOP_BUTTON},
};

}  // namespace

CTitle::CTitle()
    : ui(nullptr),
      rebuildDifficulty(0),
      exitOpen(false),
      infoOpen(false),
      listTapY(0),
      shopOpen(false),
      mainStageCount(0),
      selectedMain(-1),
      originX(0),
      originY(0),
      cellScale(0),
      cellSize(0),
      panStartX(0),
      panStartY(0),
      panX(0),
      panY(0),
      tapStartX(0),
      tapStartY(0),
      magOriginX(0),
      magOriginY(0),
      magScale(0),
      magCell(0),
      magnify(false),
      largePicture(false),
      mapLoader(nullptr),
      building(false),
      buildStep(-1),
      lastOpened(0),
      selectedSub(0),
      cursor() {
    g_JniCtrl->SetAdmobBanner(AD_SHOW_BANNER);
    g_JniCtrl->multiPlay = false;
    g_JniCtrl->InitGooglePlayGameService();
    g_Sound->Unload(SOUND_MUSIC);
    g_Sound->Load2(SOUND_MUSIC, "bg_title");
    g_Sound->Play(SOUND_MUSIC, true);
    // Init loads the maps through this loader, so it has to exist before Init runs.
    mapLoader = new CPuzzleDataCtrl();
    // CreateListInfo frees the maps before it loads any, so the first call must find zeroed
    // entries and not random pointers.
    std::memset(items, 0, sizeof items);
}

CTitle::~CTitle() {
    // Free has normally run; this only catches a title dropped without it.
    FreeListMaps();
    // After Free both pointers are null: these deletes do nothing and FreeListMaps has skipped its
    // work.
    delete ui;
    delete mapLoader;
}

void CTitle::Init() {
    ui = new CUICtrl();
    for (const ButtonSpec& b : kListButtons) {
        ui->Create(UI_BUTTON, b.id, 320, 569, 0, 0);
        ui->SetImage(b.id, b.sheet, b.frame);
    }
    // The sling must exist before CreateListInfo, which ends by setting its position and maximum.
    ui->Create(UI_SLING, TITLE_SLING, 0, 182, 640, 848);
    ui->SetSlingDir(TITLE_SLING, 1);
    ui->SetSlingMin(TITLE_SLING, 1, 0);
    ui->SetSlingAccelSpeed(TITLE_SLING, 20);
    exitOpen = false;
    infoOpen = false;
    CreateListInfo(g_GameType >= 0 && g_GameType <= 3 ? g_GameType : 0);
    // g_DirectIdx counts from 1 and the items from 0, so 5 reopens item 4. The list has to be
    // built first, because the range check and the detail view read it.
    if (g_DirectIdx != -1) {
        // Back from play: reopen the main stage the player came from.
        if (g_DirectIdx >= 1 && g_DirectIdx <= mainStageCount) SetSellectImage(g_DirectIdx - 1);
        // Cleared even when out of range, so that a later Init does not act on it again.
        g_DirectIdx = -1;
    }
}

void CTitle::Free() {
    delete ui;
    ui = nullptr;
    // The maps go back through the loader, so this comes before its delete.
    FreeListMaps();
    delete mapLoader;
    mapLoader = nullptr;
    for (int slot = IMAGE_PREVIEW; slot < IMAGE_SLOTS; ++slot) {
        g_Grp->UnloadImage(g_Image[slot]);
        g_Image[slot] = nullptr;
    }
    g_Sound->Unload(SOUND_MUSIC);
}

void CTitle::FreeListMaps() {
    // Walks the whole array and not just mainStageCount: after the easy list's 71 entries a list
    // of 64 would leave 7 maps behind.
    for (_LISTITEM& item : items) {
        if (mapLoader) mapLoader->FreeMapData(&item.map);
    }
}

void CTitle::Process() { ui->Process(); }

void CTitle::Draw() {
    g_Grp->SpriteBlt(SHEET_CANVAS, FRAME_CANVAS, 320, 569, 0);
    g_Grp->SpriteBlt(SHEET_QUILT, FRAME_QUILT, 320, 569, 0);
    for (int i = 0; i < mainStageCount; ++i) DrawList(i);
    g_Grp->SpriteBlt(SHEET_UI, FRAME_HEADER_BAND, 320, 569, 0);
    g_Grp->SpriteBlt(SHEET_UI, FRAME_WORDMARK, 320, 493, 0);
    g_Grp->SpriteBlt(SHEET_CELLS, FRAME_FOOTER_BAND, 320, 569, 0);
    // Each tab has a lit frame (even) and a dim one (odd).
    for (int tab = 0; tab < 4; ++tab)
        g_Grp->SpriteBlt(SHEET_UI, FRAME_TAB_EASY_ON + 2 * tab + (g_GameType == tab ? 0 : 1), 320, 569, 0);
    for (const ButtonSpec& b : kListButtons) ui->Draw(b.id);

    if (selectedMain >= 0) {
        if (magnify) DrawMagnifyImage();
        else DrawSelectImage();
        // SetSellectImage sets the slot to 0, so opening the detail view does not start play by
        // itself.
        if (g_MainStageSlot >= 1) SetProcess(PROC_GAME);
    }
    if (shopOpen) DrawShop();
    if (g_GetReward) DrawReward();
    if (exitOpen) DrawExitDialog();
    if (infoOpen) DrawInfo();
    if (building) DrawBuilding();
}

int CTitle::BackKey() {
    if (g_JniCtrl->cmdCount > 0) {
        // A cloud command hangs: drop the queue and the sign-in in front of it.
        g_JniCtrl->connectState = 0;
        g_JniCtrl->readyPolls = 0;
        g_JniCtrl->InitGooglePlayGameService();
    } else if (g_GetReward) {
        g_GetReward = false;
    } else if (selectedMain >= 0) {
        // The magnify button's message toggles, so the first press returns from the magnified
        // picture to the detail view and the next one closes that.
        Post(magnify ? TITLE_BTN_MAGNIFY : TITLE_BTN_CLOSE);
    } else if (infoOpen) {
        Post(TITLE_BTN_INFO_CLOSE);
    } else if (shopOpen) {
        Post(TITLE_BTN_SHOP_CLOSE);
    } else if (exitOpen) {
        CloseExitDialog();
    } else {
        OpenExitDialog();
    }
    return 1;
}

void CTitle::Post(int id) {
    if (g_Proc) g_Proc->SendMess(MESS_BUTTON, id, BUTTON_POSTED, 0);
}

int CTitle::SendMess(int kind, int a, int b, int c) {
    TraceMess(kind, a, b, c);
    if (kind == MESS_REWARD) {
        g_GetReward = true;
        return 0;
    }
    if (kind == MESS_BRIDGE) {
        // Cloud progress arrived: the lists show it from the easy list up. An
        // open detail view would show another list's data: it closes.
        if (a == BRIDGE_CLOUD_APPLIED) {
            if (selectedMain >= 0) CloseDetail();
            SetCreateList(0);
        }
        return 0;
    }
    if (kind != MESS_BUTTON) return 0;
    switch (a) {
        case TITLE_BTN_INFO: OpenInfo(); break;
        case TITLE_BTN_STORE: g_JniCtrl->OpenSite(LOOMTRAIL_GAME_STORE_URL); break;
        case TITLE_BTN_SHOP: OpenShop(); break;
        case TITLE_BTN_CLOSE: CloseDetail(); break;
        case TITLE_BTN_MAGNIFY:
            if (magnify) {
                magnify = false;
                ui->SetImage(TITLE_BTN_MAGNIFY, SHEET_UI, FRAME_VIEW_BUTTON);
            } else if (selectedMain >= 0) {
                SetMagnifyImage(selectedMain);
            }
            break;
        case TITLE_BTN_PLAY:
        case TITLE_BTN_REPLAY:
            // Sub-stage 0 (a main stage without sub-stages) has no board; its
            // result would be written over the main stage's opened flag.
            if (selectedMain >= 0 && selectedSub >= 1 && selectedSub <= CLEAR_SUBSTAGES) {
                g_MainStageSlot = selectedMain + 1;
                g_SubStageSlot = selectedSub;
            }
            break;
        case TITLE_BTN_QUIT: g_JniCtrl->ExitGame(); break;
        case TITLE_BTN_EXIT_CLOSE: CloseExitDialog(); break;
        case TITLE_BTN_MAKER: g_JniCtrl->OpenSite(LOOMTRAIL_MAKER_STORE_URL); break;
        case TITLE_BTN_INFO_CLOSE: CloseInfo(); break;
        case TITLE_BTN_SHOP_CLOSE: CloseShop(); break;
        case TITLE_BTN_AD: g_JniCtrl->AdCtrl(); break;
        default: break;
    }
    return 0;
}

void CTitle::CloseDetail() {
    selectedMain = -1;
    magnify = false;
    // SetSellectImage creates these buttons again at each opening.
    for (int id : TITLE_DETAIL_BUTTONS) ui->Destroy(id);
}

// Items count from 0 and records from 1: item 0 reads the record of main stage 1.
const unsigned char* CTitle::StageRecord(int b) const { return GetClearRecord(g_GameType, b + 1); }

// A null record counts as not opened.
bool CTitle::IsOpened(int b) const {
    const unsigned char* rec = StageRecord(b);
    return rec && rec[0] != 0;
}
