#pragma once
// app/scenes/presentation/ holds what the play screen shows on top of the
// stage: the messages and their text, the effect animations, the pictures,
// the screen effects and the screen colour, with the latched positions and
// source icons they share, and the play screen's environment they draw with
// (cPlayScreenEnv). The stage-play scene owns one cPlayPresentation, forwards
// the stage's presentation requests to it and calls its steps and draws; the
// room's other objects are reached through it.
//
// cPlayPresentation: everything the play screen shows besides the stage and
// its objects: the messages, the effect animations, the pictures, the screen
// effect and the screen colour. It answers the presentation requests of
// cStageServices (the stage-play scene forwards each one) and draws in the
// scene's order:
//
//   cPlayPresentation presentation;
//   presentation.ShowMessage(setup, env);          // handle of the message
//   ...
//   presentation.ScreenEffectRuns();               // the virtual back buffer goes on
//   presentation.m_ScreenColor.Step(bFrozen);
//   presentation.DrawPictures(&g_SDBackBuffer, 0, bFrozen, env);   // behind the blocks
//   presentation.DrawPictures(&g_SDBackBuffer, 1, bFrozen, env);   // in front of the objects
//   presentation.DrawEffects(&g_SDBackBuffer, bFrozen, env);
//   presentation.DrawMessages(&g_SDBackBuffer, bFrozen, env);
//
// Messages and pictures are named by handles, serials from 1 per
// presentation: a handle whose object ended or was removed names nothing,
// and removing it again does nothing. ID look-ups find only the objects shown
// with the use-ID flag, the first in list order.
//
// The surfaces are the scene lists' (Off_Msg, g_PictureSD): the picture list
// and g_PictureSD stay position for position; a message holds its own
// element of Off_Msg. Destroying the presentation releases them.

#include <array>
#include <cstdint>

#include "app/scenes/presentation/effect_obj.h"
#include "app/scenes/presentation/message_obj.h"
#include "app/scenes/presentation/picture_obj.h"
#include "app/scenes/presentation/screen_color.h"
#include "core/containers/checked_list.h"
#include "records/database/runtime/effect_state.h"
#include "stage/objects/drect.h"
#include "stage/services/effect_request.h"
#include "stage/services/message_setup.h"
#include "stage/services/picture_request.h"
#include "stage/services/stage_services.h"

struct DDSURFACEDATA;
struct cPlayScreenEnv;

class cPlayPresentation {
 public:
  cList<cMessageObj> m_MessageList;
  cList<cEffectObj> m_EffectList;
  cList<cPictureObj> m_PictureList;
  cScrEffectState m_ScrEffect;
  cScreenColor m_ScreenColor;

  cPlayPresentation() = default;
  ~cPlayPresentation();
  cPlayPresentation(const cPlayPresentation&) = delete;
  cPlayPresentation& operator=(const cPlayPresentation&) = delete;

  // --- the requests ---
  // A message; with the use-ID flag it replaces the first one of its ID (in
  // its surface when the new text has the same size). The handle is also
  // remembered as the shown message.
  int32_t ShowMessage(const cMessageSetup& setup, const cPlayScreenEnv& env);
  void RemoveMessageById(int32_t id);
  void RemoveShownMessage();
  void RemoveMessage(int32_t handle);

  void ClearEffects();
  void AddEffect(const EFFECTREQUEST& effect);
  void AddHitEffect(int32_t nEffect, const DRECT& a, const DRECT& b, int32_t nScale, int32_t nJitterX,
                    int32_t nJitterY);

  // Every picture and its surface.
  void ClearPictures();
  void HidePicture(int32_t id);
  // The picture's handle; 0 when its file could not be loaded (the program
  // is closing then).
  int32_t ShowPicture(const PICTUREREQUEST& picture, const cPlayScreenEnv& env);
  void RemovePicture(int32_t handle);

  void SetScreenColor(const std::array<int32_t, kScreenColorParams>& params) { m_ScreenColor.Set(params); }
  // Screen effect n in mode (0 forward, 1 reversed, 2 there and back); n 0
  // (or a bad n) stops the running one and the virtual back buffer goes off.
  void StartScreenEffect(int32_t n, int32_t mode, int32_t loop);

  // A stage starts: nothing shown, nothing running.
  void Reset();
  // Every message surface released; messages left in the list draw nothing.
  void ClearMessageSurfaces();

  // --- the draw steps ---
  // 1 while a screen effect is set; the virtual back buffer is switched on
  // then, so the effect can read the finished frame.
  int32_t ScreenEffectRuns();
  void DrawPictures(DDSURFACEDATA* lpDstSD, int32_t level, int32_t bFrozen, const cPlayScreenEnv& env);
  // One sprite batch in list order.
  void DrawEffects(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env);
  void DrawMessages(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env);

  // One frame of the screen effect over the finished frame
  // (screen_effects.cpp); at its end the effect number goes back to 0 and the
  // virtual back buffer goes off, leaving the last frame in the back buffer.
  void RunScreenEffect(int32_t bFrozen, const cPlayScreenEnv& env);

  // The handlers of the screen-effect kinds, by kind (g_ScrEffectHandlers);
  // each 1 when the effect has ended.
  int32_t ScrEffect_None(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_Move(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_ShakeX(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_ShakeY(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_SplitX(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_SplitY(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_WaveX(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_WaveY(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_Blink(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_Rotate(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_Circle(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_Zoom(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_Lens(int32_t bFrozen, const cPlayScreenEnv& env);
  int32_t ScrEffect_Mosaic(int32_t bFrozen, const cPlayScreenEnv& env);

  int32_t ShownMessage() const { return m_nShownMessage; }

 private:
  // The screen effects' common steps: the frame copied into the work
  // surface and the back buffer filled with colour 16; then the run's step
  // unless frozen (the value running from start to end).
  DDSURFACEDATA* TakeFrame(DDSURFACEDATA* lpWorkSD);
  int32_t StepScreenEffect(int32_t bFrozen, int32_t start, int32_t end);
  int32_t StepOverDuration(int32_t bFrozen);
  int32_t StepFromP1ToP2(int32_t bFrozen);
  int32_t ShakeEffect(int32_t bFrozen, int32_t bVertical);
  int32_t SplitEffect(int32_t bFrozen, int32_t bVertical);
  int32_t WaveEffect(int32_t bFrozen, int32_t bVertical);

  cList<cMessageObj>::iterator FindMessage(int32_t handle);
  cList<cMessageObj>::iterator FindMessageById(int32_t id);
  // The position of the picture in the list, -1 when none.
  int32_t FindPicture(int32_t handle) const;
  int32_t FindPictureById(int32_t id) const;
  // The picture at index and its surface and descriptor.
  void ErasePictureAt(int32_t index);

  int32_t m_nNextMessage = 0;
  int32_t m_nNextPicture = 0;
  int32_t m_nShownMessage = 0;
};
