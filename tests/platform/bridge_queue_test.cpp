// The command queue and the sign-in in front of it.
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "data/Progress.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

// Answering dialog 2 with 1 queues two commands, the date (uploadInfo) and then the progress
// (data). Each insert while signed out asks the host to connect, hence two calls, and neither save
// goes out yet.
TEST_F(BridgeTest, TwoCommandsWhileSignedOutConnectTwice) {
    Native_DialogMess(2, 1);
    EXPECT_EQ(host_.Seen(), (Calls{"googleConnect()", "googleConnect()"}));
    EXPECT_EQ(g_JniCtrl->connectState, 1);
    EXPECT_EQ(g_JniCtrl->cmdCount, 2);
    EXPECT_TRUE(g_JniCtrl->cloudBusy);
}

// The whole path of a cloud save, stage by stage: ReadyGoogle poll, player's info, settle wait,
// date, progress. connectState is 1 while polling, 2 while waiting for the info and 0 once it has
// come.
TEST_F(BridgeTest, SignInSettlesThenCommandsRunOneAfterAnother) {
    host_.readyGoogle = 1;
    Native_DialogMess(2, 1);
    EXPECT_EQ(FramesUntil("ReadyGoogle()", 100), 40);
    EXPECT_EQ(g_JniCtrl->connectState, 2);
    Frames(60);  // still waiting for the player's info
    EXPECT_EQ(host_.Count("SaveGoogle(uploadInfo)"), 0);

    const std::string id = "p-1", nick = "Weaver";
    host_.calls.clear();
    Native_SendGooglInfo(reinterpret_cast<const unsigned char*>(id.data()), 3,
                         reinterpret_cast<const unsigned char*>(nick.data()), 6);
    EXPECT_EQ(host_.Seen(), (Calls{"LoadUserInfo()"}));
    EXPECT_EQ(g_JniCtrl->connectState, 0);
    EXPECT_EQ(FramesUntil("SaveGoogle(uploadInfo)", 400), 201);  // about 200 frames of settling first
    EXPECT_TRUE(g_JniCtrl->signedIn);

    Frames(30);
    EXPECT_EQ(host_.Count("SaveGoogle(data)"), 0) << "the progress waits for the date's result";
    Native_SendSaveResult(1);
    // The first of the two results is silent; the player is told only when the second save is
    // done.
    EXPECT_EQ(host_.Count("ShowToast(Save Success!)"), 0);
    EXPECT_EQ(FramesUntil("SaveGoogle(data)", 5), 1);
    host_.calls.clear();
    Native_SendSaveResult(1);
    EXPECT_EQ(host_.Seen(), (Calls{"ShowToast(Save Success!)"}));
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
    EXPECT_FALSE(g_JniCtrl->cloudBusy);
}

// One failure takes both commands out of the queue, so cmdCount falls from 2 to 0 and the player
// sees a single toast.
TEST_F(BridgeTest, FailedDateSaveDropsTheProgressSave) {
    SignedIn();
    Native_DialogMess(2, 1);
    EXPECT_EQ(FramesUntil("SaveGoogle(uploadInfo)", 5), 1);
    Native_SendSaveResult(0);
    EXPECT_EQ(host_.Count("ShowToast(Save Fail! try again!)"), 1);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
    EXPECT_FALSE(g_JniCtrl->cloudBusy);
    Frames(10);
    EXPECT_EQ(host_.Count("SaveGoogle(data)"), 0);
}

// Result 3 reports the player as signed out. The command stays in slot 0 as CMD_WAIT_SIGNIN, a
// connect is requested at once, and the same command is sent again after the next sign-in.
TEST_F(BridgeTest, SignedOutHoldsTheCommandUntilTheNextSignIn) {
    struct Case {
        int dialog;
        const char* call;
    };
    for (const Case& c : {Case{2, "SaveGoogle(uploadInfo)"}, Case{3, "LoadGoogle(data)"}}) {
        SCOPED_TRACE(c.call);
        // Each case needs a fresh bridge, so the loop calls the fixture's own pair. The framework
        // also runs SetUp before the body and TearDown after it, so both must bear being run twice
        // in a row.
        SetUp();
        SignedIn();
        Native_DialogMess(c.dialog, 1);
        EXPECT_EQ(FramesUntil(c.call, 5), 1);
        host_.calls.clear();
        if (c.dialog == 2) Native_SendSaveResult(3);
        else Native_SendLoadResult(3, nullptr, 0);
        EXPECT_EQ(host_.Seen(), (Calls{"googleConnect()"}));
        EXPECT_EQ(g_JniCtrl->cmdStatus[0], CMD_WAIT_SIGNIN);
        Frames(300);
        EXPECT_EQ(host_.Count(c.call), 0);
        // A non-zero answer from the GetUserNickName poll counts as a completed sign-in. The 202
        // below is that polling frame plus the same 201 frames that follow the player's info.
        host_.userNickOnce = 1;
        // The poll comes after the queue in the frame, then the settle wait.
        EXPECT_EQ(FramesUntil(c.call, 400), 202);
        TearDown();
    }
}

