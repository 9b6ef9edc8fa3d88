/*
 * Polls a window's 640 x 480 picture through cXView every 50 ms or so, to wait until it settles,
 * until a typed key moves it, or until it matches a given one, and finds the rectangle where two
 * pictures differ.
 */
#include "app/desktop/window_pictures.h"

#include <algorithm>
#include <thread>

#include "app/desktop/child_process.h"

std::vector<uint32_t> SettledPictureOtherThan(cXView& view, Window window, const std::vector<uint32_t>& other,
                                              int milliseconds, int hold, const PicturePredicate& wanted) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::vector<uint32_t> seen;
  auto since = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end) {
    const std::vector<uint32_t> now = view.Picture(window);
    const auto at = std::chrono::steady_clock::now();
    // Any change restarts the hold timer, so a picture is only returned once it has stayed the
    // same for hold milliseconds.
    if (now != seen) {
      seen = now;
      since = at;
    } else if (at - since >= std::chrono::milliseconds(hold) && !now.empty() && now != other &&
               !std::all_of(now.begin(), now.end(), [&](uint32_t dot) { return dot == now[0]; }) &&
               (!wanted || wanted(now))) {
      return now;
    }
    usleep(50000);
  }
  return {};
}

bool OnTheOptionsGround(const std::vector<uint32_t>& picture) {
  long red = 0, blue = 0;
  for (int y = 460; y < 480; ++y) {
    for (int x = 0; x < 100; ++x) {
      // Sums the bottom-left corner, 100 columns by 20 rows, so the picture must hold all 640 x
      // 480 dots.
      const uint32_t dot = picture[static_cast<std::size_t>(y * 640 + x)];
      red += (dot >> 16) & 0xFF;
      blue += dot & 0xFF;
    }
  }
  // Blue must exceed red by 20 a dot on average over the 2000 dots: a margin of 40000.
  return blue > red + 20 * 100 * 20;
}

bool ShowsPicture(cXView& view, Window window, const std::vector<uint32_t>& picture, int milliseconds) {
  return WaitFor([&] { return view.Picture(window) == picture; }, milliseconds);
}

bool TypeForTheGame(cXView& view, Window window, KeySym key, const std::vector<uint32_t>& from) {
  // Each try waits 1.5 s, so a key nothing answers costs about 4.5 s before false.
  for (int attempt = 0; attempt < 3; ++attempt) {
    view.Type(key);
    if (WaitFor(
            [&] {
              const std::vector<uint32_t> now = view.Picture(window);
              return !now.empty() && now != from;
            },
            1500)) {
      return true;
    }
  }
  return false;
}

cChange ChangeBetween(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
  // Starts inverted so the first differing dot sets all four edges: a lone dot at (5, 7) gives {5,
  // 7, 6, 8}.
  cChange change{640, 480, 0, 0};
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const auto at = static_cast<std::size_t>(y * 640 + x);
      if (before[at] == after[at]) continue;
      change = {std::min(change.left, x), std::min(change.top, y), std::max(change.right, x + 1),
                std::max(change.bottom, y + 1)};
    }
  }
  // Right stays 0 only when no dot differed.
  return change.right == 0 ? cChange{} : change;
}
