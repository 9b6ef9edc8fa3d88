/*
 * Evaluates one line of the script language for a chara. Parenthesised groups and function calls
 * are first replaced in the text by their decimal values. The flat text is then split on spaces
 * into tokens and reduced one operator level at a time. Assignable tokens carry a pointer to their
 * storage, a byte width and a clamping range, so an assignment writes straight into the chara, a
 * variable list, the stage or the save data. Every failure sets the caller's error flag and
 * returns 0; some also show a message.
 */
#include "stage/script/evaluate_code.h"

#include <string>
#include <vector>

#include "core/containers/bad_index_report.h"
#include "core/math/random.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/chara_base.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"
#include "stage/script/eval_keywords.h"
#include "stage/script/eval_messages.h"
#include "stage/script/eval_token.h"
#include "stage/script/script_math.h"
#include "stage/services/stage_services.h"

namespace code_eval {

// Object prefixes from 2 to 5 are target slots (object minus 2), so Tg4 reads slot 3, and Tg reads
// slot 0.
enum eObject : int32_t { kObjMy = 0, kObjTg = 1, kObjTg4 = 5, kObjPl = 6, kObjSys = 7 };
enum eOperator : int32_t { kOpAssign = 0, kOpAdd, kOpSub, kOpMul, kOpDiv, kOpRem };
enum eStatus : int32_t {
  kStatV8 = 7, kStatHp = 8, kStatSp, kStatMaxHp, kStatMaxSp, kStatCid, kStatZ, kStatMark, kStatSight,
  kStatPower, kStatImpact, kStatDefence, kStatImpactResist, kStatStop, kStatScore
};
enum eSystem : int32_t { kSysTime = 0, kSysScrollX, kSysScrollY, kSysScore, kSysLife };

struct cStatusRange {
  int32_t nWidth;
  int32_t nMin;
  int32_t nMax;
};

// Indexes 12..21 (the fixed ranges; variables, HP and SP are set apart).
constexpr cStatusRange kFixedStatusRanges[] = {
    {0, 0, 99},  {0, 0, 7},       {2, 0, 119}, {0, 0, 40},  {4, -999999, 999999},
    {0, -20, 20}, {4, 0, 999999}, {0, 0, 20},  {2, 0, 200}, {4, -999999, 999999}};

// Width codes are 0 for one byte, 2 for two and anything else for four. The code must match the
// member's type, since the storage is reinterpreted through it.
int32_t ReadStored(const void* lpStorage, int32_t width) {
  switch (width) {
    case 0: return *static_cast<const int8_t*>(lpStorage);
    case 2: return *static_cast<const int16_t*>(lpStorage);
    default: return *static_cast<const int32_t*>(lpStorage);
  }
}

void WriteStored(void* lpStorage, int32_t width, int32_t value) {
  switch (width) {
    case 0: *static_cast<int8_t*>(lpStorage) = static_cast<int8_t>(value); break;
    case 2: *static_cast<int16_t*>(lpStorage) = static_cast<int16_t>(value); break;
    default: *static_cast<int32_t*>(lpStorage) = value; break;
  }
}

// Returns null for a variable status past the chara's m_Vars, which ReadWord turns into a failure.
void* StatusStorage(cCharaBase& chara, int32_t status) {
  cCharaDef& def = chara.m_Def;
  switch (status) {
    case kStatHp: return &chara.m_nHp;
    case kStatSp: return &chara.m_nSp;
    case kStatMaxHp: return &def.m_nMaxHp;
    case kStatMaxSp: return &def.m_nMaxSp;
    case kStatCid: return &def.m_nCharaId;
    case kStatZ: return &def.m_nZ;
    case kStatMark: return &def.m_nMark;
    case kStatSight: return &def.m_nSight;
    case kStatPower: return &def.m_nPower;
    case kStatImpact: return &def.m_nImpact;
    case kStatDefence: return &def.m_nDefence;
    case kStatImpactResist: return &def.m_nImpactResist;
    case kStatStop: return &def.m_nStop;
    case kStatScore: return &def.m_nScore;
    default: break;
  }
  const int32_t var = status + 1;  // v1..v8
  return var < chara.m_Vars.VectorSize() ? &chara.m_Vars.CheckedVectorAt(var) : nullptr;
}

// One evaluation: the play, the running chara and the evaluation's error flag.
class cEvaluator {
 public:
  // m_lpError is written through on every failure, so it must point to a live flag; it is only
  // ever set to 1, never cleared here.
  cEvaluator(cStagePlay& play, cCharaBase* lpRunner, int32_t* lpError)
      : m_Play(play), m_lpRunner(lpRunner), m_lpError(lpError) {}

