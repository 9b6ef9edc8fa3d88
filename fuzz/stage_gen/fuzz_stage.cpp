/*
 * Builds a fuzz stage from input bytes by picking one of the project's base stages, appending
 * drawn charas and items to its stage palette, adding caller flows to the hero, and then placing
 * drawn items and charas near the hero or anywhere. The script world comes from a validate context
 * whose stage palette sizes already count the parts about to be appended, so drawn scripts may
 * name those parts. Palette charas are drawn with a summoned copy of the world, and every palette
 * part has its loops flattened, while placed parts keep theirs. Items are placed before charas so
 * that a chara can carry one by index.
 */
#include "fuzz/stage_gen/fuzz_stage.h"

#include <algorithm>

#include "fuzz/stage_gen/fuzz_script.h"
#include "records/palette/template_source.h"

namespace {

// The stage palette's sizes once the drawn parts are added.
cValidateContext StageContext(const cFuzzStageSources& sources, const cStageData& stage, int32_t charas,
                              int32_t items) {
  // Copies the project's context, then resizes the stage palette ahead of the appends: a stage
  // palette of 5 charas with 2 drawn reports 7, so scripts may name indexes 5 and 6.
  cValidateContext context = sources.project;
  context.commonPalette = sources.palette.Sizes();
  context.stagePalette = stage.PaletteSizes();
  context.stagePalette.nCharas += static_cast<uint32_t>(charas);
  context.stagePalette.nItems += static_cast<uint32_t>(items);
  return context;
}

// Indexes of the common palette's charas run by the computer.
std::vector<int32_t> ComputerCharas(const cCommonPalette& palette) {
  std::vector<int32_t> found;
  // Starts at 1, so entry 0 of the chara palette is never chosen.
  for (int32_t i = 1; i < palette.m_CharaPalette.VectorSize(); ++i) {
    if (palette.m_CharaPalette.CheckedVectorAt(i).m_nControl == cCharaDef::kControlComputer) found.push_back(i);
  }
  return found;
}

// The part itself, not a template's: the drawn flows are its own.
template <class Part>
void Untemplated(Part& part) {
  part.m_nTemplateKind = kTemplateNone;
  part.m_nTemplateIndex = 0;
  std::fill(part.m_Inherit.begin(), part.m_Inherit.end(), int8_t{0});
}

cCharaDef FuzzChara(cFuzzBytes& in, const cFuzzStageSources& sources, const cFuzzScriptWorld& world) {
  const std::vector<int32_t> computer = ComputerCharas(sources.palette);
  cCharaDef chara;
  // With no computer-run chara in the common palette, the part starts from a default cCharaDef;
  // either way it is untemplated and set to computer control below.
  if (!computer.empty()) {
    chara = sources.palette.m_CharaPalette.CheckedVectorAt(
        computer[static_cast<std::size_t>(in.Range(0, static_cast<int32_t>(computer.size()) - 1))]);
  }
  Untemplated(chara);
  chara.m_nControl = cCharaDef::kControlComputer;
  // Carries nothing here; only the placement loop of FuzzStage may later give a placed chara an
  // item index.
  chara.m_nCarriedItem = -1;
  chara.m_nFacing = static_cast<int8_t>(in.Range(0, 1));
  chara.m_nCharaId = FuzzCharaId(in, world);
  chara.m_nGroup = static_cast<int8_t>(in.Range(0, 7));
  chara.m_nFly = static_cast<int8_t>(in.Range(0, 3));
  chara.m_bBlockChara = static_cast<int8_t>(in.Chance(4) ? 1 : 0);
  chara.m_nCopies = static_cast<int8_t>(in.Range(0, 1));
  chara.m_nOffsetXStep = static_cast<int16_t>(in.Range(0, 32));
  chara.m_nInvincible = static_cast<int8_t>(in.Range(0, 2));
  chara.m_nMaxHp = in.Range(1, 20);
  chara.m_nPower = in.Range(0, 5);
  chara.m_nActiveRange = static_cast<int8_t>(in.Range(0, 3));
  chara.m_nActivation = static_cast<int8_t>(in.Range(0, 2));
  // Conditions and flows copied from the palette entry are dropped, so every script of the part is
  // drawn.
  chara.m_Conditions.clear();
  if (in.Chance(4)) chara.m_Conditions.push_back(FuzzCondition(in));
  chara.m_Flows.clear();
  const int32_t flows = in.Range(1, kFuzzCharaFlows);
  for (int32_t i = 0; i < flows; ++i) chara.m_Flows.push_back(FuzzFlow(in, world));
  return chara;
}

cItemDef FuzzItem(cFuzzBytes& in, const cFuzzStageSources& sources, const cFuzzScriptWorld& world) {
  const int32_t parts = sources.palette.m_ItemPalette.VectorSize();
  // Starts from a common palette item at index 1 or above, or from a default item when the palette
  // has at most one entry.
  cItemDef item = parts > 1 ? sources.palette.m_ItemPalette.CheckedVectorAt(in.Range(1, parts - 1)) : cItemDef();
  Untemplated(item);
  item.m_nTakeKind = static_cast<int8_t>(in.Range(kItemTakeOnce, kItemTakeNever));
  item.m_bTakeMessage = static_cast<int8_t>(in.Range(0, 1));
  item.m_Conditions.clear();
  if (in.Chance(4)) item.m_Conditions.push_back(FuzzCondition(in));
  item.m_Commands.clear();
  const int32_t commands = in.Range(1, kFuzzItemCommands);
  for (int32_t i = 0; i < commands; ++i) item.m_Commands.push_back(FuzzItemCmd(in, world));
  return item;
}

int16_t Column(const cStageData& stage, int32_t x) {
  // The max keeps the upper bound at 0 or more on an empty stage; with width 10, x = 14 gives
  // column 9 and x = -3 gives 0.
  return static_cast<int16_t>(std::clamp(x, 0, std::max(stage.m_nWidth - 1, 0)));
}
int16_t Row(const cStageData& stage, int32_t y) {
  return static_cast<int16_t>(std::clamp(y, 0, std::max(stage.m_nHeight - 1, 0)));
}

// A column or row of cells anywhere on the stage; one time in five at an
// edge.
int16_t Anywhere(cFuzzBytes& in, int32_t cells) {
  const int32_t last = std::max(cells - 1, 0);
  // One draw in five lands on an edge, split evenly between the first and last cell.
  if (in.Chance(5)) return static_cast<int16_t>(in.Chance(2) ? 0 : last);
  return static_cast<int16_t>(in.Range(0, last));
}

}  // namespace

