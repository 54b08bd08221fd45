// libloomtrail.so's exports for the Java host: the renderer that drives the
// frames, and every native entry point of the host activity. Each is a thin
// wrapper: arrays are copied into bounded buffers (a null array is an empty
// text), then the C++ entry of NativeEntry.h runs.
#include <jni.h>

#include <string>

#include "app/AppDelegate.h"
#include "engine/EmbeddedHost.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

// Static, because nativeInit hands the engine its address and the engine goes on using it after
// that call has returned.
AppDelegate g_appDelegate;

// Copies at most cap bytes of the array; returns the count (0 for null or on error).
int ReadBytes(JNIEnv* env, jbyteArray array, unsigned char* buf, int cap) {
    if (!array || cap <= 0) return 0;
    jsize len = env->GetArrayLength(array);
    if (len <= 0) return 0;
    // Longer input is cut, not refused: 120 bytes with a cap of 99 give the first 99 and a return
    // value of 99.
    if (len > cap) len = cap;
    env->GetByteArrayRegion(array, 0, len, reinterpret_cast<jbyte*>(buf));
    // A pending Java exception has to be cleared before further JNI calls, and would otherwise be
    // thrown in the host when the native method returns. The caller sees an empty text instead.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return 0;
    }
    return len;
}

// The result is in JNI's modified UTF-8. A null string and a failed conversion both come back
// empty, so the caller can't tell them apart.
std::string ReadString(JNIEnv* env, jstring s) {
    if (!s) return std::string();
    const char* utf = env->GetStringUTFChars(s, nullptr);
    if (!utf) {
        env->ExceptionClear();
        return std::string();
    }
    // The copy must come before the release, which ends the life of the characters utf points to.
    std::string out(utf);
    env->ReleaseStringUTFChars(s, utf);
    return out;
}

// A name-sized text from the host.
struct NameText {
    // ReadBytes fills bytes while len is being initialised, so bytes must stay declared before
    // len. The text has no terminator and the bytes past len are uninitialised: pass both members
    // on together.
    NameText(JNIEnv* env, jbyteArray a) : len(ReadBytes(env, a, bytes, NATIVE_NAME_LIMIT)) {}
    unsigned char bytes[NATIVE_NAME_LIMIT];
    int len;
};

// Built like NameText, with the larger packet limit of 2047 bytes.
struct PacketText {
    PacketText(JNIEnv* env, jbyteArray a) : len(ReadBytes(env, a, bytes, NATIVE_PACKET_LIMIT)) {}
    unsigned char bytes[NATIVE_PACKET_LIMIT];
    int len;
};

// Loads arrive in a buffer as large as the cloud record buffer; one thread only.
unsigned char g_loadBuf[CLOUD_BUF_SIZE];

}  // namespace

// The Java VM finds these exports by name: Java_, then package, class and method joined by
// underscores. A method placed under the wrong macro, or renamed on one side only, still compiles
// and fails with UnsatisfiedLinkError when Java first calls it. An underscore inside a Java method
// name would have to be written _1.
#define RENDERER(name) Java_quorvel_games_loomtrail_LoomtrailRenderer_##name
#define ACTIVITY(name) Java_quorvel_games_loomtrail_LoomtrailActivity_##name
#define GAME_HELPER(name) Java_quorvel_games_loomtrail_GameHelper_##name
#define BASE_ACTIVITY(name) Java_quorvel_games_loomtrail_BaseGameActivity_##name