  int32_t Parens(std::string_view text);
  int32_t Flat(std::string_view text);

 private:
  int32_t Fail() {
    *m_lpError = 1;
    return 0;
  }
  int32_t FailWith(const std::string& message) {
    m_Play.Services().ShowErrorMessage(message);
    return Fail();
  }
  // Replaces the call starting at w whose "(" is at open; false after an error.
  bool RewriteCall(std::string& text, std::size_t w, std::size_t open);
  // Appends the token of a completed word; false when the evaluation ends.
  bool ReadWord(const std::string& word, int32_t object, std::vector<EVALTOKEN>& tokens);
  bool ResolveObject(int32_t object, cCharaBase*& lpChara);
  bool VariableToken(const std::string& word, EVALTOKEN& token);
  EVALTOKEN StatusToken(cCharaBase& chara, int32_t status, void* lpStorage);
  EVALTOKEN SystemToken(int32_t system);
  // The value of one operation; false after an error.
  bool Apply(const EVALTOKEN& left, const EVALTOKEN& op, const EVALTOKEN& right, std::string_view text,
             int32_t& value);
  void AfterAssignment(const EVALTOKEN& left);

  cStagePlay& m_Play;
  cCharaBase* m_lpRunner;
  int32_t* m_lpError;
};

// Index of the ")" closing the "(" at open, skipping nested pairs; npos when the text ends first.
std::size_t FindPartner(const std::string& text, std::size_t open) {
  int32_t depth = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')') {
      if (depth == 0) return i;
      --depth;
    }
  }
  return std::string::npos;
}

int32_t cEvaluator::Parens(std::string_view source) {
  std::string text(source.substr(0, source.find('\0')));
  std::size_t w = 0;
  std::size_t p = 0;
  while (p < text.size()) {
    const char c = text[p];
    if (c == ' ') {
      w = ++p;
      continue;
    }
    if (c != '(') {
      ++p;
      continue;
    }
    const std::size_t close = FindPartner(text, p);
    if (close == std::string::npos) return FailWith(EvalMessage(kEvalMissingParen));
    // A "(" that begins a word is a group: for "C1 = (2 + 3) * 4" the inner text evaluates to 5
    // and the text becomes "C1 = 5 * 4". Scanning resumes at w, so the number is rescanned with
    // its word.
    if (p == w) {
      const int32_t value = Parens(std::string_view(text).substr(p + 1, close - p - 1));
      text = text.substr(0, p) + std::to_string(value) + text.substr(close + 1);
      p = w;
    } else if (FindEvalKeyword(kEvalFunctions, std::string_view(text).substr(w, p - w)) >= 0) {
      if (!RewriteCall(text, w, p)) return 0;
      p = w;
    } else {
      ++p;
    }
  }
  return Flat(text);
}

bool cEvaluator::RewriteCall(std::string& text, std::size_t w, std::size_t open) {
  std::vector<int32_t> args;
  std::string buffer;
  int32_t depth = 0;
  std::size_t end = open + 1;
  // The split counts depth as FindPartner does, so it stops at the close Parens already found;
  // each depth-0 argument is evaluated on its own.
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (depth == 0 && (c == ',' || c == ')')) {
      // Empty arguments are skipped, so "f(1,,2)" still counts two and "f()" none.
      if (!buffer.empty()) args.push_back(Parens(buffer));
      buffer.clear();
      if (c == ')') break;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    buffer += c;
  }
  const std::string name = text.substr(w, open - w);
  // Whichever function keyword matched, a call takes exactly two arguments and becomes RandomRange
  // over them, drawing from the play's generator.
  if (args.size() != 2) {
    FailWith(EvalMessage(kEvalBadArguments, name));
    return false;
  }
  const int32_t value = RandomRange(m_Play.m_Random, args[0], args[1]);
  text = text.substr(0, w) + std::to_string(value) + text.substr(end + 1);
  return true;
}

