#pragma once
// A computer chara placed at block (x, y) of a stage, flying so that it stays
// where it is put, with the flows given: a stage's carrier of flows made for
// a test.
//
//   PlaceHoveringChara(g_Stage, 8, 4, {Flow({Command(kFlowCmdWait)})});
//   PlaceHoveringBesideHero(g_Stage, {Flow({Command(kFlowCmdWait)})});

#include <cstdint>
#include <initializer_list>

#include "records/palette/chara_def.h"
#include "records/script/flow.h"
#include "records/stage/stage_data.h"

inline cCharaDef& PlaceHoveringChara(cStageData& stage, int16_t x, int16_t y, std::initializer_list<cFlow> flows) {
  cCharaDef& def = stage.m_PlacedCharas.emplace_back();
  def.m_nX = x;
  def.m_nY = y;
  def.m_nControl = cCharaDef::kControlComputer;
  def.m_nGraphic = 1;
  def.m_nMaxHp = 100;
  def.m_nCarriedItem = -1;
  def.m_nFly = 1;
  for (const cFlow& flow : flows) def.m_Flows.push_back(flow);
  return def;
}

// The same three blocks right of the hero, in the hero's row.
inline cCharaDef& PlaceHoveringBesideHero(cStageData& stage, std::initializer_list<cFlow> flows) {
  const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  const auto x = static_cast<int16_t>(hero.m_nX + 3);
  const int16_t y = hero.m_nY;  // read before the list grows
  return PlaceHoveringChara(stage, x, y, flows);
}
