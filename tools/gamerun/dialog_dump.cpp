/*
 * Builds the frame a dialog dump writes. Each window pixel samples the last presented frame,
 * scaled into the rectangle the presenter gives it, and blends the dialog layer's ARGB pixel over
 * that sample by its alpha.
 */
#include "tools/gamerun/dialog_dump.h"

#include "platform/dd/frame_presenter.h"

namespace {

// One channel of SDL's alpha blend: source over destination by the source's alpha.
uint32_t BlendDumpChannel(uint32_t src, uint32_t dst, uint32_t alpha) {
  // Adding 127 before dividing rounds to nearest: src 255, dst 0 and alpha 128 give 32767 / 255 =
  // 128.
  return (src * alpha + dst * (255 - alpha) + 127) / 255;
}

uint32_t BlendDumpPixel(uint32_t argb, uint32_t rgb) {
  const uint32_t alpha = argb >> 24;
  uint32_t out = 0;
  // Shifts 0, 8 and 16 cover blue, green and red; the alpha byte is not copied, so the top byte
  // stays 0.
  for (int shift = 0; shift <= 16; shift += 8) {
    out |= BlendDumpChannel((argb >> shift) & 0xFF, (rgb >> shift) & 0xFF, alpha) << shift;
  }
  return out;
}

}  // namespace

std::vector<uint32_t> ComposeDialogFrame(const cHandoffFrame& last, const cDialogLayer& layer) {
  constexpr int32_t kW = cDialogLayer::kWidth;
  constexpr int32_t kH = cDialogLayer::kHeight;
  // A frame is used only with a nonzero serial and a pixel count matching its size.
  const bool hasFrame = last.nSerial != 0 && last.nWidth > 0 && last.nHeight > 0 &&
                        last.pixels.size() == static_cast<std::size_t>(last.nWidth) * last.nHeight;
  // Without a frame the layer covers the whole window over black.
  const SDL_Rect rect = hasFrame ? cFramePresenter::FrameRect(kW, kH, last.nWidth, last.nHeight) : SDL_Rect{0, 0, kW, kH};
  std::vector<uint32_t> shown(static_cast<std::size_t>(kW) * kH, 0);
  if (rect.w <= 0 || rect.h <= 0) return shown;
  for (int32_t y = rect.y; y < rect.y + rect.h && y < kH; ++y) {
    for (int32_t x = rect.x; x < rect.x + rect.w && x < kW; ++x) {
      if (x < 0 || y < 0) continue;
      uint32_t rgb = 0;
      if (hasFrame) {
        // Nearest sampling: offsets within rect map linearly onto the frame's columns and rows.
        const int32_t fx = (x - rect.x) * last.nWidth / rect.w;
        const int32_t fy = (y - rect.y) * last.nHeight / rect.h;
        rgb = last.pixels[static_cast<std::size_t>(fy) * last.nWidth + fx] & 0xFFFFFF;
      }
      const uint32_t argb = layer.At((x - rect.x) * kW / rect.w, (y - rect.y) * kH / rect.h);
      shown[static_cast<std::size_t>(y) * kW + x] = BlendDumpPixel(argb, rgb);
    }
  }
  return shown;
}
