// The game-server client; the game uses only its busy indicator.
#pragma once

class CHttpCtrl {
public:
    // Dims the screen and turns the spinner while bridge work is queued.
    void DrawConnect();
};

extern CHttpCtrl* g_HttpCtrl;
