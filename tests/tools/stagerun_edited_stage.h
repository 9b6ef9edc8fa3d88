#pragma once
// build/stagerun on a copy of the sample whose stage w01-1 a test changed,
// within a time bound: a flow that would hang the runner fails its test.
//
//   const cStagerunRun run = PlayEdited("self", [](cStageData& stage) { ... }, 3);
//   ASSERT_EQ(run.exitCode, 0) << run.err;

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "records/script/cmd_kind_table.h"
#include "records/script/flow.h"
#include "records/stage/stage_data.h"
#include "support/hovering_chara.h"
#include "tests/app/gamerun/gamerun_stage_edit.h"
#include "tools/sample/data/sample_commands.h"
#include "tools/stagerun_fixture.h"

class StagerunEditedStageTest : public StagerunTest {
 protected:
  // Seconds: a run takes well under one, many times that under the sanitizers.
  static constexpr int32_t kTimeBound = 120;

  cStagerunRun PlayEdited(const std::string& name, const std::function<void(cStageData&)>& edit, int32_t frames,
                          int32_t timeBound = kTimeBound) const {
    const std::filesystem::path project = scratch_.path() / name;
    std::filesystem::copy(s_Dir->path() / "sample", project, std::filesystem::copy_options::recursive);
    WithStage("w01-1", edit)(project);
    return Run({project.string(), "data\\stg4\\w01-1.stg4", "--frames", std::to_string(frames)}, name, timeBound);
  }

  // A computer chara hovering three blocks right of the hero, on screen
  // from the start, with these flows.
  static cCharaDef& PlaceBesideHero(cStageData& stage, std::initializer_list<cFlow> flows) {
    const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
    const auto x = static_cast<int16_t>(hero.m_nX + 3);
    const int16_t y = hero.m_nY;  // read before the list grows
    return PlaceHoveringChara(stage, x, y, flows);
  }

  // A flow command that runs before the start: only concurrent ones do.
  static cFlowCmd Concurrent(int8_t kind, std::initializer_list<int32_t> params) {
    cFlowCmd cmd = CommandOf(kCmdSetFlow, kind, params);
    cmd.m_bParallel = 1;
    return cmd;
  }
};
