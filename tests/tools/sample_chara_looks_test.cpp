// Every chara of the sample shows a drawn pose whatever it does: for each
// chara of the palette, of every stage and of their graphic changes, in each
// state look (flying, block chara, invincible, any of them together) and at
// every pattern its animations can reach, the cell the drawing cuts lies on
// the chara sheet and holds pixels other than the key colour. A cell past the
// sheet would be drawn from the sheet's empty first cell: an invisible chara.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "records/database/database.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/flow.h"
#include "stage/objects/chara.h"
#include "stage/objects/graphic_source.h"
#include "stage/script/cmd_param.h"
#include "tools/sample/data/sample_bench_stage.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_showcase_stages.h"
#include "tools/sample/data/sample_stages.h"
#include "tools/sample/pictures/sample_pictures.h"

namespace {

constexpr int32_t kCell = 32;
constexpr int32_t kCharaSheetCopy = 22;  // the first chara sheet's system-memory copy

struct cNamedChara {
  std::string strWhere;
  cCharaDef def;
};

// The chara and the looks its graphic-change commands give it.
void AddChara(const std::string& where, const cCharaDef& def, std::vector<cNamedChara>& charas) {
  charas.push_back({where + " " + def.m_strName, def});
  for (const cFlow& flow : def.m_Flows) {
    for (const cFlowCmd& command : flow.m_Commands) {
      if (SharedFlowKind(command.m_nSet, command.m_nKind) != kFlowCmdGraphic) continue;
      cCharaDef changed = def;
      changed.m_nGraphicSource = static_cast<int8_t>(CmdParam(command, 0));
      changed.m_nGraphic = static_cast<int16_t>(CmdParam(command, 1));
      changed.m_nGraphicCell = static_cast<int16_t>(CmdParam(command, 2));
      charas.push_back({where + " " + def.m_strName + " after its graphic change", changed});
    }
  }
}

// A palette's entries from 1 on: entry 0 is the empty slot nothing places.
void AddPalette(const std::string& where, const cVector<cCharaDef>& palette, std::vector<cNamedChara>& charas) {
  for (int32_t i = 1; i < palette.VectorSize(); ++i) AddChara(where, palette.CheckedVectorAt(i), charas);
}

std::vector<cNamedChara> SampleCharas() {
  const cCommonPalette palette = BuildSamplePalette();
  std::vector<cSampleStage> stages = BuildSampleStages(palette);
  for (cSampleStage& showcase : BuildShowcaseStages(palette)) stages.push_back(std::move(showcase));
  stages.push_back(BuildSampleBenchStage(palette));
  std::vector<cNamedChara> charas;
  AddPalette("palette:", palette.m_CharaPalette, charas);
  for (const cSampleStage& stage : stages) {
    for (const cCharaDef& def : stage.stage.m_PlacedCharas) AddChara(stage.strPath + ":", def, charas);
    AddPalette(stage.strPath + " palette:", stage.stage.m_CharaPalette, charas);
  }
  return charas;
}

// The patterns a chara of the set can show: its own animations' and those
// the anime command runs.
std::set<int32_t> Patterns(const cDatabase& db, const cAnimeSet& set) {
  std::set<int32_t> patterns;
  const auto add = [&patterns](const cAnime& anime) {
    for (const cAnimeFrame& frame : anime.m_Frames) {
      if (frame.m_nPattern >= 0) patterns.insert(frame.m_nPattern);
    }
  };
  for (const cAnime& anime : set.m_Animes) add(anime);
  for (const cAnime& anime : db.m_Animes) add(anime);
  return patterns;
}

bool HoldsPixels(const cIndexedImage& sheet, int32_t sx, int32_t sy) {
  for (int32_t y = sy; y < sy + kCell; ++y) {
    for (int32_t x = sx; x < sx + kCell; ++x) {
      if (sheet.Contains(x, y) && sheet.At(x, y) != 0) return true;
    }
  }
  return false;
}

class SampleCharaLooks : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = g_Database.m_AnimeSets; }
  void TearDown() override { g_Database.m_AnimeSets = saved_; }
  cVector<cAnimeSet> saved_;
};

const cIndexedImage* FindPicture(const std::vector<cSamplePicture>& pictures, const char* path) {
  for (const cSamplePicture& picture : pictures) {
    if (picture.strPath == path) return &picture.image;
  }
  return nullptr;
}

TEST_F(SampleCharaLooks, EveryCharaInEveryStateAndPatternIsCutFromADrawnCell) {
  const cDatabase db = BuildSampleDatabase();
  g_Database.m_AnimeSets = db.m_AnimeSets;
  const std::vector<cSamplePicture> pictures = BuildSamplePictures();
  // The sheets by graphic source: the bench's platforms wear a block.
  const cIndexedImage* sheets[] = {FindPicture(pictures, "bmp\\Block.bmp"),
                                   FindPicture(pictures, "bmp\\Character1.bmp")};
  ASSERT_NE(sheets[kPartGraphicBlock], nullptr);
  ASSERT_NE(sheets[kPartGraphicChara], nullptr);
  cGraphicEnv env;
  env.nCharaSheetW[0] = sheets[kPartGraphicChara]->nWidth;
  env.nCharaSheetH[0] = sheets[kPartGraphicChara]->nHeight;

  const std::vector<cNamedChara> charas = SampleCharas();
  ASSERT_GT(charas.size(), 20u);
  for (const cNamedChara& named : charas) {
    SCOPED_TRACE(named.strWhere);
    const int32_t source = named.def.m_nGraphicSource;
    ASSERT_TRUE(source == kPartGraphicBlock || source == kPartGraphicChara) << "source " << source;
    const std::set<int32_t> patterns = Patterns(db, db.m_AnimeSets.CheckedVectorAt(named.def.m_nAnimeSet));
    for (int32_t looks = 0; looks < 8; ++looks) {
      cChara chara;
      chara.m_Def = named.def;
      chara.m_Def.m_nFly = static_cast<int8_t>(looks & 1);
      chara.m_Def.m_bBlockChara = static_cast<int8_t>((looks >> 1) & 1);
      chara.m_Def.m_nInvincible = static_cast<int8_t>((looks >> 2) & 1);
      int32_t tint = 0;
      const int32_t cell = chara.GetGraphicCell(&tint);
      for (const int32_t pattern : patterns) {
        SCOPED_TRACE("flying " + std::to_string(looks & 1) + ", block chara " + std::to_string((looks >> 1) & 1) +
                     ", invincible " + std::to_string((looks >> 2) & 1) + ", pattern " + std::to_string(pattern));
        GRAPHICSRC src;
        ResolveGraphicSource(&src, kGraphicOwnerChara, source, named.def.m_nGraphic, cell, &chara, pattern, env);
        if (source == kPartGraphicChara) {
          EXPECT_EQ(src.ownSystem, (SURFACEREF{kSurfaceSystem, kCharaSheetCopy}));
          EXPECT_EQ(src.nSrcY, named.def.m_nGraphic * kCell) << "the chara's own row, not the fallback";
          EXPECT_EQ(src.nSrcX, (cell + pattern) * kCell);
        }
        EXPECT_TRUE(HoldsPixels(*sheets[source], src.nSrcX, src.nSrcY)) << "cell " << src.nSrcX << ", " << src.nSrcY;
      }
    }
  }
}

}  // namespace
