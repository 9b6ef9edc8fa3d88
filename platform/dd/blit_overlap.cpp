/*
 * Gives a blit the source pixels as they stood before it began, copying the whole store only when
 * source and destination are the same store and their boxes may overlap. Each axis becomes a
 * half-open span in 64 bits, so a start plus a size near the int32 limits cannot overflow.
 */
#include "platform/dd/blit_overlap.h"

#include <cstring>

namespace {

// [lo, hi) of one axis of a box; a mirrored span one wider, as its reads start
// a dot before the box's edge.
struct cSpan {
  int64_t lo, hi;
};

cSpan SpanOf(int32_t start, int32_t size) {
  if (size >= 0) return {start, static_cast<int64_t>(start) + size};
  // A mirrored span runs from one dot below start + size up to start: start 10, size -3 gives [6,
  // 11).
  return {static_cast<int64_t>(start) + size - 1, static_cast<int64_t>(start) + 1};
}

bool Meet(cSpan a, cSpan b) { return a.lo < b.hi && b.lo < a.hi; }

bool Within(cSpan a, int32_t size) { return a.lo >= 0 && a.hi <= size; }

bool MayMeet(const cPixelStore& store, const cBlitBox& to, const cBlitBox& from) {
  const cSpan fx = SpanOf(from.x, from.w), fy = SpanOf(from.y, from.h);
  // A source box that reaches outside the store counts as meeting, because sampling there can wrap
  // back onto the destination.
  if (!Within(fx, store.Width()) || !Within(fy, store.Height())) return true;
  return Meet(SpanOf(to.x, to.w), fx) && Meet(SpanOf(to.y, to.h), fy);
}

}  // namespace

const cPixelStore& SourceBeforeBlit(const cPixelStore& dst, const cBlitBox& to, const cPixelStore& src,
                                    const cBlitBox& from, cPixelStore& scratch) {
  if (&dst != &src || src.Empty() || !MayMeet(src, to, from)) return src;
  if (!scratch.Allocate(src.Width(), src.Height(), src.Format())) return src;
  // The whole store is copied, not just the box, so the caller keeps the same source coordinates
  // in the copy.
  const std::size_t bytes = static_cast<std::size_t>(src.Width()) * static_cast<std::size_t>(src.Height()) *
                            static_cast<std::size_t>(src.BytesPerPixel());
  std::memcpy(scratch.Bits(), src.Bits(), bytes);
  if (src.BinaryAlphaKnown()) scratch.MarkBinaryAlpha();
  return scratch;
}
