/*
 * Passes host events on to the bridge, the current process and the global pause and exit flags.
 * Calls for g_JniCtrl are dropped while it is null, except the player's nickname, which creates
 * it.
 */
#include "platform/NativeEntry.h"

#include <climits>

#include "data/FileManager.h"
#include "data/Progress.h"
#include "engine/Director.h"
#include "frame/Process.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "util/Util.h"

void Native_BackKey() {
    if (g_ExitSet) return;
    if (g_Proc) g_Proc->BackKey();
}

int Native_GetProcState() { return g_ProcState; }

void Native_setpause() { g_bPause = true; }

void Native_startAD() { g_bPause = true; }

// Resumes without the hint that Native_endAD grants.
void Native_SkippAd() { g_bPause = false; }

void Native_endAD() {
    // A count from a damaged save or cloud record may already be at the top.
    if (g_Hint < INT_MAX) ++g_Hint;
    // Saved before the process hears of the reward, so the new hint count is already handed to the
    // file manager by then.
    if (g_FileManager) g_FileManager->SaveData();
    g_bPause = false;
    if (g_Proc) g_Proc->SendMess(MESS_REWARD, 0, 0, 0);
}

void Native_SetLoadBanner(int loaded) {
    if (!g_JniCtrl) return;
    // A ready ad stops CheckLoadFullBanner from asking for another and lets ShowFullBanner show
    // this one.
    g_JniCtrl->fullAdReady = loaded != 0;
    g_JniCtrl->fullAdMissing = loaded == 0;
    if (loaded == 0) g_JniCtrl->SetAdmobBanner(AD_NONE_LOADED);
}

void Native_nativeNotifyFinish() {
    // Set before End, so a back key arriving during shutdown is ignored.
    g_ExitSet = true;
    engine::Director::Get()->End();
}

void Native_FinishGame() {}

void Native_DialogMess(int kind, int answer) {
    if (g_JniCtrl) g_JniCtrl->DialogMess(kind, answer);
}

void Native_UploadAchieve(int code) {
    if (g_JniCtrl) g_JniCtrl->UploadAchieve(code);
}

void Native_SendSaveResult(int result) {
    if (g_JniCtrl) g_JniCtrl->SendSaveResult(result);
}

void Native_SendLoadResult(int result, const unsigned char* data, int len) {
    if (g_JniCtrl) g_JniCtrl->SendLoadResult(result, data, len);
}

void Native_SendGooglInfo(const unsigned char* id, int idLen, const unsigned char* nick, int nickLen) {
    if (g_JniCtrl) g_JniCtrl->SendGooglInfo(id, idLen, nick, nickLen);
}

// Besides ending the sign-in, this drops the queued cloud commands.
void Native_SendConnectError() {
    if (g_JniCtrl) g_JniCtrl->FailSignIn();
}

void Native_SendEnterUserNick(const unsigned char* nick, int len) {
    // The room can report the player before the game has started.
    if (!g_JniCtrl) g_JniCtrl = new CJniCtrl();
    // The constructor zeroes the whole object, so a bridge made this early starts with an empty
    // queue.
    g_JniCtrl->SendEnterUserNick(nick, len);
}

void Native_SendEnterOppNick(const unsigned char* nick, int len) {
    if (g_JniCtrl) g_JniCtrl->SendEnterOppNick(nick, len);
}

void Native_RecvPacket(const unsigned char* packet, int len) {
    if (g_JniCtrl) g_JniCtrl->RecvPacket(packet, len);
}

void Native_SendRankInfo(const unsigned char* text, int len) {
    if (g_JniCtrl) g_JniCtrl->SendRankInfo(text, len);
}

void Native_DisconnectOppsite() {
    if (g_JniCtrl) g_JniCtrl->DisconnectOppsite();
}
