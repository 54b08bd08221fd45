// The director: one scene with one layer, driven one frame at a time.
//
// Start-up (the core's application delegate):
//   Director* d = Director::Get();
//   d->SetDesignResolution(640, 1138, ResolutionPolicy::kExactFit);
//   d->SetDisplayStats(false);
//   d->SetAnimationInterval(1.0 / 30);
//   Scene* s = Scene::Create(); s->AddLayer(layer); d->RunWithScene(s);
// The program that owns the back end (the desktop main loop, or a Java host
// through EmbeddedHost.h) then calls HandleTouches and DrawScene once per
// frame. DrawScene runs the layer's Render, in which the core draws
// everything at once through sprites, primitives and labels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Backend;

struct Touch {
    int id;
    float x, y;  // design units, y upward
};

// Touch coordinates beyond this (and infinities) are clamped to it where they
// enter, and NaN reads as 0, so that the game's int arithmetic stays defined.
constexpr float kTouchCoordLimit = 1.0e6f;
float ClampTouchCoord(float v);

enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };
enum class ResolutionPolicy { kExactFit };

class Layer : public Ref {
public:
    // Run once per frame; everything is drawn from here.
    virtual void Render() {}
    // Set-based multi-touch callbacks; a cancelled touch ends.
    virtual void TouchesBegan(const std::vector<Touch>&) {}
    virtual void TouchesMoved(const std::vector<Touch>&) {}
    virtual void TouchesEnded(const std::vector<Touch>&) {}
    virtual void TouchesCancelled(const std::vector<Touch>& touches) { TouchesEnded(touches); }
    void SetTouchEnabled(bool on) { touchEnabled_ = on; }
    bool IsTouchEnabled() const { return touchEnabled_; }

private:
    bool touchEnabled_ = false;
};

class Scene : public Ref {
public:
    static Scene* Create() { return new Scene(); }
    void AddLayer(Layer* layer);
    Layer* GetLayer() const { return layer_; }

private:
    Scene() = default;
    ~Scene() override;
    Layer* layer_ = nullptr;
};

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool ApplicationDidFinishLaunching() = 0;
    virtual void ApplicationDidEnterBackground() = 0;
    virtual void ApplicationWillEnterForeground() = 0;
};

class Application {
public:
    static void SetDelegate(ApplicationDelegate* delegate);
    static ApplicationDelegate* Delegate();
};

class Director {
public:
    static Director* Get();

    void SetBackend(Backend* backend) { backend_ = backend; }
    Backend* GetBackend() const { return backend_; }

    void SetDesignResolution(float w, float h, ResolutionPolicy policy);
    Vec2 GetDesignSize() const { return designSize_; }
    void SetAnimationInterval(double seconds) { interval_ = seconds; }
    double GetAnimationInterval() const { return interval_; }
    void SetDisplayStats(bool on) { displayStats_ = on; }
    bool IsDisplayStats() const { return displayStats_; }

    void RunWithScene(Scene* scene);
    Scene* GetRunningScene() const { return scene_; }
    void End() { ended_ = true; }
    bool IsEnded() const { return ended_; }

    // Frame driving, for the owner of the back end.
    int64_t FrameNumber() const { return frame_; }
    void HandleTouches(TouchPhase phase, const std::vector<Touch>& touches);
    void DrawScene();

private:
    Director() = default;
    void DrawStats();

    Backend* backend_ = nullptr;
    Scene* scene_ = nullptr;
    Vec2 designSize_{static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
    double interval_ = 1.0 / 60;
    bool displayStats_ = true;
    bool ended_ = false;
    int64_t frame_ = 0;
    double lastFrameSeconds_ = 0;
};

}  // namespace engine
