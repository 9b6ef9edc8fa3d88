#pragma once
// The menus page of the test card: the project's title, world-map and option
// menus as command windows of font 1, the title menu again with its second
// entry hidden, a menu with every entry hidden (it draws nothing), and the
// cursor cell of Accessory.bmp in front of the entries: the menu cursor after
// the first nStep moves of a fixed sequence (down, down, up, up, up, ...) in
// the title menu, and in a scrolled list of 25 entries showing 10.

#include <cstdint>

class cSystemData;

void DrawMenusPage(const cSystemData& settings, int32_t nStep);
