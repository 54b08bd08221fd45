// A loaded cloud progress record over arbitrary bytes: it is applied without
// harm, and the record built from what it set applies back to the same state.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/CloudRecord.h"
#include "platform/JniCtrl.h"

namespace {

CJniCtrl g_bridge;
char g_record[CLOUD_BUF_SIZE];

// A cloud load of the progress slot, running and waiting for its result.
void Load(const void* data, int len) {
    g_bridge.InitGooglePlayGameService();
    g_bridge.cmdCount = 1;
    g_bridge.cmdKind[0] = CMD_CLOUD_LOAD;
    g_bridge.cmdParam[0] = 1;
    g_bridge.cmdStatus[0] = CMD_RUNNING;
    g_bridge.SendLoadResult(1, static_cast<const unsigned char*>(data), len);
    if (g_bridge.cmdCount != 0 || g_bridge.cloudBusy) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2 * CLOUD_BUF_SIZE) return 0;
    Load(data, static_cast<int>(size));
    const int len = BuildProgressRecord(g_record, sizeof g_record);
    if (len <= 0 || len >= CLOUD_BUF_SIZE || g_record[len] != '\0') __builtin_trap();
    const std::string first(g_record, static_cast<size_t>(len));
    Load(first.data(), len);
    if (BuildProgressRecord(g_record, sizeof g_record) != len || first.compare(0, std::string::npos, g_record) != 0)
        __builtin_trap();
    return 0;
}
