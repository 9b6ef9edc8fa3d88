// The sample's showcase stage played with its presentation: the welcome
// message, the sign picture, the hit effect, the screen effect and the tint reach
// the screen, and the simulation steps exactly as without a screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/scenes/presentation/play_presentation.h"
#include "app/scenes/scene_surfaces.h"
#include "app/startup/data_startup.h"
#include "app/startup/project_validate_context.h"
#include "core/input/input_state.h"
#include "core/path/numbered_file.h"
#include "core/thread/window_queue.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/virtual_back_buffer.h"
#include "records/database/database.h"
#include "records/replay/input_log.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/load_stage_file.h"
#include "records/stage/stage_globals.h"
#include "stage/grid/block_grid.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"
#include "stage/objects/state_digest.h"
#include "support/display/display_fixture.h"
#include "support/presentation_services.h"
#include "support/current_folder.h"
#include "support/temp_dir.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/sample_project.h"

namespace {

constexpr const char* kShowcaseStage = "data\\stg4\\f02-1.stg4";
constexpr int32_t kFrames = 600;
// The welcome message: 3 s.
constexpr const char* kWelcome = "コマンドの見本市へようこそ！";

// What the presentation showed over a run.
struct cSeen {
  int32_t nWelcomeFrames = 0;
  int32_t nPictureFrames = 0;
  int32_t nHitRequests = 0;        // the hit effect asked for
  int32_t nHitFrames = 0;          // frames the hit effect animates in
  int32_t nScreenEffectFrames = 0;
  int32_t nTintedFrames = 0;
};

using ServicesFor = std::function<std::unique_ptr<cRecordingStageServices>(cStagePlay& play)>;

class PresentationPlayTest : public ::testing::Test {
 protected:
  void TearDown() override { g_hWnd->Reset(); }

