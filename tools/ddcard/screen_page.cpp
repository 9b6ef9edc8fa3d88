/*
 * Draws the screen page: a grid of 16 x 12 blocks filled with palette entries 32 to 223, under
 * either the screen-colour tint sequence or one screen effect, run for frames 0 to nFrame. For an
 * effect, the database's screen-effect list is replaced by two records, the state tables are
 * rebuilt and effect 1 is started. Each frame redraws the grid before the effect runs, so the
 * effect always acts on a fresh grid.
 */
#include "tools/ddcard/screen_page.h"

#include <algorithm>

#include "app/scenes/presentation/play_presentation.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "app/scenes/presentation/screen_color.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/virtual_back_buffer.h"
#include "records/database/database.h"
#include "records/database/effect_kind_tables.h"
#include "records/database/runtime/effect_state_tables.h"
#include "stage/objects/graphic_source.h"

namespace {

constexpr int32_t kBlock = 40;

// Screen effect 1 of kind with the editor's defaults.
void UseKind(int32_t kind) {
  // Record 0 is kind 0, so only index 1 holds the chosen kind.
  g_Database.m_ScrEffects.assign(2, cScrEffect());
  g_Database.m_ScrEffects.CheckedVectorAt(0).m_nKind = 0;
  cScrEffect& effect = g_Database.m_ScrEffects.CheckedVectorAt(1);
  effect.m_nKind = kind;
  for (int32_t i = 0; i < cEffectSettings::kParams; ++i) {
    // A kind outside 1..kScrEffectKinds, including 0, gets all parameters 0; kind k reads row k-1
    // of the defaults table.
    effect.m_nParams[i] = kind >= 1 && kind <= kScrEffectKinds ? g_ScrEffectParams[kind - 1][i].nDefault : 0;
  }
  BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
}

void DrawTint(int32_t nFrame) {
  cScreenColor tint;
  for (int32_t frame = 0; frame <= nFrame; ++frame) {
    // The tint changes only at frames 0, 60 and 130, and Step(0) advances it after the grid is
    // drawn on each frame.
    if (frame == 0) tint.Set({255, 64, 0, 60, 0, 10, 0, 0});
    if (frame == 60) tint.Set({0, 0, 0, 0, 1, 10, 0, 0});
    if (frame == 130) tint.Set({0, 0, 255, 80, 0, 3, 1, 3});
    DrawBlockFrame();
    tint.Step(0);
  }
}

}  // namespace

void DrawBlockFrame() {
  for (int32_t by = 0; by < 480 / kBlock; ++by) {
    for (int32_t bx = 0; bx < 640 / kBlock; ++bx) {
      // Block (bx, by) gets colour 32 + bx + 16*by, so block (3, 2) is 32+3+32 = 67.
      DDFillRect(&g_SDBackBuffer, bx * kBlock, by * kBlock, kBlock, kBlock,
                 static_cast<uint32_t>(32 + bx + by * (640 / kBlock)));
    }
  }
}

void DrawScreenPage(int32_t nKind, int32_t nFrame) {
  // The tint page uses neither the presentation nor the screen-effect records.
  if (nKind == kScreenPageTint) {
    DrawTint(nFrame);
    return;
  }
  // The value 14 is handled above; other kinds are clamped, so a kind past the table runs the last
  // kind and a negative one runs kind 0.
  UseKind(std::clamp(nKind, 0, kScrEffectKinds));
  cPlayScreenEnv env;
  env.graphics.bDirectDraw = lpDTCon == nullptr ? 1 : 0;
  SelectCharaEffectSurfaces(env.graphics);
  cPlayPresentation presentation;
  presentation.StartScreenEffect(1, 0, 1);
  for (int32_t frame = 0; frame <= nFrame; ++frame) {
    presentation.ScreenEffectRuns();
    DrawBlockFrame();
    presentation.RunScreenEffect(0, env);
  }
  DDSetVirBackBuffer(0);
}
