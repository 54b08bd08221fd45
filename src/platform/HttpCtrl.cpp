/*
 * Draws the busy overlay.
 */
#include "platform/HttpCtrl.h"

#include "art/ArtIds.h"
#include "frame/Process.h"
#include "graphics/Graphics.h"

CHttpCtrl* g_HttpCtrl = nullptr;

void CHttpCtrl::DrawConnect() {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    // Ten steps of 36 degrees make a turn: timer 13 gives 108.
    g_Grp->rotateAngle = (g_ProcTimer % 10) * 36;
    g_Grp->SpriteBlt(SHEET_HUD, FRAME_SPINNER, 320.0f, 569.0f, 0);
    // Reset so later sprites are not turned.
    g_Grp->rotateAngle = 0;
}