extern "C" {

// The delegate is set first, so it is in place when Embedded_Init starts the engine. Both path
// strings live only until this function returns. The jclass argument, here and in the other
// exports, means the Java side declares the methods static.
JNIEXPORT jboolean JNICALL RENDERER(nativeInit)(JNIEnv* env, jclass, jstring assetsDir, jstring writableDir) {
    const std::string assets = ReadString(env, assetsDir);
    const std::string writable = ReadString(env, writableDir);
    engine::Application::SetDelegate(&g_appDelegate);
    return engine::Embedded_Init(assets.c_str(), writable.c_str()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL RENDERER(nativeRender)(JNIEnv*, jclass) { engine::Embedded_RenderFrame(); }

JNIEXPORT void JNICALL RENDERER(nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::Embedded_TouchBegan(id, x, y);
}

JNIEXPORT void JNICALL RENDERER(nativeTouchesMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::Embedded_TouchMoved(id, x, y);
}

JNIEXPORT void JNICALL RENDERER(nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::Embedded_TouchEnded(id, x, y);
}

JNIEXPORT void JNICALL RENDERER(nativeOnPause)(JNIEnv*, jclass) { engine::Embedded_Pause(); }

JNIEXPORT void JNICALL RENDERER(nativeOnResume)(JNIEnv*, jclass) { engine::Embedded_Resume(); }

JNIEXPORT void JNICALL ACTIVITY(BackKey)(JNIEnv*, jclass) { Native_BackKey(); }

JNIEXPORT jint JNICALL ACTIVITY(GetProcState)(JNIEnv*, jclass) { return Native_GetProcState(); }

JNIEXPORT void JNICALL ACTIVITY(setpause)(JNIEnv*, jclass) { Native_setpause(); }

JNIEXPORT void JNICALL ACTIVITY(startAD)(JNIEnv*, jclass) { Native_startAD(); }

JNIEXPORT void JNICALL ACTIVITY(SkippAd)(JNIEnv*, jclass) { Native_SkippAd(); }

JNIEXPORT void JNICALL ACTIVITY(endAD)(JNIEnv*, jclass) { Native_endAD(); }

JNIEXPORT void JNICALL ACTIVITY(SetLoadBanner)(JNIEnv*, jclass, jint loaded) { Native_SetLoadBanner(loaded); }

JNIEXPORT void JNICALL ACTIVITY(nativeNotifyFinish)(JNIEnv*, jclass) { Native_nativeNotifyFinish(); }

JNIEXPORT void JNICALL ACTIVITY(FinishGame)(JNIEnv*, jclass) { Native_FinishGame(); }

JNIEXPORT void JNICALL ACTIVITY(DialogMess)(JNIEnv*, jclass, jint kind, jint answer) {
    Native_DialogMess(kind, answer);
}

JNIEXPORT void JNICALL ACTIVITY(UploadAchieve)(JNIEnv*, jclass, jint code) { Native_UploadAchieve(code); }

JNIEXPORT void JNICALL ACTIVITY(SendEnterUserNick)(JNIEnv* env, jclass, jbyteArray nick) {
    // The copy lives on this stack frame, so its pointer is valid only during the call below.
    const NameText t(env, nick);
    Native_SendEnterUserNick(t.bytes, t.len);
}

JNIEXPORT void JNICALL ACTIVITY(SendEnterOppNick)(JNIEnv* env, jclass, jbyteArray nick) {
    const NameText t(env, nick);
    Native_SendEnterOppNick(t.bytes, t.len);
}

JNIEXPORT void JNICALL ACTIVITY(RecvPacket)(JNIEnv* env, jclass, jbyteArray packet) {
    // A packet over 2047 bytes loses its tail here; RecvPacket applies the same limit again for
    // callers that don't come through JNI.
    const PacketText t(env, packet);
    Native_RecvPacket(t.bytes, t.len);
}

JNIEXPORT void JNICALL ACTIVITY(SendRankInfo)(JNIEnv* env, jclass, jbyteArray text) {
    const PacketText t(env, text);
    Native_SendRankInfo(t.bytes, t.len);
}

JNIEXPORT void JNICALL ACTIVITY(DisconnectOppsite)(JNIEnv*, jclass) { Native_DisconnectOppsite(); }

JNIEXPORT void JNICALL GAME_HELPER(SendSaveResult)(JNIEnv*, jclass, jint result) { Native_SendSaveResult(result); }

JNIEXPORT void JNICALL GAME_HELPER(SendLoadResult)(JNIEnv* env, jclass, jint result, jbyteArray data) {
    // The buffer is not cleared between loads, so bytes past len may belong to an earlier record
    // and only len tells where this one ends. A null array still delivers the result code, with
    // length 0.
    const int len = ReadBytes(env, data, g_loadBuf, CLOUD_BUF_SIZE);
    Native_SendLoadResult(result, g_loadBuf, len);
}

JNIEXPORT void JNICALL BASE_ACTIVITY(SendGooglInfo)(JNIEnv* env, jclass, jbyteArray id, jbyteArray nick) {
    // The two arrays are read independently: a null id or nickname arrives with length 0 and does
    // not hold back the other.
    const NameText i(env, id);
    const NameText n(env, nick);
    Native_SendGooglInfo(i.bytes, i.len, n.bytes, n.len);
}

JNIEXPORT void JNICALL BASE_ACTIVITY(SendConnectError)(JNIEnv*, jclass) { Native_SendConnectError(); }

}  // extern "C"
