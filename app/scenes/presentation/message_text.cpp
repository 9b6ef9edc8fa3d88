/*
 * Expands #-escapes in message text and measures the result. ExpandMessageVariables scans the text
 * and skips Shift-JIS double-byte characters, so their second byte is never taken for '#'. It
 * reads each escape with ReadEscape and replaces only those that name a variable with their
 * FormatMessageValue text. Scanning continues after the inserted value.
 */
#include "app/scenes/presentation/message_text.h"

#include <algorithm>
#include <cstdlib>

#include "app/scenes/presentation/play_screen_env.h"
#include "core/text/sjis.h"
#include "platform/dd/fonts.h"
#include "records/save/format_number.h"
#include "records/save/save_data.h"
#include "stage/objects/stage_play.h"

namespace {

struct cEscape {
  std::size_t nEnd = 0;  // one past the escape, its closing '.' included
  int64_t nNumber = 0;
  bool bNumber = false;
  bool bCommon = false;
  bool bStage = false;
  int32_t nMinDigits = 0;
  bool bPlus = false;
  bool bZero = false;

  // An escape counts only with C or S and a number in 1..kMessageVarMax. When both letters appear,
  // C wins, because EscapeValue tests it first.
  bool Names() const { return (bCommon || bStage) && bNumber && nNumber >= 1 && nNumber <= kMessageVarMax; }
};

// Reads the escape whose '#' is at text[at].
cEscape ReadEscape(const std::string& text, std::size_t at) {
  cEscape e;
  bool bFormat = false;
  std::size_t i = at + 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (bFormat) {
        // A format digit replaces rather than adds, so only the last digit after '_' sets the
        // minimum: #C5_12 asks for 2 digits.
        e.nMinDigits = c - '0';
      } else {
        // A long run of digits names no variable; the number stops growing
        // well past the largest one so it cannot overflow.
        e.nNumber = std::min<int64_t>(e.nNumber * 10 + (c - '0'), 10LL * kMessageVarMax);
        e.bNumber = true;
      }
    } else if (!bFormat && (c == 'C' || c == 'c')) {
      e.bCommon = true;
    } else if (!bFormat && (c == 'S' || c == 's')) {
      e.bStage = true;
    } else if (!bFormat && c == '_') {
      bFormat = true;
    } else if (bFormat && (c == 'P' || c == 'p')) {
      e.bPlus = true;
    } else if (bFormat && (c == 'Z' || c == 'z')) {
      e.bZero = true;
    } else {
      // Any other character ends the escape. A '.' is consumed with it, so it is replaced along
      // with the escape.
      if (c == '.') ++i;
      break;
    }
  }
  e.nEnd = i;
  return e;
}

int32_t EscapeValue(const cEscape& e, const cPlayScreenEnv& env) {
  const auto n = static_cast<int32_t>(e.nNumber);
  if (e.bCommon) return g_SaveData.m_Vars.CheckedVectorAt(n);
  if (env.lpPlay == nullptr) return 0;
  return env.lpPlay->m_StageVar.CheckedVectorAt(n);
}

}  // namespace

std::string FormatMessageValue(int32_t value, int32_t minDigits, bool zeroPad, bool plusSign) {
  const int32_t digits = std::max(CountDigits(value), minDigits);
  // The magnitude in 64 bits: that of INT32_MIN does not fit 32.
  uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
  std::string body(static_cast<std::size_t>(digits), '0');
  // Digits fill from the right until the magnitude runs out. For 42 with minDigits 4, this gives
  // "0042" before blanking.
  for (int32_t k = digits - 1; k >= 0 && magnitude != 0; --k) {
    body[static_cast<std::size_t>(k)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (!zeroPad) {
    // Leading zeros become blanks, but the last digit always stays. So 0 prints as "0", and 42
    // with 4 digits prints as "  42".
    for (std::size_t k = 0; k + 1 < body.size() && body[k] == '0'; ++k) body[k] = ' ';
  }
  if (value < 0) return "-" + body;
  if (plusSign) return "+" + body;
  return body;
}

void ExpandMessageVariables(std::string& text, const cPlayScreenEnv& env) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + 1 < text.size() && IsSjisDoubleByte(text.c_str() + i)) {
      i += 2;
      continue;
    }
    if (text[i] != '#') {
      ++i;
      continue;
    }
    const cEscape e = ReadEscape(text, i);
    if (!e.Names()) {
      ++i;
      continue;
    }
    const std::string value = FormatMessageValue(EscapeValue(e, env), e.nMinDigits, e.bZero, e.bPlus);
    text.replace(i, e.nEnd - i, value);
    // Scanning resumes after the inserted text, so a value's own characters are never read as a
    // new escape.
    i += value.size();
  }
}

void MeasureMessageText(int32_t* lpWidth, int32_t* lpHeight, const std::string& text) {
  Font& font = g_Fonts[1];
  const TEXTSIZE size = font.nAdvance != 0 ? font.MeasureTextFixed(text.c_str()) : font.MeasureTextGdi(text.c_str());
  *lpWidth = size.cx + 2;
  *lpHeight = size.cy + 2;
}
