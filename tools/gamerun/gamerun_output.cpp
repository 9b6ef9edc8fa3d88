/*
 * Prints every output line as one compact JSON object. Each line is built as an ordered_json, so
 * keys come out in the order they are set. Each line goes through Line, which writes and flushes
 * it under a mutex so lines from different threads never interleave. FrameHash and HashHex give
 * the frame line its 16-digit pixel hash.
 */
#include "tools/gamerun/gamerun_output.h"

#include <cstddef>
#include <cstdio>

#include "core/text/cp932.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
constexpr std::size_t kHashLanes = 4;

// The finaliser of SplitMix64: one-to-one, every input bit reaching every output bit.
uint64_t Avalanche(uint64_t value) {
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
  return value ^ (value >> 31);
}

}  // namespace

// Every frame of a run is hashed, so the hash must cost little beside drawing
// the frame: a single byte-wise FNV chain waits on one multiply per byte,
// where four lanes of whole pixels keep the multiplier busy. The lanes are
// separate locals, not an array, so they stay in registers in every build.
uint64_t FrameHash(const std::vector<uint32_t>& pixels) {
  // The lanes start from distinct values, so the same pixel run falling in two lanes does not
  // leave them equal. Each step is one-to-one in the lane because the multiplier is odd.
  uint64_t lane0 = kFnvOffset, lane1 = kFnvOffset + 1, lane2 = kFnvOffset + 2, lane3 = kFnvOffset + 3;
  // The mask drops the top byte, so only red, green and blue count.
  const auto step = [](uint64_t lane, uint32_t pixel) { return (lane ^ (pixel & 0xFFFFFFu)) * kFnvPrime; };
  const uint32_t* p = pixels.data();
  // whole is the largest multiple of four: for 10 pixels whole is 8, and the tail's pixels 8 and 9
  // go to lanes 0 and 1, keeping pixel i in lane i % 4.
  const std::size_t whole = pixels.size() - pixels.size() % kHashLanes;
  for (std::size_t i = 0; i < whole; i += kHashLanes) {
    lane0 = step(lane0, p[i]);
    lane1 = step(lane1, p[i + 1]);
    lane2 = step(lane2, p[i + 2]);
    lane3 = step(lane3, p[i + 3]);
  }
  const std::size_t tail = pixels.size() - whole;
  if (tail > 0) lane0 = step(lane0, p[whole]);
  if (tail > 1) lane1 = step(lane1, p[whole + 1]);
  if (tail > 2) lane2 = step(lane2, p[whole + 2]);
  // Seeding with the pixel count keeps frames of different sizes apart. An empty vector runs
  // neither loop nor tail and never reads through p.
  uint64_t hash = Avalanche(pixels.size());
  // The lanes are folded in a fixed order, lane0 first, so moving pixels between lanes changes the
  // result.
  for (const uint64_t lane : {lane0, lane1, lane2, lane3}) hash = Avalanche(hash ^ lane);
  return hash;
}

std::string HashHex(uint64_t hash) {
  // 16 hex digits plus the terminator; the zero padding gives 0x1f as "000000000000001f".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void cGamerunOutput::Line(const Json& line) {
  // dump(-1) gives one line with no indenting. The replace handler substitutes invalid UTF-8
  // instead of throwing. Serializing before taking the lock keeps the lock held only for the
  // write.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::lock_guard lock(mutex_);
  out_ << text << '\n';
  // Flushing each line means a line already written is out even if the process then ends at once,
  // as a stall does.
  out_.flush();
}

void cGamerunOutput::Window(int64_t frame, const cWindowLine& w) {
  Json line;
  line["kind"] = "window";
  line["frame"] = frame;
  line["title"] = w.strTitle;
  line["shown"] = w.bShown;
  line["fullscreen"] = w.bFullScreen;
  line["x"] = w.x;
  line["y"] = w.y;
  line["w"] = w.w;
  line["h"] = w.h;
  line["resizable"] = w.bResizable;
  Line(line);
}

void cGamerunOutput::Frame(int64_t frame, uint32_t tick, uint64_t hash) {
  Json line;
  line["kind"] = "frame";
  line["frame"] = frame;
  line["tick"] = tick;
  line["hash"] = HashHex(hash);
  Line(line);
}

void cGamerunOutput::Box(int64_t frame, const std::string& captionCp932, const std::string& textCp932,
                         const char* answer, bool scripted) {
  Json line;
  line["kind"] = "box";
  line["frame"] = frame;
  // The program's CP932 text is converted to UTF-8, so the JSON holds valid strings.
  line["caption"] = Cp932ToUtf8Lossy(captionCp932);
  line["text"] = Cp932ToUtf8Lossy(textCp932);
  line["answer"] = answer;
  line["scripted"] = scripted;
  Line(line);
}

void cGamerunOutput::Dialog(int64_t frame, const std::string& kind, int32_t result, bool scripted) {
  Json line;
  line["kind"] = "dialog";
  line["frame"] = frame;
  line["dialog"] = kind;
  line["result"] = result;
  line["scripted"] = scripted;
  Line(line);
}

void cGamerunOutput::DialogDump(int64_t frame, const std::string& kind, const std::string& file) {
  Json line;
  line["kind"] = "dialog-dump";
  line["frame"] = frame;
  line["dialog"] = kind;
  line["file"] = file;
  Line(line);
}

void cGamerunOutput::Request(int64_t frame, UINT message, WPARAM wParam, LPARAM lParam) {
  Json line;
  line["kind"] = "request";
  line["frame"] = frame;
  line["message"] = message;
  // Widening to 64 bits keeps the whole value of either parameter type, unsigned for wParam and
  // signed for lParam.
  line["wParam"] = static_cast<uint64_t>(wParam);
  line["lParam"] = static_cast<int64_t>(lParam);
  Line(line);
}

void cGamerunOutput::Editor(int32_t data, int32_t value, int64_t window) {
  Json line;
  line["kind"] = "editor";
  line["data"] = data;
  line["value"] = value;
  line["window"] = window;
  Line(line);
}

void cGamerunOutput::Switch(int64_t frame, int32_t scene, int32_t prev, int32_t gameMode, int32_t playMode) {
  Json line;
  line["kind"] = "switch";
  line["frame"] = frame;
  line["scene"] = scene;
  line["prev"] = prev;
  line["game_mode"] = gameMode;
  line["play_mode"] = playMode;
  Line(line);
}

void cGamerunOutput::Write(int64_t frame, const std::string& path, bool ok) {
  Json line;
  line["kind"] = "write";
  line["frame"] = frame;
  line["path"] = path;
  line["ok"] = ok;
  Line(line);
}

void cGamerunOutput::Scene(int64_t frame, int32_t scene, int32_t phase, int32_t step) {
  Json line;
  line["kind"] = "scene";
  line["frame"] = frame;
  line["scene"] = scene;
  line["phase"] = phase;
  line["step"] = step;
  Line(line);
}

void cGamerunOutput::Play(int64_t frame, int32_t build, uint32_t seed, int32_t playFrame, int32_t end,
                          const std::string& digest) {
  Json line;
  line["kind"] = "play";
  line["frame"] = frame;
  line["build"] = build;
  line["seed"] = seed;
  line["playFrame"] = playFrame;
  line["end"] = end;
  line["digest"] = digest;
  Line(line);
}

void cGamerunOutput::Exit(int64_t frame, uint32_t tick, int32_t code, const char* reason) {
  Json line;
  line["kind"] = "exit";
  line["frame"] = frame;
  line["tick"] = tick;
  line["code"] = code;
  line["reason"] = reason;
  Line(line);
}
