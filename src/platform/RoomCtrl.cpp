// The two-player room: nicknames, photos, the ready handshake and packets.
#include <cstdio>
#include <cstring>

#include "frame/Process.h"
#include "graphics/Graphics.h"
#include "platform/BoundedText.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"
#include "util/ListData.h"

namespace {

constexpr int kPhotoWait = 2 * FIXFRAME;  // the host has the photo in place by then
// Marks a finished photoWait entry. It has to stay above kPhotoWait, or the frame count would be
// mistaken for it.
constexpr int kPhotoLoaded = 1000;
constexpr int kSettle = 2 * FIXFRAME;
// Index 0 is the player and 1 the opponent, as in kPhotoFile and photoWait.
const int kPhotoSlot[2] = {IMAGE_PHOTO_SELF, IMAGE_PHOTO_OPPONENT};
const char* const kPhotoFile[2] = {"pic_my.png", "pic_opp.png"};

enum { kPacketInfo = 0, kPacketReady = 1, kPacketPlay = 2 };

void LoadPhoto(int who) {
    if (!g_Grp) return;
    const int slot = kPhotoSlot[who];
    if (g_Image[slot]) {
        g_Grp->UnloadImage(g_Image[slot]);
        // Cleared so that a failed load cannot leave a pointer to the unloaded image.
        g_Image[slot] = nullptr;
    }
    g_Grp->LoadImage_DownLoads(slot, kPhotoFile[who]);
}

// 0 means idle and is left alone; a count started at 1 stops at kSettle and holds there, so one
// counter can wait for the other.
void Settle(int* frames) {
    if (*frames >= 1 && *frames < kSettle) ++*frames;
}

}  // namespace

void CJniCtrl::SendPacket(const char* text) { HostSendPacket(text, BoundedLength(text, PACKET_BUF_SIZE - 1)); }

void CJniCtrl::SendEnterUserNick(const unsigned char* nick, int len) {
    CopyBoundedText(userNick, sizeof userNick, nick, len, NATIVE_NAME_LIMIT);
    // Starts the photo wait over, so a second nickname also reloads the picture.
    photoWait[0] = 1;
}

void CJniCtrl::SendEnterOppNick(const unsigned char* nick, int len) {
    CopyBoundedText(oppNick, sizeof oppNick, nick, len, NATIVE_NAME_LIMIT);
    photoWait[1] = 1;
}

// Advances the photo waits and the ready handshake by one step per call; LoadUserPhotoCtrl drives
// it.
void CJniCtrl::PhotoStep() {
    for (int who = 0; who < 2; ++who) {
        if (photoWait[who] < 1 || photoWait[who] >= kPhotoLoaded) continue;
        if (photoWait[who] < kPhotoWait) {
            ++photoWait[who];
            continue;
        }
        LoadPhoto(who);
        photoWait[who] = kPhotoLoaded;
        // Only the opponent's photo counts towards the handshake.
        if (who == 1) oppPhotoSettle = 1;
    }
    Settle(&oppPhotoSettle);
    Settle(&oppInfoSettle);
    // Ready goes out once both the opponent's photo and info packet have settled, whichever came
    // first. Zeroing the counters afterwards keeps it from being sent again on the next call.
    if (oppPhotoSettle == kSettle && oppInfoSettle == kSettle) {
        std::memset(packetBuf, 0, sizeof packetBuf);
        std::snprintf(packetBuf, sizeof packetBuf, "%d;", kPacketReady);
        SendPacket(packetBuf);
        oppPhotoSettle = 0;
        oppInfoSettle = 0;
    }
}

void CJniCtrl::RecvPacket(const unsigned char* packet, int len) {
    if (!packet || len <= 0) return;
    _LISTDATA list = {};
    // The packet has no terminator, so the parser gets an explicit length, cut to the limit.
    ParseListData(&list, reinterpret_cast<const char*>(packet), len < NATIVE_PACKET_LIMIT ? len : NATIVE_PACKET_LIMIT);
    if (list.count > 0) {
        switch (GetParseValue(&list, 0)) {
            case kPacketInfo:
                oppInfo[0] = GetParseValue(&list, 1);
                oppInfo[1] = GetParseValue(&list, 2);
                oppInfoSettle = 1;
                std::memset(cloudBuf, 0, sizeof cloudBuf);
                break;
            // The opponent's ready packet is what starts the game on this side.
            case kPacketReady: SetProcess(PROC_GAME); break;
            case kPacketPlay: {
                const int sub = GetParseValue(&list, 1);
                if (sub == 4) {
                    if (g_Proc) g_Proc->SendMess(MESS_BRIDGE, BRIDGE_ROOM_FINISHED, 1, 0);
                } else if (sub == 1) {
                    // A play packet can come before the ready one, so it starts the game too; the
                    // check avoids restarting a game in progress. For values 2, 1, 9, 3, 5 the
                    // message carries 3 and 5, and the 9 is not read.
                    if (g_ProcState != PROC_GAME) SetProcess(PROC_GAME);
                    if (g_Proc)
                        g_Proc->SendMess(MESS_BRIDGE, BRIDGE_ROOM_PLAY, GetParseValue(&list, 3),
                                         GetParseValue(&list, 4));
                }
                break;
            }
            default: break;
        }
    }
    ParseListFree(&list);
}

// During a game the process is told through a room message; on the title screen the opponent's
// nickname and photo wait are cleared. In other states nothing happens.
void CJniCtrl::DisconnectOppsite() {
    if (g_ProcState == PROC_GAME) {
        if (g_Proc) g_Proc->SendMess(MESS_BRIDGE, BRIDGE_ROOM_PLAY, 2, 2);
    } else if (g_ProcState == PROC_TITLE) {
        photoWait[1] = 0;
        std::memset(oppNick, 0, sizeof oppNick);
    }
}
