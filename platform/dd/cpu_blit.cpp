/*
 * Copies a rectangle of pixels between two stores of equal pixel size on the CPU. When source and
 * destination sizes differ it picks the nearest source pixel, and a negative source width mirrors
 * the columns. Keyed pixels are skipped, and pixels can be re-packed for a 16-bit back buffer.
 * CpuBlt checks its inputs and works out the source column of every destination column once
 * through SourceColumns. CopyRowsCpu then walks the rows, reading from the store SourceBeforeBlit
 * hands back, which may be the local scratch store, and clips each pixel against both stores.
 */
#include "platform/dd/cpu_blit.h"

#include "platform/dd/blit_overlap.h"

#include <vector>

namespace {

// For 2-byte pixels a pixel is keyed out when both bits of 0xA000 are clear (0x7FFF & 0xA000 =
// 0x2000, so 0x7FFF is drawn); for 4-byte pixels when the top byte is zero.
bool KeyedOut(uint32_t p, int32_t bytes) {
  return bytes == 2 ? (p & 0xA000u) == 0 : (p >> 24) == 0;
}

// Green is doubled on the way, one bit wider (green 31 becomes 62); the fourth channel is always
// written as 0.
uint32_t ToBackBuffer16(uint32_t p, const PIXELCHANNELS& tex, const PIXELCHANNELS& back) {
  return ComposePixel(back, ChannelOf(tex, p, kChRed), ChannelOf(tex, p, kChGreen) << 1, ChannelOf(tex, p, kChBlue), 0);
}

// The source column of destination column k; false when it is skipped.
bool SourceColumn(const cCpuBlt& b, float scale, int32_t k, int32_t* column) {
  // Equal sizes map straight across with no float rounding; CpuBlt has already ensured w and h are
  // positive here.
  if (b.sw == b.w && b.sh == b.h) {
    *column = b.sx + k;
    return true;
  }
  // Truncates toward zero: sw 320 over w 640 gives scale 0.5, so k = 3 reads column sx + 1.
  const auto c = static_cast<int32_t>(static_cast<float>(k) * scale);
  if (b.sw >= 0) {
    if (c < 0 || c >= b.sw) return false;
    *column = b.sx + c;
  } else {
    // Mirrored span: with sw = -4 and w = 4 the scale is -1, so k = 0 reads sx - 1 and k = 3 reads
    // sx - 4, the four columns left of sx in reverse.
    if (c <= b.sw || c > 0) return false;
    *column = b.sx + c - 1;
  }
  return true;
}

// The source column of every destination column; -1 where the column is skipped.
std::vector<int32_t> SourceColumns(const cCpuBlt& b) {
  // The -1 markers fail the sx < 0 test in CopyRowsCpu, so those columns are never written.
  std::vector<int32_t> columns(static_cast<std::size_t>(b.w), -1);
  const float scale = static_cast<float>(b.sw) / static_cast<float>(b.w);
  for (int32_t k = 0; k < b.w; ++k) {
    int32_t column = 0;
    if (SourceColumn(b, scale, k, &column)) columns[static_cast<std::size_t>(k)] = column;
  }
  return columns;
}

template <class T>
void CopyRowsCpu(cPixelStore& dst, const cPixelStore& src, const cCpuBlt& b, const std::vector<int32_t>& columns,
                 const PIXELCHANNELS& texChannels, const PIXELCHANNELS& backChannels) {
  const bool unscaled = b.sw == b.w && b.sh == b.h;
  const float yScale = static_cast<float>(b.sh) / static_cast<float>(b.h);
  for (int32_t j = 0; j < b.h; ++j) {
    // Computed in 64 bits so b.y + j cannot overflow before it is clipped.
    const int64_t dy = static_cast<int64_t>(b.y) + j;
    // Rows use the same truncation as columns but have no mirrored branch.
    const int32_t sy = unscaled ? b.sy + j : b.sy + static_cast<int32_t>(static_cast<float>(j) * yScale);
    // A row outside either store is skipped, not clamped.
    if (dy < 0 || dy >= dst.Height() || sy < 0 || sy >= src.Height()) continue;
    const T* in = reinterpret_cast<const T*>(src.Row8(sy));
    T* out = reinterpret_cast<T*>(dst.Row8(static_cast<int32_t>(dy)));
    for (int32_t k = 0; k < b.w; ++k) {
      const int64_t dx = static_cast<int64_t>(b.x) + k;
      const int32_t sx = columns[static_cast<std::size_t>(k)];
      if (dx < 0 || dx >= dst.Width() || sx < 0 || sx >= src.Width()) continue;
      uint32_t p = in[sx];
      // The key is tested on the source pixel before any conversion to the back-buffer layout.
      if (b.keyed && KeyedOut(p, static_cast<int32_t>(sizeof(T)))) continue;
      if (b.toBackBuffer16) p = ToBackBuffer16(p, texChannels, backChannels);
      out[dx] = static_cast<T>(p);
    }
  }
}

}  // namespace

void CpuBlt(cPixelStore& dst, const cPixelStore& src, const cCpuBlt& b, const PIXELCHANNELS& texChannels,
            const PIXELCHANNELS& backChannels) {
  // This return also keeps the divisions by b.w and b.h away from zero.
  if (dst.Empty() || src.Empty() || b.w <= 0 || b.h <= 0) return;
  // Stores of different pixel size are left untouched without an error.
  if (dst.BytesPerPixel() != src.BytesPerPixel()) return;
  const std::vector<int32_t> columns = SourceColumns(b);
  cPixelStore scratch;
  const cPixelStore& in = SourceBeforeBlit(dst, {b.x, b.y, b.w, b.h}, src, {b.sx, b.sy, b.sw, b.sh}, scratch);
  // Only 2- and 4-byte pixels are copied; any other size does nothing.
  if (src.BytesPerPixel() == 2) {
    CopyRowsCpu<uint16_t>(dst, in, b, columns, texChannels, backChannels);
  } else if (src.BytesPerPixel() == 4) {
    CopyRowsCpu<uint32_t>(dst, in, b, columns, texChannels, backChannels);
  }
}
