#include "ui/PopupCtrl.h"

CPopupCtrl* g_PopupCtrl = nullptr;

CPopupCtrl::CPopupCtrl() : count(0), panelImage(-1) {}

void CPopupCtrl::Process() {}

void CPopupCtrl::Draw() {}

int CPopupCtrl::touchIn(int, int) { return 0; }

int CPopupCtrl::touchMove(int, int) { return 0; }

int CPopupCtrl::touchOut(int, int) { return 0; }
