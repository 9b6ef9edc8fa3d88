#pragma once
// The play screen's presentation objects in a tiny stage: a built StageWorld
// whose hero stands at a known place under a fractional scroll, the scene
// lists of surfaces emptied before and after, and (OpenDisplay) a display in
// one mode with font 1 of the font tests, Accessory.bmp as a sheet of one
// colour and a 640 x 480 destination of the ground colour.
//
//   class MyTest : public PresentationWorld {};
//   TEST_F(MyTest, Draws) {
//     OpenDisplay(kAllModes[0]);
//     cMessageObj message(setup, env_);
//     message.Draw(&world_->dst, 0, env_);
//   }

#include <memory>

#include "app/scenes/presentation/play_screen_env.h"
#include "support/stage_world.h"
#include "support/display/display_fixture.h"
#include "support/display/font_fixture.h"

// Where the hero's screen rectangle lies at the world's scroll of
// (100.7, 40.2): left 396, top 258, 32 x 48.
inline constexpr int32_t kHeroLeft = 396;
inline constexpr int32_t kHeroTop = 258;
inline constexpr int32_t kHeroW = 32;
inline constexpr int32_t kHeroH = 48;
// Modes the presentation's tests name.
inline constexpr cDisplayMode kDirect3D32{1, 32, 1};
inline constexpr cDisplayMode kDirectDraw32{0, 32, 1};
inline constexpr cDisplayMode kDirectDraw8{0, 8, 0};

// Accessory.bmp's colour.
inline constexpr uint32_t kAccessoryColour = 60;

class PresentationWorld : public StageWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  void OpenDisplay(const cDisplayMode& mode);
  void CloseDisplay();
  // Palette colour c as a surface like the destination stores it.
  uint32_t Pixel(uint32_t c);
  // How many pixels of the w x h box at (x, y) of the destination are not
  // the ground.
  int32_t Drawn(int32_t x, int32_t y, int32_t w, int32_t h);

  cPlayScreenEnv env_;
  std::unique_ptr<cFontWorld> world_;
};
