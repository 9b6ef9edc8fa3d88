// Block parts and their templates: which members each inherit flag copies,
// which references are followed, dropped or kept, and the held-item check.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "block_item_fixtures.h"

namespace {

using BlockTemplateTest = PartTest;

using BlockGroup = cGroupMembers<cBlockDef>;
using Block = const cBlockDef&;

// Each entry pairs one inherit-flag index (0 to 10, in order) with a label and an equality test
// over only the members that flag's group covers. A test can then tell exactly which members a
// single flag copied from a template.
const std::array<BlockGroup, kBlockInheritGroups> kBlockGroupMembers = {{
    {0, "name", [](Block a, Block b) { return a.m_strName == b.m_strName; }},
    {1, "conditions, mode, once",
     [](Block a, Block b) {
       // Group 1 compares the condition list, its mode and its once flag together. One flag
       // therefore copies all three, never one without the others.
       return a.m_Conditions == b.m_Conditions && a.m_nCondMode == b.m_nCondMode &&
              a.m_bCondOnce == b.m_bCondOnce;
     }},
    {2, "graphic source, graphic, cell",
     [](Block a, Block b) {
       return a.m_nGraphicSource == b.m_nGraphicSource && a.m_nGraphic == b.m_nGraphic &&
              a.m_nGraphicCell == b.m_nGraphicCell;
     }},
    {3, "layer", [](Block a, Block b) { return a.m_nLayer == b.m_nLayer; }},
    {4, "hidden", [](Block a, Block b) { return a.m_bHidden == b.m_bHidden; }},
    {5, "mark display, mark",
     [](Block a, Block b) { return a.m_nMarkShow == b.m_nMarkShow && a.m_nMark == b.m_nMark; }},
    {6, "hit class", [](Block a, Block b) { return a.m_nHitClass == b.m_nHitClass; }},
    {7, "exempt group", [](Block a, Block b) { return a.m_nExemptGroup == b.m_nExemptGroup; }},
    {8, "floor effect, value",
     [](Block a, Block b) {
       // The floor effect and its value share flag 8, so the test fails if either one is left
       // behind when the group is copied.
       return a.m_nFloorEffect == b.m_nFloorEffect && a.m_nFloorValue == b.m_nFloorValue;
     }},
    {9, "held item",
     [](Block a, Block b) { return a.m_nItemPalette == b.m_nItemPalette && a.m_nItemIndex == b.m_nItemIndex; }},
    {10, "no replace", [](Block a, Block b) { return a.m_bNoReplace == b.m_bNoReplace; }},
}};

// A part with every flag set, to see whether anything was copied at all.
cBlockDef InheritingBlock(int8_t kind, int16_t index) {
  // Seed 2 gives this part values that differ from the seed-1 and seed-3 templates used below. For
  // example, its name ends in 2, its mark is 62 and its graphic is 12.
  cBlockDef block = SeededBlock(2);
  block.m_nTemplateKind = kind;
  block.m_nTemplateIndex = index;
  // Every group flag is set, so any copy from a template shows up as a changed member.
  block.m_Inherit.assign(kBlockInheritGroups, 1);
  return block;
}

// What part becomes when every group is copied from source.
cBlockDef AllGroupsOf(const cBlockDef& source, const cBlockDef& part) {
  // Start from the template and put back the members that no group covers: the position, the
  // template reference and the flag list itself.
  cBlockDef expected = source;
  expected.m_nX = part.m_nX;
  expected.m_nY = part.m_nY;
  expected.m_nTemplateKind = part.m_nTemplateKind;
  expected.m_nTemplateIndex = part.m_nTemplateIndex;
  expected.m_Inherit = part.m_Inherit;
  return expected;
}

}  // namespace

TEST_F(BlockTemplateTest, EachFlagCopiesItsGroup) {
  // Entries 1 and 2 get different seeds, so each flag's group can be told apart by which entry it
  // matches.
  templates_.commonBlocks.CheckedVectorAt(1) = SeededBlock(1);
  templates_.commonBlocks.CheckedVectorAt(2) = SeededBlock(2);
  ExpectEachFlagCopiesItsGroup(kBlockGroupMembers, templates_.commonBlocks);
}