cStageData FuzzStage(cFuzzBytes& in, const cFuzzStageSources& sources, bool bFaultyCode) {
  // With no base stages, a default stage is returned and no input is consumed.
  if (sources.bases.empty()) return cStageData();
  cStageData stage = sources.bases[static_cast<std::size_t>(in.Range(0, static_cast<int32_t>(sources.bases.size()) - 1))];
  if (in.Chance(4)) stage.SetCollisionLevel(in.Range(1, 19));
  const int32_t paletteCharas = in.Range(1, kFuzzPaletteParts);
  const int32_t paletteItems = in.Range(1, kFuzzPaletteParts);
  const cValidateContext context = StageContext(sources, stage, paletteCharas, paletteItems);
  // The links are drawn once here, so every chara ID and flow ID drawn for this stage leans toward
  // the same pair.
  const cFuzzScriptWorld world{context,
                               {0, static_cast<uint32_t>(paletteCharas), static_cast<uint32_t>(paletteItems)},
                               bFaultyCode, FuzzLinks(in)};
  // What summons and items make again and again keeps its loops flat, and a
  // summoned chara summons none of the stage palette's charas.
  cFuzzScriptWorld summoned = world;
  // Used only for the stage palette's charas; the palette items and the placed parts are drawn
  // with the plain world.
  summoned.bSummoned = true;
  for (int32_t i = 0; i < paletteCharas; ++i) {
    cCharaDef& chara = stage.m_CharaPalette.emplace_back(FuzzChara(in, sources, summoned));
    for (cFlow& flow : chara.m_Flows) FlattenLoops(flow.m_Commands);
  }
  for (int32_t i = 0; i < paletteItems; ++i) {
    FlattenLoops(stage.m_ItemPalette.emplace_back(FuzzItem(in, sources, world)).m_Commands);
  }

  const int32_t hero = stage.FindHero();
  // Without a hero, near placements are measured from cell (0, 0) and the hero gets no flows.
  const int32_t heroX = hero < 0 ? 0 : stage.m_PlacedCharas.CheckedVectorAt(hero).m_nX;
  const int32_t heroY = hero < 0 ? 0 : stage.m_PlacedCharas.CheckedVectorAt(hero).m_nY;
  // The hero calls charas whose flows may change its own flows beneath its run.
  if (hero >= 0 && !in.Chance(4)) {
    const int32_t flows = in.Range(1, kFuzzHeroFlows);
    for (int32_t i = 0; i < flows; ++i) stage.m_PlacedCharas.CheckedVectorAt(hero).m_Flows.push_back(FuzzCallerFlow(in, world));
  }
  // Items first: a placed chara may carry one of them. One part in two is
  // placed where the hero soon meets it (items ahead of it, charas round
  // it), the others anywhere.
  const int32_t baseItems = stage.m_PlacedItems.VectorSize();
  const int32_t items = in.Range(0, kFuzzPlacedItems);
  for (int32_t i = 0; i < items; ++i) {
    cItemDef item = FuzzItem(in, sources, world);
    const bool bNear = in.Chance(2);
    // A near item goes 1 to 8 columns past the hero, in rows from heroY - 2 to heroY, clamped to
    // the stage.
    item.m_nX = bNear ? Column(stage, heroX + in.Range(1, 8)) : Anywhere(in, stage.m_nWidth);
    item.m_nY = bNear ? Row(stage, heroY + in.Range(-2, 0)) : Anywhere(in, stage.m_nHeight);
    stage.m_PlacedItems.push_back(std::move(item));
  }
  const int32_t charas = in.Range(1, kFuzzPlacedCharas);
  for (int32_t i = 0; i < charas; ++i) {
    cCharaDef chara = FuzzChara(in, sources, world);
    const bool bNear = in.Chance(2);
    // A near chara goes from 2 columns before the hero to 12 past it, in rows from heroY - 6 to
    // heroY.
    chara.m_nX = bNear ? Column(stage, heroX + in.Range(-2, 12)) : Anywhere(in, stage.m_nWidth);
    chara.m_nY = bNear ? Row(stage, heroY - in.Range(0, 6)) : Anywhere(in, stage.m_nHeight);
    // Only when items were drawn, since Range(0, items - 1) needs items of at least 1.
    if (items > 0 && in.Chance(4)) chara.m_nCarriedItem = baseItems + in.Range(0, items - 1);
    stage.m_PlacedCharas.push_back(std::move(chara));
  }
  return stage;
}

