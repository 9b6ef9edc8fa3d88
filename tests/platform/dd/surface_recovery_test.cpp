/*
 * Checks how surfaces come back after a lost device. The fixture writes a 3x2 24-bit BMP whose
 * pixel (2, 1) differs from the rest, and installs font hooks that count loss and restore calls.
 * The Direct3D tests create surfaces of three kinds, simulate a loss, and check what
 * DDRestoreSurface does with each: file surfaces are reloaded, video render targets come back
 * empty with bLost set, and system memory keeps its pixels. The DirectDraw test drives DDInit,
 * DDLoadBitmapList and DDRestore at 8 and 32 bits. The last test shows each restore call does
 * nothing in the other display mode.
 */
#include "platform/dd/surface_recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers/checked_vector.h"
#include "core/log/ec_log.h"
#include "platform/dd/bitmap_data.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "platform/dd/screen_surfaces.h"
#include "core/mesbox/mesbox.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "support/temp_dir.h"
#include "support/display/display_fixture.h"
#include "tools/sample/media/bmp_writer.h"

namespace {

// Counted by the hooks installed in SetUp and reset there, so every test starts from zero.
int g_fontsLost = 0;
int g_fontsRestored = 0;

class SurfaceRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fontsLost = g_fontsRestored = 0;
    // Both lambdas capture nothing; TearDown installs null hooks so no later test keeps counting
    // into these globals.
    SetFontRestoreHooks([] { ++g_fontsLost; }, [] { ++g_fontsRestored; });
    cRgbImage image(3, 2, {10, 20, 30});
    // {200, 100, 50} is 0xC86432 as RGB, the value the restored file surfaces must show at (2, 1)
    // with alpha 0xFF.
    image.Set(2, 1, {200, 100, 50});
    const std::vector<uint8_t> bytes = EncodeBmp24(image);
    WriteFileBytes(dir_.path() / "pic.bmp", std::string(bytes.begin(), bytes.end()));
    picture_ = dir_.file("pic.bmp");
  }
  void TearDown() override { SetFontRestoreHooks(nullptr, nullptr); }

  TempDir dir_;
  std::string picture_;
};

// Records kept by value in a vector grown one by one, then a device loss: the
// restore reaches each record where it lives now.
TEST_F(SurfaceRecoveryTest, Direct3DRecreatesEveryTextureAfterAReset) {
  ScopedDisplay display({1, 32, 1});
  cVector<DDSURFACEDATA> surfaces;
  for (int i = 0; i < 200; ++i) {
    surfaces.emplace_back();
    DDSURFACEDATA& sd = surfaces.back();
    // The kind is chosen by i % 3: 67 file surfaces (i % 2 alternates their flag), 67 video render
    // targets and 66 system-memory surfaces out of 200.
    switch (i % 3) {
      case 0: ASSERT_EQ(DDCreateSurfaceFromFile(&sd, picture_.c_str(), 1, 32, 0, i % 2, nullptr, 0, 0, 0, 0), 0); break;
      case 1: ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)); break;
      default: ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 1, 0, DTMEMORYTYPE_SYSTEM, nullptr, 0)); break;
    }
    // File surfaces keep their picture; only the created ones are filled so each kind has a known
    // pixel to check.
    if (i % 3 != 0) DDFillSurfaceRGB(&sd, 0xFF123456);
  }
  SimulateDeviceLoss();
  TempDir logDir;
  // The log is open only around the failing restore, so the file holds just its message.
  SetEcLog(1, logDir.file("EC_Game.txt").c_str());
  EXPECT_EQ(DDRestoreSurface(), 0);  // still lost
  SetEcLog(0, "");
  // The failed restore must have written its expected log line.
  EXPECT_NE(ReadFileBytes(logDir.file("EC_Game.txt")).find("リセット可能な状態ではありません"), std::string::npos);
  SimulateDeviceResettable();
  // Only after the device becomes resettable does the restore report success.
  EXPECT_EQ(DDRestoreSurface(), 1);
  // Each of the two restore calls ran the loss hook, but the restore hook ran only after the
  // successful one.
  EXPECT_EQ(g_fontsLost, 2);
  EXPECT_EQ(g_fontsRestored, 1);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    DDSURFACEDATA& sd = surfaces.CheckedVectorAt(i);
    ASSERT_NE(sd.Pixels(), nullptr);
    switch (i % 3) {
      case 0:
        EXPECT_EQ(PixelAt(sd, 2, 1), 0xFFC86432u);  // the picture again
        EXPECT_EQ(sd.bLost, 0);
        break;
      case 1:
        EXPECT_EQ(PixelAt(sd, 0, 0), 0u);  // empty: its owner redraws it
        EXPECT_EQ(sd.bLost, 1);
        break;
      default:
        EXPECT_EQ(PixelAt(sd, 0, 0), 0xFF123456u);  // system memory keeps its pixels
        break;
    }
  }
  // The back buffer is recreated along with the listed surfaces.
  ASSERT_NE(g_SDBackBuffer.Pixels(), nullptr);
}

