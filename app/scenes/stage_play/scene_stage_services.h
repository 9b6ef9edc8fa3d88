#pragma once
// cSceneStageServices: the stage-play scene's answers to the requests of the
// simulation. Sounds go to the window thread, music by a send, the frame
// rate and the music memory to the scene manager, boxes to the message-box
// service, waits to the scene's pause thread. No answer draws a random
// number, and only PauseWait writes the play state (m_bQuit, when the
// program is closing).
//
// The clear and the death's end are not acted on at the request: the frame
// ends at once, and the scene runs them from PhasePlay's result, after the
// frame (so no frame is drawn half from a rebuilt stage).

#include <cstdint>

#include "stage/objects/graphic_source.h"
#include "stage/services/stage_services.h"

class cSceneStagePlay;

class cSceneStageServices : public cStageServices {
 public:
  explicit cSceneStageServices(cSceneStagePlay& scene) : m_Scene(scene) {}

  void PlaySE(int32_t n) override;
  void PlayProjectSE(int32_t n) override;
  void RequestStageBgm(int32_t n, int32_t value) override;
  void SetTargetFps(int32_t fps) override;
  void OnStageClear() override {}
  void RequestClose() override;
  uint32_t TickCount() override;
  void PollInput() override {}
  void AddHitEffect(int32_t nEffect, const DRECT& a, const DRECT& b, int32_t nScale, int32_t nJitterX,
                    int32_t nJitterY) override;
  void ShowErrorMessage(const std::string& text) override;
  void RebuildDarkness() override;
  void SetScreenColor(const std::array<int32_t, kScreenColorParams>& params) override;
  void ShowDebugMessage(const std::string& text) override;
  void ClearLastBgmRequest() override;
  void ResetPresentation() override;
  void ResetMenuCursor() override;
  void ResetDisplayPalette() override;
  void SetVirBackBuffer(int32_t bOn) override;
  int32_t CheckPauseKey() override;
  int32_t CheckReplaySaveKeys() override;
  void OnDeathEnd() override {}
  void DrawPlayScreen(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint) override;
  void ShowMessage(const cMessageSetup& setup) override;
  int32_t PauseWait(const WAITDATA* lpWait) override;
  void RemoveMessageById(int32_t id) override;
  void RemoveShownMessage() override;
  void ClearEffects() override;
  void AddEffect(const EFFECTREQUEST& effect) override;
  void ClearPictures() override;
  void HidePicture(int32_t id) override;
  int32_t ShowPicture(const PICTUREREQUEST& picture) override;
  void RemovePicture(int32_t handle) override;
  void StartScreenEffect(int32_t n, int32_t mode, int32_t loop) override;

 private:
  cSceneStagePlay& m_Scene;
};
