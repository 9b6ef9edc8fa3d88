/*
 * Turns the argument list (the program name left out) into cGamerunOptions. The loop starts from
 * the defaults and walks the arguments once: an option that takes a value consumes the next
 * argument, "--" hands everything after it to the program, and any other word is positional, the
 * first being DIR and the second SCRIPT. A repeated option keeps its last value. Any failure
 * writes a one-line reason to error and returns false, with options possibly partly filled.
 */
#include "tools/gamerun/gamerun_options.h"

#include <charconv>
#include <string_view>

const char* const kGamerunUsage =
    "usage: gamerun DIR SCRIPT [--out OUTDIR] [--frames N] [--clock-start T] [--ec-log] "
    "[--fail ddinit-d3d|ddinit|thgame] [--digests] [--enter free|replay|challenge:K|story:N] [-- ARGS...]";

namespace {

// Signs are refused by hand because from_chars accepts a leading '-' for the signed targets
// (nFrames, nEnterStage). The whole text must be consumed, so "12x" fails, and a value past the
// type's range fails through ec, so "4294967296" is refused for the uint32_t clock start.
template <typename T>
bool ParseUnsigned(const std::string& text, T* value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

// "PREFIXn" with n from 1 to 99.
bool ParseEnterStage(const std::string& text, std::string_view prefix, int32_t* stage) {
  // "challenge:7" gives 7. "challenge:0", "challenge:100" and a bare "challenge:" (empty digits)
  // all fail; stage may already hold the parsed number when the range check fails.
  return text.starts_with(prefix) && ParseUnsigned(text.substr(prefix.size()), stage) && *stage >= 1 && *stage <= 99;
}

}  // namespace

bool ParseGamerunOptions(const std::vector<std::string>& args, cGamerunOptions* options, std::string* error) {
  *options = {};
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Advances i past the value so the loop does not read it again. The value is taken as it
    // stands, so "--out -x" names the folder "-x".
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string text;
    // Checked before the options, so option-like words after "--" reach the program untouched and
    // are not parsed here.
    if (arg == "--") {
      options->args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (arg == "--out") {
      if (!value(&options->strOut)) return false;
    } else if (arg == "--frames") {
      if (!value(&text)) return false;
      if (!ParseUnsigned(text, &options->nFrames) || options->nFrames < 1) {
        *error = "--frames takes a number of frames from 1, not '" + text + "'";
        return false;
      }
    } else if (arg == "--clock-start") {
      if (!value(&text)) return false;
      if (!ParseUnsigned(text, &options->nClockStart)) {
        *error = "--clock-start takes a tick from 0 to 4294967295, not '" + text + "'";
        return false;
      }
    } else if (arg == "--ec-log") {
      options->bEcLog = true;
    } else if (arg == "--digests") {
      options->bDigests = true;
    } else if (arg == "--enter") {
      if (!value(&text)) return false;
      if (text == "free") {
        options->enter = eGamerunEnter::Free;
      } else if (text == "replay") {
        options->enter = eGamerunEnter::Replay;
      } else if (ParseEnterStage(text, "challenge:", &options->nEnterStage)) {
        options->enter = eGamerunEnter::Challenge;
      } else if (ParseEnterStage(text, "story:", &options->nEnterStage)) {
        options->enter = eGamerunEnter::Story;
      } else {
        *error = "--enter takes free, replay, challenge:K or story:N (K, N from 1 to 99), not '" + text + "'";
        return false;
      }
    } else if (arg == "--fail") {
      if (!value(&text)) return false;
      if (text == "ddinit-d3d") {
        options->failure = eGamerunFailure::DDInitDirect3D;
      } else if (text == "ddinit") {
        options->failure = eGamerunFailure::DDInit;
      } else if (text == "thgame") {
        options->failure = eGamerunFailure::ThGame;
      } else {
        *error = "--fail takes ddinit-d3d, ddinit or thgame, not '" + text + "'";
        return false;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  // Exactly two positional words are required; with three or more, the first extra one is named in
  // the error.
  if (positional.size() != 2) {
    *error = positional.size() < 2 ? "DIR and SCRIPT are needed" : "unexpected argument " + positional[2];
    return false;
  }
  options->strDir = positional[0];
  options->strScript = positional[1];
  return true;
}
