/*
 * Stands in for the phone's host on a desktop: the game's static host calls are looked up by
 * class, method and signature, and answered here. Calls with a delayed outcome only set a pending
 * flag or a frame countdown; OnFrame, run once per frame, counts these down and reports back
 * through the Native_ entry points. Sign-in instead advances as the game polls for it. Cloud
 * records are plain files in a folder under the writable path. Toasts and the ad cover are drawn
 * by an overlay layer that wraps the running scene's own layer, which OnFrame keeps installed as
 * scenes change.
 */
#include "main/DesktopHost.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Primitives.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

// A missing argument, one of another kind or a null pointer reads as empty text, so the handlers
// need no checks of their own. The length is explicit, so zero bytes inside a record survive.
std::string Text(const engine::HostArg* args, int argc, int i) {
    if (i >= argc || args[i].kind != engine::HostArg::kBytes || !args[i].data) return std::string();
    return std::string(reinterpret_cast<const char*>(args[i].data), static_cast<size_t>(args[i].len));
}

int Int(const engine::HostArg* args, int argc, int i) {
    return i < argc && args[i].kind == engine::HostArg::kInt ? args[i].i : 0;
}

// Points into the string without copying, so the string must outlive the call that uses it.
const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
int Len(const std::string& s) { return static_cast<int>(s.size()); }

