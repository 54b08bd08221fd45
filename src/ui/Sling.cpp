// Slings: invisible touch areas that turn drags into a scroll position along
// one axis, with a fling after a quick release, an overscroll margin at both
// ends and a spring back to the limits.
#include <cstdint>
#include <cstdlib>

#include "ui/UICtrl.h"
#include "util/Util.h"

namespace {

// A release within this many milliseconds of the last move is a fling.
constexpr int64_t kFlingWindowMs = 2;

// The fields of the axis that the sling scrolls along.
struct Axis {
    float* pos;
    float* bounce;
    float min, max, edge;
    bool vertical;
};

bool ActiveAxis(_SLINGDATA& s, Axis* a) {
    if (s.direction == 0) {
        *a = Axis{
            &s.posX, &s.bounceX, static_cast<float>(s.minX), static_cast<float>(s.maxX), static_cast<float>(s.edgeX),
            false};
        return true;
    }
    if (s.direction == 1) {
        *a = Axis{
            &s.posY, &s.bounceY, static_cast<float>(s.minY), static_cast<float>(s.maxY), static_cast<float>(s.edgeY),
            true};
        return true;
    }
    return false;
}

// A drag may pull the content up to one edge beyond either end.
void Clamp(const Axis& a) {
    if (*a.pos > a.edge - a.min) *a.pos = a.edge - a.min;
    if (*a.pos < -(a.max + a.edge)) *a.pos = -(a.max + a.edge);
}

int32_t ClampToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int64_t Now() { return static_cast<int64_t>(g_Util->_TimeGetTime()); }

}  // namespace

_SLINGDATA* CUICtrl::SlingOf(const _CONTROLDATA& c) {
    if (c.kind != UI_SLING || c.slingSlot < 0 || c.slingSlot >= UI_SLINGS) return nullptr;
    return &slings[c.slingSlot];
}

_SLINGDATA* CUICtrl::FindSling(int id) {
    _CONTROLDATA* c = Find(id);
    return c ? SlingOf(*c) : nullptr;
}

void CUICtrl::AttachSling(_CONTROLDATA& c) {
    // A slot reused from an earlier sling must not keep that sling's record.
    c.slingSlot = -1;
    for (int i = 0; i < UI_SLINGS; ++i) {
        if (slings[i].id == c.id) {
            c.slingSlot = static_cast<int16_t>(i);
            return;
        }
    }
    for (int i = 0; i < UI_SLINGS; ++i) {
        if (slings[i].id != -1) continue;
        _SLINGDATA& s = slings[i];
        c.slingSlot = static_cast<int16_t>(i);
        // The rest keeps the 0xFF fill of construction.
        s.id = c.id;
        s.touching = 0;
        s.edgeX = 12;
        s.edgeY = 12;
        s.accelSpeed = 20;
        s.reduceSpeed = 2;
        s.maxSpeed = 50;
        s.maxX = 0;
        s.maxY = 0;
        s.posX = s.posY = 0.0f;
        s.bounceX = s.bounceY = 0.0f;
        return;
    }
}

void CUICtrl::Sling_TouchIn(_SLINGDATA& s, int x, int y) {
    s.dragStartX = s.posX;
    s.dragStartY = s.posY;
    s.touchStartX = static_cast<float>(x);
    s.touchStartY = static_cast<float>(y);
    s.touching = 1;
    s.flingDir = FLING_NONE;
}

void CUICtrl::Sling_TouchMove(_SLINGDATA& s, int x, int y) {
    s.prevTouchX = s.lastTouchX;
    s.prevTouchY = s.lastTouchY;
    if (s.touching != 1) return;
    s.posX = s.dragStartX + (static_cast<float>(x) - s.touchStartX);
    s.posY = s.dragStartY + (static_cast<float>(y) - s.touchStartY);
    s.lastMoveTime = Now();
    Axis a;
    if (ActiveAxis(s, &a)) Clamp(a);
    s.lastTouchX = static_cast<float>(x);
    s.lastTouchY = static_cast<float>(y);
}

