#pragma once
// A small world for the main window's tests: the test's thread as the window
// thread with MainWndProc, the hidden main window, a stand-in game thread that
// steps until it is asked to stop, and boxes answered from a list.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/window/close_sequence.h"
#include "app/window/main_window_proc.h"
#include "core/globals/worker_threads.h"
#include "core/mesbox/mesbox.h"
#include "core/thread/park_gate.h"
#include "core/thread/thread_queue.h"
#include "platform/dd/glyph_face.h"
#include "platform/dd/box_glyph_face.h"
#include "platform/ui/main_window.h"

// A worker that counts its steps, parking at each, until asked to stop.
inline void StartStandIn(cThread& thread, std::atomic<int>& steps) {
  ASSERT_EQ(thread.Start([&steps] {
              while (!ThreadQuitRequested()) {
                MSG msg;
                while (PeekThreadMessage(&msg, true)) {
                }
                steps.fetch_add(1);
                ParkingSleep(1);
              }
            }),
            1);
}

class cAppWindowWorld {
 public:
  cAppWindowWorld() {
    ResetWindowQueue();
    ResetCloseSequence();
    SetWindowThread();
    SetGlyphFaceFactory([](const char*, int32_t height) { return MakeBoxGlyphFace(height); });
    SetWindowProc(MainWndProc);
    EXPECT_TRUE(g_MainWindow.Create({1, 1, 0, true})) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SetMesBoxAnswerer([this](const std::string& text, const std::string& caption, unsigned type) {
      boxes.push_back(caption + ": " + text);
      if (answers.empty()) return MesBoxSafeDefault(type);
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
    g_bRunning = 1;
    g_bWindowed = 1;
    g_bFromEditor = 0;
    g_SystemIni.WindowMode = 1;
    StartStandIn(thGame, gameSteps);
  }
  ~cAppWindowWorld() {
    thGame.Exit();
    thPause.Exit();
    thRanking.Exit();
    SetMesBoxAnswerer({});
    SetWindowProc(nullptr);
    g_MainWindow.Destroy();
    SetGlyphFaceFactory({});
    ResetWindowQueue();
    ResetCloseSequence();
    g_CloseHooks = {};
    g_bRunning = 0;
    g_bWindowed = 0;
    g_bActive = 0;
    g_SystemIni.WindowMode = 0;
  }
  cAppWindowWorld(const cAppWindowWorld&) = delete;
  cAppWindowWorld& operator=(const cAppWindowWorld&) = delete;

  // Dispatches what was posted; false once WM_QUIT was taken (the window
  // destroyed itself).
  bool Pump() { return PumpMessages(); }

  std::atomic<int> gameSteps{0};
  std::vector<std::string> boxes;
  std::vector<int> answers;
};
