/*
 * Builds the game's shared objects, then runs one screen at a time through g_Proc. A frame updates
 * and draws that screen, lays dialogs and busy signs over it, and acts on NextState only at the
 * end, when the screen's own calls have returned and it can be deleted. Touches are offered to the
 * dialogs first and reach the screen when these don't take them. The app lifecycle functions check
 * the game's pointers for null, so they also work before start-up has made them.
 */
#include "app/MainFrame.h"

#include <cstring>

#include "app/Logo.h"
#include "app/ProcessFactory.h"
#include "art/ArtIds.h"
#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Trace.h"
#include "frame/Process.h"
#include "graphics/Graphics.h"
#include "platform/HostMethods.h"
#include "platform/HttpCtrl.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/Font.h"
#include "ui/PopupCtrl.h"
#include "util/Util.h"

MainFrame* MainFrame::Create() {
    MainFrame* f = new MainFrame();
    f->SetTouchEnabled(true);
    f->Initialize();
    return f;
}

void MainFrame::Initialize() {
    std::memset(g_GoogleId, 0, sizeof g_GoogleId);
    std::memset(g_GoogleNick, 0, sizeof g_GoogleNick);
    for (int i = 0; i < IMAGE_SLOTS; ++i) g_Image[i] = nullptr;

    g_Grp = new Graphics();
    g_Util = new CUtil();
    g_Sound = new Sound();
    g_Font = new Font();
    if (!g_HttpCtrl) g_HttpCtrl = new CHttpCtrl();
    g_TickTime = static_cast<int64_t>(g_Util->_TimeGetTime());
    g_PopupCtrl = new CPopupCtrl();
    g_FileManager = new CFileManager();
    if (!g_JniCtrl) g_JniCtrl = new CJniCtrl();

    // The first-start state goes in before LoadData, so that what the save file holds can replace
    // it; the toast needs g_JniCtrl, made above.
    PrepareFirstStart();
    g_FileManager->LoadData();
    if (g_FileManager->saveBlocked) g_JniCtrl->ShowToast(SAVE_BLOCKED_TOAST);

    g_Grp->LoadSprite(SHEET_LOADING, "loading");
    g_Image[IMAGE_LOGO] = g_Grp->LoadImage("logo");
    g_Grp->CreateNumber(NUMBER_SET_SMALL, SHEET_UI, FRAME_SMALL_DIGIT_0, -1, -1, -1);

    // Installed by hand because SwitchProcess calls Free on the current process without a null
    // check.
    g_Proc = new CLogo();
    g_ProcState = PROC_LOGO;
    NextState = -1;
}

// The old screen is freed first but deleted only after the new one is built. A state the factory
// does not know leaves g_Proc null, and Render then only advances the clock and the timer.
// NextState is cleared last, so a value set during Init is dropped.
void MainFrame::SwitchProcess() {
    g_Proc->Free();
    g_ProcState = NextState;
    IProcess* next = CreateProcess(g_ProcState);
    delete g_Proc;
    g_Proc = next;
    engine::TraceLine("switch").Int("state", g_ProcState);
    if (g_Proc) g_Proc->Init();
    NextState = -1;
}

void MainFrame::Render() {
    g_TickTime = static_cast<int64_t>(g_Util->_TimeGetTime());
    if (g_Proc) {
        if (!g_bPause) g_Proc->Process();
        g_Proc->Draw();
        g_PopupCtrl->Process();
        g_PopupCtrl->Draw();
        g_JniCtrl->CheckLoadFullBanner();
        if (g_JniCtrl->connectState > 0) {
            g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 100);
            // Ten steps of 36 degrees make a full turn: timer 13 gives 3 * 36 = 108. The angle
            // stays set for later draws, hence the return to 0.
            g_Grp->rotateAngle = (g_ProcTimer % 10) * 36;
            g_Grp->SpriteBlt(SHEET_HUD, FRAME_SPINNER, 320.0f, 569.0f, 0);
            g_Grp->rotateAngle = 0;
        }
        if (g_JniCtrl->cloudBusy) {
            if (g_JniCtrl->Process()) g_HttpCtrl->DrawConnect();
        } else if (g_JniCtrl->cmdCount > 0) {
            g_JniCtrl->Process();
            g_HttpCtrl->DrawConnect();
        }
        g_JniCtrl->LoadUserPhotoCtrl();
        if (NextState != -1) SwitchProcess();
    }
    g_ProcTimer = g_ProcTimer >= 65535 ? 0 : g_ProcTimer + 1;
}

void MainFrame::TouchesBegan(const std::vector<engine::Touch>& touches) {
    for (const engine::Touch& t : touches) {
        const int x = static_cast<int>(t.x), y = ToGameY(t.y);
        if (!g_Proc) continue;
        if (g_PopupCtrl->isPopCtrl()) g_PopupCtrl->touchIn(x, y);
        else if (g_JniCtrl->cmdCount > 0) continue;  // busy: the indicator says so
        else g_Proc->TouchIn(x, y, t.id);
    }
}

void MainFrame::TouchesMoved(const std::vector<engine::Touch>& touches) {
    for (const engine::Touch& t : touches) {
        const int x = static_cast<int>(t.x), y = ToGameY(t.y);
        if (!g_Proc) continue;
        if (!g_PopupCtrl->touchMove(x, y)) g_Proc->TouchMove(x, y, t.id);
    }
}

// Unlike new touches, releases and moves are not dropped while a command is waiting, so a touch
// that was already down can still end.
void MainFrame::TouchesEnded(const std::vector<engine::Touch>& touches) {
    for (const engine::Touch& t : touches) {
        const int x = static_cast<int>(t.x), y = ToGameY(t.y);
        if (!g_Proc) continue;
        if (!g_PopupCtrl->touchOut(x, y)) g_Proc->TouchOut(x, y, t.id);
    }
}

void MainFrame_EnterBackground() {
    if (g_JniCtrl && g_JniCtrl->isSinglePlay() && g_ProcState == PROC_GAME && g_Proc)
        g_Proc->SendMess(MESS_BACKGROUND, 0, 0, 0);
    engine::AudioEngine::Get()->PauseBackgroundMusic();
    if (g_Util) g_Util->SetPause();
}

void MainFrame_EnterForeground() {
    engine::AudioEngine::Get()->ResumeBackgroundMusic();
    if (g_Util) g_Util->SetResume();
    if (g_ProcState == PROC_TITLE && g_Proc) g_Proc->SendMess(MESS_BRIDGE, BRIDGE_FOREGROUND, 0, 0);
    if (g_ProcState != PROC_LOGO && g_JniCtrl && g_JniCtrl->signedIn) HostGoogleConnect();
}
