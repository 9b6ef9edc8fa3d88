/*
 * Latches a message's or picture's position on its first call. On every call after that it
 * rewrites (x, y) from the latch, converting between screen and stage dots by the scroll.
 */
#include "app/scenes/presentation/latched_position.h"

#include "core/math/truncate.h"

void ApplyLatch(int32_t* x, int32_t* y, bool bScreenPlaced, int32_t bStay, cLatchRefs latch, double scrollX,
                double scrollY) {
  if (bScreenPlaced == (bStay != 0)) return;
  if (latch.bLatched == 0) {
    latch.bLatched = 1;
    // The stage position to the nearest dot.
    latch.nX = bScreenPlaced ? TruncToInt(*x + scrollX + 0.5) : *x;
    latch.nY = bScreenPlaced ? TruncToInt(*y + scrollY + 0.5) : *y;
  }
  *x = bScreenPlaced ? TruncToInt(latch.nX - scrollX) : latch.nX;
  *y = bScreenPlaced ? TruncToInt(latch.nY - scrollY) : latch.nY;
}
