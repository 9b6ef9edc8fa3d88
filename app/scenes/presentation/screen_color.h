#pragma once
// cScreenColor: the play screen's tint toward one colour (the 画面の色を変更
// command): faded in over a duration and held, blinked a number of times, or
// faded back out. Direct3D draws the tint over every frame; DirectDraw at 8
// bits blends the display palette; DirectDraw at 16 and 32 bits cannot tint
// and drops the request at its first step.
//
//   cScreenColor tint;
//   tint.Set({255, 0, 0, 50, 0, 10, 0, 0});   // half-way to red over 1 s
//   tint.Step(0);                             // once a frame, last on the screen
//   tint.Set({0, 0, 0, 0, 1, 5, 0, 0});       // fade it back out over 0.5 s
//
// m_nAlpha is the weight of the picture: 255 no tint, 0 the pure colour.

#include <array>
#include <cstdint>

#include "stage/services/stage_services.h"

class cScreenColor {
 public:
  int32_t m_bSet = 0;  // a colour was set once (the 8-bit restore needs one)
  uint8_t m_byRed = 0;
  uint8_t m_byGreen = 0;
  uint8_t m_byBlue = 0;
  int32_t m_nAmount = 0;    // percent, 0..100
  int32_t m_bRestore = 0;   // fade the tint on the screen back out
  int32_t m_nDuration = 0;  // frames
  int32_t m_bBlink = 0;
  int32_t m_nBlinkCount = 0;
  int32_t m_bActive = 0;
  int32_t m_nFrame = 0;  // of the current pass
  int32_t m_nBlinksDone = 0;
  int32_t m_nAlpha = 255;
  uint8_t m_byPrevRed = 0;
  uint8_t m_byPrevGreen = 0;
  uint8_t m_byPrevBlue = 0;
  int32_t m_nPrevAmount = 0;
  int32_t m_nPrevAlpha = 255;

  // The command's parameters: red, green, blue, amount (percent), restore,
  // duration (tenths of a second), blink, blink count.
  void Set(const std::array<int32_t, kScreenColorParams>& params);
  // One frame of the tint, drawn over g_SDBackBuffer (Direct3D) or into the
  // display palette (DirectDraw at 8 bits).
  void Step(int32_t bFrozen);
  // No tint, nothing remembered.
  void Clear() { *this = cScreenColor(); }

  // The weight of the picture at the current frame of the running pass.
  int32_t CurrentAlpha() const;

 private:
  void DrawDirect3D(int32_t alpha) const;
  void BlendPalette(int32_t alpha) const;
};
