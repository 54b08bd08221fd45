// The two-player room: nicknames, photos, the ready handshake and packets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Sprite.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

using Log = std::vector<std::string>;

// Hands the text over as the entries take it, bytes plus a length. The bytes are only sure to last
// for the call, so an entry must copy what it keeps.
void Entry(void (*entry)(const unsigned char*, int), const std::string& text) {
    entry(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

class RoomTest : public BridgeTest {
protected:
    // Puts both photos on disk and empties their slots, 5 for the player and 6 for the opponent,
    // so that a non-null slot proves a load during this test. g_Image is global and could
    // otherwise carry an image over from the test before.
    void SetUp() override {
        BridgeTest::SetUp();
        const std::vector<unsigned char> pixels(4 * 4 * 4, 200);
        const std::string dir = engine::FileUtils::Get()->GetWritablePath();
        ASSERT_TRUE(engine::EncodePngFile(dir + "pic_my.png", pixels.data(), 4, 4));
        ASSERT_TRUE(engine::EncodePngFile(dir + "pic_opp.png", pixels.data(), 4, 4));
        for (int slot : {5, 6}) {
            g_Grp->UnloadImage(g_Image[slot]);
            g_Image[slot] = nullptr;
        }
    }
};

// The ready packet waits for two counts, one from the loaded photo and one from the information.
// Here the information came first, so the photo decides: loaded on frame 80, packet 78 frames
// later. Both counts are then back at 0, and the packet goes once.
TEST_F(RoomTest, ReadyPacketAfterPhotoAndInformation) {
    Entry(Native_SendEnterOppNick, "Rival");
    Entry(Native_RecvPacket, "0;5;6;");
    EXPECT_EQ(g_JniCtrl->oppInfo[0], 5);
    EXPECT_EQ(g_JniCtrl->oppInfo[1], 6);
    Frames(79);
    EXPECT_EQ(g_Image[6], nullptr) << "the photo is loaded 80 frames after the nickname";
    Frame();
    EXPECT_NE(g_Image[6], nullptr);
    EXPECT_EQ(g_JniCtrl->photoWait[1], 1000);
    EXPECT_EQ(FramesUntil("SendPacket(1;)", 200), 78);
    EXPECT_EQ(g_JniCtrl->oppPhotoSettle, 0);
    EXPECT_EQ(g_JniCtrl->oppInfoSettle, 0);
    Frames(200);
    EXPECT_EQ(host_.Count("SendPacket(1;)"), 1);

    // A new nickname restarts the wait; the new photo is loaded and the handshake can run again.
    host_.calls.clear();
    // Width 4 is the old photo and 8 the new one, so the size shows which of them the slot holds;
    // the old one stays until the 80th frame.
    EXPECT_EQ(g_Image[6]->GetContentSize().x, 4);
    const std::vector<unsigned char> pixels(8 * 8 * 4, 90);
    ASSERT_TRUE(
        engine::EncodePngFile(engine::FileUtils::Get()->GetWritablePath() + "pic_opp.png", pixels.data(), 8, 8));
    Entry(Native_SendEnterOppNick, "Rival2");
    Frames(79);
    EXPECT_EQ(g_Image[6]->GetContentSize().x, 4);
    Frame();
    ASSERT_NE(g_Image[6], nullptr);
    EXPECT_EQ(g_Image[6]->GetContentSize().x, 8);
    // Now the information comes last, after the photo's frame has ended, so its count starts one
    // frame later: 79 instead of 78.
    Entry(Native_RecvPacket, "0;1;2;");
    EXPECT_EQ(FramesUntil("SendPacket(1;)", 200), 79);
}

// The information's count stops at 80 and waits there; the player's own photo in slot 5 does not
// stand in for the opponent's.
TEST_F(RoomTest, InformationAloneNeverSendsTheReadyPacket) {
    Entry(Native_RecvPacket, "0;5;6;");
    Entry(Native_SendEnterUserNick, "Me");
    Frames(400);
    EXPECT_NE(g_Image[5], nullptr) << "the player's own photo loads";
    EXPECT_EQ(g_JniCtrl->oppInfoSettle, 80);
    EXPECT_EQ(host_.Count("SendPacket(1;)"), 0);
}

TEST_F(RoomTest, Packets) {
    // The first field picks the kind. In 2;1;0;7;8; the last two fields become the message's
    // arguments; the title also moves to PROC_GAME, while a game already running gets only the
    // message. A nextState of -1 means no change was asked for.
    struct Case {
        int state;
        const char* packet;
        int nextState;
        Log messages;
    };
    const Case cases[] = {
        {PROC_TITLE, "1;", PROC_GAME, {}},
        {PROC_TITLE, "2;4;", -1, {"SendMess 500 3 1 0"}},
        {PROC_TITLE, "2;1;0;7;8;", PROC_GAME, {"SendMess 500 2 7 8"}},
        {PROC_GAME, "2;1;0;7;8;", -1, {"SendMess 500 2 7 8"}},
        {PROC_TITLE, "2;3;", -1, {}},
        {PROC_TITLE, "3;1;", -1, {}},
        {PROC_TITLE, "1", -1, {}},  // no semicolon: nothing
        {PROC_TITLE, "", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packet);
        MakeCurrent(c.state);
        NextState = -1;
        Entry(Native_RecvPacket, c.packet);
        EXPECT_EQ(NextState, c.nextState);
        EXPECT_EQ(BridgeProcess::log, c.messages);
    }
    NextState = -1;
    std::memset(g_JniCtrl->cloudBuf, 'x', 10);
    Entry(Native_RecvPacket, "0;-3;2147483647;");
    EXPECT_EQ(g_JniCtrl->oppInfo[0], -3);
    EXPECT_EQ(g_JniCtrl->oppInfo[1], 2147483647);
    EXPECT_EQ(g_JniCtrl->cloudBuf[0], '\0') << "an information packet clears the cloud buffer";
    Native_RecvPacket(nullptr, 100);
}

TEST_F(RoomTest, LongTextsAreCut) {
    // Only the first 2047 bytes of a packet count: its first semicolon sits past them.
    std::string packet(2047, 'z');
    packet += "0;5;6;";
    Entry(Native_RecvPacket, packet);
    EXPECT_EQ(g_JniCtrl->oppInfoSettle, 0);
    Entry(Native_SendEnterOppNick, std::string(500, 'n'));
    EXPECT_EQ(std::strlen(g_JniCtrl->oppNick), 99u);
    const std::string text(30000, 'p');
    g_JniCtrl->SendPacket(text.c_str());
    EXPECT_EQ(host_.lastText["SendPacket"].size(), static_cast<size_t>(PACKET_BUF_SIZE - 1));
}

// What a disconnect does depends on the current process: the logo ignores it, the game gets a
// message, and the title clears the nickname and the photo wait. That wait reads 1 straight after
// the nickname because its count starts there.
TEST_F(RoomTest, DisconnectOppsite) {
    Entry(Native_SendEnterOppNick, "Rival");
    MakeCurrent(PROC_LOGO);
    Native_DisconnectOppsite();
    EXPECT_TRUE(BridgeProcess::log.empty());
    EXPECT_EQ(g_JniCtrl->photoWait[1], 1);
    MakeCurrent(PROC_GAME);
    Native_DisconnectOppsite();
    EXPECT_EQ(BridgeProcess::log, (Log{"SendMess 500 2 2 2"}));
    MakeCurrent(PROC_TITLE);
    Native_DisconnectOppsite();
    EXPECT_EQ(g_JniCtrl->photoWait[1], 0);
    EXPECT_EQ(g_JniCtrl->oppNick[0], '\0');
}

// A nickname can arrive while g_JniCtrl is null; the entry then creates the bridge itself and
// starts the photo wait, so the name is not lost.
TEST_F(RoomTest, UserNickBeforeTheGameStartedMakesTheBridge) {
    delete g_JniCtrl;
    g_JniCtrl = nullptr;
    Entry(Native_SendEnterUserNick, "Me");
    ASSERT_NE(g_JniCtrl, nullptr);
    EXPECT_STREQ(g_JniCtrl->userNick, "Me");
    EXPECT_EQ(g_JniCtrl->photoWait[0], 1);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
}

}  // namespace
