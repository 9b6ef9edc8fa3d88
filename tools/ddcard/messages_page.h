#pragma once
// The messages page of the test card: the play screen's messages at frame
// nFrame over colour 16: a plain text, a framed one, a key-wait window
// opening over its first 10 frames, the taken-item icon and the notice
// rising over their 30 frames, four texts kept inside at the screen's edges,
// an expanded "#C5_4Z" (common variable 5 = -42) and an empty text, which
// draws nothing.

#include <cstdint>

class cSystemData;

void DrawMessagesPage(const cSystemData& settings, int32_t nFrame);
