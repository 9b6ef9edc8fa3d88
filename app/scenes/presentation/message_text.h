#pragma once
// The text of play-screen messages: variable escapes and the size font 1
// draws a text in.
//
//   #C12      common variable 12          #S3      stage variable 3
//   #C5_4     at least 4 digits, blanks   #C5_4Z   at least 4 digits, zeros
//   #C5_P.    with a plus sign; a '.' ending an escape goes with it
//
// The letters may come in any order before the '_' (#12C is #C12). An escape
// without C or S, without a number or with a number outside 1..1000 stays as
// written.

#include <cstdint>
#include <string>

struct cPlayScreenEnv;

// The highest variable number an escape names.
inline constexpr int32_t kMessageVarMax = 1000;

// Replaces every escape of text by its variable's value: common variables
// from g_SaveData.m_Vars, stage variables from env.lpPlay (0 without a stage).
void ExpandMessageVariables(std::string& text, const cPlayScreenEnv& env);

// The escape's value text: at least minDigits digits of |value|, leading
// zeros kept (zeroPad) or blanked, then the sign.
std::string FormatMessageValue(int32_t value, int32_t minDigits, bool zeroPad, bool plusSign);

// The size of text drawn with font 1 at (1, 1) with a dot around it: by cells
// when the font has a fixed advance, else by its glyphs.
void MeasureMessageText(int32_t* lpWidth, int32_t* lpHeight, const std::string& text);