int32_t cEvaluator::Flat(std::string_view text) {
  std::vector<EVALTOKEN> tokens;
  std::string word;
  int32_t object = kObjMy;
  bool wordSincePrefix = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\0';
    // A '.' ends an object prefix. An unknown word before it fails only at the start or straight
    // after a prefix; once a word has been read it is dropped, so "1 + 3.5" reads 1 + 5.
    if (c == '.') {
      const int32_t named = FindEvalKeyword(kEvalObjects, word);
      if (named >= 0) {
        object = named;
        wordSincePrefix = false;
      } else if (!wordSincePrefix) {
        return FailWith(EvalMessage(kEvalUnknownObject, word));
      }
      word.clear();
    } else if (c == ' ' || c == '\0') {
      if (!word.empty()) {
        if (!ReadWord(word, object, tokens)) return 0;
        word.clear();
        object = kObjMy;
        wordSincePrefix = true;
      }
      if (c == '\0') break;
    } else {
      word += c;
    }
  }

  // With no operator the result is the last token's value; otherwise it is the value of the last
  // operation reduced.
  int32_t result = tokens.empty() ? 0 : tokens.back().nValue;
  for (int32_t level = 0; level <= 2; ++level) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      // Levels 0 to 2 of kEvalOperatorLevels bind in that order, and within a level operators
      // reduce left to right, since each reduction rescans from the first token.
      if (tokens[i].nKind != kEvalOperator || kEvalOperatorLevels[tokens[i].nOperator] != level) continue;
      // An operator at either end or next to another operator fails without a message.
      if (i == 0 || i + 1 >= tokens.size() || tokens[i - 1].nKind == kEvalOperator ||
          tokens[i + 1].nKind == kEvalOperator) {
        return Fail();
      }
      int32_t value = 0;
      if (!Apply(tokens[i - 1], tokens[i], tokens[i + 1], text, value)) return 0;
      result = value;
      const auto first = tokens.begin() + static_cast<std::ptrdiff_t>(i - 1);
      // The old reduction leaves the right operand behind the result.
      tokens.erase(first, first + (g_SystemData.m_bLegacy752 ? 2 : 3));
      // Legacy example: 1 + 2 + 3 becomes [3, 2, +, 3] and then 5, where the current reduction
      // gives [3, +, 3] and then 6.
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i - 1), MakeValueToken(value, nullptr, kEvalLiteral));
      i = static_cast<std::size_t>(-1);  // scan this level again from the first token
    }
  }
  return result;
}

bool cEvaluator::Apply(const EVALTOKEN& left, const EVALTOKEN& op, const EVALTOKEN& right, std::string_view text,
                       int32_t& value) {
  const int32_t a = left.nValue;
  const int32_t b = right.nValue;
  switch (op.nOperator) {
    case kOpAdd: value = WrapAdd(a, b); return true;
    case kOpSub: value = WrapSub(a, b); return true;
    case kOpMul: value = WrapMul(a, b); return true;
    case kOpDiv:
    case kOpRem:
      // A zero divisor shows the whole flat text in its message.
      if (b == 0) {
        FailWith(EvalMessage(kEvalDivisionByZero, text));
        return false;
      }
      value = op.nOperator == kOpDiv ? SafeDiv(a, b) : SafeRem(a, b);
      return true;
    default: break;
  }
  // Any other operator assigns: the left token needs storage, so a literal or an earlier result on
  // the left fails.
  if (left.lpStorage == nullptr) {
    FailWith(EvalMessage(kEvalBadAssignment));
    return false;
  }
  // The assigned value, clamped to the left token's range and written at its width, becomes the
  // operation's value.
  value = b;
  ClampInt(value, left.nMin, left.nMax);
  WriteStored(left.lpStorage, left.nWidth, value);
  AfterAssignment(left);
  return true;
}

