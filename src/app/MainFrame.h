// The one engine layer the game draws into: start-up of the singletons, the
// per-frame sequence, touch routing and the process switch.
#pragma once

#include <vector>

#include "engine/Director.h"

class MainFrame : public engine::Layer {
public:
    static MainFrame* Create();

    // Start-up: singletons in their order, achievement table, open lists,
    // save file, the shared first loads and the logo process.
    void Initialize();

    void Render() override;
    void TouchesBegan(const std::vector<engine::Touch>& touches) override;
    void TouchesMoved(const std::vector<engine::Touch>& touches) override;
    void TouchesEnded(const std::vector<engine::Touch>& touches) override;

    // Engine y (upward) to game y (downward).
    static int ToGameY(float engineY) { return static_cast<int>(1138 - engineY); }

private:
    MainFrame() = default;
    void SwitchProcess();
};

// App lifecycle, as the engine's application object reports it.
void MainFrame_EnterBackground();
void MainFrame_EnterForeground();
