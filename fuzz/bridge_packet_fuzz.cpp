// Two-player packets and rank reports over arbitrary bytes, with a current
// process that takes the messages they send.
#include <cstddef>
#include <cstdint>

#include "frame/Process.h"
#include "platform/JniCtrl.h"

namespace {

struct Screen : public IProcess {
    void Draw() override {}
    void Process() override {}
    void Init() override {}
    void Free() override {}
    int BackKey() override { return 0; }
    void TouchIn(int, int, int) override {}
    void TouchOut(int, int, int) override {}
    void TouchMove(int, int, int) override {}
    // While packets are handled, the messages accepted are kind 500 with a first argument of 2 or
    // 3; anything else stops the run.
    int SendMess(int kind, int a, int, int) override {
        if (kind != 500 || (a != 2 && a != 3)) __builtin_trap();
        return 0;
    }
};

CJniCtrl g_bridge;
Screen g_screen;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1 << 16) return 0;
    g_Proc = &g_screen;
    // The first byte picks the state and the rest is the packet: 0x03 has its low bit set and
    // gives PROC_GAME, 0x02 gives PROC_TITLE.
    g_ProcState = data[0] & 1 ? PROC_GAME : PROC_TITLE;
    NextState = -1;
    // The bridge outlives each input, so this is cleared to make the 0-or-1 check below judge the
    // current packet.
    g_bridge.oppInfoSettle = 0;
    const int len = static_cast<int>(size - 1);
    g_bridge.RecvPacket(data + 1, len);
    if (NextState != -1 && NextState != PROC_GAME) __builtin_trap();
    if (g_bridge.oppInfoSettle != 0 && g_bridge.oppInfoSettle != 1) __builtin_trap();
    g_bridge.SendRankInfo(data + 1, len);
    g_bridge.SendEnterOppNick(data + 1, len);
    if (g_bridge.oppNick[sizeof g_bridge.oppNick - 1] != '\0') __builtin_trap();
    return 0;
}
