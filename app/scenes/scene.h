#pragma once
// cScene: the base of the six scenes the scene manager runs, one at a time, on
// the game thread. A scene is a table of phases; m_nPhase picks the one that runs
// this frame. Phase 0 is always FadeIn and the last always FadeOut, with the
// scene's own phases between:
//
//   class cSceneTitle : public cScene {
//    public:
//     cSceneTitle() { SetPhases<cSceneTitle>({&cSceneTitle::PhaseMenu}); }   // 0 FadeIn, 1 menu, 2 FadeOut
//     void Enter() override;       // first frame: music, pictures, cursor
//     int32_t FadeIn() override;   // ... m_nPhase = 1 when the fade is done
//     int32_t FadeOut() override;  // ... g_SceneManager.m_nScene = m_nNextScene when done
//     int32_t PhaseMenu();         // ... m_nPhase = 2 to leave
//   };
//
// A new scene has m_nPhase -1: its first Run enters it and runs phase 0 on the
// same frame. A scene goes back to -1 only by its own choice (the next stage).

#include <cstdint>
#include <initializer_list>

#include "core/containers/checked_vector.h"

class cScene {
 public:
  // A phase: a member function of the scene, run once per frame.
  using Phase = int32_t (cScene::*)();

  cScene() = default;
  virtual ~cScene() = default;
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;

  // The frame step of the menu scenes: the menu filters on input record 0 (held
  // directions repeat, buttons 1 to 4 once per push), Enter on the first frame,
  // then the running phase; the phase's result. The stage-play scene reads its
  // input in its phases and overrides this with RunPhase alone.
  virtual int32_t Run();
  virtual void Enter() {}
  virtual int32_t FadeIn() { return 0; }
  virtual int32_t FadeOut() { return 0; }

  int32_t m_nPhase = -1;  // index into m_Phase; -1 until entered
  int32_t m_nStep = 0;    // the running phase's own sub-step
  cVector<Phase> m_Phase;

 protected:
  // Enter when m_nPhase is -1 (a failure inside it is logged and the program
  // asked to close; the scene goes on at phase 0), then the running phase.
  int32_t RunPhase();

  // m_Phase := FadeIn, the scene's own phases in order, FadeOut.
  template <class S>
  void SetPhases(std::initializer_list<int32_t (S::*)()> own) {
    m_Phase.clear();
    m_Phase.push_back(&cScene::FadeIn);
    for (int32_t (S::*phase)() : own) m_Phase.push_back(static_cast<Phase>(phase));
    m_Phase.push_back(&cScene::FadeOut);
  }
};
