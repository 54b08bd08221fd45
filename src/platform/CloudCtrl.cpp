// Cloud save and load results, the achievement rows, sign-in news and ranks.
#include <cstring>

#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "frame/Process.h"
#include "platform/BoundedText.h"
#include "platform/CloudRecord.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"
#include "util/ListData.h"

namespace {

void SaveProgress() {
    if (g_FileManager) g_FileManager->SaveData();
}

}  // namespace

// Adds amount to the open rows that match both type and key, or sets it outright for types 3 and
// 5. With multiPlay set, calls of a type other than 4 are ignored. With progress 7, amount 5 and
// goal 10, an added row goes to 12 and state 1, while a type 3 row would simply become 5.
void CJniCtrl::CheckAchieve(int type, int amount, int key) {
    if (type != 4 && multiPlay) return;
    for (int row = 0; row < ACHIEVE_ROWS; ++row) {
        int* f = g_AchiveField[row];
        const bool incremental = f[ACHIEVE_MODE] == 1;
        // An incremental row stays open in each state but 2, so it keeps counting after a report;
        // another row takes progress only in state 0 and is closed once its goal is reached.
        const bool open = incremental ? f[ACHIEVE_STATE] != 2 : f[ACHIEVE_STATE] == 0;
        if (!open || f[ACHIEVE_KIND] != type || f[ACHIEVE_KEY] != key) continue;
        // Unsigned sum: a long run of additions wraps instead of overflowing.
        const unsigned sum = static_cast<unsigned>(f[ACHIEVE_PROGRESS]) + static_cast<unsigned>(amount);
        f[ACHIEVE_PROGRESS] = (type == 3 || type == 5) ? amount : static_cast<int>(sum);
        if (incremental || f[ACHIEVE_PROGRESS] >= f[ACHIEVE_GOAL]) f[ACHIEVE_STATE] = 1;
    }
}

// The date record is queued ahead of the progress, so the success toast, tied to the progress
// slot, comes with the second answer.
void CJniCtrl::DialogMess(int kind, int answer) {
    if (answer != 1) return;
    if (kind == DIALOG_CLOUD_SAVE) {
        // Set before Insert, because a sign-in that fails inside Insert resets the queue and
        // clears this flag; setting it afterwards would leave it on with nothing queued.
        cloudBusy = true;
        Insert(CMD_CLOUD_SAVE, CLOUD_SLOT_DATE, 0);
        Insert(CMD_CLOUD_SAVE, CLOUD_SLOT_PROGRESS, 0);
    } else if (kind == DIALOG_CLOUD_LOAD) {
        cloudBusy = true;
        Insert(CMD_CLOUD_LOAD, CLOUD_SLOT_PROGRESS, 0);
    }
}

// The code carries both the row and the outcome: 3 puts row 3 in state 3, and 1003 puts the same
// row in state 4. Codes that give a row outside the table change nothing.
void CJniCtrl::UploadAchieve(int code) {
    const int row = code < 1000 ? code : code - 1000;
    if (row < 0 || row >= ACHIEVE_ROWS) return;
    g_AchiveField[row][ACHIEVE_STATE] = code < 1000 ? 3 : 4;
    SaveProgress();
}

void CJniCtrl::SendSaveResult(int result) {
    // An answer counts only while a save is the running command, so a late or repeated one cannot
    // advance the queue.
    const int pos = RunningCommand(CMD_CLOUD_SAVE);
    if (pos < 0) return;
    switch (result) {
        case CLOUD_DONE:
            if (cmdParam[pos] == CLOUD_SLOT_PROGRESS) ShowToast("Save Success!");
            cmdStatus[pos] = CMD_DONE;
            MoveOn();
            break;
        case CLOUD_FAILED: FailCommand(pos, "Save Fail! try again!"); break;
        case CLOUD_SIGNED_OUT: WaitForSignIn(pos); break;
        default: break;
    }
}

