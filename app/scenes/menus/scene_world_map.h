#pragma once
// The world map (scene type 1), the hub of story mode: the hero walks cell by
// cell over g_WorldMap; a stage point opens a two-line prompt that loads its
// stage and goes to stage play. The lives, the point's title and best score
// and the point's ranking window are shown over the map; cancel opens the
// world-map menu.
//
// The hero is the menu cursor: nCol, nRow his cell, nX, nY always (288, 224),
// the view cell (9, 7), so the map scrolls under him.

#include <cstdint>
#include <string_view>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene.h"
#include "platform/ui/window_messages.h"
#include "records/stage/load_stage_file.h"
#include "records/worldmap/world_map.h"

class cSaveData;
class cWorldNode;
class cWorldStage;

extern POINT g_ptMapPrompt;         // y 260; x centred each frame
extern const POINT g_ptMapRanking;  // the ranking window
extern int32_t g_bMapStageLoaded;   // the prompt's stage load worked
extern int32_t g_nHeroAnim;         // 0..79: the hero's walking frame counter
extern POINT g_ptMapDrawn;          // the origin the map surface shows; (-1, -1) none

// Common variable v against e by comparison code (0 =, 1 !=, 2 >=, 3 <=, 4 >,
// 5 <, 6 |v| divisible by e (e 0: always), 7 not divisible (e 0: never));
// any other code fails. Worked in 64 bits, so no value of v or e overflows.
bool CompareWorldVar(int32_t v, int32_t e, int32_t code);
// The entry of node the story's progress makes active: the first whose
// progress flag, variable condition and needed total score pass; null for
// none or no node.
const cWorldStage* FindActiveStage(const cWorldNode* lpNode, const cSaveData& data);
// The entry's stage is cleared (its progress flag set).
bool IsCleared(const cWorldStage& entry, const cSaveData& data);
// The hero cannot stand on cell: its active entry is a wall (kind 2), or it
// has none and its chip is blocked.
bool IsMapCellBlocked(const cWorldMap& map, const cSaveData& data, WORLDPOINT cell);
// One step of the hero by the direction word (left, right, up, down: the first
// set wins), clamped to the map: the facing (0 down, 1 up, 2 left, 3 right)
// or -1 when no direction is pressed.
int32_t StepHero(const cWorldMap& map, int16_t wDir, WORLDPOINT& cell);
// The prompt opens by itself when the hero arrives (an uncleared point he may
// not pass), and on decide unless the point is cleared and cannot be replayed.
bool OpensOnArrival(const cWorldStage& entry, const cSaveData& data);
bool OpensOnDecide(const cWorldStage& entry, const cSaveData& data);
// The left x of the lives window: one 16-dot column a digit (one for the
// infinite lives' sign) ending at 621.
int32_t MapLivesWindowX(int32_t lives);
// The run's state for entry's stage, loaded from stagePath: the map entry,
// the stage name and keys, stage number, the story's start lives.
void PrepareStage(cSaveData& data, const cWorldStage& entry, std::string_view stagePath);

class cSceneWorldMap : public cScene {
 public:
  cSceneWorldMap();
  ~cSceneWorldMap() override;

  void Enter() override;
  int32_t FadeIn() override;
  int32_t FadeOut() override;
  int32_t PhaseMap();
  int32_t PhasePrompt();

  // Walks one cell by the input (every frame of the map phase).
  void Walk();
  void PrepareStage();
  // The stage under the hero chosen: its name, best score and ranking.
  void SelectStage();
  void Draw(bool bOverlay);
  void DrawMapSurface();
  void DrawHero();
  // The ranking window's surface, made and drawn.
  void BuildInfoSurface();

  POINT m_ptOrigin;
  const cWorldNode* m_lpNode = nullptr;
  const cWorldStage* m_lpStage = nullptr;
  int32_t m_nFacing = 0;
  CURSORDATA m_Saved;  // the hero before the last step
  CURSORDATA m_Last;   // the hero at the last stage selection
  int32_t m_nBestScore = 0;
  // Cells on which the arrival prompt does not open by itself: the one it
  // closed on without moving the hero (until he steps off), and the one whose
  // stage could not be loaded (while the scene lasts). (-1, -1): none.
  POINT m_ptArrivalClosed{-1, -1};
  POINT m_ptLoadFailed{-1, -1};
  // A stage could not be entered while fading in: the program closes and the
  // scene only draws the map.
  bool m_bClosing = false;

 private:
  WORLDPOINT HeroCell() const;
  void FindUnderHero();
  // The origin follows the hero; the map surface is redrawn when it moved.
  void FollowHero();
  void OpenPrompt();
  void ClosePrompt();
  void RankingKeys();
  void DrawRankingWindow();
  // Loads the stage of the entry under the hero. The box of a missing file is
  // shown here, the loader's own otherwise.
  eStageFileLoad LoadStage();
};

cScene* MakeSceneWorldMap();
