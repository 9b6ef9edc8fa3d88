#pragma once
// The stage-play scene on the sample project: the project written once per
// suite into a temporary folder and loaded as start-up loads it, the display
// in memory, a window procedure that records what reaches the window thread
// (sounds, music, closes) and the virtual clock.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/stage_play/scene_stage_play.h"
#include "core/thread/messages.h"
#include "records/options/option_data.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "support/display/display_fixture.h"
#include "support/temp_dir.h"

struct cWindowCall {
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool operator==(const cWindowCall&) const = default;
};

class StageSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Loads data\stg4\STAGE (its newest numbered version) as free play does,
  // lets shape change the loaded stage (g_Stage, g_StageInitial), sets the
  // modes and enters a new scene on it.
  void EnterStage(const std::string& stage, int32_t gameMode, int32_t playMode,
                  const std::function<void()>& shape = {});
  // Sets the modes and enters a new scene on what g_Stage holds now.
  void EnterLoaded(int32_t gameMode, int32_t playMode);

  // One frame of the scene with the keys the frame step would have polled:
  // directions (1 left, 2 right, 4 up, 8 down) and buttons (bit 0 is button 1).
  void RunFrame(int16_t dir = 0, int16_t buttons = 0);
  // Frames with no key until the phase is no longer the given one; how many
  // ran (at most limit).
  int32_t RunWhilePhase(int32_t phase, int32_t limit);

  // What the window thread was sent (sounds, music) and what was posted to
  // it (closes), in order; both emptied by the call.
  std::vector<cWindowCall> TakeSent();
  std::vector<cWindowCall> TakePosted();
  // The system sounds among the sends so far (and forgets the sends).
  std::vector<int32_t> TakeSounds();

  // The display the scene draws on; a derived fixture may choose another
  // mode in its constructor.
  cDisplayMode mode_{1, 32, 1};

  std::unique_ptr<cSceneStagePlay> scene_;
  std::vector<cWindowCall> sent_;
  std::vector<std::string> boxes_;
  // The virtual clock (ms).
  inline static std::atomic<uint32_t> s_Clock{5000};

 private:
  std::filesystem::path previous_;
  std::unique_ptr<ScopedDisplay> display_;
  cSystemData savedSystem_;
  cOptionData savedOption_;
  cSaveData savedSave_;

  inline static TempDir* s_Dir = nullptr;
  inline static bool s_bWritten = false;
  inline static std::string s_strError;
};
