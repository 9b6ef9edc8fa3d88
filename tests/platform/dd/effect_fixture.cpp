/*
 * Helpers for the effect tests: MakeEffectSurface creates a surface in the chosen memory and
 * clears it, FillPixels sets a whole store to one raw value, and RgbAt reads a pixel's colour
 * without its top byte. EffectPairTest::Open builds a display in one mode and then a source and
 * destination on it, releasing any earlier pair first.
 */
#include "tests/platform/dd/effect_fixture.h"

#include <gtest/gtest.h>

#include "platform/dd/surface_create.h"
#include "support/display/display_fixture.h"

void MakeEffectSurface(DDSURFACEDATA& sd, int32_t w, int32_t h, eEffectSurface kind) {
  // A system-memory surface passes 1 with DTMEMORYTYPE_SYSTEM; the other kind passes 0 with
  // DTMEMORYTYPE_VIDEO_RT.
  const bool system = kind == eEffectSurface::kSystemMemory;
  ASSERT_TRUE(DDCreateSurface(&sd, w, h, 0, system ? 1 : 0, system ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT,
                              nullptr, 0));
  // Clearing to 0 gives every test known starting pixels.
  FillPixels(sd, 0);
}

void FillPixels(DDSURFACEDATA& sd, uint32_t pixel) {
  cPixelStore* store = sd.Pixels();
  ASSERT_NE(store, nullptr);
  // Fills the store's own width and height rather than the surface's, so the whole texture behind
  // the surface is set.
  store->FillRect(0, 0, store->Width(), store->Height(), pixel);
}

uint32_t RgbAt(DDSURFACEDATA& sd, int32_t x, int32_t y) { return ArgbAt(sd, x, y) & 0xFFFFFFu; }

void EffectPairTest::Open(const cDisplayMode& mode, const cEffectSurfaceSpec& source,
                          const cEffectSurfaceSpec& destination) {
  // Close comes first, so a second Open in the same test releases the old surfaces and display
  // before the new mode starts.
  Close();
  display_ = std::make_unique<ScopedDisplay>(mode);
  ASSERT_TRUE(display_->ok());
  MakeEffectSurface(src_, source.w, source.h, source.kind);
  MakeEffectSurface(dst_, destination.w, destination.h, destination.kind);
}

void EffectPairTest::Close() {
  // The surfaces are released before display_ is reset, while the display they were made on still
  // exists.
  DDReleaseSurface(&src_);
  DDReleaseSurface(&dst_);
  display_.reset();
}
