// Every global of the game core, by group, and the one reset of them.
//
// Services: made once at start-up (MainFrame::Initialize) and kept for the
// run; a reset leaves them and what they have loaded, only their state goes.
//   g_Grp, g_Image      graphics/Graphics.h  drawing and the loaded images
//   g_Font              ui/Font.h            text
//   g_PopupCtrl         ui/PopupCtrl.h       dialogs over the screen
//   g_Util              util/Util.h          clock and pause
//   g_Sound             sound/Sound.h        music and effects
//   g_FileManager       data/FileManager.h   the save file
//   g_HttpCtrl          platform/HttpCtrl.h  the busy indicator
//   g_JniCtrl           platform/JniCtrl.h   the host bridge
// The frame (frame/Process.h): the current screen and the switch to the next.
//   g_Proc, g_ProcState, g_OldProcState, NextState, g_ProcTimer, g_bPause, g_TickTime
// Progress (data/Progress.h, data/AchieveTable.h, data/FileManager.h): what the
// save file and the cloud record carry, and the stage being played.
//   g_EasyClear, g_NormalClear, g_HardClear, g_ManiaClear, g_Hint, g_GameOption,
//   g_AchiveField, g_InstallGame, g_GameType, g_MainStageSlot, g_SubStageSlot,
//   g_DirectIdx, g_GetReward, g_ShowBannerCount
// The save file's system calls (data/SaveFileOps.h), which tests replace.
//   g_SaveFileOps
// The host's account (platform/JniCtrl.h).
//   g_ExitSet, g_GoogleId, g_GoogleNick
// Content, loaded once and never changed: g_Palette (data/PuzzleData.h).
// Constants: g_ColorTable (game/ColorTable.h), kColorProgramVertex and
// kColorProgramFragment (graphics/ColorProgram.h).
#pragma once

#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "data/PuzzleData.h"
#include "data/SaveFileOps.h"
#include "frame/Process.h"
#include "game/ColorTable.h"
#include "graphics/ColorProgram.h"
#include "graphics/Graphics.h"
#include "platform/HttpCtrl.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/Font.h"
#include "ui/PopupCtrl.h"
#include "util/Util.h"

// Puts every changing global where a first start leaves it, before the save
// file is read: no switch pending, not paused; progress empty but the first
// stage of each list open, the achievement rows rebuilt; the system's save
// calls; the bridge idle and signed out, no dialog open. The services stay,
// and so does the current screen (g_Proc and its state): a switch needs a
// screen to leave, and which one is the caller's. The frame count
// (g_ProcTimer) starts again at 0; the clock (g_TickTime) runs on, as the
// engine's clock does. A test that needs another phase of either sets it.
void ResetWorld();