  // A free play of the showcase from its start, in a fresh play state as a
  // fresh process would have it; the digest after every frame.
  static std::vector<uint64_t> Run(const ServicesFor& servicesFor, const std::function<void()>& afterFrame) {
    g_SaveData.ResetProgress();
    g_SaveData.Normalize();
    g_SaveDataAtStart.ResetProgress();
    g_SaveDataAtStartPrev.ResetProgress();
    g_InputLog.Clear();
    g_InputLogPrev.Clear();
    g_InputList.assign(1, cInput());
    std::vector<uint64_t> digests;
    {
      cStagePlay play;
      const std::unique_ptr<cRecordingStageServices> services = servicesFor(play);
      play.SetServices(services.get());
      play.m_Run = cRunFacts{3, 2, 1, 0};
      g_lpSceneStagePlay = &play;
      if (play.SetStage(0, 1)) {
        for (int32_t frame = 1; frame <= kFrames; ++frame) {
          const int32_t end = play.PhasePlay();
          digests.push_back(StateDigest(play));
          if (afterFrame) afterFrame();
          if (end != kPlayGoOn && end != kPlayDeath) break;
        }
      }
      ClearShots(play);
      ClearCharas(play);
      ClearItems(play);
      ClearHeroes(play);
      play.SetServices(nullptr);
      g_lpSceneStagePlay = nullptr;
    }
    g_BlockGrid.Release();
    return digests;
  }
};

TEST_F(PresentationPlayTest, ShowcaseShowsItsPresentationAndStepsAlike) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleProject(dir.path(), error)) << error;
  const cCurrentFolder inProject(dir.path());
  cDataStartupOptions startup;
  startup.bCreateWorkingFolders = false;
  ASSERT_TRUE(RunDataStartup(startup).bOk);
  const cValidateContext context = ProjectValidateContext(g_Database, g_SystemData);
  const cValidateContextScope contextScope(context);
  std::string path = kShowcaseStage;
  FindNewestNumberedStr(path, path, "stg4");
  // As in a fresh process: loads allowed (a test of the shutdown may have
  // stopped them).
  AllowStageLoads();
  ASSERT_EQ(LoadStageFileStatus(path, 0, &g_StageInitial, &g_HeroDef), eStageFileLoad::Loaded);

  const ServicesFor recording = [](cStagePlay& play) { return std::make_unique<cRecordingStageServices>(play); };
  const std::vector<uint64_t> alone = Run(recording, nullptr);
  ASSERT_EQ(alone.size(), static_cast<std::size_t>(kFrames));

  ScopedDisplay display({1, 32, 1});
  ASSERT_TRUE(display.ok());
  SetTestPalette();
  for (std::size_t i = 67; i <= 70; ++i) {
    ASSERT_TRUE(DDCreateSurface(&g_SDTable[i], 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  }
  cSeen seen;
  {
    cPlayPresentation presentation;
    cPlayScreenEnv env;
    cPresentationServices* lpServices = nullptr;
    const ServicesFor withPresentation = [&](cStagePlay& play) {
      env.lpPlay = &play;
      auto services = std::make_unique<cPresentationServices>(play, presentation, env);
      lpServices = services.get();
      return std::unique_ptr<cRecordingStageServices>(std::move(services));
    };
    int32_t drawn = 0;
    uint32_t ground = 0;
    std::size_t eventsRead = 0;
    const auto look = [&] {
      DDSetVirBackBuffer(0);
      if (ground == 0) ground = ArgbAt(g_SDBackBuffer, 0, 0);
      for (const cMessageObj& m : presentation.m_MessageList) seen.nWelcomeFrames += m.m_strText == kWelcome ? 1 : 0;
      seen.nPictureFrames += !presentation.m_PictureList.empty() && !g_PictureSD.empty() &&
                             g_PictureSD.front().nWidth > 0 ? 1 : 0;
      for (; eventsRead < lpServices->m_Events.size(); ++eventsRead) {
        const cStageEvent& event = lpServices->m_Events[eventsRead];
        if (event.strName != "AddEffect" && event.strName != "AddHitEffect") continue;
        seen.nHitRequests += std::get<int64_t>(event.Args.front().value) == kEffectHit ? 1 : 0;
      }
      const auto hit = [](const cEffectObj& e) { return e.m_nEffect == kEffectHit && e.m_bShown != 0; };
      seen.nHitFrames += std::any_of(presentation.m_EffectList.begin(), presentation.m_EffectList.end(), hit) ? 1 : 0;
      seen.nScreenEffectFrames += presentation.m_ScrEffect.m_nEffect == kScrEffectFlash ? 1 : 0;
      drawn = lpServices->m_nDrawn;
      const bool tinted = presentation.m_ScreenColor.m_bActive != 0 && presentation.m_ScreenColor.m_nAlpha < 250;
      seen.nTintedFrames += tinted && ArgbAt(g_SDBackBuffer, 630, 470) != ground ? 1 : 0;
    };
    const std::vector<uint64_t> shown = Run(withPresentation, look);
    EXPECT_EQ(shown, alone) << "the presentation changed the simulation";
    EXPECT_EQ(drawn, kFrames);
  }
  for (std::size_t i = 67; i <= 70; ++i) DDReleaseSurface(&g_SDTable[i]);
  EXPECT_TRUE(Off_Msg.empty());
  EXPECT_TRUE(g_PictureSD.empty());

  EXPECT_EQ(seen.nWelcomeFrames, 180);
  EXPECT_GT(seen.nPictureFrames, 0);
  // Every request of the hit effect plays its whole animation: each cell for
  // its duration in tenths of a second, 6 frames to the tenth (the last
  // request comes well before the run ends).
  int32_t hitLength = 0;
  for (const cEffectFrame& frame : g_Database.m_Effects.CheckedVectorAt(kEffectHit).m_Frames) {
    hitLength += frame.m_nDuration * 6;
  }
  EXPECT_GT(seen.nHitRequests, 0);
  EXPECT_EQ(seen.nHitFrames, seen.nHitRequests * hitLength);
  EXPECT_GT(seen.nScreenEffectFrames, 0);
  EXPECT_GT(seen.nTintedFrames, 0);
}

}  // namespace
