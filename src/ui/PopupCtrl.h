// The holder of modal dialogs drawn over the current screen. No screen opens
// one, so with an empty stack it draws nothing and takes no touch.
#pragma once

class CPopupCtrl {
public:
    CPopupCtrl();
    void Process();
    void Draw();
    int touchIn(int x, int y);
    int touchMove(int x, int y);
    int touchOut(int x, int y);
    bool isPopCtrl() const { return count > 0; }

    int count;
    int panelImage;
};

extern CPopupCtrl* g_PopupCtrl;
