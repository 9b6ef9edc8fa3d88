#include "platform/dd/quad_render.h"

#include <algorithm>
#include <vector>

#include "platform/dd/quad_pixels.h"
#include "platform/dd/simd_clones.h"

namespace {

constexpr int32_t kOpDisable = 1;
constexpr int32_t kOpSelectArg1 = 2;
constexpr int32_t kOpSelectArg2 = 3;
constexpr int32_t kOpModulate = 4;
constexpr int32_t kOpAdd = 7;
constexpr int32_t kOpSubtract = 10;
constexpr int32_t kOpBlendFactorAlpha = 14;

// (a b + 127) / 255 for channels a and b: floor(t / 255) is (t + (t >> 8) + 1)
// >> 8 for every t up to 65534, and shifts vectorise where a division by 255
// takes wide multiplies and shuffles.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 127u;
  return (t + (t >> 8) + 1u) >> 8;
}

// One 8-bit channel through an operation; factor is the texture factor's alpha.
inline uint32_t ApplyOp(int32_t op, uint32_t t, uint32_t d, uint32_t factor) {
  switch (op) {
    case kOpSelectArg1: return t;
    case kOpSelectArg2: return d;
    case kOpModulate: return Mul255(t, d);
    case kOpAdd: return std::min(t + d, 255u);
    case kOpSubtract: return t > d ? t - d : 0u;
    case kOpBlendFactorAlpha: return (t * factor + d * (255u - factor) + 127u) / 255u;
    default: return t;
  }
}

