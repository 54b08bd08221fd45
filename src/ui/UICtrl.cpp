/*
 * Keeps a screen's controls in a fixed table and turns touches into button states, clicks and
 * sling movement. A touch-down presses a button, a move off it cancels the press, and a touch-up
 * marks it released or cancelled. Process, run once a frame, then animates the scale and sends the
 * click when a released button is back at full size, while Draw only reads that state. Whole-table
 * and by-id touch calls share the same per-control helpers, and slings are handed on to the Sling_
 * methods.
 */
#include "ui/UICtrl.h"

#include <cstring>

#include "frame/Process.h"
#include "graphics/Graphics.h"
#include "sound/Sound.h"
#include "util/Util.h"

namespace {

constexpr int kPulseId = 43;
constexpr int kSilentFirstId = 12;  // the by-id touch-down of these ids plays no click
constexpr int kSilentLastId = 16;
// A held button shrinks from 1.0 through 0.96 to 0.92 in two frames and needs two more to grow
// back.
constexpr float kScaleStep = 0.04f;
constexpr float kPressedScale = 0.92f;

bool InUse(const _CONTROLDATA& c) { return c.kind != -1 && c.id != -1; }

}  // namespace

CUICtrl::CUICtrl() {
    // Every 16-bit field reads -1: all slots free, no sling record taken.
    std::memset(static_cast<void*>(controls), 0xFF, sizeof controls);
    std::memset(static_cast<void*>(slings), 0xFF, sizeof slings);
}

// Ids are compared after narrowing to 16 bits, so 65579 finds the same control as 43. An id of -1
// finds nothing, as it marks a free slot.
_CONTROLDATA* CUICtrl::Find(int id) {
    const int16_t key = static_cast<int16_t>(id);
    for (_CONTROLDATA& c : controls)
        if (c.id == key && InUse(c)) return &c;
    return nullptr;
}

// An id already in the table keeps its control unchanged, and a full table creates nothing. A
// button needs SetImage afterwards, because the sheet and frames still hold whatever the slot had
// before.
void CUICtrl::Create(int kind, int id, int x, int y, int width, int height) {
    const int16_t key = static_cast<int16_t>(id);
    _CONTROLDATA* free = nullptr;
    for (_CONTROLDATA& c : controls) {
        // The scan goes on past the first free slot because the same id may sit in a later one.
        if (c.id == key) return;
        if (!free && c.id == -1) free = &c;
    }
    if (!free) return;
    _CONTROLDATA& c = *free;
    c.kind = static_cast<int16_t>(kind);
    c.id = key;
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y);
    c.width = static_cast<float>(width);
    c.height = static_cast<float>(height);
    c.scale = 1.0f;
    c.state = BTN_IDLE;
    c.attribute = 2;
    c.shown = 1;
    c.enabled = 1;
    if (kind == UI_SLING) AttachSling(c);
}

// Only the slot is freed. A sling's record keeps its id and position, so AttachSling finds it
// again when the same id is created. A button destroyed while growing back never sends its click.
void CUICtrl::Destroy(int id) {
    _CONTROLDATA* c = Find(id);
    if (!c) return;
    c->kind = -1;
    c->id = -1;
}

void CUICtrl::SetImage(int id, int sheet, int frame) {
    _CONTROLDATA* c = Find(id);
    if (!c) return;
    c->sheet = static_cast<int16_t>(sheet);
    c->normalFrame = static_cast<int16_t>(frame);
    c->pressedFrame = static_cast<int16_t>(frame);
}

void CUICtrl::SetPos(int id, int x, int y) {
    _CONTROLDATA* c = Find(id);
    if (!c) return;
    c->x = static_cast<float>(x);
    c->y = static_cast<float>(y);
}

void CUICtrl::SetShow(int id, int shown) {
    _CONTROLDATA* c = Find(id);
    if (c) c->shown = static_cast<int16_t>(shown);
}

// Hidden or disabled controls stand still: a released button hidden while growing back sends its
// click only after it is shown again.
void CUICtrl::Process() {
    for (_CONTROLDATA& c : controls) {
        if (!InUse(c) || c.shown != 1 || c.enabled != 1) continue;
        if (c.kind == UI_SLING) {
            if (_SLINGDATA* s = SlingOf(c)) Sling_Proc(*s);
        } else if (c.kind == UI_BUTTON) {
            Button_Proc(c);
        }
    }
}

void CUICtrl::Draw(int id) {
    _CONTROLDATA* c = Find(id);
    if (!c || c->shown != 1) return;
    if (c->kind == UI_BUTTON) Button_Draw(*c);
}

// The box comes from the normal frame at full size, so the shrinking of a pressed button does not
// move its edges. Edges are excluded: x = 320 with a centre of 50 and a width of 100 hits from 271
// to 369.
bool CUICtrl::ButtonHit(const _CONTROLDATA& c, int tx, int ty) {
    // Looked up anew every time: the screen may have reloaded the sheet.
    const int cx = g_Grp->GetSpriteCenterX(c.sheet, c.normalFrame);
    const int cy = g_Grp->GetSpriteCenterY(c.sheet, c.normalFrame);
    const int left = UITruncToInt(c.x - static_cast<float>(cx));
    const int top = UITruncToInt(c.y - static_cast<float>(cy));
    // Summed in 64 bits because left may be saturated near the int limit.
    const int64_t right = static_cast<int64_t>(left) + g_Grp->GetSpriteSizeX(c.sheet, c.normalFrame);
    const int64_t bottom = static_cast<int64_t>(top) + g_Grp->GetSpriteSizeY(c.sheet, c.normalFrame);
    return left < tx && tx < right && top < ty && ty < bottom;
}

