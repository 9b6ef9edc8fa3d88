#include <algorithm>

#include "core/math/truncate.h"
#include "records/database/database.h"
#include "records/database/runtime/effect_state.h"
#include "records/database/runtime/effect_state_tables.h"
#include "records/database/scr_effect.h"

namespace {

enum : int32_t {
  kMove = 1,
  kShakeX = 2,
  kShakeY = 3,
  kSplitX = 4,
  kWaveX = 6,
  kWaveY = 7,
  kBlink = 8,
  kRotate = 9,
  kMosaic = 13,
};

// The record behind index, or null when the loaded database lacks it: the
// templates are prepared for every index the tables hold.
const cScrEffect* RecordAt(int32_t index) {
  if (index < 0 || index >= g_Database.m_ScrEffects.VectorSize()) return nullptr;
  return &g_Database.m_ScrEffects.CheckedVectorAt(index);
}

// Kinds whose value runs from P1 to P2 (reversed: P2 to P1).
bool RunsFromP1ToP2(int32_t kind) {
  return (kind >= kSplitX && kind <= kWaveY) || (kind >= kRotate && kind <= kMosaic);
}

}  // namespace

int32_t cScrEffectState::Kind() const {
  const cScrEffect* record = RecordAt(m_nRecord);
  return record ? record->KnownKind(cScrEffect::kMaxKind) : 0;
}

int32_t cScrEffectState::Param(int32_t i) const {
  const cScrEffect* record = RecordAt(m_nRecord);
  if (record == nullptr || i < 0 || i >= cEffectSettings::kParams) return 0;
  int32_t read = i;
  if (m_bReversed) {
    const int32_t kind = record->KnownKind(cScrEffect::kMaxKind);
    if (kind == kMove && i >= 1) {
      read = i <= 2 ? i + 2 : i - 2;  // the start point with the end point
    } else if (RunsFromP1ToP2(kind) && (i == 1 || i == 2)) {
      read = 3 - i;
    }
  }
  return record->m_nParams[read];
}

void cScrEffectState::Setup(int32_t index, int32_t reversed) {
  Clear();
  m_nEffect = static_cast<int16_t>(index);
  m_nRecord = index;
  m_bReversed = reversed;
  const cScrEffect* record = RecordAt(index);
  if (record == nullptr) return;
  const int32_t kind = Kind();
  // Durations below the editor's range count as 0: such a run ends at its
  // first step (Step), and nothing divides by them.
  m_nDuration = std::max(record->m_nParams[0], 0);
  switch (kind) {
    case kMove:
      m_dValue = 0;
      m_dStep = 1.0 / kFramesPerTenth;
      m_nWork1 = Param(1);
      m_nWork2 = Param(2);
      break;
    case kShakeX:
    case kShakeY:
      m_dValue = 0;
      m_dDisplacement = 0;
      m_dStep = 1.0 / kFramesPerTenth;
      m_nWork1 = 0;
      break;
    case kBlink:
      m_dValue = 0;
      m_dStep = 1.0 / kFramesPerTenth;
      m_nWork1 = m_nWork2 = 0;
      break;
    default:
      if (!RunsFromP1ToP2(kind)) break;
      m_dValue = Param(1);
      m_dStep = StepOver(Param(1), Param(2), m_nDuration);
      if (kind == kWaveX || kind == kWaveY) m_nWork1 = 0;
      if (Param(1) == Param(2)) {
        m_bTimed = 1;
        m_dStep = 1.0 / kFramesPerTenth;
        m_dElapsed = 0;
      }
      break;
  }
}

void cScrEffectState::CopyFrom(const cScrEffectState& source) {
  m_nRecord = source.m_nRecord;
  m_dValue = source.m_dValue;
  m_dDisplacement = source.m_dDisplacement;
  m_dStep = source.m_dStep;
  m_nWork1 = source.m_nWork1;
  m_nWork2 = source.m_nWork2;
  m_bTimed = source.m_bTimed;
  m_dElapsed = source.m_dElapsed;
  m_nDuration = source.m_nDuration;
}

void cScrEffectState::Start(int32_t n, int32_t mode, int32_t loop) {
  if (n == 0) {
    Clear();
    return;
  }
  const cVector<cScrEffectState>& table = mode == 1 ? g_ScrEffectStatesRev : g_ScrEffectStates;
  // A bad number is logged (and the program asked to close) by the checked
  // access; no effect runs meanwhile.
  const cScrEffectState& source = table.CheckedVectorAt(n);
  if (n < 0 || n >= table.VectorSize()) {
    Clear();
    return;
  }
  CopyFrom(source);
  m_bReversed = mode == 1 ? 1 : 0;
  m_nEffect = static_cast<int16_t>(n);
  m_nMode = mode;
  m_bLoop = loop;
  m_nCleared = 0;
}

void cScrEffectState::Restart() {
  if (m_nMode == 2) m_bReversed = m_bReversed ? 0 : 1;
  CopyFrom((m_bReversed ? g_ScrEffectStatesRev : g_ScrEffectStates).CheckedVectorAt(m_nEffect));
  m_nCleared = 0;
}

int32_t cScrEffectState::Step(int32_t start, int32_t end, double step) {
  bool goesOn;
  if (m_nDuration <= 0) {
    goesOn = false;
  } else if (m_bTimed) {
    m_dElapsed += m_dStep;
    goesOn = m_dElapsed <= m_nDuration;
  } else if (end < start) {
    m_dValue -= step;
    goesOn = TruncToInt(m_dValue) >= end;
  } else {
    m_dValue += step;
    goesOn = end >= TruncToInt(m_dValue);
  }
  if (goesOn) return 0;
  if (GoesOnAfterPass(m_bLoop, m_nMode, m_bReversed)) {
    Restart();
    return 0;
  }
  return 1;
}
