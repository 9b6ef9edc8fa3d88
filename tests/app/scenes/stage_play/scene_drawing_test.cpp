// The scene's own drawing facts on a built stage: which displays keep the
// colour groups' first shade in the lists the scene draws from, and what the
// pause hides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/dd/screen_surfaces.h"
#include "records/settings/system_data.h"
#include "stage/objects/chara_draw_list.h"
#include "support/display/display_fixture.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

std::vector<uint32_t> BackBufferPixels() {
  std::vector<uint32_t> pixels;
  pixels.reserve(640 * 480);
  for (int32_t y = 0; y < 480; ++y) {
    for (int32_t x = 0; x < 640; ++x) pixels.push_back(PixelAt(g_SDBackBuffer, x, y));
  }
  return pixels;
}

struct PaletteCyclesRow {
  const char* what;
  cDisplayMode mode;
  int32_t bPaletteAnimation;
  int32_t bCycles;
};

void PrintTo(const PaletteCyclesRow& row, std::ostream* os) { *os << row.what; }

// Only an 8-bit DirectDraw display animates the palette itself; elsewhere the
// hero rectangles and distance ranges step their shades by frame.
const PaletteCyclesRow kPaletteCyclesRows[] = {
    {"DirectDraw 8, palette animation on", {0, 8, 0}, 1, 1},
    {"DirectDraw 8, palette animation off", {0, 8, 0}, 0, 0},
    {"DirectDraw 32, palette animation on", {0, 32, 1}, 1, 0},
    {"Direct3D 32, palette animation on", {1, 32, 1}, 1, 0},
};

class ScenePaletteCyclesTest : public StageSceneTest, public ::testing::WithParamInterface<PaletteCyclesRow> {
 protected:
  ScenePaletteCyclesTest() { mode_ = GetParam().mode; }
};

TEST_P(ScenePaletteCyclesTest, BothListsKnowWhetherThePaletteCyclesByItself) {
  const PaletteCyclesRow& row = GetParam();
  SCOPED_TRACE(row.what);
  EnterStage("w01-1", 3, 2, [&] { g_SystemData.m_bPaletteAnimation = row.bPaletteAnimation; });
  EXPECT_EQ(scene_->m_FrameDraw.bPaletteCycles, row.bCycles);
  EXPECT_EQ(scene_->m_PreviewDraw.bPaletteCycles, row.bCycles);
  // A stage's reset empties the lists but keeps the display facts.
  scene_->Services().ResetPresentation();
  EXPECT_EQ(scene_->m_FrameDraw.bPaletteCycles, row.bCycles);
  EXPECT_EQ(scene_->m_PreviewDraw.bPaletteCycles, row.bCycles);
}

INSTANTIATE_TEST_SUITE_P(Displays, ScenePaletteCyclesTest, ::testing::ValuesIn(kPaletteCyclesRows));

using SceneDrawingTest = StageSceneTest;

// With the project's hide-the-stage setting the pause menu's screen shows the
// background layers and nothing of the stage: not one object, block or gauge.
TEST_F(SceneDrawingTest, TheHiddenPauseDrawsOnlyTheBackgroundLayers) {
  EnterStage("w01-1", 3, 2);
  g_SystemData.m_bPauseHideStage = 1;
  scene_->m_nPhase = kStagePause;
  const CHARADRAW* hero = nullptr;
  for (const CHARADRAW& entry : scene_->m_PreviewDraw.Entries) {
    if (entry.nKind == kDrawLivingChara) {
      hero = &entry;
      break;
    }
  }
  ASSERT_NE(hero, nullptr);

  scene_->ScreenEnv().drawLayers();
  const std::vector<uint32_t> layers = BackBufferPixels();
  const struct {
    const char* what;
    int32_t bNoHide;
    bool bObjects;
  } rows[] = {
      {"hidden", 0, false},
      {"the caller shows the stage", 1, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    scene_->Draw(row.bNoHide, 1, 0, 0);
    const std::vector<uint32_t> drawn = BackBufferPixels();
    int32_t heroDots = 0;
    for (int32_t y = std::max(hero->rcScreen.top, 0); y <= std::min(hero->rcScreen.bottom, 479); ++y) {
      for (int32_t x = std::max(hero->rcScreen.left, 0); x <= std::min(hero->rcScreen.right, 639); ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
        heroDots += drawn[at] != layers[at] ? 1 : 0;
      }
    }
    EXPECT_EQ(heroDots > 0, row.bObjects);
    if (!row.bObjects) {
      EXPECT_TRUE(drawn == layers);
    }
  }
}

}  // namespace
