// The common palette's references into the stage palettes. The common palette
// loads while the play stage holds its defaults (one empty part in each
// palette), so a common part that names entry 0 of a stage palette names a part
// that exists, and keeps the reference: through build/gamedata, and in play
// through build/stagerun, where a chara inheriting a common chara's summon of
// stage chara 0 summons that part, not stage chara 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/palette/chara_groups.h"
#include "records/script/cmd_kind_table.h"
#include "records/stage/stage_data.h"
#include "tool_fixture.h"
#include "tools/sample/data/sample_commands.h"
#include "tools/stagerun_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int8_t kStageRef = 1;  // a summon's or item command's palette: the stage's
// Stage chara 1, told apart from the empty part 0 (graphic 0, HP 10).
constexpr int16_t kEntry1Graphic = 2;
constexpr int32_t kEntry1MaxHp = 7;

// What the editor saves against: a stage open beside the palette, with parts
// of every kind.
cValidateContext EditorContext() {
  cValidateContext context = cValidateContext::Defaults();
  context.stagePalette = cPaletteSizes{2, 2, 2};
  return context;
}

// Common parts 1 naming entry 0 of the stage palettes: templates, a held item,
// a flow that summons stage chara 0 and takes stage item 0, an item command
// that takes stage item 0.
cCommonPalette PaletteNamingStageEntryZero() {
  cCommonPalette palette;
  cBlockDef block;
  block.m_nGraphic = 1;
  block.m_nTemplateKind = kTemplateStage;
  block.m_nItemPalette = kTemplateStage;
  palette.m_BlockPalette.push_back(block);

  cCharaDef summoner;
  summoner.m_strName = "summoner";
  summoner.m_nTemplateKind = kTemplateStage;
  summoner.m_Flows.push_back(FlowOf({SummonCmd(kFlowCmdSummonChara, {kStageRef, 0, 0, -32, 0}),
                                     CommandOf(kCmdSetFlow, kFlowCmdGetItem, {kStageRef, 0}), WaitCmd(9999)}));
  palette.m_CharaPalette.push_back(summoner);

  cItemDef item;
  item.m_nTemplateKind = kTemplateStage;
  item.m_Commands.push_back(CommandOf(kCmdSetItem, kItemCmdGetItem, {kStageRef, 0}));
  palette.m_ItemPalette.push_back(item);
  return palette;
}

// The references of PaletteNamingStageEntryZero as a dump of the palette shows
// them, each [kind or palette, index].
void ExpectStageEntryZeroKept(const Json& palette) {
  const Json& block = palette["m_BlockPalette"].at(1);
  EXPECT_EQ(Json::array({block["m_nTemplateKind"], block["m_nTemplateIndex"]}), Json::array({2, 0})) << "block template";
  EXPECT_EQ(Json::array({block["m_nItemPalette"], block["m_nItemIndex"]}), Json::array({2, 0})) << "held item";
  const Json& chara = palette["m_CharaPalette"].at(1);
  EXPECT_EQ(Json::array({chara["m_nTemplateKind"], chara["m_nTemplateIndex"]}), Json::array({2, 0})) << "chara template";
  const Json& commands = chara["m_Flows"].at(0)["m_Commands"];
  const Json& summon = commands.at(0)["m_Shot"];
  EXPECT_EQ(Json::array({summon["m_nSummonPalette"], summon["m_nSummonIndex"]}), Json::array({1, 0})) << "summon";
  EXPECT_EQ(commands.at(1)["m_Params"], Json::array({1, 0})) << "flow command get item";
  const Json& item = palette["m_ItemPalette"].at(1);
  EXPECT_EQ(Json::array({item["m_nTemplateKind"], item["m_nTemplateIndex"]}), Json::array({2, 0})) << "item template";
  EXPECT_EQ(item["m_Commands"].at(0)["m_Params"], Json::array({1, 0})) << "item command get item";
}

