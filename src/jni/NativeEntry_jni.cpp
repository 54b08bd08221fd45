// libloomtrail.so's exports for the Java host: the renderer that drives the
// frames, and every native entry point of the host activity. Each is a thin
// wrapper: arrays are copied, cut to their limits (a null array is an empty
// text), then the C++ entry of NativeEntry.h runs on the frame thread.
#include <jni.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/EmbeddedHost.h"
#include "engine/FrameTasks.h"
#include "engine/Utf8.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

AppDelegate g_appDelegate;

// g_ProcState as the frame thread last saw it, for GetProcState from elsewhere.
std::atomic<int> g_procStateSeen{0};

// At most cap bytes of the array (none for null or on error).
std::vector<unsigned char> ReadBytes(JNIEnv* env, jbyteArray array, int cap) {
    std::vector<unsigned char> out;
    if (!array || cap <= 0) return out;
    jsize len = env->GetArrayLength(array);
    if (len <= 0) return out;
    if (len > cap) len = cap;
    out.resize(static_cast<size_t>(len));
    env->GetByteArrayRegion(array, 0, len, reinterpret_cast<jbyte*>(out.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        out.clear();
    }
    return out;
}

// The string as UTF-8: JNI's own "UTF" form would write a character outside
// the BMP as two 3-byte halves, naming another directory than the host did.
std::string ReadString(JNIEnv* env, jstring s) {
    if (!s) return std::string();
    const jsize len = env->GetStringLength(s);
    if (len <= 0) return std::string();
    std::vector<jchar> units(static_cast<size_t>(len));
    env->GetStringRegion(s, 0, len, units.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    return engine::Utf16ToUtf8(units.data(), units.size());
}

const unsigned char* Data(const std::vector<unsigned char>& v) { return v.empty() ? nullptr : v.data(); }
int Len(const std::vector<unsigned char>& v) { return static_cast<int>(v.size()); }

// Every entry runs on the frame thread: at once there, else at the start of
// its next frame (engine/EmbeddedHost.h).
void OnFrame(std::function<void()> task) { engine::Embedded_Run(std::move(task)); }

}  // namespace

#define RENDERER(name) Java_quorvel_games_loomtrail_LoomtrailRenderer_##name
#define ACTIVITY(name) Java_quorvel_games_loomtrail_LoomtrailActivity_##name
#define GAME_HELPER(name) Java_quorvel_games_loomtrail_GameHelper_##name
#define BASE_ACTIVITY(name) Java_quorvel_games_loomtrail_BaseGameActivity_##name

extern "C" {

JNIEXPORT jboolean JNICALL RENDERER(nativeInit)(JNIEnv* env, jclass, jstring assetsDir, jstring writableDir) {
    // The game starts once, on the thread that will run its frames.
    if (!engine::Embedded_ClaimFrameThread("nativeInit")) return engine::Embedded_IsRunning() ? JNI_TRUE : JNI_FALSE;
    const std::string assets = ReadString(env, assetsDir);
    const std::string writable = ReadString(env, writableDir);
    engine::Application::SetDelegate(&g_appDelegate);
    return engine::Embedded_Init(assets.c_str(), writable.c_str()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL RENDERER(nativeRender)(JNIEnv*, jclass) {
    engine::Embedded_RenderFrame();
    if (engine::FrameTasks::Get()->OnFrameThread()) g_procStateSeen = Native_GetProcState();
}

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

JNIEXPORT void JNICALL ACTIVITY(BackKey)(JNIEnv*, jclass) { OnFrame(Native_BackKey); }

JNIEXPORT jint JNICALL ACTIVITY(GetProcState)(JNIEnv*, jclass) {
    if (!engine::FrameTasks::Get()->OnFrameThread()) return g_procStateSeen;
    g_procStateSeen = Native_GetProcState();
    return g_procStateSeen;
}

JNIEXPORT void JNICALL ACTIVITY(setpause)(JNIEnv*, jclass) { OnFrame(Native_setpause); }

JNIEXPORT void JNICALL ACTIVITY(startAD)(JNIEnv*, jclass) { OnFrame(Native_startAD); }

JNIEXPORT void JNICALL ACTIVITY(SkippAd)(JNIEnv*, jclass) { OnFrame(Native_SkippAd); }

JNIEXPORT void JNICALL ACTIVITY(endAD)(JNIEnv*, jclass) { OnFrame(Native_endAD); }

JNIEXPORT void JNICALL ACTIVITY(SetLoadBanner)(JNIEnv*, jclass, jint loaded) {
    OnFrame([=] { Native_SetLoadBanner(loaded); });
}

JNIEXPORT void JNICALL ACTIVITY(nativeNotifyFinish)(JNIEnv*, jclass) { OnFrame(Native_nativeNotifyFinish); }

JNIEXPORT void JNICALL ACTIVITY(FinishGame)(JNIEnv*, jclass) { OnFrame(Native_FinishGame); }

JNIEXPORT void JNICALL ACTIVITY(DialogMess)(JNIEnv*, jclass, jint kind, jint answer) {
    OnFrame([=] { Native_DialogMess(kind, answer); });
}

JNIEXPORT void JNICALL ACTIVITY(UploadAchieve)(JNIEnv*, jclass, jint code) {
    OnFrame([=] { Native_UploadAchieve(code); });
}

JNIEXPORT void JNICALL ACTIVITY(SendEnterUserNick)(JNIEnv* env, jclass, jbyteArray nick) {
    OnFrame([t = ReadBytes(env, nick, NATIVE_NAME_LIMIT)] { Native_SendEnterUserNick(Data(t), Len(t)); });
}

JNIEXPORT void JNICALL ACTIVITY(SendEnterOppNick)(JNIEnv* env, jclass, jbyteArray nick) {
    OnFrame([t = ReadBytes(env, nick, NATIVE_NAME_LIMIT)] { Native_SendEnterOppNick(Data(t), Len(t)); });
}

JNIEXPORT void JNICALL ACTIVITY(RecvPacket)(JNIEnv* env, jclass, jbyteArray packet) {
    OnFrame([t = ReadBytes(env, packet, NATIVE_PACKET_LIMIT)] { Native_RecvPacket(Data(t), Len(t)); });
}

JNIEXPORT void JNICALL ACTIVITY(SendRankInfo)(JNIEnv* env, jclass, jbyteArray text) {
    OnFrame([t = ReadBytes(env, text, NATIVE_PACKET_LIMIT)] { Native_SendRankInfo(Data(t), Len(t)); });
}

JNIEXPORT void JNICALL ACTIVITY(DisconnectOppsite)(JNIEnv*, jclass) { OnFrame(Native_DisconnectOppsite); }

JNIEXPORT void JNICALL GAME_HELPER(SendSaveResult)(JNIEnv*, jclass, jint result) {
    OnFrame([=] { Native_SendSaveResult(result); });
}

JNIEXPORT void JNICALL GAME_HELPER(SendLoadResult)(JNIEnv* env, jclass, jint result, jbyteArray data) {
    OnFrame([result, d = ReadBytes(env, data, CLOUD_BUF_SIZE)] { Native_SendLoadResult(result, Data(d), Len(d)); });
}

JNIEXPORT void JNICALL BASE_ACTIVITY(SendGooglInfo)(JNIEnv* env, jclass, jbyteArray id, jbyteArray nick) {
    OnFrame([i = ReadBytes(env, id, NATIVE_NAME_LIMIT), n = ReadBytes(env, nick, NATIVE_NAME_LIMIT)] {
        Native_SendGooglInfo(Data(i), Len(i), Data(n), Len(n));
    });
}

JNIEXPORT void JNICALL BASE_ACTIVITY(SendConnectError)(JNIEnv*, jclass) { OnFrame(Native_SendConnectError); }

}  // extern "C"
