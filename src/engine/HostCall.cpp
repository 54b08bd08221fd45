/*
 * Forwards static host calls to the one installed backend and traces each call whose method
 * exists. The backend is a plain global pointer that is not owned here, so it has to stay alive
 * while installed. With none installed, HasMethod and CallStatic both answer false.
 */
#include "engine/HostCall.h"

#include <string>

#include "engine/Trace.h"

namespace engine {

namespace {
HostBackend* g_backend = nullptr;

std::string ArgsJson(const HostArg* args, int argc) {
    std::string json = "[";
    for (int i = 0; i < argc; ++i) {
        if (i) json += ',';
        if (args[i].kind == HostArg::kInt) {
            json += std::to_string(args[i].i);
        } else {
            // A null pointer gives an empty string whatever len says; otherwise exactly len bytes
            // are copied, as the data carries no terminator.
            std::string bytes(
                reinterpret_cast<const char*>(args[i].data ? args[i].data : reinterpret_cast<const unsigned char*>("")),
                args[i].data ? static_cast<size_t>(args[i].len) : 0);
            json += TraceLine::Quote(bytes);
        }
    }
    return json + "]";
}
}  // namespace

void HostCall::SetBackend(HostBackend* backend) { g_backend = backend; }
HostBackend* HostCall::Backend() { return g_backend; }

bool HostCall::HasMethod(const char* cls, const char* method, const char* sig) {
    return g_backend && g_backend->HasMethod(cls, method, sig);
}

bool HostCall::CallStatic(const char* cls, const char* method, const char* sig, const HostArg* args, int argc,
                          int* result) {
    // Cleared first, so the caller reads 0 when there is no backend or no such method.
    if (result) *result = 0;
    if (!g_backend) return false;
    // Trace before the call so that host calls made by the answer come after it.
    if (!g_backend->HasMethod(cls, method, sig)) return false;
    TraceLine("host").Str("method", method).Str("sig", sig).Raw("args", ArgsJson(args, argc));
    return g_backend->CallStatic(cls, method, sig, args, argc, result);
}

}  // namespace engine
