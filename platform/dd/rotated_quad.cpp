#include "platform/dd/rotated_quad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/dd/quad_pixels.h"
#include "platform/dd/simd_clones.h"

namespace rotated_quad {

using quad_pixels::Px;

// (u, v) of a point as linear functions of x along a row: u = du x + u0.
struct cRowMap {
  double du, u0, dv, v0;
};

struct cQuadMap {
  double ox, oy;    // the top-left corner
  double iux, iuy;  // u = iux (px - ox) + iuy (py - oy)
  double ivx, ivy;  // v likewise

  cRowMap Row(double py) const {
    return {iux, iux * -ox + iuy * (py - oy), ivx, ivx * -ox + ivy * (py - oy)};
  }
};

// The inverse of the parallelogram's edge matrix; false without area.
bool MapOf(const cQuadCorners& c, cQuadMap* map) {
  const double e1x = c.x[2] - c.x[0], e1y = c.y[2] - c.y[0];  // along u
  const double e2x = c.x[1] - c.x[0], e2y = c.y[1] - c.y[0];  // along v
  const double det = e1x * e2y - e1y * e2x;
  if (det == 0.0 || !std::isfinite(det)) return false;
  *map = {c.x[0], c.y[0], e2y / det, -e2x / det, -e1y / det, e1x / det};
  return true;
}

// The columns [first, end) of a row where a*x + b may lie in [0, 1), one
// column wider each way than exact: every pixel is tested again.
void NarrowToUnit(double a, double b, double* first, double* end) {
  if (a == 0.0) {
    if (b < 0.0 || b >= 1.0) *end = *first;
    return;
  }
  double lo = -b / a, hi = (1.0 - b) / a;
  if (lo > hi) std::swap(lo, hi);
  *first = std::max(*first, std::floor(lo) - 1.0);
  *end = std::min(*end, std::ceil(hi) + 2.0);
}

// A texel index wrapped into [0, size).
inline int32_t Wrap(double t, int32_t size) {
  // Inside the texture truncation is the floor, without its library call.
  if (t >= 0.0 && t < size) return static_cast<int32_t>(t);
  const auto i = static_cast<int64_t>(std::floor(t));
  if (i >= 0 && i < size) return static_cast<int32_t>(i);
  const int64_t m = i % size;
  return static_cast<int32_t>(m < 0 ? m + size : m);
}

// The sampled texture: src within a texture of texW x texH.
struct cTexWindow {
  double sx, sy, sw, sh;
  int32_t texW, texH;
};

constexpr int32_t kOutside = -1;  // (u, v) outside the unit square
constexpr int32_t kWrapped = -2;  // a texel index Wrap has to find

// The texel index ty texW + tx of each pixel px = first + k of a row, or
// kOutside, or kWrapped where the sample point lies outside the texture (and
// for a NaN, which the per-pixel test lets through). The sides are below 2^15,
// so an index is exact in a double and fits. Selects rather than branches, so
// the doubles go four at a time; rotated_quad.cpp is built with selects allowed
// to evaluate both sides, which changes no value. Built for AVX2 and AVX-512 as well.
VP_SIMD_CLONES void RowTexels(const cRowMap& row, const cTexWindow& tex, int32_t first, int32_t count,
                              int32_t* __restrict at) {
  const cRowMap r = row;
  const cTexWindow t = tex;
  const double texW = t.texW, texH = t.texH;
  for (int32_t k = 0; k < count; ++k) {
    const auto px = static_cast<double>(first + k);
    const double u = r.du * px + r.u0, v = r.dv * px + r.v0;
    const bool outside = (u < 0.0) | (u >= 1.0) | (v < 0.0) | (v >= 1.0);
    const double tu = t.sx + u * t.sw, tv = t.sy + v * t.sh;
    const bool inside = (tu >= 0.0) & (tu < texW) & (tv >= 0.0) & (tv < texH);
    const double index = std::trunc(tv) * texW + std::trunc(tu);
    at[k] = static_cast<int32_t>(outside ? kOutside : (inside ? index : kWrapped));
  }
}

// One row's pixels px in [first, end) whose (u, v) falls inside the unit
// square: form(texel) gives the colour, blended over the target by its alpha.
template <ePixelFormat S, ePixelFormat D, class Form>
void TurnRow(const cRowMap& row, const cTexWindow& tex, const typename Px<S>::T* texBits, int32_t first, int32_t end,
             std::vector<int32_t>& at, typename Px<D>::T* out, Form&& form) {
  at.resize(static_cast<std::size_t>(end - first));
  RowTexels(row, tex, first, end - first, at.data());
  for (int32_t px = first; px < end; ++px) {
    int32_t index = at[static_cast<std::size_t>(px - first)];
    if (index == kOutside) continue;
    if (index == kWrapped) {
      const double u = row.du * px + row.u0, v = row.dv * px + row.v0;
      index = Wrap(tex.sy + v * tex.sh, tex.texH) * tex.texW + Wrap(tex.sx + u * tex.sw, tex.texW);
    }
    const uint32_t c = form(Px<S>::Read(texBits[index]));
    const uint32_t a = c >> 24;
    if (a == 0) continue;
    out[px] = Px<D>::Write(a == 255 ? c : BlendOver(c, Px<D>::Read(out[px])));
  }
}

// A texture-less quad samples opaque white: one colour wherever (u, v) falls.
template <ePixelFormat D>
void WhiteRow(const cRowMap& row, int32_t first, int32_t end, typename Px<D>::T* out, uint32_t c) {
  const uint32_t a = c >> 24;
  if (a == 0) return;
  for (int32_t px = first; px < end; ++px) {
    const double u = row.du * px + row.u0, v = row.dv * px + row.v0;
    if (u < 0.0 || u >= 1.0 || v < 0.0 || v >= 1.0) continue;
    out[px] = Px<D>::Write(a == 255 ? c : BlendOver(c, Px<D>::Read(out[px])));
  }
}

template <ePixelFormat S, ePixelFormat D>
void DrawRows(cPixelStore& target, const cQuadMap& map, int32_t rowFirst, int32_t rowEnd, const cPixelStore* texture,
              const cQuadRect& src, const cQuadStage& stage) {
  using DT = typename Px<D>::T;
  using ST = typename Px<S>::T;
  const bool white = texture == nullptr;
  const cTexWindow tex{static_cast<double>(src.x), static_cast<double>(src.y), static_cast<double>(src.w),
                       static_cast<double>(src.h), white ? 1 : texture->Width(), white ? 1 : texture->Height()};
  const ST* texBits = white ? nullptr : reinterpret_cast<const ST*>(texture->Bits());
  const uint32_t whiteColour = StageColour(0xFFFFFFFFu, stage);
  // White diffuse with modulate or select-first leaves the texel as it is.
  const auto unchanged = [](int32_t op) { return op == 4 || op == 2; };
  const bool plain = stage.dwDiffuse == 0xFFFFFFFFu && unchanged(stage.nColorOp) && unchanged(stage.nAlphaOp);
  const bool opaque = IsOpaqueCopy(stage);
  std::vector<int32_t> at;
  for (int32_t py = rowFirst; py < rowEnd; ++py) {
    const cRowMap row = map.Row(py);
    double first = 0.0, end = target.Width();
    NarrowToUnit(row.du, row.u0, &first, &end);
    NarrowToUnit(row.dv, row.v0, &first, &end);
    DT* out = reinterpret_cast<DT*>(target.Row8(py));
    // A nearly axis-aligned edge puts a bound far outside the row (1e14 at 90
    // degrees): such a row has no pixel and must not reach the conversions.
    if (!(first < end)) continue;
    const auto pxFirst = static_cast<int32_t>(first), pxEnd = static_cast<int32_t>(end);
    // The colour's form is chosen once a row, not per pixel.
    if (white) {
      WhiteRow<D>(row, pxFirst, pxEnd, out, whiteColour);
    } else if (plain) {
      TurnRow<S, D>(row, tex, texBits, pxFirst, pxEnd, at, out, [](uint32_t texel) { return texel; });
    } else if (opaque) {
      TurnRow<S, D>(row, tex, texBits, pxFirst, pxEnd, at, out, [](uint32_t texel) { return texel | 0xFF000000u; });
    } else {
      TurnRow<S, D>(row, tex, texBits, pxFirst, pxEnd, at, out,
                    [&stage](uint32_t texel) { return StageColour(texel, stage); });
    }
  }
}

}  // namespace rotated_quad

