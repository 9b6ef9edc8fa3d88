/*
 * Turns the text of a run script into a cGameScript. ParseGameScript cuts the text into lines, and
 * Tokenize splits each line into words and quoted strings. A fresh cLineParser per line then
 * dispatches on the first token: box and dialog lines queue answers and dialog actions, a wait
 * line opens a cSceneWait that collects every later frame line, and any other line is a frame and
 * its verb. The last frame number is carried across lines and reset to 0 by each wait.
 * LoadGameScriptKeys runs afterwards to read the files named by keys lines.
 */
#include "tools/gamerun/game_script.h"

#include <charconv>
#include <fstream>

#include "core/mesbox/mesbox_types.h"

namespace {

// bQuoted keeps a quoted "box" or "42" from being read as a keyword or number, and lets an empty
// quoted string be a token.
struct cToken {
  std::string text;
  bool bQuoted = false;
};

// Splits a line into words and quoted strings, dropping a comment. False with
// a reason for an unterminated string or a bad escape.
bool Tokenize(std::string_view line, std::vector<cToken>* tokens, std::string* reason) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Tabs and carriage returns count as spaces, so CRLF line ends leave no trailing token.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // '#' starts a comment only between tokens; inside a word it ends the word, and the next pass
    // stops here.
    if (c == '#') break;
    cToken token;
    if (c == '"') {
      token.bQuoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          // A backslash as the last character, or before anything but a quote or a backslash,
          // fails the line.
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            *reason = "only \\\" and \\\\ are escapes";
            return false;
          }
          token.text += line[i++];
          continue;
        }
        token.text += q;
      }
      if (!closed) {
        *reason = "unterminated string";
        return false;
      }
    } else {
      // A quote also ends a word, so a"b" gives the word a and the quoted string b.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#' &&
             line[i] != '"') {
        token.text += line[i++];
      }
    }
    tokens->push_back(std::move(token));
  }
  return true;
}