// Cloud file names come from the game's slot table; anything else is refused
// so that a name can never leave the cloud folder.
bool IsCloudName(const std::string& name) {
    // With dots and separators refused, "save_1" passes while "../x" and "a.tmp" fail; a record
    // thus cannot collide with the temporary file WriteWhole puts beside it.
    if (name.empty() || name.size() > 49) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Callers append the file name directly, so the folder constant has to bring its own trailing
// separator.
std::string CloudDir() { return engine::FileUtils::Get()->GetWritablePath() + DesktopHost::kCloudFolder; }

// Written beside, then renamed over: a failed write keeps the previous record.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at close, so a full disk can show up here after
    // fwrite has reported success.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// SendLoadResult's codes: 1 read, 2 no such file, 0 unreadable or longer than any record.
int ReadRecord(const std::string& path, std::string* out) {
    // Appends to out, which the caller must pass in empty.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? 2 : 0;
    char chunk[4096];
    size_t n = 0;
    bool fits = true;
    while (fits && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        out->append(chunk, n);
        // The limit is exclusive: a file of exactly CLOUD_BUF_SIZE bytes is already refused.
        // Checking per chunk ends the loop early on a huge file.
        fits = out->size() < static_cast<size_t>(CLOUD_BUF_SIZE);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    const bool ok = fits && !std::ferror(f);
    std::fclose(f);
    if (!ok) out->clear();
    return ok ? 1 : 0;
}

}  // namespace

// The game's layer with the host's toast drawn over it.
class DesktopHost::OverlayLayer : public engine::Layer {
public:
    OverlayLayer(DesktopHost* host, engine::Layer* game) : host_(host), game_(game) {
        // Retained before the scene is given this layer in the game layer's place, so the game
        // layer lives as long as its wrapper.
        game_->Retain();
        SetTouchEnabled(game_->IsTouchEnabled());
    }
    ~OverlayLayer() override { game_->Release(); }

    engine::Layer* Game() const { return game_; }

    void Render() override {
        game_->Render();
        // Drawn second so that toast and ad cover lie on top of the game.
        if (host_) host_->DrawOverlay();
    }
    // An ad on screen takes every touch, as it does on a phone.
    void TouchesBegan(const std::vector<engine::Touch>& t) override {
        if (!Covered()) game_->TouchesBegan(t);
    }
    void TouchesMoved(const std::vector<engine::Touch>& t) override {
        if (!Covered()) game_->TouchesMoved(t);
    }
    void TouchesEnded(const std::vector<engine::Touch>& t) override {
        if (!Covered()) game_->TouchesEnded(t);
    }
    void TouchesCancelled(const std::vector<engine::Touch>& t) override {
        if (!Covered()) game_->TouchesCancelled(t);
    }

    // Cuts the link to the host. A scene may still hold the overlay afterwards; it then just
    // forwards drawing and touches to the game layer.
    void Detach() { host_ = nullptr; }

private:
    bool Covered() const { return host_ && host_->CoversGame(); }

    DesktopHost* host_;
    engine::Layer* game_;
};

// One row of the call table. Methods that are void on the Java side answer 0.
struct DesktopHost::Method {
    const char* name;
    const char* sig;
    int (*answer)(DesktopHost* host, const engine::HostArg* args, int argc);
};

// All three names must match exactly, the signature being a JNI descriptor: "([B)V" takes a byte
// array and returns nothing. HasMethod and CallStatic both look here, so what is reported as
// present can also be called, including SendPacket, which discards its data.
const DesktopHost::Method* DesktopHost::Find(const char* cls, const char* method, const char* sig) {
    using A = const engine::HostArg*;
    // One case to a line, as a table.
    // clang-format off
    static const Method kMethods[] = {
        {"SetAdMob", "(I)V", [](DesktopHost* h, A a, int n) { h->SetAdMob(Int(a, n, 0)); return 0; }},
        {"ShowToast", "([B)V", [](DesktopHost* h, A a, int n) { h->ShowToast(Text(a, n, 0)); return 0; }},
        {"OpenSite", "([B)V", [](DesktopHost* h, A a, int n) { h->OpenSite(Text(a, n, 0)); return 0; }},
        {"googleConnect", "()V", [](DesktopHost* h, A, int) { h->GoogleConnect(); return 0; }},
        {"ReadyGoogle", "()I", [](DesktopHost* h, A, int) { return h->ReadyGoogle(); }},
        {"GetUserNickName", "()I", [](DesktopHost* h, A, int) { return h->GetUserNickName(); }},
        {"LoadUserInfo", "()V", [](DesktopHost* h, A, int) { h->LoadUserInfo(); return 0; }},
        {"SaveGoogle", "([B[B)I", [](DesktopHost* h, A a, int n) { return h->SaveGoogle(Text(a, n, 0), Text(a, n, 1)); }},
        {"LoadGoogle", "([B)V", [](DesktopHost* h, A a, int n) { h->LoadGoogle(Text(a, n, 0)); return 0; }},
        {"ExitGame", "(I)V", [](DesktopHost* h, A, int) { h->ExitGame(); return 0; }},
        {"PlayUnityAd", "()V", [](DesktopHost* h, A, int) { h->PlayUnityAd(); return 0; }},
        {"SendPacket", "([B)V", [](DesktopHost*, A, int) { return 0; }},
    };
    // clang-format on
    if (!cls || !method || !sig || std::strcmp(cls, kHostActivityClass) != 0) return nullptr;
    for (const Method& m : kMethods)
        if (std::strcmp(m.name, method) == 0 && std::strcmp(m.sig, sig) == 0) return &m;
    return nullptr;
}

// Without simulated ads the countdown starts running at once, so the game is told that no ad is
// available even before it asks.
DesktopHost::DesktopHost(bool simulateAds) : simulateAds_(simulateAds), noAdIn_(simulateAds ? 0 : kNoAdFrames) {}

DesktopHost::~DesktopHost() {
    if (overlay_) {
        // Give the scene its own layer back; the overlay must not outlive the host.
        overlay_->Detach();
        engine::Scene* scene = engine::Director::Get()->GetRunningScene();
        // The scene may have moved on to another layer, so the game layer is put back only where
        // the overlay still sits. This has to precede the release below, as the overlay holds a
        // reference to that layer.
        if (scene && scene->GetLayer() == overlay_) scene->AddLayer(overlay_->Game());
        overlay_->Release();
    }
    if (toastLabel_) toastLabel_->Release();
    if (adLabel_) adLabel_->Release();
}

bool DesktopHost::HasMethod(const char* cls, const char* method, const char* sig) {
    return Find(cls, method, sig) != nullptr;
}

// Returns false only for an unknown method; the method's own answer goes to result, which may be
// null.
bool DesktopHost::CallStatic(const char* cls, const char* method, const char* sig, const engine::HostArg* args,
                             int argc, int* result) {
    const Method* m = Find(cls, method, sig);
    if (!m) return false;
    const int value = m->answer(this, args, argc);
    if (result) *result = value;
    return true;
}

void DesktopHost::SetAdMob(int code) {
    if (!simulateAds_) {
        if (code == AD_LOAD_FULL && noAdIn_ == 0) noAdIn_ = 1;  // answered on the next frame, as a host would
        return;
    }
    // A load request during a running countdown is ignored, so asking repeatedly does not postpone
    // the answer.
    if (code == AD_LOAD_FULL && adLoadIn_ == 0) adLoadIn_ = kAdLoadFrames;
    if (code == AD_SHOW_FULL) adShowPending_ = true;
}

void DesktopHost::ShowToast(const std::string& text) {
    std::printf("toast: %s\n", text.c_str());
    std::fflush(stdout);
    // A new toast replaces the current one and restarts its time.
    toast_ = text;
    toastLeft_ = kToastFrames;
}

void DesktopHost::OpenSite(const std::string& link) {
    std::printf("open site: %s\n", link.c_str());
    std::fflush(stdout);
}

// A call while already connecting changes nothing, so repeated calls cannot reset the poll count.
void DesktopHost::GoogleConnect() {
    if (signIn_ == SignIn::kSignedIn) {
        nickReady_ = true;  // a reconnect completes at once
    } else if (signIn_ == SignIn::kSignedOut) {
        signIn_ = SignIn::kConnecting;
        readyPolls_ = 0;
    }
}

int DesktopHost::ReadyGoogle() {
    if (signIn_ == SignIn::kSignedIn) return 1;
    // The counter rises only while connecting, because the first test short-circuits. If
    // kSignInPolls were 3, two polls would return 0 and the third 1.
    if (signIn_ != SignIn::kConnecting || ++readyPolls_ < kSignInPolls) return 0;
    signIn_ = SignIn::kSignedIn;
    // The player's id and nick follow from the next OnFrame, not from inside this call.
    infoPending_ = true;
    return 1;
}

// Reading clears the flag, so each announcement is seen once.
int DesktopHost::GetUserNickName() {
    if (!nickReady_) return 0;
    nickReady_ = false;
    return 1;
}

void DesktopHost::LoadUserInfo() { nickReady_ = true; }

// The file is written at once, but the returned 1 only says the request was taken; success or
// failure arrives kCloudFrames later through Native_SendSaveResult. There is one reply slot for
// saves and loads, so a new request before delivery replaces the waiting reply.
int DesktopHost::SaveGoogle(const std::string& name, const std::string& record) {
    std::error_code ec;
    // The error code is not examined: if the folder cannot be made, opening the file in WriteWhole
    // fails and the result becomes 0.
    std::filesystem::create_directories(CloudDir(), ec);
    const bool ok = IsCloudName(name) && WriteWhole(CloudDir() + name, record);
    reply_ = Reply::kSave;
    replyIn_ = kCloudFrames;
    replyResult_ = ok ? 1 : 0;
    replyData_.clear();
    return 1;
}

void DesktopHost::LoadGoogle(const std::string& name) {
    reply_ = Reply::kLoad;
    replyIn_ = kCloudFrames;
    replyData_.clear();
    // The record is read now and held until delivery. A refused name gives 0, the same code as an
    // unreadable file.
    replyResult_ = IsCloudName(name) ? ReadRecord(CloudDir() + name, &replyData_) : 0;
}

void DesktopHost::ExitGame() {
    exitRequested = true;
    engine::Director::Get()->End();
}

void DesktopHost::PlayUnityAd() {
    // A request during a running video is dropped.
    if (videoLeft_ == 0) videoPending_ = true;
}

void DesktopHost::InstallOverlay() {
    engine::Scene* scene = engine::Director::Get()->GetRunningScene();
    // Runs each frame, so the usual case is an overlay already in place. Without this test it
    // would wrap itself again and again.
    if (!scene || !scene->GetLayer() || scene->GetLayer() == overlay_) return;
    if (overlay_) {
        // The previous scene may still hold the old overlay, so it loses its host pointer before
        // this host gives up its reference.
        overlay_->Detach();
        overlay_->Release();
    }
    overlay_ = new OverlayLayer(this, scene->GetLayer());
    scene->AddLayer(overlay_);
}

void DesktopHost::OnFrame() {
    InstallOverlay();
    engine::ApplicationDelegate* app = engine::Application::Delegate();

    // The countdown pattern used below as well: 0 means idle, and the step from 1 to 0 fires
    // exactly once.
    if (noAdIn_ > 0 && --noAdIn_ == 0) Native_SetLoadBanner(0);
    if (adLoadIn_ > 0 && --adLoadIn_ == 0) Native_SetLoadBanner(1);
    // A full-screen ad covers the app: the game sees it go to the background and come back.
    if (adShowPending_) {
        adShowPending_ = false;
        // The starting frame is not counted, as the countdown sits in the else branch: a value of
        // 3 brings the game back three frames after it was sent to the background.
        adShowLeft_ = kAdShowFrames;
        if (app) app->ApplicationDidEnterBackground();
    } else if (adShowLeft_ > 0 && --adShowLeft_ == 0) {
        if (app) app->ApplicationWillEnterForeground();
    }

    if (videoPending_) {
        videoPending_ = false;
        videoLeft_ = kVideoFrames;
        Native_startAD();
    } else if (videoLeft_ > 0 && --videoLeft_ == 0) {
        Native_endAD();
    }

    if (infoPending_) {
        infoPending_ = false;
        // Named strings, because Bytes only points into them and they must last through the call.
        const std::string id = kPlayerId, nick = kPlayerNick;
        Native_SendGooglInfo(Bytes(id), Len(id), Bytes(nick), Len(nick));
    }

    if (reply_ != Reply::kNone && --replyIn_ <= 0) {
        const Reply reply = reply_;
        const std::string data = replyData_;
        // The slot is copied and emptied before the game is told: if its handler starts another
        // save or load at once, clearing afterwards would wipe out that new request.
        reply_ = Reply::kNone;
        replyData_.clear();
        if (reply == Reply::kSave) Native_SendSaveResult(replyResult_);
        else Native_SendLoadResult(replyResult_, Bytes(data), Len(data));
    }

    if (toastLeft_ > 0) --toastLeft_;
}

// Keys stand in for dialog buttons: 5 answers dialog kind 2 with 1, and 9 answers kind 3 with 1.
void DesktopHost::OnKey(int fkey) {
    if (fkey == 5) Native_DialogMess(2, 1);
    if (fkey == 9) Native_DialogMess(3, 1);
}

void DesktopHost::DrawAdCover() {
    // Created on first use and kept until the destructor releases it.
    if (!adLabel_) {
        adLabel_ = engine::LabelTTF::Create();
        adLabel_->SetFontSize(40);
        adLabel_->SetColor(255, 255, 255);
        adLabel_->SetAnchorPoint(0.5f, 0.5f);
    }
    const float dark[4] = {0.08f, 0.09f, 0.12f, 1.0f};
    engine::DrawSolidRect(engine::Vec2{0, 0}, engine::Vec2{640, 1138}, dark);
    // The longer of the two countdowns at 30 frames a second; the added 1 keeps a running ad from
    // showing 0. 89 frames left show 3 s and 29 show 1 s.
    const int left = (videoLeft_ > adShowLeft_ ? videoLeft_ : adShowLeft_) / 30 + 1;
    const std::string text =
        std::string(videoLeft_ > 0 ? "Rewarded video" : "Advertisement") + "\n" + std::to_string(left) + " s";
    adLabel_->SetString(text.c_str());
    adLabel_->SetPosition(320, 569);
    adLabel_->Draw();
}

void DesktopHost::DrawOverlay() {
    // The cover comes first so that a toast stays readable above an ad.
    if (CoversGame()) DrawAdCover();
    if (toastLeft_ <= 0 || toast_.empty()) return;
    if (!toastLabel_) {
        toastLabel_ = engine::LabelTTF::Create();
        toastLabel_->SetFontSize(28);
        toastLabel_->SetColor(255, 255, 255);
        toastLabel_->SetAnchorPoint(0.5f, 0.5f);
    }
    toastLabel_->SetString(toast_.c_str());
    toastLabel_->SetPosition(320, 170);
    // Measured after the text is set, so the box fits this toast. A text of 200 by 30 gives halfW
    // 124 and halfH 29, a box from (196, 141) to (444, 199).
    const engine::Vec2 size = toastLabel_->GetContentSize();
    const float halfW = size.x / 2 + 24, halfH = size.y / 2 + 14;
    const float box[4] = {0.25f * 0.85f, 0.25f * 0.85f, 0.25f * 0.85f, 0.85f};  // premultiplied
    engine::DrawSolidRect(engine::Vec2{320 - halfW, 170 - halfH}, engine::Vec2{320 + halfW, 170 + halfH}, box);
    toastLabel_->Draw();
}
