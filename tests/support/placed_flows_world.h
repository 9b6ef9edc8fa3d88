#pragma once
// A built stage whose placed charas run flows made in memory, stepped by the
// play step: for commands whose effects only show over whole frames.
//
//   cCharaDef& boss = PlaceChara(8, 4, {Flow({Command(kFlowCmdWait)})});
//   ASSERT_TRUE(BuildPlaced());
//   StepFrames(5);

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "records/script/cmd_kind_table.h"
#include "records/script/flow.h"
#include "stage/script/cmd_param_table.h"
#include "support/hovering_chara.h"
#include "support/stage_world.h"

class PlacedFlowsWorld : public StageWorld {
 protected:
  void SetUp() override {
    StageWorld::SetUp();
    BuildCmdParamTable();
    WriteStage(cStageLayout(), g_Stage);
  }

  // A command of set (flow or item) and kind, the kind's parameter count
  // filled with zeros.
  static cFlowCmd Command(int8_t kind, std::vector<int32_t> params = {}, int8_t set = kCmdSetFlow) {
    cFlowCmd cmd;
    cmd.m_nSet = set;
    cmd.m_nKind = kind;
    const auto& kinds = set == kCmdSetFlow ? g_FlowCmdKinds.data() : g_ItemCmdKinds.data();
    params.resize(static_cast<std::size_t>(kinds[static_cast<std::size_t>(kind)].nParams), 0);
    cmd.m_Params.assign(params.begin(), params.end());
    return cmd;
  }
  static cFlowCmd ItemCommand(int8_t kind, std::vector<int32_t> params = {}) {
    return Command(kind, std::move(params), kCmdSetItem);
  }

  // A wait that outlasts every test: a flow ending in it runs once.
  static cFlowCmd LongWait() {
    cFlowCmd wait = Command(kFlowCmdWait);
    wait.m_nDuration = 30000;
    return wait;
  }

  static cFlow Flow(std::initializer_list<cFlowCmd> cmds, int8_t trigger = kTriggerAlways) {
    cFlow flow;
    flow.m_nTrigger = trigger;
    for (const cFlowCmd& cmd : cmds) flow.m_Commands.push_back(cmd);
    return flow;
  }

  // A computer chara hovering at block (x, y) of g_Stage with these flows.
  static cCharaDef& PlaceChara(int16_t x, int16_t y, std::initializer_list<cFlow> flows) {
    return PlaceHoveringChara(g_Stage, x, y, flows);
  }

  // The stage as written to g_Stage, built for play.
  bool BuildPlaced() {
    g_StageInitial.TakeHeaderOf(g_Stage);
    return play_.SetStage(0, 1);
  }

  void StepFrames(int32_t frames) {
    for (int32_t f = 0; f < frames; ++f) ASSERT_EQ(StepFrame(0, 0), kPlayGoOn);
  }

  // The placed chara at index i of the build's chara list.
  static cChara& Placed(int32_t i) {
    auto it = g_CharaList.begin();
    std::advance(it, i);
    return *it;
  }
};
