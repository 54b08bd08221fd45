// The control table a screen owns: buttons and inertial scroll areas
// (slings), addressed by a 16-bit id.
//
//   ui->Create(1, 20, 320, 900, 0, 0);  ui->SetImage(20, 3, 7);
//   ui->Process();  ui->Draw(20);        // every frame
//   ui->TouchIn(x, y);                   // from the screen's touch entries
// A clicked button does not call its owner: once it has grown back to full
// size it sends g_Proc->SendMess(MESS_BUTTON, id, BUTTON_CLICKED, 0) to whatever screen is current.
// Every by-id operation acts on the first slot (0..199) holding that id and
// does nothing when there is none.
#pragma once

#include <cstdint>

constexpr int UI_CONTROLS = 200;
constexpr int UI_SLINGS = 10;

enum {
    UI_BUTTON = 1,
    UI_SLING = 3,
};

// Button states.
enum {
    BTN_IDLE = 0,
    BTN_PRESSED = 1,
    BTN_RELEASED = 2,  // released inside: clicks once grown back
    BTN_CANCELLED = 3,
};

// Fling directions of a sling.
enum {
    FLING_NONE = -1,
    FLING_DOWN = 2,   // vertical, position growing
    FLING_UP = 3,     // vertical, position shrinking
    FLING_RIGHT = 4,  // horizontal, growing
    FLING_LEFT = 5,   // horizontal, shrinking
};

struct _CONTROLDATA {
    int16_t kind;  // -1 free slot
    int16_t id;
    int16_t attribute;
    int16_t shown;
    int16_t enabled;
    float x, y;
    float width, height;
    float scale;
    int16_t state;
    int16_t sheet;
    int16_t normalFrame;
    int16_t pressedFrame;
    int16_t slingSlot;
};

// The touch fields start as 0xFF bytes, which hold no number: a sling's very
// first drag compares against them and cannot fling.
struct _SLINGDATA {
    int32_t id;  // -1 while free
    int32_t minX, maxX;
    int32_t minY, maxY;
    float dragStartX, dragStartY;
    float touchStartX, touchStartY;
    float posX, posY;
    float bounceX, bounceY;
    float prevTouchX, prevTouchY;
    float lastTouchX, lastTouchY;
    int32_t flingDir;
    int32_t flingSpeed;
    int64_t lastMoveTime;
    int32_t touching;
    int32_t edgeX, edgeY;
    int32_t accelSpeed;
    int32_t reduceSpeed;
    int32_t maxSpeed;
    int32_t direction;  // 0 horizontal, 1 vertical, else inert
};

// Truncation toward zero that stays defined for any float: out-of-range
// values saturate and NaN (an unwritten 0xFF field) reads as 0.
inline int UITruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(v);
}

class CUICtrl {
public:
    CUICtrl();

    void Create(int kind, int id, int x, int y, int width, int height);
    void Destroy(int id);
    void SetImage(int id, int sheet, int frame);
    void SetPos(int id, int x, int y);
    void SetShow(int id, int shown);
    void Process();
    void Draw(int id);

    int TouchIn(int x, int y);
    int TouchIn(int id, int x, int y);
    int TouchMove(int x, int y);
    int TouchMove(int id, int x, int y);
    int TouchOut(int x, int y);
    int TouchOut(int id, int x, int y);
    // Every pressed button lets go without clicking, as a finger sliding off would.
    void CancelPresses();

    void SetSlingDir(int id, int direction);
    void SetSlingMin(int id, int axis, int value);
    void SetSlingMax(int id, int axis, int value);
    void SetSlingPos(int id, int axis, float value);
    float GetSlingPos(int id, int axis);
    void SetSlingAccelSpeed(int id, int value);
    void SetSlingEdgeSet(int id, int axis, int value);
    void SetSlingReduceSpeed(int id, int value);
    void SetSlingMaxSpeed(int id, int value);

    // The first slot holding id, or null.
    _CONTROLDATA* Find(int id);
    // The sling record of a sling control with that id, or null.
    _SLINGDATA* FindSling(int id);

    _CONTROLDATA controls[UI_CONTROLS];
    _SLINGDATA slings[UI_SLINGS];

private:
    bool ButtonHit(const _CONTROLDATA& c, int tx, int ty);
    void Button_Proc(_CONTROLDATA& c);
    void Button_Draw(_CONTROLDATA& c);
    bool ControlTouchIn(_CONTROLDATA& c, int x, int y, bool clickSound);
    bool ControlTouchMove(_CONTROLDATA& c, int x, int y);
    bool ControlTouchOut(_CONTROLDATA& c, int x, int y);
    void AttachSling(_CONTROLDATA& c);
    _SLINGDATA* SlingOf(const _CONTROLDATA& c);

    void Sling_Proc(_SLINGDATA& s);
    void Sling_TouchIn(_SLINGDATA& s, int x, int y);
    void Sling_TouchMove(_SLINGDATA& s, int x, int y);
    void Sling_TouchOut(_SLINGDATA& s, int x, int y);
};
