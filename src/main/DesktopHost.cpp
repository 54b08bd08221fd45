#include "main/DesktopHost.h"

#include <cstdio>
#include <cstring>

#include "engine/Director.h"
#include "platform/HostMethods.h"

namespace {

std::string Text(const engine::HostArg& a) {
    if (a.kind != engine::HostArg::kBytes || !a.data) return std::string();
    return std::string(reinterpret_cast<const char*>(a.data), static_cast<size_t>(a.len));
}

}  // namespace

struct DesktopHost::Method {
    const char* name;
    const char* sig;
    int (*answer)(DesktopHost* host, const engine::HostArg* args, int argc);
};

namespace {

using Method = int (*)(DesktopHost*, const engine::HostArg*, int);

int Nothing(DesktopHost*, const engine::HostArg*, int) { return 0; }

int PrintToast(DesktopHost*, const engine::HostArg* args, int argc) {
    if (argc > 0) std::printf("toast: %s\n", Text(args[0]).c_str());
    return 0;
}

int PrintSite(DesktopHost*, const engine::HostArg* args, int argc) {
    if (argc > 0) std::printf("open site: %s\n", Text(args[0]).c_str());
    return 0;
}

int Exit(DesktopHost* host, const engine::HostArg*, int) {
    host->exitRequested = true;
    engine::Director::Get()->End();
    return 0;
}

}  // namespace

const DesktopHost::Method* DesktopHost::Find(const char* cls, const char* method, const char* sig) {
    static const Method kMethods[] = {
        {"SetAdMob", "(I)V", Nothing},
        {"ShowToast", "([B)V", PrintToast},
        {"OpenSite", "([B)V", PrintSite},
        {"googleConnect", "()V", Nothing},
        {"ReadyGoogle", "()I", Nothing},
        {"GetUserNickName", "()I", Nothing},
        {"LoadUserInfo", "()V", Nothing},
        {"SaveGoogle", "([B[B)I", Nothing},
        {"LoadGoogle", "([B)V", Nothing},
        {"ExitGame", "(I)V", Exit},
        {"PlayUnityAd", "()V", Nothing},
        {"SendPacket", "([B)V", Nothing},
    };
    if (!cls || !method || !sig || std::strcmp(cls, kHostActivityClass) != 0) return nullptr;
    for (const Method& m : kMethods)
        if (std::strcmp(m.name, method) == 0 && std::strcmp(m.sig, sig) == 0) return &m;
    return nullptr;
}

bool DesktopHost::HasMethod(const char* cls, const char* method, const char* sig) {
    return Find(cls, method, sig) != nullptr;
}

bool DesktopHost::CallStatic(const char* cls, const char* method, const char* sig, const engine::HostArg* args,
                             int argc, int* result) {
    const Method* m = Find(cls, method, sig);
    if (!m) return false;
    const int value = m->answer(this, args, argc);
    if (result) *result = value;
    return true;
}

void DesktopHost::OnFrame() {}

void DesktopHost::OnKey(int) {}
