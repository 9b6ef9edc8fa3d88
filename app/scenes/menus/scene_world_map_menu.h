#pragma once
// The world-map menu (scene type 2), opened by cancel on the world map: save
// the story into a chosen slot, switch the automatic save after each stage,
// back to the map, or to the title.
//
// Commands (the positions in cSystemData::m_MapMenu): 0 save, 1 auto-save,
// 2 back to the map, 3 to the title; command c runs phase c + 2.

#include <cstdint>

#include "app/scenes/scene.h"
#include "platform/ui/window_messages.h"

inline constexpr int32_t kMapMenuCommandCount = 4;

// The places of the menu: the menu window, the total-score box, the slot list,
// the save confirmation, the auto-save choice, the no-slot message, the title
// confirmation. An x the scene centres is worked out each frame.
enum eMapMenuPlace : int32_t {
  kMapMenuWindow = 0,
  kMapMenuTotal,
  kMapMenuSlots,
  kMapMenuSaveConfirm,
  kMapMenuAutoSave,
  kMapMenuNoSlot,
  kMapMenuToTitle,
  kMapMenuPlaceCount,
};
extern const POINT g_ptMapMenu[kMapMenuPlaceCount];

class cSceneWorldMapMenu : public cScene {
 public:
  cSceneWorldMapMenu();
  ~cSceneWorldMapMenu() override;

  void Enter() override;
  int32_t FadeIn() override;
  int32_t FadeOut() override;
  int32_t PhaseMenu();
  int32_t PhaseSave();
  int32_t PhaseAutoSave();
  int32_t PhaseBackToMap();
  int32_t PhaseToTitle();

  void Draw();
  void DrawMenu();
  // The story's total score under the menu, when the project shows it and it
  // is above 0.
  void DrawTotalScore();

  int32_t m_nCmdCount = 0;
  int32_t m_aCmd[kMapMenuCommandCount] = {};
  int32_t m_nFirstSlot = 0;
  int32_t m_nSlotRows = 0;

 private:
  void DrawSlotList();
  // Back on the menu from a confirmation.
  void BackToMenu();
};

cScene* MakeSceneWorldMapMenu();