void cEvaluator::AfterAssignment(const EVALTOKEN& left) {
  if (left.nKind == kEvalSystem) {
    // Assigning a scroll speed re-applies auto scrolling with the stage's flag and the new speed.
    if (left.nSystem == kSysScrollX) m_Play.m_ScrollX.SetAutoScroll(g_Stage.m_bAutoScrollX, g_Stage.m_nAutoScrollSpeedX);
    if (left.nSystem == kSysScrollY) m_Play.m_ScrollY.SetAutoScroll(g_Stage.m_bAutoScrollY, g_Stage.m_nAutoScrollSpeedY);
    return;
  }
  if (left.nKind != kEvalStatus || left.lpChara == nullptr) return;
  cCharaBase& chara = *left.lpChara;
  switch (left.nStatus) {
    case kStatHp:
      // A chara other than the runner left at HP below 1 makes the play set its kill flag.
      if (&chara != m_lpRunner && chara.m_nHp < 1) m_Play.m_bKill = 1;
      break;
    // A new maximum pulls the current value into the range from 1 to that maximum.
    case kStatMaxHp: ClampInt(chara.m_nHp, 1, chara.m_Def.m_nMaxHp); break;
    case kStatMaxSp: ClampInt(chara.m_nSp, 1, chara.m_Def.m_nMaxSp); break;
    case kStatSight:
      // Only a chara with m_nControl 0 rebuilds its sight dots and the darkness.
      if (chara.m_nControl == 0) {
        chara.m_nSightDots = cCharaBase::SightDots(chara.m_Def.m_nSight);
        m_Play.Services().RebuildDarkness();
      }
      break;
    default: break;
  }
}

bool cEvaluator::ResolveObject(int32_t object, cCharaBase*& lpChara) {
  // My is the runner and may be null; Sys has no chara. Both succeed here, and a status read under
  // them then fails in ReadWord.
  if (object == kObjMy) {
    lpChara = m_lpRunner;
  } else if (object == kObjSys) {
    lpChara = nullptr;
  } else if (object == kObjPl) {
    lpChara = g_Heroes.empty() ? nullptr : &g_Heroes.CheckedVectorAt(0);
    if (lpChara == nullptr) return false;
  } else {
    // A slot past the runner's targets, a null runner or an ID that finds no chara fails.
    const int32_t slot = object == kObjTg ? 0 : object - 2;
    if (m_lpRunner == nullptr || slot >= m_lpRunner->m_Targets.VectorSize()) return false;
    lpChara = m_Play.FindCharaById(m_lpRunner->m_Targets.CheckedVectorAt(slot));
    if (lpChara == nullptr) return false;
  }
  return true;
}

bool cEvaluator::ReadWord(const std::string& word, int32_t object, std::vector<EVALTOKEN>& tokens) {
  const int32_t op = FindEvalKeyword(kEvalOperators, word);
  if (op >= 0) {
    EVALTOKEN token;
    token.nKind = kEvalOperator;
    token.nOperator = op;
    tokens.push_back(token);
    return true;
  }
  cCharaBase* lpChara = nullptr;
  // The object is resolved for every non-operator word, so even a number or variable under an
  // unresolvable prefix ends the evaluation.
  if (!ResolveObject(object, lpChara)) {
    Fail();
    return false;
  }
  EVALTOKEN token;
  // A word starting with C or S is a variable before any keyword is looked up.
  if (word[0] == 'C' || word[0] == 'S') {
    if (!VariableToken(word, token)) return false;
  } else if (const int32_t status = FindEvalKeyword(kEvalStatuses, word); status >= 0) {
    void* lpStorage = lpChara != nullptr ? StatusStorage(*lpChara, status) : nullptr;
    if (lpStorage == nullptr) {  // a status of no chara
      Fail();
      return false;
    }
    token = StatusToken(*lpChara, status, lpStorage);
  } else if (const int32_t system = FindEvalKeyword(kEvalSystemValues, word); system >= 0) {
    token = SystemToken(system);
  } else {
    token = MakeValueToken(ReadLeadingInt(word), nullptr, kEvalLiteral);
  }
  tokens.push_back(token);
  return true;
}

bool cEvaluator::VariableToken(const std::string& word, EVALTOKEN& token) {
  // C indexes the save data's variables, S the stage play's; "C12" is index 12 of
  // g_SaveData.m_Vars.
  cVector<int32_t>& vars = word[0] == 'C' ? g_SaveData.m_Vars : m_Play.m_StageVar;
  const int32_t index = ReadLeadingInt(std::string_view(word).substr(1));
  if (index < 0 || index >= vars.VectorSize()) {
    LogBadIndex(ContainerKind::Vector, index, vars.VectorSize(), static_cast<int32_t>(sizeof(int32_t)));
    Fail();
    return false;
  }
  int32_t& stored = vars.CheckedVectorAt(index);
  token = MakeValueToken(stored, &stored, kEvalVariable);
  return true;
}

