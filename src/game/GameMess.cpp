// Play messages (buttons, the bridge, the app going to the background), the
// back key, the pause and hint-shop overlays, and the full-screen ad counter.
#include "data/Progress.h"
#include "game/Game.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

void CGame::AddButton(int id, int x, int y, int sheet, int frame) {
    ui->Create(UI_BUTTON, id, x, y, 0, 0);
    ui->SetImage(id, sheet, frame);
}

int CGame::SendMess(int kind, int a, int b, int c) {
    TraceMess(kind, a, b, c);
    if (kind == MESS_REWARD) {
        g_GetReward = true;
        return 0;
    }
    if (kind == MESS_BACKGROUND) {
        // The bridge's own full-screen ad sent the app away: no pause for that.
        if (!shopShown && (phase == GAME_IDLE || phase == GAME_DRAWING) && !g_JniCtrl->fullAdShown) CreatePause();
        g_JniCtrl->fullAdShown = false;
        return 0;
    }
    if (kind != MESS_BUTTON) return 0;
    switch (a) {
        case 16: CreatePause(); break;
        case 17:
            if (g_Hint <= 0) {
                CreateShop();
                break;
            }
            // A stroke begun between the button's release and its click ends first.
            EndStroke();
            if (phase != GAME_IDLE) break;
            // Paid for only when it will be traced: after a growing line has settled.
            if (BoardGrowing()) hintWaiting = true;
            else UseHint();
            break;
        case 18:
            EndStroke();
            if (phase != GAME_IDLE) break;  // that stroke cleared the board
            ClearCells();
            moves = 0;
            hintCells = 0;
            break;
        case 19:
            g_DirectIdx = g_MainStageSlot;
            CountScreenChange();
            SetProcess(PROC_TITLE);
            break;
        case 20:
        case 24:
            CountScreenChange();
            SetProcess(PROC_TITLE);
            break;
        case 21:
        case 26:
            CountScreenChange();
            SetProcess(PROC_GAME);
            break;
        case 23:
            CountScreenChange();
            ClosePause();
            break;
        case 25:
            pictureShown = true;
            AddButton(28, 256, 604, 6, 60);
            break;
        case 27:
            if (nextSubStage < 1) break;  // a late click after the choice went away
            CountScreenChange();
            g_SubStageSlot = nextSubStage;
            SetProcess(PROC_GAME);
            break;
        case 28:
            pictureShown = false;
            ui->Destroy(28);
            if (nextSubStage == -1) {
                ui->SetShow(24, 1);
                ui->SetShow(26, 1);
            }
            stageComplete = false;
            break;
        case 42: CloseShop(); break;
        case 43: g_JniCtrl->AdCtrl(); break;
        default: break;
    }
    return 0;
}

int CGame::BackKey() {
    if (paused) ClosePause();
    else if (g_GetReward) g_GetReward = false;
    else if (shopShown) SendMess(0, 42, 1, 0);
    else if (phase == GAME_IDLE || phase == GAME_DRAWING) CreatePause();
    else if (phase == GAME_RESULT) {
        if (pictureShown) SendMess(0, 28, 0, 0);
        else SetProcess(PROC_TITLE);
    }
    return 1;
}

void CGame::CountScreenChange() {
    // Every fourth counted change shows a full-screen ad.
    if (g_ShowBannerCount < 3) {
        ++g_ShowBannerCount;
        return;
    }
    g_JniCtrl->ShowFullBanner();
    g_ShowBannerCount = 0;
}

void CGame::CreatePause() {
    // The stroke's release will reach the pause card, not the board.
    EndStroke();
    paused = true;
    g_JniCtrl->SetAdmobBanner(6);
    AddButton(20, 320, 569, 7, 16);
    AddButton(21, 320, 569, 7, 18);
    AddButton(23, 320, 569, 7, 17);
    g_Sound->Stop(SOUND_MUSIC);
}

void CGame::ClosePause() {
    paused = false;
    g_JniCtrl->SetAdmobBanner(1);
    ui->Destroy(20);
    ui->Destroy(21);
    ui->Destroy(23);
    g_Sound->Play(SOUND_MUSIC, true);
}

void CGame::CreateShop() {
    shopShown = true;
    AddButton(42, 320, 569, 6, 66);
    AddButton(43, 320, 569, 9, 23);
}

void CGame::CloseShop() {
    shopShown = false;
    ui->Destroy(42);
    ui->Destroy(43);
}

void CGame::DrawPause() {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    g_Grp->SpriteBlt(7, 9, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(7, 10, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(7, 15, 320.0f, 569.0f, 0);
    ui->Draw(20);
    ui->Draw(21);
    ui->Draw(23);
}

void CGame::DrawReward() {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 200);
    // A full turn every 72 frames behind the notice.
    g_Grp->rotateAngle = (g_ProcTimer % 72) * 5 + 1;
    g_Grp->SpriteBlt(13, 0, 320.0f, 569.0f, 0);
    g_Grp->rotateAngle = 0;
    g_Grp->SpriteBlt(12, 0, 320.0f, 569.0f, 0);
}

void CGame::DrawShop() {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    g_Grp->SpriteBlt(9, 18, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(9, 19, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(7, 10, 320.0f, 281.0f, 0);
    g_Grp->SpriteBlt(7, 19, 320.0f, 569.0f, 0);
    ui->Draw(42);
    ui->Draw(43);
    g_Grp->SetFillZeroNumber(4);
    g_Grp->DrawImageNumber(1, g_Hint, 220, 519, 1);
}
