// The title's overlays: exit dialog, shop, information picture, reward
// notice and the building overlay that runs one list build step per frame.
#include "data/Progress.h"
#include "graphics/Graphics.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "title/Title.h"
#include "ui/UICtrl.h"

namespace {

void Veil() { g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175); }

void Art(int slot, int frame) { g_Grp->SpriteBlt(slot, frame, 320, 569, 0); }

// Each button made here sits at 320, 569, the middle of the 640 by 1138 screen, because the
// sprite's own centre offset moves it to its place: ButtonHit subtracts that centre from the
// position. Width and height stay 0 since a button's hit box comes from its sprite. If the id
// already exists, Create leaves that control as it is and only the image is set.
void MakeButton(CUICtrl* ui, int id, int sheet, int frame) {
    ui->Create(UI_BUTTON, id, 320, 569, 0, 0);
    ui->SetImage(id, sheet, frame);
}

}  // namespace

// The reward notice and the building overlay are not counted here; TouchIn tests for those two
// before it looks at these flags.
bool CTitle::OverlayOpen() const { return exitOpen || shopOpen || infoOpen; }

// A click arrives frames after its release, so an opener can come while
// another overlay is already up: it is dropped, one overlay at a time.
void CTitle::OpenExitDialog() {
    if (OverlayOpen()) return;
    exitOpen = true;
    MakeButton(ui, TITLE_BTN_QUIT, SHEET_PANELS, FRAME_QUIT_BUTTON);
    MakeButton(ui, TITLE_BTN_EXIT_CLOSE, SHEET_PANELS, FRAME_KEEP_PLAYING_BUTTON);
    MakeButton(ui, TITLE_BTN_MAKER, SHEET_PANELS, FRAME_MORE_GAMES_BUTTON);
    g_JniCtrl->SetAdmobBanner(AD_OVERLAY_OPEN);
}

// Destroying the buttons frees their ids, so the next opening gets fresh idle ones. Create would
// otherwise keep the old ones in whatever state they were left.
void CTitle::CloseExitDialog() {
    exitOpen = false;
    for (int id : TITLE_EXIT_BUTTONS) ui->Destroy(id);
    g_JniCtrl->SetAdmobBanner(AD_SHOW_BANNER);
}

void CTitle::OpenShop() {
    if (OverlayOpen()) return;
    shopOpen = true;
    MakeButton(ui, TITLE_BTN_SHOP_CLOSE, SHEET_UI, FRAME_CLOSE_BUTTON);
    MakeButton(ui, TITLE_BTN_AD, SHEET_CELLS, FRAME_VIDEO_BUTTON);
}

void CTitle::CloseShop() {
    shopOpen = false;
    ui->Destroy(TITLE_BTN_SHOP_CLOSE);
    ui->Destroy(TITLE_BTN_AD);
}

void CTitle::OpenInfo() {
    if (OverlayOpen()) return;
    infoOpen = true;
    MakeButton(ui, TITLE_BTN_INFO_CLOSE, SHEET_UI, FRAME_CLOSE_BUTTON);
}

void CTitle::CloseInfo() {
    infoOpen = false;
    ui->Destroy(TITLE_BTN_INFO_CLOSE);
}

void CTitle::DrawShop() {
    Veil();
    Art(SHEET_CELLS, FRAME_SHOP_PANEL);
    Art(SHEET_CELLS, FRAME_SHOP_CONTENTS);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_RIBBON, 320, 281, 0);
    Art(SHEET_PANELS, FRAME_SHOP_TITLE);
    ui->Draw(TITLE_BTN_SHOP_CLOSE);
    ui->Draw(TITLE_BTN_AD);
    g_Grp->SetFillZeroNumber(4);
    g_Grp->DrawImageNumber(NUMBER_SET_SMALL, g_Hint, 220, 519, NUMBER_ALIGN_CENTRE);
}

void CTitle::DrawReward() {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 200);
    // A full turn every 72 frames behind the notice.
    g_Grp->rotateAngle = (g_ProcTimer % 72) * 5 + 1;
    Art(SHEET_RAYS, FRAME_RAYS);
    // The angle is state kept in g_Grp, so it is reset before the card is drawn.
    g_Grp->rotateAngle = 0;
    Art(SHEET_REWARD, FRAME_REWARD_CARD);
}

void CTitle::DrawExitDialog() {
    Veil();
    Art(SHEET_PANELS, FRAME_DIALOG_PANEL);
    Art(SHEET_PANELS, FRAME_RIBBON);
    Art(SHEET_PANELS, FRAME_LEAVE_TEXT);
    for (int id : TITLE_EXIT_BUTTONS) ui->Draw(id);
}

void CTitle::DrawInfo() {
    Veil();
    Art(SHEET_HUD, FRAME_INFO);
    ui->Draw(TITLE_BTN_INFO_CLOSE);
}

void CTitle::DrawBuilding() {
    Veil();
    // Ten frames make a full turn: a timer of 23 gives 3 * 36 = 108 degrees.
    g_Grp->rotateAngle = (g_ProcTimer % 10) * 36;
    Art(SHEET_HUD, FRAME_SPINNER);
    g_Grp->rotateAngle = 0;
    g_Grp->SpriteBlt(SHEET_HUD, FRAME_BUILDING_LABEL, 320, 639, 0);
    // The count goes up before the call, so a build that starts from 0 passes step 1 first.
    // Drawing twice in one frame would run two steps.
    ++buildStep;
    CreateListInfo(rebuildDifficulty, buildStep);
}
