#pragma once
// The run states of chara effects and screen effects: a template per record
// and direction, built once after the database has loaded (the tables in
// effect_state_tables.h); starting an effect copies one and its drawing steps
// it once a frame. Builders also take the setup as a function, so a test can
// prepare states its own way.

#include <cstdint>
#include <functional>

class cEffectStateBase {
 public:
  int32_t m_nRecord = 0;    // the database entry it was prepared from
  int32_t m_bReversed = 0;  // 1: runs from the end value to the start value

  // Prepares the state to play record index forward (reversed 0) or from its
  // end value back to its start value (reversed 1).
  void Setup(int32_t index, int32_t reversed) {
    m_nRecord = index;
    m_bReversed = reversed;
  }

 protected:
  // Frames per tenth of a second.
  static constexpr double kFramesPerTenth = 6.0;

  // The per-frame change from start to end over duration tenths. A duration of
  // 0 or below (data below the editor's range) gives a step past the end, so
  // the run ends at its first step instead of dividing by zero or stepping
  // backwards for ever.
  static double StepOver(int32_t start, int32_t end, int32_t duration);
  // At the end of a pass: true when the run goes on with another pass (it
  // loops, or it is the first half of a there-and-back run, mode 2).
  static bool GoesOnAfterPass(int32_t loop, int32_t mode, int32_t reversed) {
    return loop != 0 || (mode == 2 && reversed == 0);
  }
};

// The run of a chara effect: one value animated from a start to an end over a
// duration in tenths of a second, forward, reversed or there and back,
// optionally looping. The template of each CharaEffect record is prepared
// once (g_CharaEffectStates / g_CharaEffectStatesRev); Start copies one and
// the chara's drawing steps it once a frame.
//
//   cCharaEffectState effect;
//   effect.Start(3, 2, 0);     // record 3 there and back, no loop
//   while (effect.Step() == 0) {}   // 1 once the way back has ended
//
// The record is kept by index: m_bReversed says whether its start and end
// (P1, P2) are read exchanged.
class cCharaEffectState : public cEffectStateBase {
 public:
  int16_t m_nEffect = 0;   // CharaEffect index, 0 none
  int32_t m_nMode = 0;     // 0 forward, 1 reversed, 2 there and back
  int32_t m_bLoop = 0;     // restart at the end
  int32_t m_nCleared = 0;  // zeroed by Start and Restart
  int32_t m_nStart = 0;
  int32_t m_nEnd = 0;
  double m_dValue = 0;
  double m_dStep = 0;      // change per frame
  double m_dElapsed = 0;   // tenths of a second, for a duration-only run
  int32_t m_nDuration = 0; // P0, tenths of a second
  int32_t m_nCounter1 = 0; // the blink, translucent and wave drawing's counters
  int32_t m_nCounter2 = 0;

  // Prepares the template of record index (reversed: P1 and P2 exchanged).
  void Setup(int32_t index, int32_t reversed);
  // Begins a run of effect n from the reversed templates when mode is 1;
  // n 0 clears the state (no effect runs).
  void Start(int32_t n, int32_t mode, int32_t loop);
  // The next pass of the run: a there-and-back run turns round first.
  void Restart();
  // One frame; 1 when the run has ended.
  int32_t Step();
  // The template's record, values, step, duration, elapsed time and counters.
  void CopyFrom(const cCharaEffectState& source);
  // No effect running.
  void Clear() { *this = cCharaEffectState(); }
};

// The run of a screen effect, in the same scheme as a chara effect's: one
// value animated over the record's duration, or only the time counted (a
// timed run, when start and end are equal), plus the kind's own working
// values. The screen-effect drawing passes the bounds and the step of each
// frame to Step; Param gives the record's parameters as this run reads them.
//
//   cScrEffectState effect;
//   effect.Start(2, 0, 0);   // ScrEffect record 2 forward, once
//   effect.Step(effect.Param(1), effect.Param(2), effect.m_dStep);   // 1 once it has ended
//
// The record is kept by index into g_Database.m_ScrEffects; reversed states
// read its start and end exchanged (Param).
class cScrEffectState : public cEffectStateBase {
 public:
  int16_t m_nEffect = 0;        // ScrEffect index, 0 none
  int32_t m_nMode = 0;          // 0 forward, 1 reversed, 2 there and back
  int32_t m_bLoop = 0;          // restart at the end
  int32_t m_nCleared = 0;       // zeroed by Start and Restart
  double m_dValue = 0;
  double m_dDisplacement = 0;   // the shakes' offset
  double m_dStep = 0;           // change per frame
  // The move's point (x, y); the shakes' direction; the waves' phase; the
  // blink's counter and phase.
  int32_t m_nWork1 = 0;
  int32_t m_nWork2 = 0;
  int32_t m_bTimed = 0;         // start equals end: only the time counts
  double m_dElapsed = 0;        // tenths of a second, for a timed run
  int32_t m_nDuration = 0;      // P0, tenths of a second; below 0 counts as 0

  // Prepares the template of record index (reversed: start and end exchanged).
  void Setup(int32_t index, int32_t reversed);
  // Begins a run of effect n from the reversed templates when mode is 1;
  // n 0 clears the state (no effect runs).
  void Start(int32_t n, int32_t mode, int32_t loop);
  // The next pass of the run: a there-and-back run turns round first.
  void Restart();
  // One frame, the value moving from start towards end by step; 1 when the run
  // has ended. A run of duration 0 ends at its first step.
  int32_t Step(int32_t start, int32_t end, double step);
  // The template's record, values, step, working values, timing.
  void CopyFrom(const cScrEffectState& source);
  // No effect running.
  void Clear() { *this = cScrEffectState(); }
  // The kind of the record (0 to cScrEffect::kMaxKind; 0 for an unknown kind or
  // a record the database lacks).
  int32_t Kind() const;
  // Parameter i (0 to 4) of the record as this run reads it: reversed, the
  // move's start point (P1, P2) and end point (P3, P4) are exchanged, and P1
  // and P2 of the kinds whose value runs from P1 to P2 (all from 4 to 13 but
  // the blink, whose P1 is its interval). 0 for a record the database lacks or
  // another i.
  int32_t Param(int32_t i) const;
};

// Prepares one state from record index, forward (0) or reversed (1).
template <class State>
using EffectStateSetup = std::function<void(State& state, int32_t index, int32_t reversed)>;

// The default setup: the state's own Setup.
template <class State>
EffectStateSetup<State> StateSetupOf() {
  return [](State& state, int32_t index, int32_t reversed) { state.Setup(index, reversed); };
}
