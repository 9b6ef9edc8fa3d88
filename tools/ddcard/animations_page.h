#pragma once
// The animations page of the test card: the project's effect animations and
// its picture as the play screen shows them at frame nFrame, over colour 16:
// the hit effect plain, at 150 % and at 50 %; the picture at 100 %, 150 % and
// 50 %, and at each of its position modes (screen centre, a chara's and the
// hero's centre with no chara to follow, screen and stage coordinates).

#include <cstdint>

void DrawAnimationsPage(int32_t nFrame);
