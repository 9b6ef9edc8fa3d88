#pragma once
// The stage-select scene (scene type 3): challenge mode's list of stages. Row
// r is challenge stage r + 1 (file "data\stg4\cNN-1.stg4", its newest numbered
// version), with its clear sign and best score; decide plays the stage (scene
// 4), cancel goes back to the title. The row and the first shown row are kept
// in the scene manager when a stage starts, so the list comes back where it
// was after the stage.

#include <cstdint>
#include <string>

#include "app/scenes/scene.h"
#include "platform/ui/window_messages.h"

class cSaveData;

inline constexpr int32_t kStageSelectRows = 10;  // rows shown at most
// Where the ranking table is drawn over the list.
inline constexpr POINT g_ptStageRanking{292, 108};

// The stages listed: every challenge stage when all are open, else the stages
// reached, and never fewer than 0 or more than the project's challenge stages
// (a results file may hold any number).
int32_t ChallengeListCount(const cSaveData& data);
// out = the file of challenge stage n: "%s%02d-1.%s" of the challenge folder
// prefix, n and the stage extension.
void ChallengeStageFile(std::string& out, int32_t n);
// Row and first row brought into a list of count rows of which at most
// kStageSelectRows show: the row inside the list (0 for an empty one), the
// first row no later than the row and the row on the first page shown.
void ClampListPosition(int32_t count, int32_t* lpRow, int32_t* lpFirst);

class cSceneStageSelect : public cScene {
 public:
  cSceneStageSelect();
  ~cSceneStageSelect() override;

  void Enter() override;
  int32_t FadeIn() override;
  int32_t FadeOut() override;
  int32_t PhaseList();

  // The row's stage becomes the save data's stage name, and its ranking is
  // loaded when rankings are on.
  void SelectStage(int32_t n);
  void UpdateCounts();
  void BuildScreenSurface();
  void DrawScreen();
  void Draw();

  int32_t m_nFirstRow = 0;
  int32_t m_nCount = 0;
  int32_t m_nRows = 0;

 private:
  void Decide();
  void RankingKeys(int16_t wButton);
};

cScene* MakeSceneStageSelect();
