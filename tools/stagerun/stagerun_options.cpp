/*
 * Parses the stage runner's argument list into cStagerunOptions, and on a usage error returns
 * false with the reason in error. Words that don't start with "--" are positional, taken as the
 * directory and then the stage file; any other word is an option that consumes the next argument
 * as its value. Numbers must be entirely numeric and within the given bounds. Checks that span
 * several options run only after the loop, once every argument has been seen.
 */
#include "tools/stagerun/stagerun_options.h"

#include <charconv>
#include <limits>

namespace stagerun_options {

// from_chars fails on empty text and on overflow, and it stops early at trailing text such as
// "12x", which rest == end catches. When there is trailing text or the number is out of bounds,
// value has already been written, so the caller's field can change even though false is returned.
template <class T>
bool ParseNumber(const std::string& text, T low, T high, T& value) {
  const char* end = text.data() + text.size();
  auto [rest, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && rest == end && value >= low && value <= high;
}

// "60,125,300": frames from 1 on, in any order.
bool ParseFrameList(const std::string& text, std::set<int32_t>& frames) {
  // "60,125" parses "60", moves start past the comma to 3, then parses "125" and returns true. An
  // empty item, as in "60,,125" or "60,", fails. Frames inserted before a failing item stay in the
  // set, and duplicates collapse into one.
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    int32_t frame = 0;
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!ParseNumber<int32_t>(item, 1, std::numeric_limits<int32_t>::max(), frame)) return false;
    frames.insert(frame);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

}  // namespace stagerun_options

bool ParseStagerunOptions(std::span<const std::string> args, cStagerunOptions& options, std::string& error) {
  int positional = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only a two-dash prefix marks an option, so "-x" and "-" are positional.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (positional == 0) options.strDir = arg;
      if (positional == 1) options.strStageFile = arg;
      // The comma operator stores the message and then yields false. The first two positionals are
      // stored before the count is checked.
      if (++positional > 2) return error = "unexpected argument \"" + arg + "\"", false;
      continue;
    }
    if (i + 1 >= args.size()) return error = arg + " needs a value", false;
    // The value is consumed even if it starts with "--", so "--keys --frames" sets keysFile to
    // "--frames".
    const std::string& value = args[++i];
    const auto badNumber = [&] { return error = arg + ": bad number \"" + value + "\"", false; };
    constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
    if (arg == "--frames") {
      // --frames accepts 0, whereas frames given to --at start at 1.
      if (!stagerun_options::ParseNumber<int32_t>(value, 0, kMaxInt, options.nFrames)) return badNumber();
    } else if (arg == "--every") {
      if (!stagerun_options::ParseNumber<int32_t>(value, 0, kMaxInt, options.nEvery)) return badNumber();
    } else if (arg == "--at") {
      if (!stagerun_options::ParseFrameList(value, options.atFrames)) {
        return error = arg + ": bad frame list \"" + value + "\"", false;
      }
    } else if (arg == "--seed") {
      if (!stagerun_options::ParseNumber<uint32_t>(value, 0, std::numeric_limits<uint32_t>::max(), options.nSeed)) {
        return badNumber();
      }
      // A seed of 0 is valid and equals the default, so nSeed alone can't show whether --seed was
      // given.
      options.bSeedGiven = true;
    } else if (arg == "--keys") {
      options.keysFile = value;
    } else if (arg == "--replay") {
      options.replayFile = value;
    } else if (arg == "--save-replay") {
      options.saveReplayFile = value;
    } else {
      return error = "unknown option " + arg, false;
    }
  }
  if (positional < 2) return error = "DIR and STAGEFILE are needed", false;
  if (options.replayFile && (options.keysFile || options.bSeedGiven)) {
    return error = "--replay takes its keys and seed from the replay", false;
  }
  if (options.replayFile && options.saveReplayFile) {
    // Playback keeps no start state of its own to save with the log.
    return error = "--save-replay records a run, not a replay's playback", false;
  }
  return true;
}
