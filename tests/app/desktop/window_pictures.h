#pragma once
// The game window's picture as a desktop test waits on it: settled after a
// key or a new scene, the scene it shows, and where two pictures differ.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/desktop/x_view.h"

inline constexpr int kKeyWaitMs = 5000;  // the picture's answer to a key

// The picture a window settles on: the same at every look for hold
// milliseconds, other than the picture given and not of one colour (the
// screen between two scenes, or a scene's ground before its first whole
// frame); empty when it did not settle so within the time. A scene's fade can
// stall on a busy machine, so a new scene is given a longer hold than a key's
// answer within one. The sample's title, its options list and the quit
// question hold still.
inline constexpr int kKeyHoldMs = 150;
inline constexpr int kSceneHoldMs = 600;
using PicturePredicate = std::function<bool(const std::vector<uint32_t>& picture)>;
std::vector<uint32_t> SettledPictureOtherThan(cXView& view, Window window, const std::vector<uint32_t>& other,
                                              int milliseconds, int hold = kKeyHoldMs,
                                              const PicturePredicate& wanted = nullptr);

// The sample's options list stands on blue stripes where the title, however
// far faded, has its brown ground: the bottom rows' blue outweighs their red.
bool OnTheOptionsGround(const std::vector<uint32_t>& picture);

// Whether the window shows exactly the picture within the time.
bool ShowsPicture(cXView& view, Window window, const std::vector<uint32_t>& picture, int milliseconds);

// Types a key of the game until the window's picture leaves the one given. The
// game reads the keys once a frame, as they are held, and a tap on a busy
// machine can fall between two reads: a key nothing answered is typed again,
// up to three times. (A box's keys are events and are typed once.)
bool TypeForTheGame(cXView& view, Window window, KeySym key, const std::vector<uint32_t>& from);

// The rectangle of the dots in which two pictures differ (right and bottom
// outside it); all zero when they are the same.
struct cChange {
  int left = 0, top = 0, right = 0, bottom = 0;
};
cChange ChangeBetween(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after);
