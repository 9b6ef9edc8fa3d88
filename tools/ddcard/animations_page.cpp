/*
 * Draws the animations page by loading the database, building the effect steps and loading the
 * effect images. It then queues three hit effects at different scales and eight pictures in a play
 * presentation and redraws them for frames 0 to nFrame. Each pass clears to colour 16, then draws
 * the picture pass with argument 0, the effects, and the picture pass with argument 1, so the
 * image left is frame nFrame's. The presentation's scope ends before ReleaseStageImages runs.
 */
#include "tools/ddcard/animations_page.h"

#include "app/scenes/presentation/play_presentation.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "app/scenes/stage_play/stage_images.h"
#include "core/math/truncate.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/screen_surfaces.h"
#include "records/database/database.h"
#include "records/database/runtime/anime_steps.h"
#include "tools/sample/data/sample_database.h"

namespace {

// Scales the hit effect's record size by percent and rounds half up: a width of 32 at 150 gives
// 32*150*0.01+0.5 = 48.5, which truncates to 48.
EFFECTREQUEST Effect(int32_t percent, double x, double y) {
  const cEffect& record = g_Database.m_Effects.CheckedVectorAt(kEffectHit);
  EFFECTREQUEST e;
  e.nEffect = static_cast<int16_t>(kEffectHit);
  e.dX = x;
  e.dY = y;
  e.nWidth = TruncToInt(record.m_nWidth * percent * 0.01 + 0.5);
  e.nHeight = TruncToInt(record.m_nHeight * percent * 0.01 + 0.5);
  return e;
}

// Builds a request for picture 1 at block (bx, by) with the given position mode and scale.
PICTUREREQUEST Picture(int32_t mode, int32_t percent, int32_t bx, int32_t by) {
  PICTUREREQUEST r;
  r.nPicture = 1;
  r.nPosMode = mode;
  r.nBlockX = bx;
  r.nBlockY = by;
  r.nPercent = percent;
  r.nDurationMode = 1;
  r.nStay = 1;
  return r;
}

}  // namespace

void DrawAnimationsPage(int32_t nFrame) {
  g_Database.LoadFiles();
  BuildEffectSteps(g_EffectSteps);
  LoadEffectImages();
  cPlayScreenEnv env;
  // bDirectDraw is 1 exactly when lpDTCon is null.
  env.graphics.bDirectDraw = lpDTCon == nullptr ? 1 : 0;
  {
    cPlayPresentation presentation;
    presentation.AddEffect(Effect(100, 16, 16));
    presentation.AddEffect(Effect(150, 96, 16));
    presentation.AddEffect(Effect(50, 200, 16));
    presentation.ShowPicture(Picture(3, 100, 0, 3), env);
    presentation.ShowPicture(Picture(3, 150, 5, 3), env);
    presentation.ShowPicture(Picture(3, 50, 12, 3), env);
    // Modes 0 to 4 go on block row 10 at block x 2, 5, 8, 11 and 14.
    for (int32_t mode = 0; mode <= 4; ++mode) presentation.ShowPicture(Picture(mode, 100, 2 + 3 * mode, 10), env);
    // The loop runs nFrame+1 times, and each pass repaints the whole screen; a negative nFrame
    // draws nothing on the back buffer.
    for (int32_t frame = 0; frame <= nFrame; ++frame) {
      DDFillRect(&g_SDBackBuffer, 0, 0, 640, 480, 16);
      presentation.DrawPictures(&g_SDBackBuffer, 0, 0, env);
      presentation.DrawEffects(&g_SDBackBuffer, 0, env);
      presentation.DrawPictures(&g_SDBackBuffer, 1, 0, env);
    }
  }
  ReleaseStageImages();
}
