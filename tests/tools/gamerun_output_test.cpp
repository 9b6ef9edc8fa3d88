// The JSON lines of build/gamerun: the keys of each kind in their order, CP932
// text printed as UTF-8, and the frame hash.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/thread/messages.h"
#include "tools/gamerun/gamerun_output.h"

namespace {

std::string Utf8Text(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(GamerunOutputTest, EachKindHasItsKeysInOrder) {
  std::ostringstream out;
  cGamerunOutput output(out);
  output.Window(0, {Utf8Text(u8"ピコ"), true, false, 10, 20, 640, 480, true});
  output.Frame(1, 4294967295u, 0x0123456789abcdefull);
  // "終了" in CP932, whatever the literal charset.
  output.Box(2, "\x8f\x49\x97\xb9", "\x8f\x49\x97\xb9\n", "no", false);
  output.Dialog(3, "browser", 0, true);
  output.DialogDump(3, "103", "dialog_001.bmp");
  output.Request(4, WM_APP_PLAY_SOUND, 7, -1);
  output.Editor(1, 1, 4242);
  output.Exit(5, 16, 1, "quit");
  const std::string expected = Utf8Text(
      u8"{\"kind\":\"window\",\"frame\":0,\"title\":\"ピコ\",\"shown\":true,\"fullscreen\":false,\"x\":10,\"y\":20,"
      u8"\"w\":640,\"h\":480,\"resizable\":true}\n"
      u8"{\"kind\":\"frame\",\"frame\":1,\"tick\":4294967295,\"hash\":\"0123456789abcdef\"}\n"
      u8"{\"kind\":\"box\",\"frame\":2,\"caption\":\"終了\",\"text\":\"終了\\n\",\"answer\":\"no\",\"scripted\":false}\n"
      u8"{\"kind\":\"dialog\",\"frame\":3,\"dialog\":\"browser\",\"result\":0,\"scripted\":true}\n"
      u8"{\"kind\":\"dialog-dump\",\"frame\":3,\"dialog\":\"103\",\"file\":\"dialog_001.bmp\"}\n"
      u8"{\"kind\":\"request\",\"frame\":4,\"message\":1029,\"wParam\":7,\"lParam\":-1}\n"
      u8"{\"kind\":\"editor\",\"data\":1,\"value\":1,\"window\":4242}\n"
      u8"{\"kind\":\"exit\",\"frame\":5,\"tick\":16,\"code\":1,\"reason\":\"quit\"}\n");
  EXPECT_EQ(out.str(), expected);
}

// A frame whose width is no multiple of the lanes, so the last pixels take the tail.
std::vector<uint32_t> HashFrame() {
  std::vector<uint32_t> pixels(641 * 3);
  uint32_t value = 12345;
  for (uint32_t& pixel : pixels) pixel = (value = value * 1103515245u + 12345u) & 0xFFFFFFu;
  return pixels;
}

TEST(GamerunOutputTest, TheFrameHashSeesEveryColourBitOfEveryPixelInItsPlace) {
  const std::vector<uint32_t> frame = HashFrame();
  const uint64_t hash = FrameHash(frame);
  EXPECT_EQ(FrameHash(HashFrame()), hash);
  // The first pixel of each lane, the middle, and the tail's pixels.
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, frame.size() / 2,
                               frame.size() - 3, frame.size() - 1}) {
    for (int bit = 0; bit < 32; ++bit) {
      std::vector<uint32_t> changed = frame;
      changed[at] ^= 1u << bit;
      if (bit >= 24) {
        EXPECT_EQ(FrameHash(changed), hash) << "pixel " << at << ": the top byte never counts";
      } else {
        EXPECT_NE(FrameHash(changed), hash) << "pixel " << at << ", bit " << bit;
      }
    }
  }
  // Swapped pixels, in one lane and across lanes; frames of another size.
  for (const std::size_t step : {std::size_t{1}, std::size_t{4}}) {
    std::vector<uint32_t> swapped = frame;
    std::swap(swapped[10], swapped[10 + step]);
    EXPECT_NE(FrameHash(swapped), hash) << "pixels " << step << " apart swapped";
  }
  EXPECT_NE(FrameHash({}), FrameHash({0}));
  EXPECT_NE(FrameHash({0}), FrameHash({0, 0}));
  EXPECT_NE(FrameHash({0, 0, 0, 0}), FrameHash({0, 0, 0, 0, 0}));
  EXPECT_EQ(HashHex(0xabcull), "0000000000000abc");
}

}  // namespace