void CUICtrl::Sling_TouchOut(_SLINGDATA& s, int x, int y) {
    if (s.touching != 1) return;
    s.touching = 0;
    // A release after the finger has rested is no fling.
    if (Now() - s.lastMoveTime > kFlingWindowMs) return;
    Axis a;
    if (!ActiveAxis(s, &a)) return;
    const int r = a.vertical ? y : x;
    // The touch of the move before the last one; no number before any drag wrote it.
    const float q = a.vertical ? s.prevTouchY : s.prevTouchX;
    const float step = q - static_cast<float>(r);
    if (step < 0.0f || step > 0.0f) {
        const int64_t d = std::llabs(static_cast<int64_t>(UITruncToInt(q)) - r);
        const double speed = static_cast<double>(s.accelSpeed) * static_cast<double>(d);
        s.flingSpeed = speed > INT32_MAX ? INT32_MAX : (speed < INT32_MIN ? INT32_MIN : static_cast<int32_t>(speed));
        if (step < 0.0f) s.flingDir = a.vertical ? FLING_DOWN : FLING_RIGHT;
        else s.flingDir = a.vertical ? FLING_UP : FLING_LEFT;
    }
    if (s.flingSpeed > s.maxSpeed) s.flingSpeed = s.maxSpeed;
    *a.bounce = 0.0f;
}

void CUICtrl::Sling_Proc(_SLINGDATA& s) {
    Axis a;
    if (!ActiveAxis(s, &a)) return;
    float& p = *a.pos;
    float& b = *a.bounce;
    if (s.touching == 1) {
        Clamp(a);
        return;
    }
    if (s.flingDir == FLING_NONE) {
        // The bounce pushes on past the end, then the spring pulls back one edge a frame.
        if (b > 0.0f) {
            p += a.edge;
            b -= a.edge;
        }
        if (b < 0.0f) {
            p -= a.edge;
            b += a.edge;
        }
        if (p > -a.min) {
            p -= a.edge;
            if (!(p > -a.min)) p = -a.min;
        }
        if (p < -a.max) {
            p += a.edge;
            if (!(p < -a.max)) p = -a.max;
        }
        return;
    }
    const float speed = static_cast<float>(s.flingSpeed);
    if (s.flingDir == FLING_UP) s.posY -= speed;
    else if (s.flingDir == FLING_DOWN) s.posY += speed;
    else if (s.flingDir == FLING_LEFT) s.posX -= speed;
    else if (s.flingDir == FLING_RIGHT) s.posX += speed;
    s.flingSpeed = ClampToInt32(static_cast<int64_t>(s.flingSpeed) - s.reduceSpeed);
    if (s.flingSpeed <= 0) s.flingDir = FLING_NONE;
    if (p > a.edge - a.min) {
        p = a.edge - a.min;
        s.flingDir = FLING_NONE;
        b += a.edge;
    }
    if (p < -(a.max + a.edge)) {
        p = -(a.max + a.edge);
        s.flingDir = FLING_NONE;
        b -= a.edge;
    }
    if (p >= -a.min) {
        s.flingDir = FLING_NONE;
        b += a.edge;
    }
    if (p <= -a.max) {
        s.flingDir = FLING_NONE;
        b -= a.edge;
    }
}

void CUICtrl::SetSlingDir(int id, int direction) {
    if (_SLINGDATA* s = FindSling(id)) s->direction = direction;
}

void CUICtrl::SetSlingMin(int id, int axis, int value) {
    _SLINGDATA* s = FindSling(id);
    if (!s) return;
    if (axis == 0) s->minX = value;
    else if (axis == 1) s->minY = value;
}

void CUICtrl::SetSlingMax(int id, int axis, int value) {
    _SLINGDATA* s = FindSling(id);
    if (!s) return;
    // Content shorter than the view cannot scroll.
    if (value < 0) value = 0;
    if (axis == 0) s->maxX = value;
    else if (axis == 1) s->maxY = value;
}

void CUICtrl::SetSlingPos(int id, int axis, float value) {
    _SLINGDATA* s = FindSling(id);
    if (!s) return;
    if (axis == 0) {
        s->posX = value;
    } else if (axis == 1) {
        s->posY = value;
        s->dragStartY = value;
    }
}

float CUICtrl::GetSlingPos(int id, int axis) {
    _SLINGDATA* s = FindSling(id);
    if (s && axis == 0) return s->posX;
    if (s && axis == 1) return s->posY;
    return -1000.0f;
}

void CUICtrl::SetSlingAccelSpeed(int id, int value) {
    if (_SLINGDATA* s = FindSling(id)) s->accelSpeed = value;
}

void CUICtrl::SetSlingEdgeSet(int id, int axis, int value) {
    _SLINGDATA* s = FindSling(id);
    if (!s) return;
    if (axis == 0) s->edgeX = value;
    else if (axis == 1) s->edgeY = value;
}

void CUICtrl::SetSlingReduceSpeed(int id, int value) {
    if (_SLINGDATA* s = FindSling(id)) s->reduceSpeed = value;
}

void CUICtrl::SetSlingMaxSpeed(int id, int value) {
    if (_SLINGDATA* s = FindSling(id)) s->maxSpeed = value;
}
