#include "platform/JniCtrl.h"

#include <cstring>

#include "frame/Process.h"
#include "platform/BoundedText.h"
#include "platform/CloudRecord.h"
#include "platform/HostMethods.h"

CJniCtrl* g_JniCtrl = nullptr;
bool g_ExitSet = false;
char g_GoogleId[100];
char g_GoogleNick[100];

namespace {

// Texts sent to the host are cut to this many bytes.
constexpr int kHostTextLimit = 99;

}  // namespace

// Clears the whole object as raw bytes, which works only while it has no virtual functions and no
// members with constructors of their own.
CJniCtrl::CJniCtrl() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void CJniCtrl::Insert(int kind, int param, int64_t value) {
    // A full queue drops the command: the game goes on without it.
    if (cmdCount >= JNI_QUEUE_SIZE) return;
    cmdKind[cmdCount] = kind;
    cmdParam[cmdCount] = param;
    cmdValue[cmdCount] = value;
    cmdStatus[cmdCount] = CMD_PENDING;
    ++cmdCount;
    if (!signedIn && HostHasMethod("googleConnect", "()V")) {
        connectState = 1;
        // A sign-in that could not be started has failed.
        if (!HostGoogleConnect()) FailSignIn();
    }
}

void CJniCtrl::InitGooglePlayGameService() {
    cmdPos = 0;
    // With the count at 0 the old kinds and values are out of reach, and Insert overwrites them
    // before they are used again.
    cmdCount = 0;
    cloudBusy = false;
    settleFrames = 0;
    readyPolls = 0;
    std::memset(cmdParam, 0, sizeof cmdParam);
    std::memset(cmdStatus, 0, sizeof cmdStatus);
}

void CJniCtrl::FailSignIn() {
    connectState = 0;
    InitGooglePlayGameService();
    ShowToast("Please Check Your Network");
    if (g_Proc) g_Proc->SendMess(MESS_BRIDGE, BRIDGE_SIGN_IN_FAILED, 0, 0);
}

void CJniCtrl::PollSignIn(int result) {
    if (result == 3) {
        FailSignIn();
        return;
    }
    if (result == 1) {
        if (connectState == 1) {
            ResumeAfterSignIn();
            settleFrames = 1;
            connectState = 2;
            readyPolls = 0;
        }
        return;
    }
    const int before = readyPolls++;
    if (before == 19) FailSignIn();
}

int CJniCtrl::Process() {
    if (cmdCount == 0) return 0;
    if (settleFrames > 0 && connectState == 0) {
        const int before = settleFrames++;
        // The count starts at 1, so signedIn is set on call number 5 * FIXFRAME. Commands wait
        // until then.
        if (before >= 5 * FIXFRAME) {
            settleFrames = 0;
            signedIn = true;
        }
        return 1;
    }
    if (connectState > 0) {
        // Asks the host only once in FIXFRAME ticks; the other calls just report that work is
        // queued.
        if (g_ProcTimer % FIXFRAME != 0) return 1;
        PollSignIn(HostReadyGoogle());
        return 1;
    }
    if (cmdPos < 0 || cmdPos >= JNI_QUEUE_SIZE) return 1;
    if (cmdStatus[cmdPos] > CMD_PENDING) return 1;
    // Marked before the host is called, because RunningCommand accepts an answer only for a
    // running command, even one that arrives during the call.
    if (cmdStatus[cmdPos] == CMD_PENDING) cmdStatus[cmdPos] = CMD_RUNNING;
    StartCommand();
    return 1;
}

// A completed sign-in lets a command that waited for it start again; one
// already running keeps running, so that its answer is taken.
void CJniCtrl::ResumeAfterSignIn() {
    if (cmdPos < 0 || cmdPos >= JNI_QUEUE_SIZE) return;
    if (cmdStatus[cmdPos] != CMD_RUNNING) cmdStatus[cmdPos] = CMD_PENDING;
}

void CJniCtrl::StartCommand() {
    const int slot = cmdParam[cmdPos];
    const char* name = CloudSlotName(slot);
    bool called = true;
    if (cmdKind[cmdPos] == CMD_CLOUD_SAVE) {
        std::memset(cloudBuf, 0, sizeof cloudBuf);
        cloudLen = 0;
        if (slot == CLOUD_SLOT_DATE) cloudLen = BuildSaveDateRecord(cloudBuf, sizeof cloudBuf);
        else if (slot == CLOUD_SLOT_PROGRESS) cloudLen = BuildProgressRecord(cloudBuf, sizeof cloudBuf);
        cloudBusy = true;
        called = HostSaveGoogle(name, BoundedLength(name, 49), cloudBuf, cloudLen);
    } else if (cmdKind[cmdPos] == CMD_CLOUD_LOAD) {
        cloudBusy = true;
        called = HostLoadGoogle(name, BoundedLength(name, 49));
    }
    // No answer comes for a call that threw or found no method: fail it now.
    if (!called) FailCommand(cmdPos, CommandFailToast(cmdPos));
}

void CJniCtrl::LoadUserPhotoCtrl() {
    if (HostGetUserNickName() == 1) {
        ResumeAfterSignIn();
        signedIn = true;
        settleFrames = 1;
    }
    PhotoStep();
}

void CJniCtrl::MoveOn() {
    ++cmdPos;
    // With two commands the position goes from 0 to 1 and the second one starts; at 2 the queue is
    // reset, which frees all its places.
    if (cmdPos >= cmdCount) InitGooglePlayGameService();
}

int CJniCtrl::RunningCommand(int kind) const {
    if (cmdPos < 0 || cmdPos >= cmdCount || cmdPos >= JNI_QUEUE_SIZE) return -1;
    if (cmdStatus[cmdPos] != CMD_RUNNING || cmdKind[cmdPos] != kind) return -1;
    return cmdPos;
}

void CJniCtrl::SetAdmobBanner(int code) { HostSetAdMob(code); }

void CJniCtrl::CheckLoadFullBanner() {
    if (fullAdReady) return;
    if (fullAdPollFrames < 5 * FIXFRAME) {
        ++fullAdPollFrames;
        return;
    }
    HostSetAdMob(AD_LOAD_FULL);
    fullAdPollFrames = 0;
}

void CJniCtrl::ShowFullBanner() {
    // Only an ad really asked for sends the app away; with none ready the next
    // trip to the background is the player's own and must pause.
    fullAdShown = fullAdReady;
    if (fullAdReady) HostSetAdMob(AD_SHOW_FULL);
    fullAdReady = false;
}

void CJniCtrl::AdCtrl() { HostPlayUnityAd(); }

void CJniCtrl::ShowToast(const char* text) { HostShowToast(text, BoundedLength(text, kHostTextLimit)); }

void CJniCtrl::OpenSite(const char* link) { HostOpenSite(link, BoundedLength(link, kHostTextLimit)); }

void CJniCtrl::ExitGame() {
    // Set before the host call, so the flag already holds if the host acts on the exit at once.
    g_ExitSet = true;
    HostExitGame(0);
}
