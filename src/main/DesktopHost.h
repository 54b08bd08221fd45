// The desktop host: the host activity's side of the interface, in process.
// It answers every static method the game calls on the host class and drives
// the native entry points back, as the phone's host activity would:
//
// - full-screen ads: a desktop has no ad network, so by default the host
//   reports SetLoadBanner(0) a second after start and answers every load
//   request the same way. With ad simulation on (--simulate-ads, for the
//   scripted runs timed by it) a load request is answered with
//   SetLoadBanner(1) a few seconds later, and showing one sends the game to
//   the background and back;
// - the rewarded video pauses the game (startAD) and rewards it (endAD);
// - sign-in: ReadyGoogle succeeds on the third poll, then SendGooglInfo
//   reports a local player;
// - cloud saves are files in "cloud/" of the data directory, answered with
//   SendSaveResult / SendLoadResult a moment later;
// - toasts are printed and shown at the bottom of the screen; store links are
//   printed; ExitGame ends the program;
// - F5 asks for a cloud save, F9 for a cloud load.
//
// Everything is counted in frames (OnFrame, once before each frame), never in
// wall-clock time, so that scripted runs repeat to the byte.
#pragma once

#include <string>

#include "engine/HostCall.h"

namespace engine {
class LabelTTF;
}

class DesktopHost : public engine::HostBackend {
public:
    explicit DesktopHost(bool simulateAds = false);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool HasMethod(const char* cls, const char* method, const char* sig) override;
    bool CallStatic(const char* cls, const char* method, const char* sig, const engine::HostArg* args, int argc,
                    int* result) override;

    // Once per frame, before the frame runs.
    void OnFrame();
    // A function key pressed in the window (5 for F5).
    void OnKey(int fkey);
    // Draws the toast (and a shown ad) over the game's frame; the host's layer calls it.
    void DrawOverlay();
    // A full-screen ad or the rewarded video is on screen: it takes every touch.
    bool CoversGame() const { return adShowLeft_ > 0 || videoLeft_ > 0; }

    // How long the simulated services take, in frames (30 a second).
    static constexpr int kNoAdFrames = 30;  // without ad simulation: "no ad" after this
    static constexpr int kAdLoadFrames = 90;
    static constexpr int kAdShowFrames = 60;
    static constexpr int kVideoFrames = 90;
    static constexpr int kSignInPolls = 3;
    static constexpr int kCloudFrames = 15;
    static constexpr int kToastFrames = 60;
    static constexpr const char* kPlayerId = "local-player";
    static constexpr const char* kPlayerNick = "Player";
    static constexpr const char* kCloudFolder = "cloud/";

    // Set when the game asked the host to close the app.
    bool exitRequested = false;

    // Host answers, named after the static methods.
    void SetAdMob(int code);
    void ShowToast(const std::string& text);
    virtual void OpenSite(const std::string& link);
    void GoogleConnect();
    int ReadyGoogle();
    int GetUserNickName();
    void LoadUserInfo();
    int SaveGoogle(const std::string& name, const std::string& record);
    void LoadGoogle(const std::string& name);
    virtual void ExitGame();
    void PlayUnityAd();

private:
    struct Method;
    static const Method* Find(const char* cls, const char* method, const char* sig);
    void InstallOverlay();
    void DrawAdCover();

    enum class SignIn { kSignedOut, kConnecting, kSignedIn };
    enum class Reply { kNone, kSave, kLoad };

    bool simulateAds_;
    int noAdIn_;        // frames until "no ad" is reported; 0 none due
    int adLoadIn_ = 0;  // frames until the requested ad is loaded; 0 none asked
    bool adShowPending_ = false;
    int adShowLeft_ = 0;  // frames the shown ad still covers the game
    bool videoPending_ = false;
    int videoLeft_ = 0;
    SignIn signIn_ = SignIn::kSignedOut;
    int readyPolls_ = 0;
    bool infoPending_ = false;  // SendGooglInfo goes out on the next frame
    bool nickReady_ = false;    // GetUserNickName answers 1 once
    Reply reply_ = Reply::kNone;
    int replyIn_ = 0;
    int replyResult_ = 0;
    std::string replyData_;
    std::string toast_;
    int toastLeft_ = 0;
    engine::LabelTTF* toastLabel_ = nullptr;
    engine::LabelTTF* adLabel_ = nullptr;
    class OverlayLayer;
    OverlayLayer* overlay_ = nullptr;
};
