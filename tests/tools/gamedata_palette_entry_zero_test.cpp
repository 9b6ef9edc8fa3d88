// Entry 0 of a palette after gamedata resave: its fields and name are the
// empty part's whatever the file stored, and the lists the file stored with
// it (conditions, a chara's flows, an item's commands) are written back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "records/stage/stage_data.h"
#include "tool_fixture.h"
#include "tools/sample/data/sample_commands.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A condition as a file stores it, told apart by its value.
cCondition StoredCondition() {
  cCondition condition;
  condition.m_nValue = 5;
  return condition;
}

// Entry 0 of each list named and given lists, as a file may store it.
void StoreEntryZero(cVector<cBlockDef>& blocks, cVector<cCharaDef>& charas, cVector<cItemDef>& items) {
  cBlockDef& block = blocks.CheckedVectorAt(0);
  block.m_strName = "stored block";
  block.m_Conditions.push_back(StoredCondition());
  cCharaDef& chara = charas.CheckedVectorAt(0);
  chara.m_strName = "stored chara";
  chara.m_nMaxHp = 99;
  chara.m_Conditions.push_back(StoredCondition());
  chara.m_Flows.push_back(FlowOf({WaitCmd(10)}));
  cItemDef& item = items.CheckedVectorAt(0);
  item.m_strName = "stored item";
  item.m_Conditions.push_back(StoredCondition());
  item.m_Commands.push_back(StageClearItemCmd());
}

// Entry 0 of each list as a dump of the palettes shows it: the name (and a
// chara's HP), then the sizes of its lists.
Json EntryZeroOf(const Json& palettes) {
  const Json& block = palettes["m_BlockPalette"].at(0);
  const Json& chara = palettes["m_CharaPalette"].at(0);
  const Json& item = palettes["m_ItemPalette"].at(0);
  return Json{{"block", {block["m_strName"], block["m_Conditions"].size()}},
              {"chara", {chara["m_strName"], chara["m_nMaxHp"], chara["m_Conditions"].size(), chara["m_Flows"].size()}},
              {"item", {item["m_strName"], item["m_Conditions"].size(), item["m_Commands"].size()}}};
}

TEST(GamedataPaletteEntryZeroTest, AResaveKeepsTheListsOfEntryZero) {
  TempDir dir;
  cToolProject project(dir.path());
  StoreEntryZero(project.palette.m_BlockPalette, project.palette.m_CharaPalette, project.palette.m_ItemPalette);
  project.WriteAll();
  cStageData stage;
  StoreEntryZero(stage.m_BlockPalette, stage.m_CharaPalette, stage.m_ItemPalette);
  const fs::path stageFile = dir.path() / "data" / "stg4" / "entry0.stg4_000";
  fs::create_directories(stageFile.parent_path());
  WriteRecordFixture(stageFile, stage);

  struct Case {
    fs::path file;
    const char* root;  // the global the dump shows the palettes under
  };
  for (const Case& c : {Case{project.File(kPathCommonPalette), "g_CommonPalette"}, Case{stageFile, "g_Stage"}}) {
    SCOPED_TRACE(c.file.string());
    const fs::path out = c.file.parent_path() / ("resaved" + c.file.extension().string());
    const cToolRun resave = RunGamedataTool({"resave", c.file.string(), out.string()});
    ASSERT_EQ(resave.exitCode, 0) << resave.err;
    const cToolRun dump = RunGamedataTool({"dump", out.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The empty part's name and HP, the stored lists.
    const Json expected = {{"block", {"", 1}}, {"chara", {"", 10, 1, 1}}, {"item", {"", 1, 1}}};
    EXPECT_EQ(EntryZeroOf(dump.Json()["data"][c.root]), expected);
  }
}

}  // namespace
