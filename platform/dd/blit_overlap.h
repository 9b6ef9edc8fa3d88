#pragma once
// A blit whose source surface is its destination reads the pixels as they were
// before it began, whichever way the rectangles overlap. The row-by-row copy
// orders its rows instead; the scaling paths, which read rows in any order,
// read a copy of the source taken first.
//
//   cPixelStore scratch;
//   const cPixelStore& in = SourceBeforeBlit(dst, {x, y, w, h}, src, {sx, sy, sw, sh}, scratch);

#include <cstdint>

#include "platform/dd/pixel_store.h"

// w and h may be negative: a mirrored source reads x + w .. x.
struct cBlitBox {
  int32_t x, y, w, h;
};

// src itself, unless it is dst and the source rectangle may meet the
// destination rectangle (or reads past the store's edges, where sampling can
// wrap round onto it): then a copy of src kept in scratch. A copy that cannot
// be allocated leaves src (the overlap then reads what was already written).
const cPixelStore& SourceBeforeBlit(const cPixelStore& dst, const cBlitBox& to, const cPixelStore& src,
                                    const cBlitBox& from, cPixelStore& scratch);