// Polls are 40 frames apart, so answers 0 and 2 run to 20 polls, or 800 frames, while 3 gives up
// on the first, at frame 40. The queued load is dropped together with the sign-in.
TEST_F(BridgeTest, TheSignInFails) {
    struct Case {
        int ready;
        int polls;
    };
    // Never a success: the 20th poll fails; 3: the first does.
    for (const Case& c : {Case{0, 20}, Case{3, 1}, Case{2, 20}}) {
        SCOPED_TRACE(c.ready);
        SetUp();
        host_.readyGoogle = c.ready;
        Native_DialogMess(3, 1);
        Frames(40 * c.polls - 1);
        EXPECT_EQ(host_.Count("ShowToast(Please Check Your Network)"), 0);
        Frame();
        EXPECT_EQ(host_.Count("ReadyGoogle()"), c.polls);
        EXPECT_EQ(host_.Count("ShowToast(Please Check Your Network)"), 1);
        EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"SendMess 500 6 0 0"}));
        EXPECT_EQ(g_JniCtrl->connectState, 0);
        EXPECT_EQ(g_JniCtrl->cmdCount, 0);
        EXPECT_FALSE(g_JniCtrl->cloudBusy);
        TearDown();
    }
}

// The host's error report ends the sign-in inside the call, with no frame run; the outcome is the
// same as when the polls run out.
TEST_F(BridgeTest, ConnectErrorFailsTheSignIn) {
    Native_DialogMess(3, 1);
    host_.calls.clear();
    Native_SendConnectError();
    EXPECT_EQ(host_.Seen(), (Calls{"ShowToast(Please Check Your Network)"}));
    EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"SendMess 500 6 0 0"}));
    EXPECT_EQ(g_JniCtrl->connectState, 0);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
}

// With no googleConnect method there is no sign-in to wait for, so the load starts without the
// settle wait. A method that is found but throws is a failed sign-in instead.
TEST_F(BridgeTest, WithoutGoogleConnectCommandsStartAtOnce) {
    host_.missing.insert("googleConnect");
    Native_DialogMess(3, 1);
    EXPECT_EQ(g_JniCtrl->connectState, 0);
    EXPECT_EQ(FramesUntil("LoadGoogle(data)", 5), 1);
}

TEST_F(BridgeTest, QueueResetKeepsKindsAndAFullQueueDropsTheCommand) {
    SignedIn();
    // One more than fits: the extra command is dropped and the last slot keeps its own parameter.
    for (int i = 0; i < JNI_QUEUE_SIZE + 1; ++i) g_JniCtrl->Insert(CMD_CLOUD_SAVE, i, 100 + i);
    EXPECT_EQ(g_JniCtrl->cmdCount, JNI_QUEUE_SIZE);
    EXPECT_EQ(g_JniCtrl->cmdParam[JNI_QUEUE_SIZE - 1], JNI_QUEUE_SIZE - 1);
    // The reset clears the count, parameters and states but leaves kind and value behind, so a
    // slot's kind says nothing without its status. Slot 3 still holds 103, its 100 + 3.
    g_JniCtrl->InitGooglePlayGameService();
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
    EXPECT_EQ(g_JniCtrl->cmdParam[3], 0);
    EXPECT_EQ(g_JniCtrl->cmdStatus[3], CMD_FREE);
    EXPECT_EQ(g_JniCtrl->cmdKind[3], CMD_CLOUD_SAVE);
    EXPECT_EQ(g_JniCtrl->cmdValue[3], 103);
    EXPECT_TRUE(g_JniCtrl->signedIn);
}

// A result is taken only by a running command of its own sort. It is ignored with an empty queue,
// while the save is still pending, and when a load's answer comes during a save, so g_Hint stays
// 10 and does not become the record's 5.
TEST_F(BridgeTest, ResultsThatNoCommandAwaitsAreIgnored) {
    const std::string record = "5;";
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data());
    Native_SendSaveResult(1);
    Native_SendLoadResult(1, bytes, 2);
    EXPECT_EQ(g_JniCtrl->cmdPos, 0);
    SignedIn();
    Native_DialogMess(2, 1);
    Native_SendSaveResult(1);  // pending, not running yet
    Frame();
    Native_SendLoadResult(1, bytes, 2);  // a save is running
    EXPECT_EQ(g_Hint, 10);
    EXPECT_EQ(g_JniCtrl->cmdStatus[0], CMD_RUNNING);
    EXPECT_EQ(host_.Seen(), (Calls{"SaveGoogle(uploadInfo)"}));
}

}  // namespace

