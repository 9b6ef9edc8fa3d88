#pragma once
// The script of a whole-program run: what happens at which frame (keys, text,
// window events, signals, dumps, holds), the answers to the next boxes and
// the actions of the next dialogs.
//
//   10 tap Return          # down for frame 10, up from frame 11
//   box yes "終了"          # the next box; its text must start with that
//   dialog browser key Escape
//   dialog 103 click 1003 dump key Return   # a click on control 1003; a dump
//   wait scene 1 phase 1 within 300
//   +5 tap Return          # 5 frames after the one on which that phase runs
//   100 dump every 60      # frames 100, 160, 220 ...
//   100 dump phases        # from 100, the first frame of every scene phase
//   100 keys w01-1.keys    # a stage runner's keys script, held in play
//
// One line each, '#' starts a comment outside quotes, blank lines are skipped,
// frame numbers never go down. Quoted text is UTF-8 with \" and \\ escapes.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/stagerun/keys_script.h"

enum class eFrameVerb { Key, Text, Close, FocusLost, Signal, Dump, Hold, DumpEvery, DumpPhases, Keys };

struct cFrameAction {
  eFrameVerb verb = eFrameVerb::Key;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // Key
  bool bDown = false;                            // Key
  std::string strText;                           // Text: UTF-8
  uint32_t nMs = 0;                              // FocusLost: virtual ms until focus comes back
  int64_t nEvery = 0;                            // DumpEvery: frames between dumps
  std::string strFile;                           // Keys: the keys script, as written
  std::shared_ptr<const cKeysScript> lpKeys;     // Keys: read by LoadGameScriptKeys
  int32_t nLine = 0;
};

struct cBoxAnswer {
  int32_t nAnswer = 0;     // IDYES, IDNO, IDOK or IDCANCEL
  bool bHasText = false;
  std::string strText;     // UTF-8; the box's text must start with it
  int32_t nLine = 0;
};

// A dialog's actions, one each time its loop has nothing left to do: a key
// pressed and released, typed text, the window's close box, a left click in
// the middle of a control, a picture of what the window shows.
enum class eDialogVerb { Key, Text, Close, Click, Dump };

struct cDialogAction {
  eDialogVerb verb = eDialogVerb::Key;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // Key
  std::string strText;                           // Text: UTF-8
  uint16_t wId = 0;                              // Click: the control's id
};

// The dialog kind is the dialog's template id; the file browser's is 0,
// written "browser".
constexpr int32_t kBrowserDialog = 0;

struct cDialogScript {
  int32_t nKind = 0;
  std::vector<cDialogAction> actions;
  int32_t nLine = 0;
};

// `wait scene S [phase P] [within N]`: the lines after it are written +N,
// counted from the first frame on which scene S (in phase P) runs. It starts
// looking on the last frame of the lines before it.
constexpr int64_t kDefaultSceneWithin = 600;

struct cSceneWait {
  int32_t nScene = 0;
  int32_t nPhase = -1;  // any
  int64_t nWithin = kDefaultSceneWithin;
  // The last frame of the lines before it, in their own numbering (absolute
  // before the first wait, +N after one); 0 without any.
  int64_t nAfter = 0;
  std::map<int64_t, std::vector<cFrameAction>> frames;  // by N of +N
  int32_t nLine = 0;
};

struct cGameScript {
  // Frame 0 holds only signals (during start-up, once the window exists).
  std::map<int64_t, std::vector<cFrameAction>> frames;
  std::deque<cBoxAnswer> boxes;
  std::deque<cDialogScript> dialogs;
  std::vector<cSceneWait> waits;

  const std::vector<cFrameAction>* At(int64_t frame) const {
    auto it = frames.find(frame);
    return it != frames.end() ? &it->second : nullptr;
  }
};

// False with "script:LINE: reason" in *error at the first bad line.
bool ParseGameScript(std::string_view text, cGameScript* script, std::string* error);

// Reads the keys script of every keys line, paths relative to the current
// folder. False with "script:LINE: reason" at the first that cannot be read.
bool LoadGameScriptKeys(cGameScript* script, std::string* error);

// The script's names of dialog kinds and box answers, for the output lines.
std::string DialogKindName(int32_t kind);
const char* BoxAnswerName(int32_t answer);
