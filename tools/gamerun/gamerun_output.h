#pragma once
// The JSON lines build/gamerun prints, one object a line, keys in a fixed
// order; text the program keeps in CP932 is printed as UTF-8.

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/thread/messages.h"

// A 64-bit hash of the pixels' red, green and blue (the top byte of each
// 0x00RRGGBB pixel never counts): four FNV-1a lanes over the 24-bit colours,
// pixel i in lane i % 4, folded in order through a 64-bit finaliser. Every step
// is one-to-one, so two frames that differ in one pixel never hash alike.
uint64_t FrameHash(const std::vector<uint32_t>& pixels);
// 16 lower-case hex digits.
std::string HashHex(uint64_t hash);

struct cWindowLine {
  std::string strTitle;  // UTF-8
  bool bShown = false;
  bool bFullScreen = false;
  int32_t x = 0, y = 0, w = 0, h = 0;
  bool bResizable = false;
  friend bool operator==(const cWindowLine&, const cWindowLine&) = default;
};

// Any thread may write; each line goes out whole.
class cGamerunOutput {
 public:
  explicit cGamerunOutput(std::ostream& out) : out_(out) {}

  void Window(int64_t frame, const cWindowLine& window);
  void Frame(int64_t frame, uint32_t tick, uint64_t hash);
  void Box(int64_t frame, const std::string& captionCp932, const std::string& textCp932, const char* answer,
           bool scripted);
  void Dialog(int64_t frame, const std::string& kind, int32_t result, bool scripted);
  // A dump of a running dialog: file is the name inside the output folder.
  void DialogDump(int64_t frame, const std::string& kind, const std::string& file);
  void Request(int64_t frame, UINT message, WPARAM wParam, LPARAM lParam);
  void Editor(int32_t data, int32_t value, int64_t window);
  void Switch(int64_t frame, int32_t scene, int32_t prev, int32_t gameMode, int32_t playMode);
  void Write(int64_t frame, const std::string& path, bool ok);
  // The scene as the frame runs it: its type, phase and the phase's step.
  void Scene(int64_t frame, int32_t scene, int32_t phase, int32_t step);
  // The stage-play state after a build (playFrame 0) or a stepped play frame.
  void Play(int64_t frame, int32_t build, uint32_t seed, int32_t playFrame, int32_t end, const std::string& digest);
  void Exit(int64_t frame, uint32_t tick, int32_t code, const char* reason);

 private:
  void Line(const nlohmann::ordered_json& line);

  std::mutex mutex_;
  std::ostream& out_;
};
