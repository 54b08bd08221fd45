// The application delegate: what the engine calls when the app has launched
// and when it goes to the background or comes back.
#pragma once

#include "engine/Director.h"

class AppDelegate : public engine::ApplicationDelegate {
public:
    bool ApplicationDidFinishLaunching() override;
    void ApplicationDidEnterBackground() override;
    void ApplicationWillEnterForeground() override;
};
