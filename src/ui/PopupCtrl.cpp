/*
 * Passes frame steps and touches to a control table of its own while a dialog is open, and dims
 * the screen; otherwise touches return 0.
 */
#include "ui/PopupCtrl.h"

#include "graphics/Graphics.h"
#include "ui/UICtrl.h"

CPopupCtrl* g_PopupCtrl = nullptr;

namespace {
constexpr int kDimAlpha = 128;  // how dark the screen goes behind an open dialog
}  // namespace

// The control table exists from the start, so forwarding needs only the count check.
CPopupCtrl::CPopupCtrl() : count(0), controls(new CUICtrl()), panelImage(-1) {}

void CPopupCtrl::Process() {
    if (isPopCtrl()) controls->Process();
}

void CPopupCtrl::Draw() {
    if (isPopCtrl()) g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, kDimAlpha);
}

int CPopupCtrl::touchIn(int x, int y) { return isPopCtrl() ? controls->TouchIn(x, y) : 0; }

int CPopupCtrl::touchMove(int x, int y) { return isPopCtrl() ? controls->TouchMove(x, y) : 0; }

int CPopupCtrl::touchOut(int x, int y) { return isPopCtrl() ? controls->TouchOut(x, y) : 0; }
