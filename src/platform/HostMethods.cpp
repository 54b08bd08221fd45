/*
 * Calls the host activity's static methods by name and JNI signature. Each wrapper packs its
 * arguments and goes through Call, which returns the method's int, or Called, which returns
 * whether the call was made. The signature string has to agree with the packed arguments in
 * number, order and type.
 */
#include "platform/HostMethods.h"

#include "engine/HostCall.h"

namespace {

// The result starts at 0, which is what callers get when the host sets none.
int Call(const char* method, const char* sig, const engine::HostArg* args, int argc) {
    int result = 0;
    engine::HostCall::CallStatic(kHostActivityClass, method, sig, args, argc, &result);
    return result;
}

bool Called(const char* method, const char* sig, const engine::HostArg* args, int argc) {
    return engine::HostCall::CallStatic(kHostActivityClass, method, sig, args, argc, nullptr);
}

}  // namespace

bool HostHasMethod(const char* method, const char* sig) {
    return engine::HostCall::HasMethod(kHostActivityClass, method, sig);
}

void HostSetAdMob(int code) {
    const engine::HostArg a[] = {engine::HostArg::Int(code)};
    Call("SetAdMob", "(I)V", a, 1);
}

void HostShowToast(const char* text, int len) {
    const engine::HostArg a[] = {engine::HostArg::Bytes(text, len)};
    Call("ShowToast", "([B)V", a, 1);
}

void HostOpenSite(const char* link, int len) {
    const engine::HostArg a[] = {engine::HostArg::Bytes(link, len)};
    Call("OpenSite", "([B)V", a, 1);
}

// True means only that the request went out; whether the player is signed in is learned later by
// polling.
bool HostGoogleConnect() { return Called("googleConnect", "()V", nullptr, 0); }

// PollSignIn takes 1 as signed in and 3 as failed. Other answers, including the 0 of a call that
// was not made, count towards giving up at the twentieth.
int HostReadyGoogle() { return Call("ReadyGoogle", "()I", nullptr, 0); }

int HostGetUserNickName() { return Call("GetUserNickName", "()I", nullptr, 0); }

void HostLoadUserInfo() { Call("LoadUserInfo", "()V", nullptr, 0); }

bool HostSaveGoogle(const char* name, int nameLen, const char* record, int recordLen) {
    const engine::HostArg a[] = {engine::HostArg::Bytes(name, nameLen), engine::HostArg::Bytes(record, recordLen)};
    // SaveGoogle's own int is dropped: the outcome of the save arrives through
    // Native_SendSaveResult.
    return Called("SaveGoogle", "([B[B)I", a, 2);
}

bool HostLoadGoogle(const char* name, int nameLen) {
    const engine::HostArg a[] = {engine::HostArg::Bytes(name, nameLen)};
    return Called("LoadGoogle", "([B)V", a, 1);
}

void HostExitGame(int code) {
    const engine::HostArg a[] = {engine::HostArg::Int(code)};
    Call("ExitGame", "(I)V", a, 1);
}

void HostPlayUnityAd() { Call("PlayUnityAd", "()V", nullptr, 0); }

void HostSendPacket(const char* text, int len) {
    const engine::HostArg a[] = {engine::HostArg::Bytes(text, len)};
    Call("SendPacket", "([B)V", a, 1);
}
