#pragma once
// A stage whose set-up takes the game thread far longer than a close may wait
// for it: charas whose every flow is a pair of loops that cover each other.
// Each such flow unrolls until the unrolling's step bound cuts it,
// milliseconds a flow, however little is left of it, and the first cut is
// written to the report log, which tells a test that the set-up has begun.
// In all it takes 26 s in the release build.
//
//   WithStage("w01-1", SetUpForManySeconds)(project);   // gamerun_stage_edit.h
//   ... start the program on data/stg4/w01-1.stg4, wait for kLongSetUpBegun ...

#include <cstddef>
#include <cstdint>

#include "records/script/cmd_kind_table.h"
#include "records/stage/stage_data.h"
#include "support/hovering_chara.h"
#include "tools/sample/data/sample_commands.h"

inline constexpr char kLongSetUpBegun[] = "loop unrolling cut";

inline void SetUpForManySeconds(cStageData& stage) {
  constexpr int kCharas = 20;
  constexpr std::size_t kFlowsEach = 300;
  const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  const int16_t x = hero.m_nX;
  const auto y = static_cast<int16_t>(hero.m_nY - 1);  // read before the list grows
  const cFlowCmd loop = CommandOf(kCmdSetFlow, kFlowCmdLoop, {2, 1});
  const cFlow endless = FlowOf({loop, loop});
  for (int i = 0; i < kCharas; ++i) {
    cCharaDef& chara = PlaceHoveringChara(stage, static_cast<int16_t>(x + 2 + i % 8), y, {});
    chara.m_Flows.assign(kFlowsEach, endless);
  }
}