void CJniCtrl::SendLoadResult(int result, const unsigned char* data, int len) {
    const int pos = RunningCommand(CMD_CLOUD_LOAD);
    if (pos < 0) return;
    // Copied only after the check above, since cloudBuf also holds the record of an outgoing save.
    const int n = CopyBoundedText(cloudBuf, CLOUD_BUF_SIZE, data, len, CLOUD_BUF_SIZE - 1);
    switch (result) {
        case CLOUD_FAILED: FailCommand(pos, "Load Fail! Try Again!"); break;
        case CLOUD_DONE:
            // A short or damaged progress record is a failed load: the local progress stays.
            if (cmdParam[pos] == CLOUD_SLOT_PROGRESS && !ProgressRecordComplete(cloudBuf, n)) {
                FailCommand(pos, "Load Fail! Try Again!");
                break;
            }
            // The slot is read before FinishLoad, whose MoveOn zeroes cmdParam when this was the
            // last command.
            if (cmdParam[pos] == CLOUD_SLOT_PROGRESS) ShowToast("Load Success!");
            FinishLoad(pos, n, false);
            break;
        case CLOUD_MISSING:
            FinishLoad(pos, n, true);
            ShowToast("There are no files stored in the cloud.");
            break;
        case CLOUD_SIGNED_OUT: WaitForSignIn(pos); break;
        default: break;
    }
}

// A failed command drops the rest of the queue.
void CJniCtrl::FailCommand(int pos, const char* toast) {
    cmdStatus[pos] = CMD_FAILED;
    InitGooglePlayGameService();
    ShowToast(toast);
}

// The player was signed out: the command runs again after the next sign-in,
// unless the host could not even be asked for one.
void CJniCtrl::WaitForSignIn(int pos) {
    // Process passes over a command in this status until ResumeAfterSignIn makes it pending again.
    cmdStatus[pos] = CMD_WAIT_SIGNIN;
    if (!HostGoogleConnect()) FailCommand(pos, CommandFailToast(pos));
}

const char* CJniCtrl::CommandFailToast(int pos) const {
    return cmdKind[pos] == CMD_CLOUD_SAVE ? "Save Fail! try again!" : "Load Fail! Try Again!";
}

void CJniCtrl::FinishLoad(int pos, int n, bool missing) {
    cmdStatus[pos] = CMD_DONE;
    // Zeroed at the start because ParseListFree below also runs when n is 0 and nothing was
    // parsed.
    _LISTDATA list = {};
    if (n > 0) ParseListData(&list, cloudBuf, n);
    loadPos = 0;
    if (cmdParam[pos] == CLOUD_SLOT_PROGRESS && !missing) {
        ApplyProgressRecord(&list, &loadPos);
        if (g_Proc) g_Proc->SendMess(MESS_BRIDGE, BRIDGE_CLOUD_APPLIED, 0, 0);
    }
    ParseListFree(&list);
    // Comes last: finishing the final command resets the queue, and the slot at pos would then
    // read 0.
    MoveOn();
}

void CJniCtrl::SendGooglInfo(const unsigned char* id, int idLen, const unsigned char* nick, int nickLen) {
    CopyBoundedText(g_GoogleId, sizeof g_GoogleId, id, idLen, NATIVE_NAME_LIMIT);
    CopyBoundedText(g_GoogleNick, sizeof g_GoogleNick, nick, nickLen, NATIVE_NAME_LIMIT);
    HostLoadUserInfo();
    // Ends the polling in Process. The settleFrames count that PollSignIn started can then run,
    // and signedIn turns true when it is over.
    connectState = 0;
}

void CJniCtrl::SendRankInfo(const unsigned char* text, int len) {
    if (!text || len <= 0) return;
    _LISTDATA list = {};
    ParseListData(&list, reinterpret_cast<const char*>(text), len < NATIVE_PACKET_LIMIT ? len : NATIVE_PACKET_LIMIT);
    if (list.count > 0) {
        // The first value picks the rankValue entry and the third is stored there: 1, 7, 250 sets
        // rankValue[1] to 250. Other indexes are dropped, as the array has two entries.
        const int index = GetParseValue(&list, 0);
        if (index == 0 || index == 1) rankValue[index] = GetParseValue(&list, 2);
    }
    ParseListFree(&list);
}
