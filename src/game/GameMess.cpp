// Play messages (buttons, the bridge, the app going to the background), the
// back key, the pause and hint-shop overlays, and the full-screen ad counter.
#include "data/Progress.h"
#include "game/Game.h"
#include "graphics/Graphics.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

// The id given here is the one SendMess switches on, and the same id later draws, hides and
// destroys the button.
void CGame::AddButton(int id, int x, int y, int sheet, int frame) {
    ui->Create(UI_BUTTON, id, x, y, 0, 0);
    ui->SetImage(id, sheet, frame);
}

int CGame::SendMess(int kind, int a, int b, int c) {
    TraceMess(kind, a, b, c);
    // A reward only raises g_GetReward; the hint count is not changed here, and BackKey lowers the
    // flag again.
    if (kind == MESS_REWARD) {
        g_GetReward = true;
        return 0;
    }
    if (kind == MESS_BACKGROUND) {
        // The bridge's own full-screen ad sent the app away: no pause for that.
        if (!overlay.shop && (phase == GAME_IDLE || phase == GAME_DRAWING) && !g_JniCtrl->fullAdShown) CreatePause();
        // Lowered on every background message, whether or not it paused the game, so one ad
        // excuses a single departure.
        g_JniCtrl->fullAdShown = false;
        return 0;
    }
    if (kind != MESS_BUTTON) return 0;
    switch (a) {
        case GAME_BTN_PAUSE: CreatePause(); break;
        case GAME_BTN_HINT:
            // With no hints left the button opens the shop instead, before any stroke is ended.
            if (g_Hint <= 0) {
                CreateShop();
                break;
            }
            // A stroke begun between the button's release and its click ends first.
            EndStroke();
            // Ending the stroke may have cleared the board, which moves phase off GAME_IDLE.
            // Leaving here keeps the hint from being spent, since UseHint takes one off g_Hint
            // before anything is traced.
            if (phase != GAME_IDLE) break;
            // Paid for only when it will be traced: after a growing line has settled.
            if (board.Growing()) overlay.hintWaiting = true;
            else UseHint();
            break;
        case GAME_BTN_RESET:
            EndStroke();
            if (phase != GAME_IDLE) break;  // that stroke cleared the board
            board.Reset();
            break;
        case GAME_BTN_STAGES:
            // This exit stores the main stage slot in g_DirectIdx before the title opens; the
            // pause and result exits leave that index as it was.
            g_DirectIdx = g_MainStageSlot;
            CountScreenChange();
            SetProcess(PROC_TITLE);
            break;
        case GAME_BTN_PAUSE_STAGES:
        case GAME_BTN_RESULT_BACK:
            CountScreenChange();
            SetProcess(PROC_TITLE);
            break;
        case GAME_BTN_RESTART:
        case GAME_BTN_RETRY:
            CountScreenChange();
            SetProcess(PROC_GAME);
            break;
        case GAME_BTN_RESUME:
            // Resuming by button counts towards the next full-screen ad, while the back key calls
            // ClosePause directly and does not count.
            CountScreenChange();
            ClosePause();
            break;
        case GAME_BTN_SHOW_PICTURE:
            overlay.picture = true;
            AddButton(GAME_BTN_CLOSE_PICTURE, 256, 604, SHEET_UI, FRAME_CLOSE_VIEW_BUTTON);
            break;
        case GAME_BTN_NEXT:
            if (nextSubStage < 1) break;  // a late click after the choice went away
            CountScreenChange();
            g_SubStageSlot = nextSubStage;
            SetProcess(PROC_GAME);
            break;
        case GAME_BTN_CLOSE_PICTURE:
            overlay.picture = false;
            ui->Destroy(GAME_BTN_CLOSE_PICTURE);
            // SetResult hides these two when the main stage is complete, which nextSubStage at -1
            // marks, so closing the picture has to show them again.
            if (nextSubStage == -1) {
                ui->SetShow(GAME_BTN_RESULT_BACK, 1);
                ui->SetShow(GAME_BTN_RETRY, 1);
            }
            // Ends the completion show: AdvanceResult now turns from the picture's reveal to the
            // stars and the map.
            stageComplete = false;
            break;
        case GAME_BTN_SHOP_CLOSE: CloseShop(); break;
        case GAME_BTN_AD: g_JniCtrl->AdCtrl(); break;
        default: break;
    }
    return 0;
}

