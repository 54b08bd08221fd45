#include "app/Logo.h"

#include <string>

#include "art/ArtIds.h"
#include "data/PuzzleData.h"
#include "engine/TextureDecoder.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"

namespace {

struct NamedSlot {
    int slot;
    const char* name;
};

// Loaded once here and kept for the whole run, in this order.
const NamedSlot kEffects[] = {
    {SOUND_BUTTON, "button"}, {SOUND_CLEAR, "clear"},     {SOUND_STAR, "star"}, {SOUND_EMPTY, "empty"},
    {SOUND_LINE, "line"},     {SOUND_CONNECT, "connect"}, {SOUND_HINT, "hint"},
};
const NamedSlot kSheets[] = {
    {SHEET_CANVAS, "bg01"},
    {SHEET_QUILT, "bg02"},
    {SHEET_UI, "weftline_01"},
    {SHEET_PANELS, "weftline_02"},
    {SHEET_HUD, "weftline_03"},
    {SHEET_CELLS, "weftline_04"},
    {SHEET_TILE_CLOTH, "weftline_05"},
    {SHEET_TILE_FRAME, "weftline_06"},
    {SHEET_RAYS, "hintbg"},
    {SHEET_REWARD, "hint"},
};

// With no answer about a full-screen ad, the title comes after this many frames.
constexpr int kLongestWait = FIXFRAME * 10;

}  // namespace

void PrefetchLogoPictures() {
    // The logo itself first: the first picture needs nothing else.
    for (const char* name : {"logo", "loading", "born"})
        engine::TextureDecoder::Prefetch((std::string(name) + ".png").c_str());
    for (const NamedSlot& s : kSheets) engine::TextureDecoder::Prefetch((std::string(s.name) + ".png").c_str());
}

CLogo::CLogo() : frameCount(0) {}

void CLogo::Process() {
    const int old = frameCount++;
    if (old == 0) {
        // Everything loads in the first frame; the logo drawn after it stays up meanwhile.
        g_Grp->CreateNumber(NUMBER_SET_COUNT, SHEET_UI, FRAME_COUNT_DIGIT_0, -1, -1, -1);
        for (const NamedSlot& e : kEffects) g_Sound->Load2(e.slot, e.name);
        for (const NamedSlot& s : kSheets) g_Grp->LoadSprite(s.slot, s.name);
        LoadPalette();
        return;
    }
    // A host without an ad to show says so, and the logo need not wait for one.
    if (g_JniCtrl->fullAdReady || g_JniCtrl->fullAdMissing || frameCount >= kLongestWait) SetProcess(PROC_TITLE);
}

void CLogo::Draw() {
    g_Grp->FillRect(0, 0, 640, 1138, 0, 0, 0, 255);
    g_Grp->DrawImage3(g_Image[IMAGE_LOGO], 320, 569, 1.45f, 1.45f, 255, 0, 0, 0, 4);
}

void CLogo::Init() { frameCount = 0; }

void CLogo::Free() {}

int CLogo::BackKey() { return 1; }

void CLogo::TouchIn(int, int, int) {}

void CLogo::TouchOut(int, int, int) {}

void CLogo::TouchMove(int, int, int) {}

int CLogo::SendMess(int kind, int a, int b, int c) {
    TraceMess(kind, a, b, c);
    return 0;
}