TEST_F(BlockTemplateTest, ReferenceDecidesWhetherAnythingIsCopied) {
  // Common entry 2 is seed 1 and stage entry 1 is seed 3, while the part is seed 2. So every
  // source of copied values is distinguishable from the part's own values.
  templates_.commonBlocks.CheckedVectorAt(2) = SeededBlock(1);
  templates_.stageBlocks.CheckedVectorAt(1) = SeededBlock(3);
  struct Case {
    int8_t nKind;
    int16_t nIndex;
    int8_t nKindAfter;
    const cBlockDef* lpCopiedFrom;  // null: the part keeps its own values
  };
  // Index 0 and kind none copy nothing and keep the kind. A common index of 3 or -1 falls outside
  // the list, so the kind becomes none, but the index is still kept. The unknown kind 5 is left
  // exactly as it was.
  const Case cases[] = {
      {kTemplateCommon, 2, kTemplateCommon, &templates_.commonBlocks.CheckedVectorAt(2)},
      {kTemplateStage, 1, kTemplateStage, &templates_.stageBlocks.CheckedVectorAt(1)},
      {kTemplateStage, 0, kTemplateStage, nullptr},  // index 0 names no template
      {kTemplateNone, 2, kTemplateNone, nullptr},
      {kTemplateCommon, 3, kTemplateNone, nullptr},  // past the palette: the kind goes
      {kTemplateCommon, -1, kTemplateNone, nullptr},
      {5, 1, 5, nullptr},                            // no palette kind: its own template
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.nKind} << " index " << c.nIndex);
    cBlockDef block = InheritingBlock(c.nKind, c.nIndex);
    // A copy of the part is taken before resolution, so the expected result can be built from it
    // whether or not anything is copied.
    const cBlockDef before = block;
    block.ApplyTemplate(templates_);
    EXPECT_EQ(block.m_nTemplateKind, c.nKindAfter);
    EXPECT_EQ(block.m_nTemplateIndex, c.nIndex);
    // For example, common 2 gives seed 1's values with seed 2's position, template reference and
    // all-ones flags. Kind none gives the untouched part.
    cBlockDef expected = c.lpCopiedFrom ? AllGroupsOf(*c.lpCopiedFrom, before) : before;
    // The kind is set separately because ApplyTemplate may clear it even when nothing is copied.
    expected.m_nTemplateKind = c.nKindAfter;
    EXPECT_TRUE(block == expected);
  }
}

TEST_F(BlockTemplateTest, FlagsPastTheGroupsSelectNothing) {
  templates_.commonBlocks.CheckedVectorAt(1) = SeededBlock(1);
  struct Case {
    std::vector<int8_t> flags;
    std::string expectedName;
    int16_t nExpectedMark;
  };
  // All zeros copies nothing. Flags 11 and 12 lie past the groups, so nothing is copied. The short
  // list {1, 0} copies only group 0, the name. A value of 7 at flag 5 counts as set, so the mark
  // becomes the template's 61.
  const Case cases[] = {
      {std::vector<int8_t>(kBlockInheritGroups, 0), "ブロック2", 62},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, "ブロック2", 62},  // flags 11 and 12
      {{1, 0}, "ブロック1", 62},                                    // a short list
      {{0, 0, 0, 0, 0, 7}, "ブロック2", 61},                         // any value but 0 is set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags.size() << " flags");
    cBlockDef block = InheritingBlock(kTemplateCommon, 1);
    // The all-ones list from InheritingBlock is replaced, so only the case's flags (and the case's
    // list length) remain.
    block.m_Inherit.assign(c.flags.begin(), c.flags.end());
    block.ApplyTemplate(templates_);
    EXPECT_EQ(block.m_strName, c.expectedName);
    EXPECT_EQ(block.m_nMark, c.nExpectedMark);
    // Flag 2 is zero or missing in every case, so the graphic stays at seed 2's 12.
    EXPECT_EQ(block.m_nGraphic, 12) << "group 2 is never selected here";
    // ApplyTemplate neither pads nor trims the flag list.
    EXPECT_EQ(block.m_Inherit.size(), c.flags.size());
  }
}

