/*
 * Prepares and tears down the world the presentation tests draw in. SetUp builds a 60 x 40 stage,
 * places the hero at a fixed fractional spot with its graphic box, and gives both scrolls
 * fractional positions. OpenDisplay first closes any earlier display, then opens a 640 x 480 font
 * world with font 1 and a 256 x 256 Accessory sheet of one colour. CloseDisplay returns at once
 * when no world is open, so TearDown can always call it. Pixel and Drawn let tests compare
 * destination pixels against the ground colour and palette colours.
 */
#include "tests/app/scenes/presentation/presentation_world.h"

#include "app/scenes/scene_surfaces.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/surface_containers.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"

namespace {

// Each list's surfaces are released before the list is cleared, so no surface is left without an
// entry; the bitmap lists are only cleared.
void EmptySceneLists() {
  DDReleaseSurfaces_List(Off_Msg);
  Off_Msg.clear();
  g_MsgBmp.clear();
  DDReleaseSurfaces_List(g_PictureSD);
  g_PictureSD.clear();
  g_PictureBmp.clear();
}

}  // namespace

void PresentationWorld::SetUp() {
  StageWorld::SetUp();
  EmptySceneLists();
  cStageLayout layout;
  layout.nWidth = 60;
  layout.nHeight = 40;
  ASSERT_TRUE(Build(layout));
  cHero& hero = Hero();
  hero.m_bFlying = 0;
  hero.m_dX = 500.5;
  hero.m_dY = 300.25;
  hero.m_nGraphicOffsetX = 4;
  hero.m_nGraphicOffsetY = 2;
  hero.m_nGraphicW = kHeroW;
  hero.m_nGraphicH = kHeroH;
  play_.m_ScrollX.m_dPos = 100.7;
  play_.m_ScrollY.m_dPos = 40.2;
  env_.lpPlay = &play_;
}

void PresentationWorld::TearDown() {
  CloseDisplay();
  EmptySceneLists();
  StageWorld::TearDown();
}

void PresentationWorld::OpenDisplay(const cDisplayMode& mode) {
  CloseDisplay();
  world_ = std::make_unique<cFontWorld>(mode, 640, 480);
  ASSERT_TRUE(world_->ok());
  world_->CreateFont(g_Fonts[1], 0);
  DDSURFACEDATA& accessory = g_SDTable[kBmpAccessory];
  ASSERT_TRUE(DDCreateSurface(&accessory, 256, 256, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&accessory, kAccessoryColour);
}

void PresentationWorld::CloseDisplay() {
  if (world_ == nullptr) return;
  EmptySceneLists();
  DDReleaseSurface(&g_SDTable[kBmpAccessory]);
  g_Fonts[1].Release();
  world_.reset();
}

uint32_t PresentationWorld::Pixel(uint32_t c) {
  DDSURFACEDATA probe;
  // A 1 x 1 probe filled with c and read back gives c as the current mode stores it, so tests
  // compare stored pixels rather than palette values.
  DDCreateSurface(&probe, 1, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
  DDFillSurface(&probe, c);
  const uint32_t pixel = PixelAt(probe, 0, 0);
  DDReleaseSurface(&probe);
  return pixel;
}

int32_t PresentationWorld::Drawn(int32_t x, int32_t y, int32_t w, int32_t h) {
  int32_t n = 0;
  for (int32_t j = y; j < y + h; ++j) {
    for (int32_t i = x; i < x + w; ++i) {
      // Points outside the 640 x 480 destination are skipped, so a box may reach past an edge and
      // only its inside is counted.
      if (i >= 0 && j >= 0 && i < 640 && j < 480 && PixelAt(world_->dst, i, j) != world_->ground) ++n;
    }
  }
  return n;
}