inline uint32_t Ch(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// floor(t / 255) in both 16-bit lanes of t, each at most 65152 (255 x 255 +
// 127): (t + (t >> 8) + 1) >> 8 is exact there and no lane carries into the next.
inline uint32_t Div255Lanes(uint32_t t) { return ((t + ((t >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu; }

// BlendOver, kept inline in the pixel loops: a call per pixel cost as much as the blend.
// (s a + d (255 - a) + 127) / 255 per channel, two channels a multiply.
__attribute__((always_inline)) inline uint32_t BlendPixelOver(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  const uint32_t ia = 255u - a;
  const uint32_t redBlue = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia + 0x007F007Fu;
  const uint32_t alphaGreen = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * ia + 0x007F007Fu;
  return Div255Lanes(redBlue) | Div255Lanes(alphaGreen) << 8;
}

using quad_pixels::Px;

// The column (or row) each destination column reads: floor((2k + 1) sw / 2w)
// from the start, wrapped into the texture.
std::vector<int32_t> SampleIndices(int32_t count, int32_t start, int32_t srcSize, int32_t size,
                                   int32_t texSize) {
  std::vector<int32_t> out(static_cast<std::size_t>(count));
  const int64_t num = srcSize;
  const int64_t den = 2 * static_cast<int64_t>(size);
  for (int32_t k = 0; k < count; ++k) {
    const int64_t n = (2 * static_cast<int64_t>(k) + 1) * num;
    int64_t q = n / den;
    if (n % den != 0 && (n < 0)) --q;  // floor toward minus infinity
    int64_t t = (static_cast<int64_t>(start) + q) % texSize;
    if (t < 0) t += texSize;
    out[static_cast<std::size_t>(k)] = static_cast<int32_t>(t);
  }
  return out;
}

// The visible part of a destination rectangle inside the target.
struct Span {
  int32_t k0, k1, j0, j1;  // columns and rows of the quad that lie inside
  bool Empty() const { return k0 >= k1 || j0 >= j1; }
};

Span VisibleSpan(const cPixelStore& target, const cQuadRect& dst) {
  Span s;
  s.k0 = static_cast<int32_t>(std::max<int64_t>(0, -static_cast<int64_t>(dst.x)));
  s.j0 = static_cast<int32_t>(std::max<int64_t>(0, -static_cast<int64_t>(dst.y)));
  s.k1 = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(target.Width()) - dst.x, 0, dst.w));
  s.j1 = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(target.Height()) - dst.y, 0, dst.h));
  return s;
}

bool IsPlainCopy(const cQuadStage& stage) {
  return stage.dwDiffuse == 0xFFFFFFFFu && (stage.nColorOp == kOpModulate || stage.nColorOp == kOpSelectArg1) &&
         (stage.nAlphaOp == kOpModulate || stage.nAlphaOp == kOpSelectArg1);
}

// What an opaque copy writes for a texel: its colour made opaque, narrowed to
// the target. A 16-bit source goes through a table of all its values.
template <ePixelFormat S, ePixelFormat D>
struct cOpaqueTexel {
  using ST = typename Px<S>::T;
  using DT = typename Px<D>::T;
  static DT Form(ST t) { return Px<D>::Write(Px<S>::Read(t) | 0xFF000000u); }
  const DT* table = nullptr;
  cOpaqueTexel() {
    if constexpr (sizeof(ST) == 2) {
      static const auto* all = [] {
        auto* t = new DT[65536];
        for (uint32_t p = 0; p < 65536; ++p) t[p] = Form(static_cast<ST>(p));
        return t;
      }();
      table = all;
    }
  }
  DT operator()(ST t) const {
    if constexpr (sizeof(ST) == 2) {
      return table[t];
    } else {
      return Form(t);
    }
  }
};

// One row of an opaque copy; cols null reads the texels from first on.
template <ePixelFormat S, ePixelFormat D>
void OpaqueRow(const typename Px<S>::T* texRow, typename Px<D>::T* out, const int32_t* cols, int32_t first,
               int32_t k0, int32_t k1) {
  const cOpaqueTexel<S, D> form;
  if (cols == nullptr) {
    const typename Px<S>::T* in = texRow + first;
    for (int32_t k = k0; k < k1; ++k) out[k] = form(in[k]);
  } else {
    for (int32_t k = k0; k < k1; ++k) out[k] = form(texRow[cols[k]]);
  }
}

// One row of the general path: form(texel) gives each texel's colour, blended
// over the target by its alpha. The form is chosen once a row, not per texel.
template <ePixelFormat S, ePixelFormat D, class Form>
void BlendRow(const typename Px<S>::T* texRow, typename Px<D>::T* out, const int32_t* cols, int32_t first,
              int32_t k0, int32_t k1, Form&& form) {
  const auto put = [&form, out](int32_t k, typename Px<S>::T texel) {
    const uint32_t colour = form(Px<S>::Read(texel));
    const uint32_t a = colour >> 24;
    if (a == 0) return;
    out[k] = Px<D>::Write(a == 255 ? colour : BlendPixelOver(colour, Px<D>::Read(out[k])));
  };
  if (cols == nullptr) {
    for (int32_t k = k0; k < k1; ++k) put(k, texRow[first + k]);
  } else {
    for (int32_t k = k0; k < k1; ++k) put(k, texRow[cols[k]]);
  }
}

// An unscaled opaque copy of the visible span, row addresses stepped by the
// pitches. The bands of the wave and stripe effects are a dot or two wide, row
// after row: those rows are copied without a loop's set-up.
template <ePixelFormat S, ePixelFormat D>
void OpaqueRect(cPixelStore& target, const cQuadRect& dst, const cPixelStore& texture, const cQuadRect& src,
                const Span& span) {
  using ST = typename Px<S>::T;
  using DT = typename Px<D>::T;
  const std::size_t texPitch = static_cast<std::size_t>(texture.Width());
  const std::size_t outPitch = static_cast<std::size_t>(target.Width());
  const ST* in = reinterpret_cast<const ST*>(texture.Bits()) + static_cast<std::size_t>(src.y + span.j0) * texPitch +
                 src.x;
  DT* out = reinterpret_cast<DT*>(target.Bits()) + static_cast<std::size_t>(dst.y + span.j0) * outPitch + dst.x;
  const int32_t k0 = span.k0, width = span.k1 - span.k0;
  const cOpaqueTexel<S, D> form;
  for (int32_t j = span.j0; j < span.j1; ++j, in += texPitch, out += outPitch) {
    if (width <= 2) {
      out[k0] = form(in[k0]);
      if (width == 2) out[k0 + 1] = form(in[k0 + 1]);
      continue;
    }
    OpaqueRow<S, D>(in, out, nullptr, 0, k0, span.k1);
  }
}

// A1R5G5B5 to R5G6B5 for opaque texels: the rounded narrowing of the widened
// channels, as the general path computes it.
const uint16_t* Opaque1555To565() {
  static const auto* table = [] {
    auto* t = new uint16_t[32768];
    for (uint32_t p = 0; p < 32768; ++p) {
      t[p] = static_cast<uint16_t>(ArgbToPixel(PixelToArgb(p | 0x8000u, ePixelFormat::kA1R5G5B5), ePixelFormat::kR5G6B5));
    }
    return t;
  }();
  return table;
}

// True when every texel of the span is fully opaque or fully transparent.
// (a + 1) & 0xFE is 0 exactly for alpha 0 and 255; an OR of them vectorises.
bool BinaryAlpha(const uint32_t* texels, int32_t count) {
  uint32_t partial = 0;
  for (int32_t i = 0; i < count; ++i) partial |= ((texels[i] >> 24) + 1u) & 0xFEu;
  return partial == 0;
}

// Opaque texels over the row, transparent ones skipped; force sets the fourth
// byte of a target without alpha. Built for AVX2 and AVX-512 as well.
VP_SIMD_CLONES void SelectOpaqueRow32(const uint32_t* __restrict in, uint32_t* __restrict out, int32_t count,
                                      uint32_t force) {
  for (int32_t i = 0; i < count; ++i) out[i] = (in[i] >> 24) != 0 ? (in[i] | force) : out[i];
}

// A fading stage over 32-bit pixels: each texel's alpha scaled by fade, the
// texel blended over the target by it. A blend by 255 is the texel itself, so
// only alpha 0 needs a select and the row vectorises; inForce and outForce
// are the fourth byte a format without alpha reads as. Built for AVX2 and AVX-512 as well.
VP_SIMD_CLONES void FadeRow32(const uint32_t* __restrict in, uint32_t* __restrict out, int32_t count, uint32_t fade,
                              uint32_t inForce, uint32_t outForce) {
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t texel = in[i] | inForce;
    const uint32_t colour = (texel & 0xFFFFFFu) | Mul255(texel >> 24, fade) << 24;
    const uint32_t blended = BlendPixelOver(colour, out[i] | outForce) | outForce;
    out[i] = (colour >> 24) != 0 ? blended : out[i];
  }
}

