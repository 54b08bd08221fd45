// The bridge to the host activity: the queue of cloud commands with the
// sign-in in front of it, the one-shot host actions (ads, toasts, store,
// exit) and the two-player room state.
#pragma once

#include <cstdint>

constexpr int JNI_QUEUE_SIZE = 20;
constexpr int CLOUD_BUF_SIZE = 49105;  // the longest progress record and a terminator
constexpr int PACKET_BUF_SIZE = 20480;

enum {
    CMD_FREE = 0,
    CMD_PENDING = 1,
    CMD_RUNNING = 2,
    CMD_DONE = 3,
    CMD_FAILED = 4,
    CMD_WAIT_SIGNIN = 5,
};

enum {
    CMD_CLOUD_SAVE = 2,
    CMD_CLOUD_LOAD = 3,
};

// The cloud records a command moves (its param).
enum CloudSlot {
    CLOUD_SLOT_PROGRESS = 1,
    CLOUD_SLOT_DATE = 2,
};

// What the host says about a cloud command, and which one its dialog asked for.
enum CloudResult {
    CLOUD_FAILED = 0,
    CLOUD_DONE = 1,
    CLOUD_MISSING = 2,  // loads only: nothing stored yet
    CLOUD_SIGNED_OUT = 3,
};
enum CloudDialog {
    DIALOG_CLOUD_SAVE = 2,
    DIALOG_CLOUD_LOAD = 3,
};

class CJniCtrl {
public:
    CJniCtrl();

    // Queue and sign-in.
    void Insert(int kind, int param, int64_t value);
    int Process();
    void InitGooglePlayGameService();
    void LoadUserPhotoCtrl();

    // One-shot host actions.
    void SetAdmobBanner(int code);
    void CheckLoadFullBanner();
    void ShowFullBanner();
    void AdCtrl();
    void ShowToast(const char* text);
    void OpenSite(const char* link);
    void ExitGame();

    bool isSinglePlay() const { return !multiPlay; }

    // Cloud save and achievements.
    void CheckAchieve(int type, int amount, int key);
    void DialogMess(int kind, int answer);
    void UploadAchieve(int code);
    void SendSaveResult(int result);
    void SendLoadResult(int result, const unsigned char* data, int len);
    void SendGooglInfo(const unsigned char* id, int idLen, const unsigned char* nick, int nickLen);
    void SendRankInfo(const unsigned char* text, int len);
    // Sign-in failed: back to idle, the queue dropped, the player told.
    void FailSignIn();

    // Two-player room.
    void SendPacket(const char* text);
    void SendEnterUserNick(const unsigned char* nick, int len);
    void SendEnterOppNick(const unsigned char* nick, int len);
    void RecvPacket(const unsigned char* packet, int len);
    void DisconnectOppsite();

    bool cloudBusy;
    int cmdCount;
    bool fullAdReady;
    int fullAdPollFrames;
    bool signedIn;
    int settleFrames;
    int cmdParam[JNI_QUEUE_SIZE];
    int cmdStatus[JNI_QUEUE_SIZE];
    int cmdKind[JNI_QUEUE_SIZE];
    int64_t cmdValue[JNI_QUEUE_SIZE];
    int cmdPos;
    int cloudLen;
    int loadPos;
    char cloudBuf[CLOUD_BUF_SIZE];
    char packetBuf[PACKET_BUF_SIZE];
    char oppNick[100];
    char userNick[100];
    int photoWait[2];
    int oppPhotoSettle;
    int oppInfoSettle;
    int oppInfo[2];
    bool multiPlay;
    int rankValue[2];
    int readyPolls;
    bool fullAdShown;
    int connectState;
    // The host said it has no full-screen ad to show (SetLoadBanner 0).
    bool fullAdMissing;

private:
    void PollSignIn(int result);
    void StartCommand();
    void ResumeAfterSignIn();
    const char* CommandFailToast(int pos) const;
    // The running command of this kind, or -1: a result nobody waits for is ignored.
    int RunningCommand(int kind) const;
    void MoveOn();
    void FinishLoad(int pos, int n, bool missing);
    void FailCommand(int pos, const char* toast);
    void WaitForSignIn(int pos);
    void PhotoStep();
};

extern CJniCtrl* g_JniCtrl;
extern bool g_ExitSet;
extern char g_GoogleId[100];
extern char g_GoogleNick[100];