void DrawRotatedQuad(cPixelStore& target, const cQuadCorners& corners, const cPixelStore* texture,
                     const cQuadRect& src, const cQuadStage& stage) {
  using namespace rotated_quad;
  if (target.Empty() || src.w == 0 || src.h == 0) return;
  if (texture != nullptr && texture->Empty()) texture = nullptr;
  cQuadMap map{};
  if (!MapOf(corners, &map)) return;
  const double bottomRightY = corners.y[1] + corners.y[2] - corners.y[0];
  const double top = std::min({corners.y[0], corners.y[1], corners.y[2], bottomRightY});
  const double bottom = std::max({corners.y[0], corners.y[1], corners.y[2], bottomRightY});
  const auto rowFirst = static_cast<int32_t>(std::clamp(std::floor(top), 0.0, static_cast<double>(target.Height())));
  const auto rowEnd = static_cast<int32_t>(std::clamp(std::ceil(bottom) + 1.0, 0.0, static_cast<double>(target.Height())));
  const ePixelFormat texFormat = texture != nullptr ? texture->Format() : target.Format();
  quad_pixels::WithDeviceFormat(target.Format(), [&]<ePixelFormat D>() {
    quad_pixels::WithDeviceFormat(texFormat, [&]<ePixelFormat S>() {
      DrawRows<S, D>(target, map, rowFirst, rowEnd, texture, src, stage);
    });
  });
}