// The common case: an unscaled, unmodified copy of a keyed picture. Written as
// selects so the compiler can vectorise the rows.
template <ePixelFormat S, ePixelFormat D>
bool PlainCopyRow(const typename Px<S>::T* in, typename Px<D>::T* out, int32_t count, bool binaryKnown) {
  if constexpr (S == ePixelFormat::kA8R8G8B8 &&
                (D == ePixelFormat::kA8R8G8B8 || D == ePixelFormat::kX8R8G8B8)) {
    if (!binaryKnown && !BinaryAlpha(in, count)) return false;
    const uint32_t force = D == ePixelFormat::kX8R8G8B8 ? 0xFF000000u : 0u;
    if (in + count <= out || out + count <= in) {
      SelectOpaqueRow32(in, out, count, force);
    } else {
      for (int32_t i = 0; i < count; ++i) out[i] = (in[i] >> 24) != 0 ? (in[i] | force) : out[i];
    }
    return true;
  } else if constexpr (S == ePixelFormat::kA1R5G5B5 && D == ePixelFormat::kA1R5G5B5) {
    for (int32_t i = 0; i < count; ++i) out[i] = (in[i] & 0x8000u) != 0 ? in[i] : out[i];
    return true;
  } else if constexpr (S == ePixelFormat::kA1R5G5B5 && D == ePixelFormat::kR5G6B5) {
    const uint16_t* table = Opaque1555To565();
    for (int32_t i = 0; i < count; ++i) {
      if ((in[i] & 0x8000u) != 0) out[i] = table[in[i] & 0x7FFFu];
    }
    return true;
  } else {
    return false;
  }
}

