#pragma once
// cPresentationServices: the recording services with the presentation
// requests also answered by a cPlayPresentation, which draws over a plain
// back buffer at every DrawPlayScreen. The play screen's presentation
// without the stage-play scene, for tests:
//
//   cPlayPresentation presentation;
//   cPlayScreenEnv env;
//   env.lpPlay = &play;
//   cPresentationServices services(play, presentation, env);
//   play.SetServices(&services);
//   play.PhasePlay();     // the requests recorded and shown, the frame drawn
//
// Header-only: tests/support's library links core only.

#include <array>
#include <cstdint>

#include "app/scenes/presentation/play_presentation.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "platform/dd/fill.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/virtual_back_buffer.h"
#include "stage/services/recording_stage_services.h"

class cPresentationServices : public cRecordingStageServices {
 public:
  cPresentationServices(const cStagePlay& play, cPlayPresentation& presentation, const cPlayScreenEnv& env)
      : cRecordingStageServices(play), m_Presentation(presentation), m_Env(env) {}

  // The palette colour the back buffer is cleared to before each frame.
  uint32_t m_nGround = 3;
  int32_t m_nDrawn = 0;  // frames drawn

  void DrawPlayScreen(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint) override {
    cRecordingStageServices::DrawPlayScreen(bNoHide, bFrozen, bTimeSound, bHint);
    m_Presentation.ScreenEffectRuns();
    DDFillSurface(&g_SDBackBuffer, m_nGround);
    m_Presentation.DrawPictures(&g_SDBackBuffer, 0, bFrozen, m_Env);
    m_Presentation.DrawPictures(&g_SDBackBuffer, 1, bFrozen, m_Env);
    m_Presentation.DrawEffects(&g_SDBackBuffer, bFrozen, m_Env);
    m_Presentation.DrawMessages(&g_SDBackBuffer, bFrozen, m_Env);
    m_Presentation.RunScreenEffect(bFrozen, m_Env);
    m_Presentation.m_ScreenColor.Step(bFrozen);
    ++m_nDrawn;
  }
  void AddHitEffect(int32_t nEffect, const DRECT& a, const DRECT& b, int32_t nScale, int32_t nJitterX,
                    int32_t nJitterY) override {
    cRecordingStageServices::AddHitEffect(nEffect, a, b, nScale, nJitterX, nJitterY);
    m_Presentation.AddHitEffect(nEffect, a, b, nScale, nJitterX, nJitterY);
  }
  void SetScreenColor(const std::array<int32_t, kScreenColorParams>& params) override {
    cRecordingStageServices::SetScreenColor(params);
    m_Presentation.SetScreenColor(params);
  }
  void SetVirBackBuffer(int32_t bOn) override {
    cRecordingStageServices::SetVirBackBuffer(bOn);
    DDSetVirBackBuffer(bOn);
  }
  void ResetPresentation() override {
    cRecordingStageServices::ResetPresentation();
    m_Presentation.Reset();
  }
  void ShowMessage(const cMessageSetup& setup) override {
    cRecordingStageServices::ShowMessage(setup);
    m_Presentation.ShowMessage(setup, m_Env);
  }
  void RemoveMessageById(int32_t id) override {
    cRecordingStageServices::RemoveMessageById(id);
    m_Presentation.RemoveMessageById(id);
  }
  void RemoveShownMessage() override {
    cRecordingStageServices::RemoveShownMessage();
    m_Presentation.RemoveShownMessage();
  }
  void ClearEffects() override {
    cRecordingStageServices::ClearEffects();
    m_Presentation.ClearEffects();
  }
  void AddEffect(const EFFECTREQUEST& effect) override {
    cRecordingStageServices::AddEffect(effect);
    m_Presentation.AddEffect(effect);
  }
  void ClearPictures() override {
    cRecordingStageServices::ClearPictures();
    m_Presentation.ClearPictures();
  }
  void HidePicture(int32_t id) override {
    cRecordingStageServices::HidePicture(id);
    m_Presentation.HidePicture(id);
  }
  int32_t ShowPicture(const PICTUREREQUEST& picture) override {
    cRecordingStageServices::ShowPicture(picture);
    return m_Presentation.ShowPicture(picture, m_Env);
  }
  void RemovePicture(int32_t handle) override {
    cRecordingStageServices::RemovePicture(handle);
    m_Presentation.RemovePicture(handle);
  }
  void StartScreenEffect(int32_t n, int32_t mode, int32_t loop) override {
    cRecordingStageServices::StartScreenEffect(n, mode, loop);
    m_Presentation.StartScreenEffect(n, mode, loop);
  }

 private:
  cPlayPresentation& m_Presentation;
  const cPlayScreenEnv& m_Env;
};
