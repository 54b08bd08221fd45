// The host call facility over JNI, for libloomtrail.so loaded by a JVM.
//
// Every call looks the class and the static method up afresh (the phone's
// helper does the same), checks the arguments against the JNI signature,
// and deletes every local reference it made. An exception thrown by the
// host method is cleared and the call counts as skipped: the game goes on.
#include <jni.h>

#include <cstring>

#include "engine/HostCall.h"

namespace engine {

namespace {

JavaVM* g_vm = nullptr;

JNIEnv* CurrentEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    // Only the thread that runs the frame loop calls out; it is always attached.
    if (g_vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// True (and cleared) when the last JNI call left an exception pending.
bool Failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The argument kinds of sig, or false for a shape this facility cannot pass.
bool MatchSignature(const char* sig, const HostArg* args, int argc, char* ret) {
    if (!sig || sig[0] != '(') return false;
    const char* p = sig + 1;
    int n = 0;
    while (*p && *p != ')') {
        HostArg::Kind kind;
        if (p[0] == 'I') {
            kind = HostArg::kInt;
            p += 1;
        } else if (p[0] == '[' && p[1] == 'B') {
            kind = HostArg::kBytes;
            p += 2;
        } else {
            return false;
        }
        if (n >= argc || !args || args[n].kind != kind) return false;
        ++n;
    }
    if (*p != ')' || n != argc) return false;
    *ret = p[1];
    return (*ret == 'V' || *ret == 'I') && p[2] == '\0';
}

// A class and one of its static methods, with the class reference released at scope end.
class StaticMethod {
public:
    StaticMethod(JNIEnv* env, const char* cls, const char* method, const char* sig) : env_(env) {
        if (!env_ || !cls || !method || !sig) return;
        class_ = env_->FindClass(cls);
        if (Failed(env_) || !class_) {
            class_ = nullptr;
            return;
        }
        id_ = env_->GetStaticMethodID(class_, method, sig);
        if (Failed(env_)) id_ = nullptr;
    }
    ~StaticMethod() {
        if (class_) env_->DeleteLocalRef(class_);
    }
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool Found() const { return class_ && id_; }
    jclass Class() const { return class_; }
    jmethodID Id() const { return id_; }

private:
    JNIEnv* env_;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
};

constexpr int kMaxArgs = 4;

class JniHostBackend : public HostBackend {
public:
    bool HasMethod(const char* cls, const char* method, const char* sig) override {
        return StaticMethod(CurrentEnv(), cls, method, sig).Found();
    }

    bool CallStatic(const char* cls, const char* method, const char* sig, const HostArg* args, int argc,
                    int* result) override {
        if (result) *result = 0;
        char ret = 0;
        if (argc < 0 || argc > kMaxArgs || !MatchSignature(sig, args, argc, &ret)) return false;
        JNIEnv* env = CurrentEnv();
        StaticMethod m(env, cls, method, sig);
        if (!m.Found()) return false;

        jvalue values[kMaxArgs] = {};
        jbyteArray arrays[kMaxArgs] = {};
        bool ready = true;
        for (int i = 0; i < argc && ready; ++i) {
            if (args[i].kind == HostArg::kInt) {
                values[i].i = args[i].i;
                continue;
            }
            const jsize len = args[i].data ? args[i].len : 0;
            arrays[i] = env->NewByteArray(len);
            if (Failed(env) || !arrays[i]) {
                arrays[i] = nullptr;
                ready = false;
                break;
            }
            if (len > 0) {
                env->SetByteArrayRegion(arrays[i], 0, len, reinterpret_cast<const jbyte*>(args[i].data));
                if (Failed(env)) ready = false;
            }
            values[i].l = arrays[i];
        }

        bool called = false;
        if (ready) {
            if (ret == 'I') {
                const jint value = env->CallStaticIntMethodA(m.Class(), m.Id(), values);
                called = !Failed(env);
                if (called && result) *result = value;
            } else {
                env->CallStaticVoidMethodA(m.Class(), m.Id(), values);
                called = !Failed(env);
            }
        }
        for (jbyteArray a : arrays)
            if (a) env->DeleteLocalRef(a);
        return called;
    }
};

JniHostBackend g_jniHost;

}  // namespace

}  // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::g_vm = vm;
    engine::HostCall::SetBackend(&engine::g_jniHost);
    return JNI_VERSION_1_6;
}