TEST_F(BlockTemplateTest, TemplatePastThePaletteOnLoadKeepsItsIndex) {
  cBlockDef block = InheritingBlock(kTemplateCommon, 7);
  cBlockDef loaded;
  // Index 7 lies past the common list, so the load clears only the kind. The index and all the
  // part's other values stay as stored.
  ASSERT_EQ(LoadPartImage(loaded, RawPartImage(block)), eRecordFile::Ok);
  EXPECT_EQ(loaded.m_nTemplateKind, kTemplateNone);
  EXPECT_EQ(loaded.m_nTemplateIndex, 7);
  block.m_nTemplateKind = kTemplateNone;
  EXPECT_TRUE(loaded == block) << "its own values are kept";

  // It is written back so.
  cBlockDef reloaded;
  // Saving the loaded part writes kind none with index 7. Loading that image again gives the same
  // part back.
  ASSERT_EQ(LoadPartImage(reloaded, RecordImageAt(loaded)), eRecordFile::Ok);
  EXPECT_TRUE(reloaded == block);
}

TEST_F(BlockTemplateTest, ValidateTemplateDropsReferencesPastThePalette) {
  struct Case {
    int8_t nKind;
    int16_t nIndex;
    int8_t nKindAfter;
    int16_t nIndexAfter;
  };
  // ValidateTemplate resets an out-of-range reference completely, to kind none and index 0. An
  // in-range reference, kind none, and a non-palette kind such as 5 are left untouched.
  const Case cases[] = {
      {kTemplateCommon, 2, kTemplateCommon, 2},
      {kTemplateCommon, 3, kTemplateNone, 0},
      {kTemplateStage, 2, kTemplateStage, 2},
      {kTemplateStage, -1, kTemplateNone, 0},
      {kTemplateNone, 7, kTemplateNone, 7},
      {5, 9, 5, 9},  // only palette kinds name a list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.nKind} << " index " << c.nIndex);
    cBlockDef block = InheritingBlock(c.nKind, c.nIndex);
    block.ValidateTemplate(context_);
    EXPECT_EQ(block.m_nTemplateKind, c.nKindAfter);
    EXPECT_EQ(block.m_nTemplateIndex, c.nIndexAfter);
  }
}

TEST_F(BlockTemplateTest, ValidateItemRefDropsItemsPastTheirPalette) {
  // The stage palette shrinks to one item, so in palette 2 only index 0 stays valid.
  context_.stagePalette.nItems = 1;
  struct Case {
    int8_t nPalette;
    int16_t nIndex;
    int8_t nPaletteAfter;
    int16_t nIndexAfter;
  };
  // A valid palette with an out-of-range index, such as 1/3, 1/-2 or 2/1, is reset to 0/0.
  // Palettes 0 and 3 are not checked, so their index 9 stays.
  const Case cases[] = {
      {1, 2, 1, 2},
      {1, 3, 0, 0},
      {1, -2, 0, 0},
      {2, 0, 2, 0},
      {2, 1, 0, 0},  // the stage palette holds one item here
      {0, 9, 0, 9},
      {3, 9, 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "palette " << int{c.nPalette} << " index " << c.nIndex);
    cBlockDef block = SeededBlock(1);
    block.m_nItemPalette = c.nPalette;
    block.m_nItemIndex = c.nIndex;
    block.ValidateItemRef(context_);
    EXPECT_EQ(block.m_nItemPalette, c.nPaletteAfter);
    EXPECT_EQ(block.m_nItemIndex, c.nIndexAfter);
  }
}

TEST_F(BlockTemplateTest, NewBlockAndSetDefaults) {
  // A default-constructed block provides the baseline values that SetDefaults is compared against
  // below.
  const cBlockDef block;
  EXPECT_EQ(block.m_nHitClass, kBlockSolid);
  EXPECT_EQ(block.m_nExemptGroup, kNoExemptGroup);
  EXPECT_EQ(block.m_nGraphic, 0);
  EXPECT_EQ(block.m_Inherit.size(), static_cast<std::size_t>(kBlockInheritGroups));

  // A used part goes back to that but for its position and its conditions.
  cBlockDef used = InheritingBlock(kTemplateCommon, 2);
  // SetDefaults resets every member except the position and the condition list.
  used.SetDefaults();
  cBlockDef expected;
  // 102 and 202 are seed 2's stored position.
  expected.m_nX = 102;
  expected.m_nY = 202;
  // The conditions are taken from a fresh part, because `used` has already been reset.
  expected.m_Conditions = InheritingBlock(kTemplateCommon, 2).m_Conditions;
  EXPECT_TRUE(used == expected);
}