template <ePixelFormat S, ePixelFormat D>
void TexturedLoop(cPixelStore& target, const cQuadRect& dst, const cPixelStore& texture, const cQuadRect& src,
                  const cQuadStage& stage, const Span& span) {
  using ST = typename Px<S>::T;
  using DT = typename Px<D>::T;
  const bool plain = IsPlainCopy(stage);
  const bool opaque = IsOpaqueCopy(stage);
  // A white diffuse colour that only fades (translucent blits, faded sprites):
  // modulating leaves the colour channels as they are, so only alpha is formed.
  const bool fadeOnly = !plain && (stage.dwDiffuse & 0xFFFFFFu) == 0xFFFFFFu && stage.nColorOp == kOpModulate &&
                        stage.nAlphaOp == kOpModulate;
  const uint32_t fade = stage.dwDiffuse >> 24;
  const bool unscaled = src.w == dst.w && src.h == dst.h && src.x >= 0 && src.y >= 0 &&
                        static_cast<int64_t>(src.x) + src.w <= texture.Width() &&
                        static_cast<int64_t>(src.y) + src.h <= texture.Height();
  std::vector<int32_t> cols, rows;
  if (!unscaled) {
    cols = SampleIndices(dst.w, src.x, src.w, dst.w, texture.Width());
    rows = SampleIndices(dst.h, src.y, src.h, dst.h, texture.Height());
  }
  if (opaque && unscaled) {
    OpaqueRect<S, D>(target, dst, texture, src, span);
    return;
  }
  const auto* texBits = texture.Bits();
  const bool binaryKnown = texture.BinaryAlphaKnown();
  const std::size_t texPitch = static_cast<std::size_t>(texture.Width());
  for (int32_t j = span.j0; j < span.j1; ++j) {
    const int32_t ty = unscaled ? src.y + j : rows[static_cast<std::size_t>(j)];
    const ST* texRow = reinterpret_cast<const ST*>(texBits) + static_cast<std::size_t>(ty) * texPitch;
    DT* out = reinterpret_cast<DT*>(target.Bits()) + static_cast<std::size_t>(dst.y + j) * target.Width() + dst.x;
    if (plain && unscaled &&
        PlainCopyRow<S, D>(texRow + src.x + span.k0, out + span.k0, span.k1 - span.k0, binaryKnown)) {
      continue;
    }
    if (opaque) {
      OpaqueRow<S, D>(texRow, out, unscaled ? nullptr : cols.data(), src.x, span.k0, span.k1);
      continue;
    }
    const int32_t* rowCols = unscaled ? nullptr : cols.data();
    // A plain copy's diffuse colour is white, so it is a fade by 255: its
    // translucent rows (a message window's) take the vectorised row as well.
    if constexpr (sizeof(ST) == 4 && sizeof(DT) == 4) {
      const ST* in = texRow + src.x + span.k0;
      const int32_t count = span.k1 - span.k0;
      if ((plain || fadeOnly) && unscaled && (in + count <= out + span.k0 || out + span.k1 <= in)) {
        FadeRow32(in, out + span.k0, count, fade, S == ePixelFormat::kX8R8G8B8 ? 0xFF000000u : 0u,
                  D == ePixelFormat::kX8R8G8B8 ? 0xFF000000u : 0u);
        continue;
      }
    }
    if (plain) {
      BlendRow<S, D>(texRow, out, rowCols, src.x, span.k0, span.k1, [](uint32_t texel) { return texel; });
    } else if (fadeOnly) {
      BlendRow<S, D>(texRow, out, rowCols, src.x, span.k0, span.k1,
                     [fade](uint32_t texel) { return (texel & 0xFFFFFFu) | Mul255(texel >> 24, fade) << 24; });
    } else {
      BlendRow<S, D>(texRow, out, rowCols, src.x, span.k0, span.k1,
                     [&stage](uint32_t texel) { return StageColour(texel, stage); });
    }
  }
}

// A texture-less quad: every texel is opaque white.
template <ePixelFormat D>
void WhiteLoop(cPixelStore& target, const cQuadRect& dst, const cQuadStage& stage, const Span& span) {
  using DT = typename Px<D>::T;
  const uint32_t colour = StageColour(0xFFFFFFFFu, stage);
  const uint32_t a = colour >> 24;
  if (a == 0) return;
  const DT opaque = Px<D>::Write(colour);
  for (int32_t j = span.j0; j < span.j1; ++j) {
    DT* out = reinterpret_cast<DT*>(target.Bits()) + static_cast<std::size_t>(dst.y + j) * target.Width() + dst.x;
    if (a == 255) {
      std::fill(out + span.k0, out + span.k1, opaque);
      continue;
    }
    for (int32_t k = span.k0; k < span.k1; ++k) out[k] = Px<D>::Write(BlendPixelOver(colour, Px<D>::Read(out[k])));
  }
}

