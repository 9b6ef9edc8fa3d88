/*
 * Runs a chara effect. Setup fills a forward or reversed template from the database record, and
 * Start copies a template into the live state. Step then advances it once a frame and calls
 * Restart for the next pass of a looping or there-and-back run. The templates are looked up by
 * effect index in g_CharaEffectStates or g_CharaEffectStatesRev.
 */
#include "records/database/chara_effect.h"
#include "records/database/database.h"
#include "records/database/runtime/effect_state.h"
#include "records/database/runtime/effect_state_tables.h"

void cCharaEffectState::Setup(int32_t index, int32_t reversed) {
  m_nEffect = static_cast<int16_t>(index);
  m_nRecord = index;
  m_bReversed = reversed;
  // Templates are prepared for every index the tables hold; an index the
  // loaded database lacks prepares an empty effect.
  if (index < 0 || index >= g_Database.m_CharaEffects.VectorSize()) return;
  const cCharaEffect& record = g_Database.m_CharaEffects.CheckedVectorAt(index);
  const int32_t kind = record.KnownKind(cCharaEffect::kMaxKind);
  // A negative duration counts as 0, so StepOver returns a step past the whole span and the run
  // ends at its first step.
  const int32_t duration = record.m_nParams[0] < 0 ? 0 : record.m_nParams[0];
  if (kind == 0) return;
  if (kind == 6 || kind == 14) {  // blink, translucent: the duration is the whole run
    m_nStart = 0;
    m_nEnd = m_nDuration = duration;
    m_dValue = 0;
    m_dStep = 1.0 / kFramesPerTenth;
    m_nCounter1 = m_nCounter2 = 0;
  } else {
    m_nDuration = duration;
    m_nStart = reversed ? record.m_nParams[2] : record.m_nParams[1];
    m_nEnd = reversed ? record.m_nParams[1] : record.m_nParams[2];
    m_dValue = m_nStart;
    // For a record with P1 0, P2 32 and P0 5, the step is 32 / 30, about 1.07 a frame.
    m_dStep = StepOver(m_nStart, m_nEnd, duration);
    if (kind == 4 || kind == 5) m_nCounter1 = 0;
  }
  // With equal bounds, Step counts time instead of moving the value. Kinds 6 and 14 always take
  // this path, since both bounds are 0. At 1/6 a frame, a duration of 10 tenths lasts about 60
  // frames.
  if (m_nStart == m_nEnd) {
    m_dStep = 1.0 / kFramesPerTenth;
    m_dElapsed = 0;
  }
}

void cCharaEffectState::CopyFrom(const cCharaEffectState& source) {
  m_nRecord = source.m_nRecord;
  m_nStart = source.m_nStart;
  m_nEnd = source.m_nEnd;
  m_dValue = source.m_dValue;
  m_dStep = source.m_dStep;
  m_nDuration = source.m_nDuration;
  m_dElapsed = source.m_dElapsed;
  m_nCounter1 = source.m_nCounter1;
  m_nCounter2 = source.m_nCounter2;
}

void cCharaEffectState::Start(int32_t n, int32_t mode, int32_t loop) {
  // Effect 0 is "none" (a definition without a death or start effect): no
  // template is looked up for it.
  if (n == 0) {
    Clear();
    return;
  }
  // CopyFrom leaves the direction, effect, mode, loop and cleared flag alone, so they are set
  // after it.
  CopyFrom((mode == 1 ? g_CharaEffectStatesRev : g_CharaEffectStates).CheckedVectorAt(n));
  m_bReversed = mode == 1 ? 1 : 0;
  m_nEffect = static_cast<int16_t>(n);
  m_nMode = mode;
  m_bLoop = loop;
  m_nCleared = 0;
}

void cCharaEffectState::Restart() {
  // A mode 2 run flips direction each pass. After the reversed pass GoesOnAfterPass ends it,
  // unless it loops.
  if (m_nMode == 2) m_bReversed = m_bReversed ? 0 : 1;
  CopyFrom((m_bReversed ? g_CharaEffectStatesRev : g_CharaEffectStates).CheckedVectorAt(m_nEffect));
  m_nCleared = 0;
}

int32_t cCharaEffectState::Step() {
  bool goesOn;
  if (m_nStart == m_nEnd) {
    m_dElapsed += m_dStep;
    goesOn = m_dElapsed <= m_nDuration;
  } else if (m_nStart < m_nEnd) {
    m_dValue += m_dStep;
    goesOn = m_dValue <= m_nEnd;
  } else {
    m_dValue -= m_dStep;
    goesOn = m_dValue >= m_nEnd;
  }
  if (goesOn) return 0;
  if (GoesOnAfterPass(m_bLoop, m_nMode, m_bReversed)) {
    Restart();
    return 0;
  }
  return 1;
}
