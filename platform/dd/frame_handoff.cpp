/*
 * Converts a pixel store into 0x00RRGGBB pixels and passes finished frames from one thread to
 * another through a single mutex-guarded slot. ConvertFrame fills a caller-owned frame, Post swaps
 * it into the slot and numbers it, and TakeNewest swaps the slot out only when a post has arrived
 * since the last take. Frames move only by swapping buffers, so each side gets the other's old
 * buffer back to reuse. Clear empties the slot and restarts the numbering.
 */
#include "platform/dd/frame_handoff.h"

#include <array>
#include <memory>

#include "platform/dd/pixel_format.h"

cFrameHandoff g_FrameHandoff;

namespace {

// One table per 16-bit layout, built on first use.
const uint32_t* Table16(ePixelFormat format) {
  // Indexed by the format's numeric value, so that value must lie in 0..5.
  static std::array<std::unique_ptr<uint32_t[]>, 6> tables;
  static std::mutex lock;
  // The lock is held while a table is built, so two threads never fill the same table; the first
  // call for a format pays 65536 conversions.
  const std::lock_guard<std::mutex> guard(lock);
  auto& table = tables[static_cast<std::size_t>(format)];
  if (!table) {
    table.reset(new uint32_t[65536]);
    // The top byte is masked off so entries match the frame's 0x00RRGGBB layout.
    for (uint32_t p = 0; p < 65536; ++p) table[p] = PixelToArgb(p, format) & 0xFFFFFFu;
  }
  return table.get();
}

}  // namespace

void ConvertFrame(const cPixelStore& store, const PALETTEENTRY* palette, cHandoffFrame* frame) {
  if (frame == nullptr || store.Empty()) return;
  frame->nWidth = store.Width();
  frame->nHeight = store.Height();
  // The product is taken in size_t so large sides do not overflow int.
  const std::size_t count = static_cast<std::size_t>(store.Width()) * static_cast<std::size_t>(store.Height());
  frame->pixels.resize(count);
  uint32_t* out = frame->pixels.data();
  switch (store.BytesPerPixel()) {
    case 1: {
      uint32_t colours[256] = {};
      // With a null palette all 256 colours stay 0, so the frame comes out black.
      for (int i = 0; palette != nullptr && i < 256; ++i) {
        colours[i] = static_cast<uint32_t>(palette[i].peRed) << 16 | static_cast<uint32_t>(palette[i].peGreen) << 8 |
                     palette[i].peBlue;
      }
      const uint8_t* in = store.Bits();
      for (std::size_t i = 0; i < count; ++i) out[i] = colours[in[i]];
      break;
    }
    case 2: {
      const uint32_t* table = Table16(store.Format());
      const auto* in = reinterpret_cast<const uint16_t*>(store.Bits());
      for (std::size_t i = 0; i < count; ++i) out[i] = table[in[i]];
      break;
    }
    default: {
      const auto* in = reinterpret_cast<const uint32_t*>(store.Bits());
      // Any width other than 1 or 2 bytes is read as 32-bit words with the top byte dropped.
      for (std::size_t i = 0; i < count; ++i) out[i] = in[i] & 0xFFFFFFu;
      break;
    }
  }
}

void cFrameHandoff::Post(cHandoffFrame& frame) {
  uint64_t serial;
  {
    const std::lock_guard<std::mutex> guard(m_lock);
    // The first post gets serial 1, which is why a serial of 0 means no frame.
    serial = frame.nSerial = ++m_nPosted;
    std::swap(m_frame, frame);
  }
  // The hook is loaded and called after the lock is released, so the window thread may already
  // have taken this serial.
  if (FramePostHook hook = m_PostHook.load()) hook(serial);
}

bool cFrameHandoff::TakeNewest(cHandoffFrame* frame) {
  const std::lock_guard<std::mutex> guard(m_lock);
  // With posted 3 and taken 3 nothing is new; after two posts between takes, the older frame has
  // already been swapped back to the poster and is never seen.
  if (m_nPosted == m_nTaken || frame == nullptr) return false;
  m_nTaken = m_nPosted;
  std::swap(m_frame, *frame);
  return true;
}

void cFrameHandoff::Clear() {
  const std::lock_guard<std::mutex> guard(m_lock);
  m_frame = {};
  // After Clear the next post gets serial 1 again.
  m_nTaken = m_nPosted = 0;
}
