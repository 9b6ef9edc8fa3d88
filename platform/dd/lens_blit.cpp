#include "platform/dd/lens_blit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/dd/device_config.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/effect_locks.h"
#include "platform/dd/effect_surfaces.h"
#include "platform/dd/palette.h"
#include "platform/dd/simd_clones.h"
#include "platform/dd/surface_data.h"

namespace lens_blit {

struct cLens {
  int64_t cx, cy, r, v, d;
  int64_t scx, scy;
  int32_t srcWidth, srcHeight;
};

// What becomes of a destination pixel: the source offset it shows, or none.
bool SourceOffset(const cLens& lens, int64_t i, int64_t j, int64_t* ox, int64_t* oy) {
  const int64_t n = i * i + j * j;
  if (n > lens.r * lens.r) return false;
  const double z = std::sqrt(static_cast<double>(lens.d * lens.d - n));
  if (z == 0.0) {
    *ox = i;
    *oy = j;
  } else {
    // i v first, then the division: v / z first rounds differently, and where
    // i v / z is exactly k + 0.5 (often, with z whole) lands one short. i is
    // cut to the destination and v is an int32_t, so i v fits in int64_t; z is
    // at least 1, and the conversion truncates as trunc would, without its
    // library call.
    *ox = static_cast<int64_t>(static_cast<double>(i * lens.v) / z + 0.5);
    *oy = static_cast<int64_t>(static_cast<double>(j * lens.v) / z + 0.5);
  }
  return true;
}

// The source pixels of one destination row (offset j, offsets i0 + k): at[k] is
// the index of the pixel shown, y pitch + x, or -1 for none. The surfaces'
// sides are below 2^15, so an index fits.
struct cLensRow {
  int64_t j, i0;
  int32_t count;
  int32_t srcPitch;
};

void RowSources(const cLens& lens, const cLensRow& row, int32_t* at) {
  for (int32_t k = 0; k < row.count; ++k) {
    const int64_t i = row.i0 + k;
    int64_t ox = 0, oy = 0;
    at[k] = -1;
    if (!SourceOffset(lens, i, row.j, &ox, &oy)) continue;
    const int64_t x = lens.scx + ox, y = lens.scy + oy;
    if (x < 0 || y < 0 || x >= lens.srcWidth || y >= lens.srcHeight) continue;
    at[k] = static_cast<int32_t>(y * row.srcPitch + x);
  }
}

// Below this radius and strength every integer RowSources forms (i^2 + j^2,
// D^2, i v, the source coordinates) is below 2^53, so doubles hold them
// exactly and RowSourcesInDouble gives the same pixels.
constexpr int64_t kExactInDouble = int64_t{1} << 25;

// RowSources over doubles, written as selects so that the square roots and
// divisions, the cost of the lens, go four at a time. lens_blit.cpp is built
// without errno for sqrt and with selects allowed to evaluate both sides (the
// lanes outside the circle take the root of a negative number and are not
// used); neither changes a value.
struct cRowInDouble {
  double j, jj, jv, r2, d2, v, scx, scy, srcWidth, srcHeight, pitch;

  cRowInDouble(const cLens& lens, const cLensRow& row)
      : j(static_cast<double>(row.j)),
        jj(j * j),
        jv(j * static_cast<double>(lens.v)),
        r2(static_cast<double>(lens.r * lens.r)),
        d2(static_cast<double>(lens.d * lens.d)),
        v(static_cast<double>(lens.v)),
        scx(static_cast<double>(lens.scx)),
        scy(static_cast<double>(lens.scy)),
        srcWidth(lens.srcWidth),
        srcHeight(lens.srcHeight),
        pitch(row.srcPitch) {}

  // z at n = i^2 + j^2, 1 in its place at the rim where z is 0 (the offset
  // shows itself; z is at least 1 elsewhere).
  double Depth(double n, bool* rim) const {
    const double z = std::sqrt(d2 - n);
    *rim = z == 0.0;
    return *rim ? 1.0 : z;
  }