TEST_F(SurfaceRecoveryTest, DirectDrawReloadsPicturesFlagsEmptySurfacesAndSetsThePaletteAgain) {
  // Entry 0 loads the picture into ordinary memory, entry 1 is a 2x2 surface with no picture
  // behind it, and entry 2 loads the same picture into system memory.
  BITMAPDATA table[3] = {};
  std::snprintf(table[0].szFileName, sizeof table[0].szFileName, "%s", picture_.c_str());
  std::snprintf(table[1].szFileName, sizeof table[1].szFileName, "E");
  table[1].nWidth = table[1].nHeight = 2;
  std::snprintf(table[2].szFileName, sizeof table[2].szFileName, "%s", picture_.c_str());
  table[2].bSystemMemory = 1;
  for (int32_t bpp : {8, 32}) {
    SCOPED_TRACE(bpp);
    DDSURFACEDATA surfaces[3];
    // Every message box is answered with 1, so DDInit runs without a user.
    SetMesBoxAnswerer([](const std::string&, const std::string&, unsigned) { return 1; });
    ASSERT_TRUE(DDInit(0, g_hWnd, 640, 480, bpp, 0, 0, 1, 60, 0, surfaces, table, 3));
    // Entry i gets red i, so after the restore entry 200 must read {200, 1, 2, 0} in 8-bit mode.
    for (int i = 0; i < 256; ++i) g_PaletteWork[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), 1, 2, 0};
    const int32_t all[] = {0, 1, 2};
    ASSERT_TRUE(DDLoadBitmapList(surfaces, all, 3));
    DDFillSurfaceRGB(&surfaces[2], 7);  // drawn over: kept, not reloaded
    const uint32_t picturePixel = PixelAt(surfaces[0], 2, 1);
    EXPECT_TRUE(DDRestore());  // nothing lost: nothing happens
    // The loss drops the pixels of surface 0, which the next line confirms before the restore.
    SimulateDirectDrawLoss();
    EXPECT_EQ(surfaces[0].Pixels(), nullptr);
    EXPECT_TRUE(DDRestore());
    EXPECT_EQ(PixelAt(surfaces[0], 2, 1), picturePixel);
    EXPECT_EQ(surfaces[0].bLost, 0);
    EXPECT_EQ(surfaces[1].bLost, 1);
    EXPECT_EQ(surfaces[2].bLost, 0);
    EXPECT_EQ(PixelAt(surfaces[2], 0, 0), 7u);
    if (bpp == 8) {
      EXPECT_EQ(g_lpDDPalette->Entries()[200], (PALETTEENTRY{200, 1, 2, 0}));
    }
    // SetUp runs once for both passes, so the counter reads 1 after the 8-bit pass and 2 after the
    // 32-bit pass.
    EXPECT_EQ(g_fontsRestored, bpp == 8 ? 1 : 2);
    DDReleaseAll();
    SetMesBoxAnswerer(nullptr);
  }
}

// A full-screen program asks for a restore whenever it is activated again; a
// device that was not lost keeps every surface as it is.
TEST_F(SurfaceRecoveryTest, Direct3DWithoutALossKeepsEverySurface) {
  ScopedDisplay display({1, 32, 1});
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurfaceRGB(&sd, 0xFF123456);
  EXPECT_EQ(DDRestoreSurface(), 1);
  ASSERT_NE(sd.Pixels(), nullptr);
  EXPECT_EQ(PixelAt(sd, 0, 0), 0xFF123456u);
  EXPECT_EQ(sd.bLost, 0);
  EXPECT_EQ(g_fontsLost, 0);
  ASSERT_NE(g_SDBackBuffer.Pixels(), nullptr);
  DDReleaseSurface(&sd);
}

// In DirectDraw mode the Direct3D restore still returns 1, and in Direct3D mode DDRestore returns
// true without running the font restore hook.
TEST_F(SurfaceRecoveryTest, EachRestoreIsANoOpInTheOtherMode) {
  {
    ScopedDisplay display({0, 32, 1});
    EXPECT_EQ(DDRestoreSurface(), 1);
  }
  ScopedDisplay display({1, 32, 1});
  EXPECT_TRUE(DDRestore());
  EXPECT_EQ(g_fontsRestored, 0);
}

}  // namespace
