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
#include "support/nested_run_stage.h"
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
    return PlaceHoveringBesideHero(stage, flows);
  }

  // Stage variable n in a state line (0 when unset).
  static nlohmann::ordered_json StageVariable(const nlohmann::ordered_json& state, const char* n) {
    const nlohmann::ordered_json& variables = state["play"]["m_StageVar"];
    return variables.contains(n) ? variables[n] : nlohmann::ordered_json(0);
  }

  // A flow command that runs before the start: only concurrent ones do.
  static cFlowCmd Concurrent(int8_t kind, std::initializer_list<int32_t> params) {
    return nested_run::Concurrent(kind, params);
  }
};
