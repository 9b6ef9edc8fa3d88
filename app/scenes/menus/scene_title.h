#pragma once
// The title scene (scene type 0): the game-mode menu every run starts from and
// ends at. A choice sets the game mode and the play mode, prepares g_SaveData
// for the run and names the next scene; a new or continued story first picks
// a save slot.
//
// Commands (the positions in cSystemData::m_TitleMenu, which are the game
// modes): 0 new story, 1 continue, 2 challenge, 3 free play, 4 replay,
// 5 options, 6 quit.

#include <cstdint>

#include "app/scenes/scene.h"
#include "platform/ui/window_messages.h"

class cSaveData;
class cSaveSlotInfo;

inline constexpr int32_t kTitleCommandCount = 7;
// The menu's top-left (x recomputed on entering for the picture menu) and the
// slot list's.
extern POINT g_ptTitleMenu;
extern const POINT g_ptTitleSlots;

// The menu row of the last game mode: its position among the shown commands;
// row 0 when it is not shown.
int32_t TitleCursorRow(const int32_t* lpCmd, int32_t count, int32_t gameMode);
// The picture menu's x, centred on 288 by GameMode.bmp's width.
int32_t TitleMenuPictureX(int32_t pictureWidth);
// The play mode of a run, and rankings as that mode's entry of the project's
// flag lists says.
void SetPlayMode(int32_t playMode);
// Whether a new story may take a slot (never a used or an unreadable one), and
// a continue load one (only a used, readable one).
bool NewStoryMayTake(const cSaveSlotInfo& slot);
bool ContinueMayLoad(const cSaveSlotInfo& slot);
// Challenge mode's results into data: the file's, or empty results when there
// is none. A file that is there but cannot be read (too new, damaged) is
// refused with the load error's box: false, data unchanged and the file never
// written over.
bool PrepareChallenge(cSaveData& data);

class cSceneTitle : public cScene {
 public:
  cSceneTitle();
  ~cSceneTitle() override;

  void Enter() override;
  int32_t FadeIn() override;
  int32_t FadeOut() override;
  int32_t PhaseMenu();
  int32_t PhaseNewGame();
  int32_t PhaseContinue();

  // The menu's work surface, made to its size and drawn.
  void BuildMenuSurface();
  void DrawMenu();
  void Draw();

  int32_t m_nCmdCount = 0;
  int32_t m_aCmd[kTitleCommandCount] = {};
  int32_t m_nFirstSlot = 0;
  int32_t m_nSlotRows = 0;

 private:
  // One frame of a slot list (new story or continue).
  int32_t SlotList(bool bContinue);
  void DrawSlotList();
};

cScene* MakeSceneTitle();
