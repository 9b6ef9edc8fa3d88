// The picture of a dialog dump: the layer blended over the last frame as the
// presenter blends it, black where no frame was presented yet, and a frame of
// another size scaled into the window as the presenter places it.

#include <gtest/gtest.h>

#include <vector>

#include "tools/gamerun/dialog_dump.h"

namespace {

cHandoffFrame FilledFrame(int32_t w, int32_t h, uint32_t rgb) {
  cHandoffFrame frame;
  frame.nWidth = w;
  frame.nHeight = h;
  frame.pixels.assign(static_cast<std::size_t>(w) * h, rgb);
  frame.nSerial = 1;
  return frame;
}

uint32_t ShownAt(const std::vector<uint32_t>& shown, int32_t x, int32_t y) {
  return shown.at(static_cast<std::size_t>(y) * cDialogLayer::kWidth + x);
}

TEST(GamerunDialogDumpTest, TheLayerIsBlendedOverTheLastFrameByItsAlpha) {
  cDialogLayer layer;
  layer.Put(10, 10, 0xFF00FF00);  // opaque green
  layer.Put(11, 10, 0x80000000);  // half black
  layer.Put(12, 10, 0x00FFFFFF);  // transparent white
  const struct {
    const char* name;
    cHandoffFrame frame;
    uint32_t under;  // what shows where the layer is transparent
  } cases[] = {
      {"frame", FilledFrame(640, 480, 0xC86432), 0xC86432},
      {"none yet", cHandoffFrame{}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> shown = ComposeDialogFrame(c.frame, layer);
    ASSERT_EQ(shown.size(), 640u * 480u);
    EXPECT_EQ(ShownAt(shown, 10, 10), 0x00FF00u);
    EXPECT_EQ(ShownAt(shown, 12, 10), c.under);
    EXPECT_EQ(ShownAt(shown, 639, 479), c.under);
  }
  // 0x80 of black over (200, 100, 50): each channel times 127/255, rounded.
  EXPECT_EQ(ShownAt(ComposeDialogFrame(FilledFrame(640, 480, 0xC86432), layer), 11, 10), 0x643219u);
}

TEST(GamerunDialogDumpTest, ASmallerFrameIsScaledIntoTheWindowUnderTheLayer) {
  cHandoffFrame frame = FilledFrame(320, 240, 0x000000);
  frame.pixels[0] = 0xFFFFFF;  // the top left pixel covers 2 x 2 of the window
  cDialogLayer layer;
  layer.Put(639, 479, 0xFF0000FF);
  const std::vector<uint32_t> shown = ComposeDialogFrame(frame, layer);
  EXPECT_EQ(ShownAt(shown, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(ShownAt(shown, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(ShownAt(shown, 2, 0), 0u);
  EXPECT_EQ(ShownAt(shown, 639, 479), 0x0000FFu);
}

}  // namespace