  // The index of the source pixel offset i shows, or -1; ivz and jvz are
  // i v / z and j v / z, each product divided as a whole, as RowSources does.
  int32_t SourceAt(double i, double n, double ivz, double jvz, bool rim) const {
    const double x = scx + (rim ? i : std::trunc(ivz + 0.5));
    const double y = scy + (rim ? j : std::trunc(jvz + 0.5));
    const bool shown = (n <= r2) & (x >= 0.0) & (y >= 0.0) & (x < srcWidth) & (y < srcHeight);
    return static_cast<int32_t>(shown ? y * pitch + x : -1.0);
  }
};

// at[k] for offset first + k. Built for AVX2 and AVX-512 as well.
VP_SIMD_CLONES void RowSpanInDouble(const cRowInDouble& c, int64_t first, int32_t count, int32_t* __restrict at) {
  const cRowInDouble row = c;  // held in registers: the loop reads no memory but at
  const auto i0 = static_cast<double>(first);
  for (int32_t k = 0; k < count; ++k) {
    const double i = i0 + k, n = i * i + row.jj;
    bool rim = false;
    const double z = row.Depth(n, &rim);
    at[k] = row.SourceAt(i, n, i * row.v / z, row.jv / z, rim);
  }
}

// Offsets a and -a for a = 1 + k, into right[k] and left[-k]: they share n, z
// and j v / z, and -a v / z is -(a v / z) exactly, so one root and two
// divisions serve both. Built for AVX2 and AVX-512 as well.
VP_SIMD_CLONES void RowPairsInDouble(const cRowInDouble& c, int32_t count, int32_t* __restrict right,
                                     int32_t* __restrict left) {
  const cRowInDouble row = c;
  for (int32_t k = 0; k < count; ++k) {
    const double a = 1.0 + k, n = a * a + row.jj;
    bool rim = false;
    const double z = row.Depth(n, &rim);
    const double avz = a * row.v / z, jvz = row.jv / z;
    right[k] = row.SourceAt(a, n, avz, jvz, rim);
    left[-k] = row.SourceAt(-a, n, -avz, jvz, rim);
  }
}

// RowSources in doubles: the offsets -m..m around the centre (m the nearer end
// of the row) in pairs, the rest of the row one by one.
void RowSourcesInDouble(const cLens& lens, const cLensRow& row, int32_t* at) {
  const cRowInDouble c(lens, row);
  const int64_t i0 = row.i0, i1 = row.i0 + row.count - 1;
  const int64_t m = std::min(-i0, i1);
  if (m < 1) {
    RowSpanInDouble(c, i0, row.count, at);
    return;
  }
  int32_t* centre = at - i0;  // offset 0
  RowPairsInDouble(c, static_cast<int32_t>(m), centre + 1, centre - 1);
  RowSpanInDouble(c, 0, 1, centre);
  RowSpanInDouble(c, i0, static_cast<int32_t>(-m - i0), at);
  RowSpanInDouble(c, m + 1, static_cast<int32_t>(i1 - m), centre + m + 1);
}

// put(source pixel or nullptr, destination pixel) over the square of offsets
// -r..r cut to the destination, row by row, in the order of the pixels (the
// source may be the destination).
template <class T, class Put>
void WalkLens(const cLens& lens, cPixelStore& dst, int32_t dstWidth, int32_t dstHeight, const cPixelStore& src,
              Put&& put) {
  const int64_t j0 = std::max(-lens.r, -lens.cy), j1 = std::min(lens.r, dstHeight - 1 - lens.cy);
  const int64_t i0 = std::max(-lens.r, -lens.cx), i1 = std::min(lens.r, dstWidth - 1 - lens.cx);
  if (i0 > i1) return;
  const T* srcBits = reinterpret_cast<const T*>(src.Bits());
  cLensRow row{0, i0, static_cast<int32_t>(i1 - i0 + 1), src.Pitch()};
  std::vector<int32_t> at(static_cast<std::size_t>(row.count));
  const bool inDouble = lens.r < kExactInDouble && lens.v < kExactInDouble;
  for (row.j = j0; row.j <= j1; ++row.j) {
    if (inDouble) {
      RowSourcesInDouble(lens, row, at.data());
    } else {
      RowSources(lens, row, at.data());
    }
    T* out = reinterpret_cast<T*>(dst.Row8(static_cast<int32_t>(lens.cy + row.j))) + (lens.cx + i0);
    for (int32_t k = 0; k < row.count; ++k) put(at[k] < 0 ? nullptr : srcBits + at[k], out[k]);
  }
}

bool Draw(const cLens& lens, const DDSURFACEDATA* lpDstSD, cPixelStore& dst, int32_t dstWidth, int32_t dstHeight,
          const cPixelStore& src, bool keyed, bool clear) {
  const int32_t bpp = g_nBpp.load();
  if (dst.BytesPerPixel() != src.BytesPerPixel() || dst.BytesPerPixel() * 8 != bpp) return false;
  if (lpDTCon == nullptr) {
    const uint32_t key = g_dwColorKey;
    const auto copy = [key](const auto* s, auto& d) {
      if (s != nullptr && *s != key) d = *s;
    };
    if (bpp == 8) WalkLens<uint8_t>(lens, dst, dstWidth, dstHeight, src, copy);
    if (bpp == 16) WalkLens<uint16_t>(lens, dst, dstWidth, dstHeight, src, copy);
    if (bpp == 32) WalkLens<uint32_t>(lens, dst, dstWidth, dstHeight, src, copy);
    return bpp != 24;
  }
  if (bpp == 32) {
    WalkLens<uint32_t>(lens, dst, dstWidth, dstHeight, src, [clear](const uint32_t* s, uint32_t& d) {
      if (s != nullptr && !IsKeyedTexel32(*s)) {
        d = *s;
      } else if (clear) {
        d = 0;
      }
    });
    return true;
  }
  const cD3D16Out out = cD3D16Out::For(lpDstSD);
  const PIXELCHANNELS in = g_PixelChannels;
  WalkLens<uint16_t>(lens, dst, dstWidth, dstHeight, src, [&out, &in, keyed](const uint16_t* s, uint16_t& d) {
    if (s == nullptr || (keyed && IsKeyedTexel16(*s))) return;
    d = out.bBackBuffer ? out.Compose(ChannelOf(in, *s, kChRed), ChannelOf(in, *s, kChGreen) << 1,
                                      ChannelOf(in, *s, kChBlue))
                        : *s;
  });
  return true;
}

}  // namespace lens_blit

bool DDBltLens(DDSURFACEDATA* lpDstSD, int32_t cx, int32_t cy, int32_t r, int32_t v, DDSURFACEDATA* lpSrcSD,
               int32_t scx, int32_t scy, int32_t flags, int32_t bClear) {
  using namespace lens_blit;
  if (r < 0 || v < 0) return false;
  const int64_t r64 = r, v64 = v;
  const auto d = static_cast<int64_t>(std::trunc(std::sqrt(static_cast<double>(r64 * r64 + v64 * v64))));
  if (d <= v64) return false;
  if (lpDTCon == nullptr && lpDDCon == nullptr) return false;
  cEffectLocks locks;
  if (!locks.Lock(lpDstSD, lpSrcSD)) return false;
  const cLens lens{cx, cy, r64, v64, d, scx, scy, locks.SrcWidth(), locks.SrcHeight()};
  return Draw(lens, locks.DstSD(), locks.Dst(), locks.DstWidth(), locks.DstHeight(), locks.Src(), flags == 1,
              bClear != 0 && lpDTCon != nullptr);
}