// A stage whose stage chara 1 differs from the empty part 0, with a chara that
// takes its flows from common chara 1; on a floor, beside the hero.
cStageData StageInheritingTheSummon() {
  cStageData stage;
  stage.m_nWidth = 20;
  stage.m_nHeight = 15;
  stage.m_nScrollExtraX = stage.m_nWidth * 32;
  stage.m_nScrollExtraY = stage.m_nHeight * 32;
  cCharaDef entry1;
  entry1.m_strName = "entry 1";
  entry1.m_nGraphic = kEntry1Graphic;
  entry1.m_nMaxHp = kEntry1MaxHp;
  stage.m_CharaPalette.push_back(entry1);

  cBlockDef floor;
  floor.m_nGraphic = 1;
  for (int16_t x = 0; x < 20; ++x) {
    floor.m_nX = x;
    floor.m_nY = 12;
    stage.m_PlacedBlocks.push_back(floor);
  }
  cCharaDef hero;
  hero.m_nControl = cCharaDef::kControlPlayer;
  hero.m_nGraphic = 1;
  hero.m_nX = 2;
  hero.m_nY = 11;
  stage.m_PlacedCharas.push_back(hero);
  cCharaDef summoner;
  summoner.m_nGraphic = 1;
  summoner.m_nTemplateKind = kTemplateCommon;
  summoner.m_nTemplateIndex = 1;
  summoner.m_Inherit.CheckedVectorAt(kCharaGroupFlows) = 1;
  summoner.m_nX = 8;
  summoner.m_nY = 11;
  stage.m_PlacedCharas.push_back(summoner);
  return stage;
}

// A project whose common palette names stage entry 0, and its stage
// data\stg4\summon.stg4_000 (StageInheritingTheSummon), both saved as the
// editor saves them.
class CommonPaletteStageRefsTest : public ::testing::Test {
 protected:
  CommonPaletteStageRefsTest() : project(dir.path()) {
    const cValidateContext editor = EditorContext();
    const cValidateContextScope scope(editor);
    project.palette = PaletteNamingStageEntryZero();
    project.WriteAll();
    // The stage's parts are checked against the project's common palette.
    const cCommonPalette loaded = g_CommonPalette;
    g_CommonPalette = project.palette;
    cStageData stage = StageInheritingTheSummon();
    fs::create_directories(StageFile().parent_path());
    WriteRecordFixture(StageFile(), stage);
    g_CommonPalette = loaded;
  }

  fs::path StageFile() const { return dir.path() / "data" / "stg4" / "summon.stg4_000"; }

  TempDir dir;
  cToolProject project;
};

// Dumped inside its project, resaved there, and dumped alone (checked against
// the default database), the palette keeps every reference to stage entry 0;
// so does the stage's chara that takes its flows from it.
TEST_F(CommonPaletteStageRefsTest, GamedataKeepsTheReferencesToStageEntryZero) {
  const fs::path resaved = dir.path() / "data" / "Resaved.cplt4";
  const cToolRun resave = RunGamedataTool({"resave", project.File(kPathCommonPalette).string(), resaved.string()});
  ASSERT_EQ(resave.exitCode, 0) << resave.err;
  TempDir elsewhere;
  const fs::path alone = elsewhere.path() / "Lone.cplt4";
  fs::copy_file(project.File(kPathCommonPalette), alone);
  for (const fs::path& file : {project.File(kPathCommonPalette), resaved, alone}) {
    SCOPED_TRACE(file.string());
    const cToolRun run = RunGamedataTool({"dump", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectStageEntryZeroKept(run.Json()["data"]["g_CommonPalette"]);
  }

  const cToolRun stage = RunGamedataTool({"dump", StageFile().string()});
  ASSERT_EQ(stage.exitCode, 0) << stage.err;
  const Json dump = stage.Json();
  const Json& summon = dump["data"]["g_Stage"]["m_PlacedCharas"].at(1)["m_Flows"].at(0)["m_Commands"].at(0)["m_Shot"];
  EXPECT_EQ(Json::array({summon["m_nSummonPalette"], summon["m_nSummonIndex"]}), Json::array({1, 0}));
}

// In play the inherited summon brings stage chara 0, the empty part, not
// stage chara 1.
TEST_F(CommonPaletteStageRefsTest, AnInheritedSummonOfStageCharaZeroSummonsIt) {
  const cStagerunRun run = RunStagerunIn(dir.path().string(), {".", "data\\stg4\\summon.stg4", "--frames", "10"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Json> states = run.Kind("state");
  ASSERT_FALSE(states.empty()) << run.out;
  const Json& charas = states.back()["charas"];
  ASSERT_FALSE(charas.empty());
  const Json& summoner = charas[0];
  std::vector<std::pair<int, int>> summoned;  // graphic, HP
  for (const Json& chara : charas) {
    if (chara["m_nParentId"] != summoner["m_nId"]) continue;
    summoned.emplace_back(chara["m_nGraphicNo"].get<int>(), chara["m_nHp"].get<int>());
  }
  EXPECT_EQ(summoned, (std::vector<std::pair<int, int>>{{0, 10}}));
}

}  // namespace