namespace {

// A missing method and a throwing one end alike: the command fails in the frame that starts it and
// does not wait for a result that cannot come. For dialog 2 that empties both slots, since the
// failed date takes the progress with it.
TEST_F(BridgeTest, ACommandWhoseHostCallFailedFailsAndTheQueueMovesOn) {
    struct Case {
        const char* method;
        bool missing;  // else found but throwing
        int dialog;
        const char* toast;
    };
    const Case cases[] = {
        {"SaveGoogle", true, 2, "ShowToast(Save Fail! try again!)"},
        {"SaveGoogle", false, 2, "ShowToast(Save Fail! try again!)"},
        {"LoadGoogle", true, 3, "ShowToast(Load Fail! Try Again!)"},
        {"LoadGoogle", false, 3, "ShowToast(Load Fail! Try Again!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.missing ? " missing" : " throwing"));
        SetUp();
        SignedIn();
        (c.missing ? host_.missing : host_.throwing).insert(c.method);
        Native_DialogMess(c.dialog, 1);
        Frame();
        EXPECT_EQ(host_.Count(c.toast), 1);
        EXPECT_EQ(g_JniCtrl->cmdCount, 0);
        EXPECT_FALSE(g_JniCtrl->cloudBusy);
        // Taps go through again and a new command starts at once.
        host_.missing.clear();
        host_.throwing.clear();
        host_.calls.clear();
        Native_DialogMess(3, 1);
        EXPECT_EQ(FramesUntil("LoadGoogle(data)", 5), 1);
        TearDown();
    }
}

// The toast tells the two failures apart: a sign-in lost in the middle of a command is reported as
// that command's failure, one that cannot begin as a network failure.
TEST_F(BridgeTest, ASignInThatCannotBeAskedForFails) {
    // Signed out while saving, and the host's googleConnect throws: the command fails.
    SignedIn();
    Native_DialogMess(3, 1);
    EXPECT_EQ(FramesUntil("LoadGoogle(data)", 5), 1);
    host_.throwing.insert("googleConnect");
    Native_SendLoadResult(3, nullptr, 0);
    EXPECT_EQ(host_.Count("ShowToast(Load Fail! Try Again!)"), 1);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);

    // Signed out from the start: the sign-in itself fails, and says so.
    SetUp();
    host_.throwing.insert("googleConnect");
    Native_DialogMess(3, 1);
    EXPECT_EQ(host_.Count("ShowToast(Please Check Your Network)"), 1);
    EXPECT_EQ(g_JniCtrl->connectState, 0);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
    EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"SendMess 500 6 0 0"}));
}

TEST_F(BridgeTest, ASignInCompletingWhileACommandRunsKeepsItsAnswer) {
    // The game asks for a reconnect on every resume, so a sign-in can complete mid-command.
    struct Case {
        const char* what;
        bool byPoll;  // GetUserNickName, else ReadyGoogle while connecting
    };
    for (const Case& c : {Case{"GetUserNickName", true}, Case{"ReadyGoogle", false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        SignedIn();
        Native_DialogMess(3, 1);
        EXPECT_EQ(FramesUntil("LoadGoogle(data)", 5), 1);
        if (c.byPoll) {
            host_.userNickOnce = 1;
            Frame();
        } else {
            // Puts the bridge into its connecting state without a second command. The poll is only
            // bounded here, by its 40-frame round.
            g_JniCtrl->connectState = 1;
            host_.readyGoogle = 1;
            EXPECT_LE(FramesUntil("ReadyGoogle()", 50), 40);
        }
        EXPECT_EQ(g_JniCtrl->cmdStatus[0], CMD_RUNNING);
        // The record has 12222 fields: the leading 7, which becomes g_Hint, and 12221 zeros, 24444
        // bytes in all.
        std::string record = "7;";
        for (int i = 1; i < 12222; ++i) record += "0;";
        host_.calls.clear();
        Native_SendLoadResult(1, reinterpret_cast<const unsigned char*>(record.data()),
                              static_cast<int>(record.size()));
        EXPECT_EQ(host_.Seen(), (Calls{"ShowToast(Load Success!)"}));
        EXPECT_EQ(g_Hint, 7);
        Frames(300);
        EXPECT_EQ(host_.Count("LoadGoogle(data)"), 0) << "the command is not sent again";
        TearDown();
    }
}

}  // namespace