cKeysScript FuzzKeys(cFuzzBytes& in, int32_t frames) {
  cKeysScript keys;
  // The first change falls on frame 1 to 16 and each later one 1 to 41 frames after; the loop
  // stops at the last frame or when the input runs out.
  for (int32_t frame = 1 + in.Range(0, 15); !in.Finished() && frame <= frames; frame += 1 + in.Range(0, 40)) {
    cKeyChange change;
    change.nFrame = frame;
    change.wDir = static_cast<int16_t>(in.Range(0, 15));
    change.wButton = static_cast<int16_t>(in.Range(0, 7));
    keys.m_Changes.push_back(change);
  }
  return keys;
}

cFuzzPlayDraw FuzzPlayDraw(cFuzzBytes& in, const cFuzzStageSources& sources) {
  cFuzzPlayDraw draw;
  // The seed keeps to 0 to 65535.
  draw.nSeed = static_cast<uint32_t>(in.Range(0, 0xFFFF));
  draw.bFaultyCode = in.Chance(2);
  // The faulty-code flag must be drawn before the stage, which takes it, and the keys use whatever
  // bytes the stage left.
  draw.stage = FuzzStage(in, sources, draw.bFaultyCode);
  draw.keys = FuzzKeys(in, kFuzzPlayFrames);
  return draw;
}
