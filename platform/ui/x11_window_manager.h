#pragma once
// Whether a window manager that keeps the desktop conventions (EWMH) runs on
// an X window's display. Full screen is a request to such a manager; on a bare
// X server (a kiosk, Xvfb) nobody carries it out.

#include <SDL.h>

// True only for an X11 window whose display has no such manager; false for
// every other video driver, which makes full screen itself.
bool LacksX11WindowManager(SDL_Window* window);
