// The host activity's static methods, one function each, with their exact
// names and JNI signatures. Texts cross as byte arrays without terminator.
// A method the host does not have is skipped silently; int results are then 0.
// The calls whose answer the game waits for say whether the call was made.
#pragma once

// The host class and the method names, as the host activity declares them.
constexpr const char* kHostActivityClass = "quorvel/games/loomtrail/LoomtrailActivity";

bool HostHasMethod(const char* method, const char* sig);
// The codes SetAdMob carries to the host.
enum AdCode {
    AD_SHOW_BANNER = 1,   // the title or play screen opened, or an overlay that hid the banner closed
    AD_SHOW_FULL = 2,     // show the full-screen ad the host loaded
    AD_LOAD_FULL = 4,     // load a full-screen ad
    AD_NONE_LOADED = 5,   // the host reported no full-screen ad loaded
    AD_OVERLAY_OPEN = 6,  // the exit confirmation or the pause overlay opened
};
void HostSetAdMob(int code);
void HostShowToast(const char* text, int len);
void HostOpenSite(const char* link, int len);
bool HostGoogleConnect();
int HostReadyGoogle();
int HostGetUserNickName();
void HostLoadUserInfo();
bool HostSaveGoogle(const char* name, int nameLen, const char* record, int recordLen);
bool HostLoadGoogle(const char* name, int nameLen);
void HostExitGame(int code);
void HostPlayUnityAd();
void HostSendPacket(const char* text, int len);