EVALTOKEN cEvaluator::StatusToken(cCharaBase& chara, int32_t status, void* lpStorage) {
  EVALTOKEN token;
  token.nKind = kEvalStatus;
  token.nStatus = status;
  token.lpChara = &chara;
  token.lpStorage = lpStorage;
  // v1 to v8 get width 4 and the token's default range; HP and SP are bounded by the current
  // maximums, the maximums only below by 1.
  if (status <= kStatV8) {
    token.nWidth = 4;
  } else if (status == kStatHp || status == kStatSp) {
    token.nWidth = 4;
    token.nMin = 0;
    token.nMax = status == kStatHp ? chara.m_Def.m_nMaxHp : chara.m_Def.m_nMaxSp;
  } else if (status == kStatMaxHp || status == kStatMaxSp) {
    token.nWidth = 4;
    token.nMin = 1;
  } else {
    // kStatCid (12) maps to entry 0 and kStatScore (21) to entry 9; kStatZ, for one, is one byte
    // clamped to 0 to 7.
    const cStatusRange& range = kFixedStatusRanges[status - kStatCid];
    token.nWidth = range.nWidth;
    token.nMin = range.nMin;
    token.nMax = range.nMax;
  }
  token.nValue = ReadStored(lpStorage, token.nWidth);
  return token;
}

EVALTOKEN cEvaluator::SystemToken(int32_t system) {
  EVALTOKEN token;
  token.nKind = kEvalSystem;
  token.nSystem = system;
  switch (system) {
    case kSysTime: token.lpStorage = &m_Play.m_nRemainTime; token.nMin = 0; token.nMax = 999; break;
    case kSysScrollX: token.lpStorage = &g_Stage.m_nAutoScrollSpeedX; token.nMin = -480; token.nMax = 480; break;
    case kSysScrollY: token.lpStorage = &g_Stage.m_nAutoScrollSpeedY; token.nMin = -480; token.nMax = 480; break;
    case kSysScore: token.lpStorage = &g_SaveData.m_nScore; token.nMin = 0; token.nMax = 999999; break;
    default:
      token.lpStorage = &g_SaveData.m_nLives;
      token.nMin = 0;
      token.nMax = 99;
      // Infinite lives pin the range to kInfiniteLives, so an assignment writes it back unchanged,
      // while the value read is 100, or 0 in the legacy mode.
      if (g_SaveData.m_nLives == kInfiniteLives) {
        token.nMin = token.nMax = kInfiniteLives;
        token.nValue = g_SystemData.m_bLegacy819 ? 0 : 100;
        return token;
      }
      break;
  }
  token.nValue = ReadStored(token.lpStorage, 4);
  return token;
}

}  // namespace code_eval

int32_t EvaluateParens(cStagePlay& play, std::string_view text, cCharaBase* lpChara, int32_t* lpError) {
  return code_eval::cEvaluator(play, lpChara, lpError).Parens(text);
}

int32_t EvaluateFlat(cStagePlay& play, std::string_view text, cCharaBase* lpChara, int32_t* lpError) {
  return code_eval::cEvaluator(play, lpChara, lpError).Flat(text);
}

// Returns 1 on success and 0 on any error, discarding the evaluated value. The running chara's HP
// and SP are compared before and after, and a change starts its gauge with new minus old; changes
// to other charas start no gauge.
int32_t EvaluateCode(cStagePlay& play, std::string_view text, cCharaBase* lpChara) {
  int32_t error = 0;
  const int32_t hp = lpChara != nullptr ? lpChara->m_nHp : 0;
  const int32_t sp = lpChara != nullptr ? lpChara->m_nSp : 0;
  EvaluateParens(play, text, lpChara, &error);
  if (error != 0) return 0;
  if (lpChara != nullptr) {
    if (lpChara->m_nHp != hp) lpChara->StartHpGauge(WrapSub(lpChara->m_nHp, hp));
    if (lpChara->m_nSp != sp) lpChara->StartSpGauge(WrapSub(lpChara->m_nSp, sp));
  }
  return 1;
}
