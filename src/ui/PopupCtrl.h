// The holder of modal dialogs drawn over the current screen, with a control
// table of its own for their buttons. No screen opens one, so with an empty
// stack it draws nothing and takes no touch.
#pragma once

class CUICtrl;

class CPopupCtrl {
public:
    CPopupCtrl();
    void Process();
    void Draw();
    int touchIn(int x, int y);
    int touchMove(int x, int y);
    int touchOut(int x, int y);
    bool isPopCtrl() const { return count > 0; }

    int count;  // open dialogs, 0..10
    CUICtrl* controls;
    int panelImage;  // sheet slot of the panel, -1 for none
};

extern CPopupCtrl* g_PopupCtrl;
