// The host in a browser: the desktop host's simulated services (rewarded
// video, sign-in, cloud files in the data directory, drawn toasts) with no
// ads, store links opened in a new tab, and closing the game shown on the page.
#pragma once

#include <string>

#include "main/DesktopHost.h"

class WebHost : public DesktopHost {
public:
    // A desktop host without the ad simulation: no ad is reported at once.
    WebHost() : DesktopHost(false) {}
    void OpenSite(const std::string& link) override;
    void ExitGame() override;
};
