// Calls into the host activity: static methods found by class, name and JNI
// signature, as the phone's JNI helper does.
//
//   engine::HostArg args[] = {engine::HostArg::Int(2)};
//   engine::HostCall::CallStatic("quorvel/games/loomtrail/LoomtrailActivity", "SetAdMob", "(I)V", args, 1, nullptr);
// A method that the host does not have is skipped silently: CallStatic returns
// false and nothing else happens. Texts cross as byte arrays without a
// terminator (HostArg::Bytes).
//
// Back ends: the desktop program installs its in-process host; libloomtrail.so
// installs a JNI host that looks the method up in the JVM at each call,
// clears any exception the call raised, and deletes its local references.
// Every call that reached a method is written to the trace as a "host" event.
#pragma once

namespace engine {

struct HostArg {
    enum Kind { kInt, kBytes } kind;
    int i;
    const unsigned char* data;
    int len;

    static HostArg Int(int v) { return HostArg{kInt, v, nullptr, 0}; }
    static HostArg Bytes(const void* p, int n) {
        return HostArg{kBytes, 0, static_cast<const unsigned char*>(p), n < 0 ? 0 : n};
    }
};

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // True when the method exists; then it was called and *result (if given)
    // holds an int result ("...)I"), else 0.
    virtual bool HasMethod(const char* cls, const char* method, const char* sig) = 0;
    virtual bool CallStatic(const char* cls, const char* method, const char* sig, const HostArg* args, int argc,
                            int* result) = 0;
};

class HostCall {
public:
    static void SetBackend(HostBackend* backend);  // not owned; null = no host
    static HostBackend* Backend();
    static bool HasMethod(const char* cls, const char* method, const char* sig);
    static bool CallStatic(const char* cls, const char* method, const char* sig, const HostArg* args, int argc,
                           int* result);
};

}  // namespace engine
