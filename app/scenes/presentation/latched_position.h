#pragma once
// The latching of a message's or picture's position. A screen-placed object
// that does not stay remembers its first place as a stage position and
// scrolls with the stage; a stage- or chara-placed object that stays
// remembers its first screen position and stays there.

#include <cstdint>

struct cLatchRefs {
  int32_t& bLatched;
  int32_t& nX;
  int32_t& nY;
};

// (x, y): this frame's screen position, replaced by the latched one.
// bScreenPlaced: the object's mode places it on the screen.
void ApplyLatch(int32_t* x, int32_t* y, bool bScreenPlaced, int32_t bStay, cLatchRefs latch, double scrollX,
                double scrollY);
