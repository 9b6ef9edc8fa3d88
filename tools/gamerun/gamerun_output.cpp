#include "tools/gamerun/gamerun_output.h"

#include <cstdio>

#include "core/text/cp932.h"

using Json = nlohmann::ordered_json;

uint64_t FrameHash(const std::vector<uint32_t>& pixels) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const uint32_t p : pixels) {
    for (const int shift : {16, 8, 0}) {
      hash ^= (p >> shift) & 0xFFu;
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

std::string HashHex(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void cGamerunOutput::Line(const Json& line) {
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::lock_guard lock(mutex_);
  out_ << text << '\n';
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