// Peels off one layer per press, the topmost first. The overlays have to be tested before phase,
// because phase can still be GAME_IDLE under an open pause card or shop, and the press would then
// open a pause instead of closing what is on top.
int CGame::BackKey() {
    if (overlay.paused) ClosePause();
    else if (g_GetReward) g_GetReward = false;
    else if (overlay.shop) SendMess(MESS_BUTTON, GAME_BTN_SHOP_CLOSE, BUTTON_POSTED, 0);
    else if (phase == GAME_IDLE || phase == GAME_DRAWING) CreatePause();
    else if (phase == GAME_RESULT) {
        // Sent as a button message so that the result buttons come back just as they do after a
        // click.
        if (overlay.picture) SendMess(MESS_BUTTON, GAME_BTN_CLOSE_PICTURE, 0, 0);
        else SetProcess(PROC_TITLE);
    }
    return 1;
}

void CGame::CountScreenChange() {
    // Every fourth counted change shows a full-screen ad.
    if (g_ShowBannerCount < 3) {
        // Three changes raise the counter from 0 to 3; the fourth finds it at 3, shows the ad and
        // starts again from 0.
        ++g_ShowBannerCount;
        return;
    }
    g_JniCtrl->ShowFullBanner();
    g_ShowBannerCount = 0;
}

void CGame::CreatePause() {
    // The stroke's release will reach the pause card, not the board.
    EndStroke();
    overlay.paused = true;
    g_JniCtrl->SetAdmobBanner(AD_OVERLAY_OPEN);
    AddButton(GAME_BTN_PAUSE_STAGES, 320, 569, SHEET_PANELS, FRAME_PAUSE_STAGES_BUTTON);
    AddButton(GAME_BTN_RESTART, 320, 569, SHEET_PANELS, FRAME_RESTART_BUTTON);
    AddButton(GAME_BTN_RESUME, 320, 569, SHEET_PANELS, FRAME_RESUME_BUTTON);
    g_Sound->Stop(SOUND_MUSIC);
}

// Undoes CreatePause step by step: flag, banner, the three buttons, music. A button added there
// needs its Destroy here.
void CGame::ClosePause() {
    overlay.paused = false;
    g_JniCtrl->SetAdmobBanner(AD_SHOW_BANNER);
    ui->Destroy(GAME_BTN_PAUSE_STAGES);
    ui->Destroy(GAME_BTN_RESTART);
    ui->Destroy(GAME_BTN_RESUME);
    g_Sound->Play(SOUND_MUSIC, true);
}

// phase stays as it is under the shop; overlay.shop alone keeps a background message from pausing
// and lets the back key close it.
void CGame::CreateShop() {
    overlay.shop = true;
    AddButton(GAME_BTN_SHOP_CLOSE, 320, 569, SHEET_UI, FRAME_CLOSE_BUTTON);
    AddButton(GAME_BTN_AD, 320, 569, SHEET_CELLS, FRAME_VIDEO_BUTTON);
}

void CGame::CloseShop() {
    overlay.shop = false;
    ui->Destroy(GAME_BTN_SHOP_CLOSE);
    ui->Destroy(GAME_BTN_AD);
}

void CGame::DrawPause() const {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_DIALOG_PANEL, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_RIBBON, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_PAUSE_TEXT, 320.0f, 569.0f, 0);
    ui->Draw(GAME_BTN_PAUSE_STAGES);
    ui->Draw(GAME_BTN_RESTART);
    ui->Draw(GAME_BTN_RESUME);
}

void CGame::DrawReward() const {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 200);
    // A full turn every 72 frames behind the notice.
    g_Grp->rotateAngle = (g_ProcTimer % 72) * 5 + 1;
    // The angle climbs by 5 a frame, from 1 to 356, and then starts over.
    g_Grp->SpriteBlt(SHEET_RAYS, FRAME_RAYS, 320.0f, 569.0f, 0);
    // Back to 0 so that the card is drawn upright over the turning rays.
    g_Grp->rotateAngle = 0;
    g_Grp->SpriteBlt(SHEET_REWARD, FRAME_REWARD_CARD, 320.0f, 569.0f, 0);
}

void CGame::DrawShop() const {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    g_Grp->SpriteBlt(SHEET_CELLS, FRAME_SHOP_PANEL, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_CELLS, FRAME_SHOP_CONTENTS, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_RIBBON, 320.0f, 281.0f, 0);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_SHOP_TITLE, 320.0f, 569.0f, 0);
    ui->Draw(GAME_BTN_SHOP_CLOSE);
    ui->Draw(GAME_BTN_AD);
    g_Grp->SetFillZeroNumber(4);
    g_Grp->DrawImageNumber(NUMBER_SET_SMALL, g_Hint, 220, 519, NUMBER_ALIGN_CENTRE);
}