template <ePixelFormat D>
void DrawForTarget(cPixelStore& target, const cQuadRect& dst, const cPixelStore* texture, const cQuadRect& src,
                   const cQuadStage& stage, const Span& span) {
  if (texture == nullptr || texture->Empty()) {
    WhiteLoop<D>(target, dst, stage, span);
    return;
  }
  switch (texture->Format()) {
    case ePixelFormat::kA8R8G8B8:
      TexturedLoop<ePixelFormat::kA8R8G8B8, D>(target, dst, *texture, src, stage, span);
      break;
    case ePixelFormat::kX8R8G8B8:
      TexturedLoop<ePixelFormat::kX8R8G8B8, D>(target, dst, *texture, src, stage, span);
      break;
    case ePixelFormat::kA1R5G5B5:
      TexturedLoop<ePixelFormat::kA1R5G5B5, D>(target, dst, *texture, src, stage, span);
      break;
    case ePixelFormat::kR5G6B5:
      TexturedLoop<ePixelFormat::kR5G6B5, D>(target, dst, *texture, src, stage, span);
      break;
    default: break;
  }
}

}  // namespace

uint32_t StageColour(uint32_t texel, const cQuadStage& stage) {
  const uint32_t d = stage.dwDiffuse;
  const uint32_t factor = stage.dwFactor >> 24;
  const auto colour = [&](int shift) { return ApplyOp(stage.nColorOp, Ch(texel, shift), Ch(d, shift), factor); };
  const uint32_t alpha = stage.nAlphaOp == kOpDisable ? Ch(d, 24)
                                                      : ApplyOp(stage.nAlphaOp, Ch(texel, 24), Ch(d, 24), factor);
  return alpha << 24 | colour(16) << 16 | colour(8) << 8 | colour(0);
}

uint32_t BlendOver(uint32_t src, uint32_t dst) { return BlendPixelOver(src, dst); }

bool IsOpaqueCopy(const cQuadStage& stage) {
  const bool colourKept = stage.nColorOp == kOpSelectArg1 ||
                          (stage.nColorOp == kOpModulate && (stage.dwDiffuse & 0xFFFFFFu) == 0xFFFFFFu);
  return stage.nAlphaOp == kOpDisable && (stage.dwDiffuse >> 24) == 0xFFu && colourKept;
}

void DrawTexturedQuad(cPixelStore& target, const cQuadRect& dst, const cPixelStore* texture, const cQuadRect& src,
                      const cQuadStage& stage) {
  if (target.Empty() || dst.w <= 0 || dst.h <= 0 || src.w == 0 || src.h == 0) return;
  const Span span = VisibleSpan(target, dst);
  if (span.Empty()) return;
  switch (target.Format()) {
    case ePixelFormat::kA8R8G8B8: DrawForTarget<ePixelFormat::kA8R8G8B8>(target, dst, texture, src, stage, span); break;
    case ePixelFormat::kX8R8G8B8: DrawForTarget<ePixelFormat::kX8R8G8B8>(target, dst, texture, src, stage, span); break;
    case ePixelFormat::kA1R5G5B5: DrawForTarget<ePixelFormat::kA1R5G5B5>(target, dst, texture, src, stage, span); break;
    case ePixelFormat::kR5G6B5: DrawForTarget<ePixelFormat::kR5G6B5>(target, dst, texture, src, stage, span); break;
    default: break;
  }
}

void DrawColourQuad(cPixelStore& target, const cQuadRect& dst, uint32_t argb) {
  // Selecting the colour as argument 2 with a white "texel" gives it unchanged.
  const cQuadStage stage{.dwDiffuse = argb, .nColorOp = kOpSelectArg2, .nAlphaOp = kOpSelectArg2};
  DrawTexturedQuad(target, dst, nullptr, {0, 0, 1, 1}, stage);
}

void ClearRect(cPixelStore& target, const cQuadRect& dst, uint32_t argb) {
  target.FillRect(dst.x, dst.y, dst.w, dst.h, ArgbToPixel(argb, target.Format()));
}