template <typename T>
bool ParseNumber(const cToken& token, T* value) {
  // The whole token must be consumed, so "12x" fails. from_chars takes no leading '+' and rejects
  // out-of-range values, so "-1" fails for the unsigned fields and 70000 fails for a 16-bit
  // control id.
  if (token.bQuoted || token.text.empty()) return false;
  const char* end = token.text.data() + token.text.size();
  auto [ptr, ec] = std::from_chars(token.text.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

bool ParseKeyName(const cToken& token, SDL_Scancode* scancode) {
  if (token.bQuoted || token.text.empty()) return false;
  *scancode = SDL_GetScancodeFromName(token.text.c_str());
  // Names are SDL's key names, such as Return or Escape.
  return *scancode != SDL_SCANCODE_UNKNOWN;
}

class cLineParser {
 public:
  cLineParser(cGameScript* script, int32_t line) : script_(script), line_(line) {}

  // The caller never passes an empty token list.
  bool Parse(const std::vector<cToken>& t, int64_t* lastFrame, std::string* reason) {
    reason_ = reason;
    if (t.front().bQuoted) return Fail("a line starts with a frame number, box or dialog");
    if (t.front().text == "box") return Box(t);
    if (t.front().text == "dialog") return Dialog(t);
    if (t.front().text == "wait") return Wait(t, lastFrame);
    int64_t frame = 0;
    // Once any wait exists, every frame line must be +N; before one, a leading '+' is sent to
    // RelativeFrame so that its message is the one given.
    if (!script_->waits.empty() || t.front().text.starts_with('+')) {
      if (!RelativeFrame(t.front(), &frame)) return false;
    } else if (!ParseNumber(t.front(), &frame) || frame < 0) {
      return Fail("bad frame number '" + t.front().text + "'");
    }
    // Equal numbers are allowed, so several lines may share a frame.
    if (frame < *lastFrame) return Fail("frame numbers must not go down");
    *lastFrame = frame;
    if (t.size() < 2) return Fail("a frame without a verb");
    return Frame(frame, t);
  }

 private:
  bool Fail(std::string reason) {
    *reason_ = std::move(reason);
    return false;
  }
  bool Arity(const std::vector<cToken>& t, std::size_t count, const char* form) {
    if (t.size() == count) return true;
    return Fail(std::string("expected: ") + form);
  }
  void Add(int64_t frame, cFrameAction action) {
    action.nLine = line_;
    // Before the first wait, actions go into the absolute map; after it, into the latest wait's
    // map keyed by N. Actions for one frame keep their line order.
    auto& frames = script_->waits.empty() ? script_->frames : script_->waits.back().frames;
    frames[frame].push_back(std::move(action));
  }

  // "+N" after a wait, N at least 1: the frame the wait ends on has run already.
  bool RelativeFrame(const cToken& token, int64_t* frame) {
    if (script_->waits.empty()) return Fail("+N frames follow a wait");
    if (token.bQuoted || !token.text.starts_with('+')) return Fail("after a wait, frames are written +N");
    // The '+' is stripped because ParseNumber rejects it: "+5" gives 5, while "+0" and "++5" fail.
    const cToken number{token.text.substr(1), false};
    if (!ParseNumber(number, frame) || *frame < 1) return Fail("bad frame number '" + token.text + "'");
    return true;
  }

  bool Wait(const std::vector<cToken>& t, int64_t* lastFrame) {
    static constexpr char kForm[] = "expected: wait scene S [phase P] [within N]";
    if (t.size() < 3 || t[1].bQuoted || t[1].text != "scene") return Fail(kForm);
    cSceneWait wait;
    wait.nLine = line_;
    if (!ParseNumber(t[2], &wait.nScene) || wait.nScene < 0) return Fail("bad scene '" + t[2].text + "'");
    bool phase = false;
    bool within = false;
    // Options come in name-value pairs, in either order, each at most once; a lone trailing name
    // fails.
    for (std::size_t i = 3; i < t.size(); i += 2) {
      if (i + 1 >= t.size() || t[i].bQuoted) return Fail(kForm);
      if (t[i].text == "phase" && !phase) {
        phase = true;
        if (!ParseNumber(t[i + 1], &wait.nPhase) || wait.nPhase < 0) return Fail("bad phase '" + t[i + 1].text + "'");
      } else if (t[i].text == "within" && !within) {
        within = true;
        if (!ParseNumber(t[i + 1], &wait.nWithin) || wait.nWithin < 1) {
          return Fail("bad frame count '" + t[i + 1].text + "'");
        }
      } else {
        return Fail(kForm);
      }
    }
    const auto& before = script_->waits.empty() ? script_->frames : script_->waits.back().frames;
    // The last key of the map before the wait, which a tap's release can put one past its written
    // frame: after "10 tap Return" alone this is 11.
    wait.nAfter = before.empty() ? 0 : before.rbegin()->first;
    script_->waits.push_back(std::move(wait));
    *lastFrame = 0;
    return true;
  }

  bool Frame(int64_t frame, const std::vector<cToken>& t) {
    const std::string& verb = t[1].text;
    if (t[1].bQuoted) return Fail("a verb is a word");
    // Only absolute frames can be 0, since +N starts at 1.
    if (frame == 0 && verb != "signal") return Fail("frame 0 takes only 'signal'");
    cFrameAction action;
    if (verb == "key") {
      if (!Arity(t, 4, "FRAME key NAME down|up")) return false;
      if (!ParseKeyName(t[2], &action.scancode)) return Fail("unknown key '" + t[2].text + "'");
      if (t[3].text != "down" && t[3].text != "up") return Fail("expected down or up, not '" + t[3].text + "'");
      action.bDown = t[3].text == "down";
      Add(frame, action);
      return true;
    }
    if (verb == "tap") {
      if (!Arity(t, 3, "FRAME tap NAME")) return false;
      if (!ParseKeyName(t[2], &action.scancode)) return Fail("unknown key '" + t[2].text + "'");
      action.bDown = true;
      Add(frame, action);
      action.bDown = false;
      // The release goes on the next frame; lastFrame stays at the written frame, so a later line
      // may still use frame + 1.
      Add(frame + 1, action);
      return true;
    }
    if (verb == "text") {
      if (!Arity(t, 3, "FRAME text \"UTF-8\"")) return false;
      if (!t[2].bQuoted) return Fail("text is quoted");
      action.verb = eFrameVerb::Text;
      action.strText = t[2].text;
      Add(frame, action);
      return true;
    }
    if (verb == "focus") {
      if (!Arity(t, 4, "FRAME focus lost MS")) return false;
      if (t[2].text != "lost" || t[2].bQuoted) return Fail("expected: FRAME focus lost MS");
      if (!ParseNumber(t[3], &action.nMs)) return Fail("bad milliseconds '" + t[3].text + "'");
      action.verb = eFrameVerb::FocusLost;
      Add(frame, action);
      return true;
    }
    // Bare "dump" has only two tokens and falls to the table below; with more it is "dump every K"
    // or "dump phases".
    if (verb == "dump" && t.size() > 2) return DumpRepeated(frame, t);
    if (verb == "keys") return Keys(frame, t);
    static const struct {
      const char* name;
      eFrameVerb verb;
    } kBare[] = {{"close", eFrameVerb::Close},
                 {"signal", eFrameVerb::Signal},
                 {"dump", eFrameVerb::Dump},
                 {"hold", eFrameVerb::Hold}};
    for (const auto& bare : kBare) {
      if (verb != bare.name) continue;
      if (!Arity(t, 2, (std::string("FRAME ") + bare.name).c_str())) return false;
      action.verb = bare.verb;
      Add(frame, action);
      return true;
    }
    return Fail("unknown verb '" + verb + "'");
  }

  bool DumpRepeated(int64_t frame, const std::vector<cToken>& t) {
    cFrameAction action;
    if (!t[2].bQuoted && t[2].text == "phases") {
      if (!Arity(t, 3, "FRAME dump phases")) return false;
      action.verb = eFrameVerb::DumpPhases;
      Add(frame, action);
      return true;
    }
    if (t[2].bQuoted || t[2].text != "every") return Fail("expected: FRAME dump [every K | phases]");
    if (!Arity(t, 4, "FRAME dump every K")) return false;
    if (!ParseNumber(t[3], &action.nEvery) || action.nEvery < 1) {
      return Fail("dump every takes a number of frames from 1, not '" + t[3].text + "'");
    }
    action.verb = eFrameVerb::DumpEvery;
    Add(frame, action);
    return true;
  }

  bool Keys(int64_t frame, const std::vector<cToken>& t) {
    if (!Arity(t, 3, "FRAME keys FILE")) return false;
    // The file may be quoted, so an empty quoted string passes the arity test and is refused here.
    if (t[2].text.empty()) return Fail("keys takes a file");
    cFrameAction action;
    action.verb = eFrameVerb::Keys;
    action.strFile = t[2].text;
    Add(frame, action);
    return true;
  }

  bool Box(const std::vector<cToken>& t) {
    if (t.size() != 2 && t.size() != 3) return Fail("expected: box yes|no|ok|cancel [\"TEXT\"]");
    static const struct {
      const char* name;
      int32_t id;
    } kAnswers[] = {{"yes", IDYES}, {"no", IDNO}, {"ok", IDOK}, {"cancel", IDCANCEL}};
    cBoxAnswer box;
    box.nLine = line_;
    for (const auto& answer : kAnswers) {
      // The answer ids are all nonzero, so nAnswer left at 0 means no name matched.
      if (!t[1].bQuoted && t[1].text == answer.name) box.nAnswer = answer.id;
    }
    if (box.nAnswer == 0) return Fail("unknown box answer '" + t[1].text + "'");
    if (t.size() == 3) {
      if (!t[2].bQuoted) return Fail("the box text is quoted");
      box.bHasText = true;
      box.strText = t[2].text;
    }
    script_->boxes.push_back(std::move(box));
    return true;
  }

  bool Dialog(const std::vector<cToken>& t) {
    if (t.size() < 3) return Fail("expected: dialog KIND ACTION...");
    cDialogScript dialog;
    dialog.nLine = line_;
    if (!t[1].bQuoted && t[1].text == "browser") {
      dialog.nKind = kBrowserDialog;
    } else if (!ParseNumber(t[1], &dialog.nKind) || dialog.nKind <= 0 || dialog.nKind > 65535) {
      return Fail("bad dialog kind '" + t[1].text + "' (a template id or browser)");
    }
    // Each action takes one token (close, dump) or two (click, key and text with their argument),
    // and i moves on by that many.
    for (std::size_t i = 2; i < t.size();) {
      cDialogAction action;
      const std::string& verb = t[i].text;
      if (t[i].bQuoted) return Fail("a dialog action is key, text, click, dump or close");
      if (verb == "close" || verb == "dump") {
        action.verb = verb == "close" ? eDialogVerb::Close : eDialogVerb::Dump;
        i += 1;
      } else if (verb == "click") {
        // Control ids are 16 bits; 0 is no control.
        if (i + 1 >= t.size() || !ParseNumber(t[i + 1], &action.wId) || action.wId == 0) {
          return Fail("bad control id '" + (i + 1 < t.size() ? t[i + 1].text : std::string()) + "'");
        }
        action.verb = eDialogVerb::Click;
        i += 2;
      } else if (verb == "key") {
        // Key actions keep the default verb.
        if (i + 1 >= t.size() || !ParseKeyName(t[i + 1], &action.scancode)) {
          return Fail("unknown key '" + (i + 1 < t.size() ? t[i + 1].text : std::string()) + "'");
        }
        i += 2;
      } else if (verb == "text") {
        if (i + 1 >= t.size() || !t[i + 1].bQuoted) return Fail("dialog text is quoted");
        action.verb = eDialogVerb::Text;
        action.strText = t[i + 1].text;
        i += 2;
      } else {
        return Fail("unknown dialog action '" + verb + "'");
      }
      dialog.actions.push_back(std::move(action));
    }
    script_->dialogs.push_back(std::move(dialog));
    return true;
  }

  cGameScript* script_;
  int32_t line_;
  std::string* reason_ = nullptr;
};

}  // namespace

bool ParseGameScript(std::string_view text, cGameScript* script, std::string* error) {
  *script = {};
  int32_t lineNumber = 0;
  int64_t lastFrame = 0;
  std::size_t at = 0;
  // "<=" admits the empty final segment, so empty text, or text ending in a newline, still yields
  // one last empty line; the break below ends the loop after it.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    std::vector<cToken> tokens;
    std::string reason;
    bool ok = Tokenize(line, &tokens, &reason);
    // lastFrame lives across lines, which is what keeps frame numbers from going down over the
    // whole script.
    if (ok && !tokens.empty()) ok = cLineParser(script, lineNumber).Parse(tokens, &lastFrame, &reason);
    if (!ok) {
      *error = "script:" + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    if (end == text.size()) break;
  }
  return true;
}

namespace {

// Reads the keys script of every keys line among the frames.
bool LoadKeysOfFrames(std::map<int64_t, std::vector<cFrameAction>>& frames, std::string* error) {
  // Paths are opened as written, so relative ones resolve against the current folder. Loading
  // stops at the first failure, and actions before it keep their loaded keys.
  for (auto& [frame, actions] : frames) {
    for (cFrameAction& action : actions) {
      if (action.verb != eFrameVerb::Keys) continue;
      const std::string where = "script:" + std::to_string(action.nLine) + ": ";
      std::ifstream in(action.strFile, std::ios::binary);
      if (!in) {
        *error = where + "cannot read keys " + action.strFile;
        return false;
      }
      auto keys = std::make_shared<cKeysScript>();
      std::string reason;
      if (!keys->Parse(in, reason)) {
        *error = where + action.strFile + ": " + reason;
        return false;
      }
      // Shared ownership lets copies of the action share one parsed script.
      action.lpKeys = std::move(keys);
    }
  }
  return true;
}

}  // namespace

bool LoadGameScriptKeys(cGameScript* script, std::string* error) {
  // Lines after a scene wait are kept with the wait until it is reached.
  if (!LoadKeysOfFrames(script->frames, error)) return false;
  // Each wait's frames are loaded in turn, in script order.
  for (cSceneWait& wait : script->waits) {
    if (!LoadKeysOfFrames(wait.frames, error)) return false;
  }
  return true;
}

// Kind 0 prints as "browser", the word the parser accepts for it.
std::string DialogKindName(int32_t kind) { return kind == kBrowserDialog ? "browser" : std::to_string(kind); }

const char* BoxAnswerName(int32_t answer) {
  // Covers more answers than box lines accept; any other value, including 0, prints "none".
  switch (answer) {
    case IDOK: return "ok";
    case IDCANCEL: return "cancel";
    case IDABORT: return "abort";
    case IDRETRY: return "retry";
    case IDIGNORE: return "ignore";
    case IDYES: return "yes";
    case IDNO: return "no";
    case IDTRYAGAIN: return "tryagain";
    case IDCONTINUE: return "continue";
    default: return "none";
  }
}