void CUICtrl::Button_Proc(_CONTROLDATA& c) {
    if (c.state == BTN_PRESSED) {
        if (c.scale > kPressedScale) c.scale -= kScaleStep;
    } else if (c.state == BTN_RELEASED || c.state == BTN_CANCELLED) {
        if (c.scale < 1.0f) {
            c.scale += kScaleStep;
            return;
        }
        const bool clicked = c.state == BTN_RELEASED;
        // The button is idle before the message goes out, so nothing here overwrites what the
        // receiver does to it.
        c.state = BTN_IDLE;
        if (clicked && g_Proc) g_Proc->SendMess(MESS_BUTTON, c.id, BUTTON_CLICKED, 0);
    }
}

void CUICtrl::Button_Draw(_CONTROLDATA& c) {
    if (c.state == BTN_IDLE) {
        if (c.id == kPulseId) {
            const float s = 1.0f + 0.002f * static_cast<float>(g_Util->GetDelay(20, 1, true));
            g_Grp->SpriteBlt3(c.sheet, c.normalFrame, c.x, c.y, s, s);
        } else {
            g_Grp->SpriteBlt(c.sheet, c.normalFrame, c.x, c.y, 0);
        }
    } else if (c.state == BTN_PRESSED) {
        g_Grp->SpriteBlt3(c.sheet, c.pressedFrame, c.x, c.y, c.scale, c.scale);
    } else if (c.state == BTN_RELEASED || c.state == BTN_CANCELLED) {
        g_Grp->SpriteBlt3(c.sheet, c.normalFrame, c.x, c.y, c.scale, c.scale);
    }
}

bool CUICtrl::ControlTouchIn(_CONTROLDATA& c, int x, int y, bool clickSound) {
    if (!InUse(c) || c.enabled != 1 || c.shown != 1) return false;
    if (c.kind == UI_BUTTON) {
        // Only an idle button can be pressed, so a second tap during the growing back is ignored
        // and cannot click twice. The sheet test comes first so that a button without an image is
        // never looked up.
        if (c.state != BTN_IDLE || c.sheet == -1 || !ButtonHit(c, x, y)) return false;
        c.scale = 1.0f;
        c.state = BTN_PRESSED;
        if (clickSound) g_Sound->Play(SOUND_BUTTON, false);
        return true;
    }
    if (c.kind == UI_SLING) {
        _SLINGDATA* s = SlingOf(c);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (!s || !(fx > c.x && fx < c.x + c.width && fy > c.y && fy < c.y + c.height)) return false;
        Sling_TouchIn(*s, x, y);
        return true;
    }
    return false;
}

// True means a button is still held. A sling never reports true, which lets CTitle::TouchMove pan
// the picture while slings get the same move. Unlike touch-down, this does not test shown, so a
// control hidden during a touch still follows it.
bool CUICtrl::ControlTouchMove(_CONTROLDATA& c, int x, int y) {
    if (!InUse(c) || c.enabled != 1) return false;
    if (c.kind == UI_BUTTON && c.state == BTN_PRESSED) {
        if (ButtonHit(c, x, y)) return true;
        c.state = BTN_CANCELLED;  // for good, even if the finger comes back
    } else if (c.kind == UI_SLING) {
        if (_SLINGDATA* s = SlingOf(c)) Sling_TouchMove(*s, x, y);
    }
    return false;
}

bool CUICtrl::ControlTouchOut(_CONTROLDATA& c, int x, int y) {
    if (!InUse(c) || c.enabled != 1) return false;
    if (c.kind == UI_BUTTON && c.state == BTN_PRESSED) {
        // Both outcomes return true, but only BTN_RELEASED leads to a click.
        c.state = ButtonHit(c, x, y) ? BTN_RELEASED : BTN_CANCELLED;
        return true;
    }
    if (c.kind == UI_SLING) {
        if (_SLINGDATA* s = SlingOf(c)) Sling_TouchOut(*s, x, y);
    }
    return false;
}

int CUICtrl::TouchIn(int x, int y) {
    // No early exit: every control under the finger reacts.
    int took = 0;
    for (_CONTROLDATA& c : controls)
        if (ControlTouchIn(c, x, y, true)) took = 1;
    return took;
}

int CUICtrl::TouchIn(int id, int x, int y) {
    _CONTROLDATA* c = Find(id);
    if (!c) return 0;
    // Only this by-id form can be silent; the whole-table TouchIn plays the click for any button
    // it presses.
    const bool silent = id >= kSilentFirstId && id <= kSilentLastId;
    return ControlTouchIn(*c, x, y, !silent) ? 1 : 0;
}

int CUICtrl::TouchMove(int x, int y) {
    int held = 0;
    for (_CONTROLDATA& c : controls)
        if (ControlTouchMove(c, x, y)) held = 1;
    return held;
}

int CUICtrl::TouchMove(int id, int x, int y) {
    _CONTROLDATA* c = Find(id);
    return c && ControlTouchMove(*c, x, y) ? 1 : 0;
}

int CUICtrl::TouchOut(int x, int y) {
    int released = 0;
    for (_CONTROLDATA& c : controls)
        if (ControlTouchOut(c, x, y)) released = 1;
    return released;
}

int CUICtrl::TouchOut(int id, int x, int y) {
    _CONTROLDATA* c = Find(id);
    return c && ControlTouchOut(*c, x, y) ? 1 : 0;
}

// The buttons still need Process to grow back to idle before they can be pressed again. Slings are
// left alone, so a drag in progress goes on.
void CUICtrl::CancelPresses() {
    for (_CONTROLDATA& c : controls)
        if (InUse(c) && c.kind == UI_BUTTON && c.state == BTN_PRESSED) c.state = BTN_CANCELLED;
}
