#pragma once
// Whole menu scenes run through the scene manager's frame on the sample
// project: the project (written once) as the current folder with an empty
// user_data, its settings and world map installed, default options and an
// empty story, the display in memory with the program's bitmap table and
// fonts 1 and 2 of the box face, three sound slots of one short wave on a
// device-less output, and the main window's messages recorded (the
// file-dialog requests answered by the test, the ranking-name request with
// the name "bob").

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/scene.h"
#include "core/log/log_fixture.h"
#include "core/thread/messages.h"
#include "core/containers/checked_vector.h"
#include "platform/dd/palette.h"
#include "platform/sound/sound_slots.h"
#include "records/options/option_data.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/worldmap/world_map.h"
#include "support/temp_dir.h"

class SceneRunFixture : public LogFixture {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The scene type the first frame runs.
  void StartAt(int32_t scene);
  void Frame();
  // A key held for one frame and let go for the next.
  void Tap(int key);
  void Taps(int key, int times);
  // Frames until scene runs phase (at most limit frames); false when it never did.
  bool RunUntil(int32_t scene, int32_t phase, int32_t limit = 40);
  // Frames until the scene runs its phase 1, and one frame of it.
  void EnterPhaseOne(const std::function<cScene*()>& scene);
  // Frames until the scene of type from has left for to.
  void LeaveFor(int32_t from, int32_t to);

  // The system sounds asked for (PlaySE), in order; cleared by ClearSent.
  std::vector<int32_t> Sounds() const;
  std::vector<WPARAM> Sent(UINT msg) const;
  void ClearSent() { sent_.clear(); }
  bool ClosePosted();
  // The 16 x 16 (w x w, or w x h) cell of Accessory.bmp at (sx, sy) is on the
  // back buffer at (x, y).
  bool CellAt(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w = 16, int32_t h = -1);
  // No palette is loaded, so the fonts' colour (entry 241) is the key colour
  // and text leaves no pixels: white from here to the end of the test.
  void ShowText();

  // How the window answers the open-stage and open-replay requests: the result
  // flag (and anything done in the handler).
  std::function<int32_t(UINT msg)> answerDialog_;
  std::vector<MSG> sent_;
  // Save slot n's file, as a path of this system.
  static std::string SlotFile(int32_t n);
  std::filesystem::path Project() const { return s_Project->path(); }

 private:
  cVector<SOUNDFILEDATA> soundFiles_;
  cVector<DSSOUNDDATA> savedSlots_;
  cSystemData savedSettings_;
  cWorldMap savedMap_;
  cOptionData savedOptions_;
  cSaveData savedSave_;
  std::optional<PALETTEENTRY> savedTextColour_;
  std::filesystem::path previousDir_;
  static std::unique_ptr<TempDir> s_Project;
  static bool s_bWritten;
};
