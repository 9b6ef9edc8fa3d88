/*
 * Implements a block part's record: registered fields, a stored tail (position, inherit flags,
 * conditions) handled by shared part helpers, group copying from a template, and reference checks
 * against palette sizes. Load reads the record and tail, renumbers shot graphics, copies template
 * groups, then validates. Save validates before writing.
 */
#include "records/palette/block_def.h"

#include <array>

#include "records/palette/palette_part.h"
#include "records/script/record_fields_equal.h"
#include "records/record/record_visitor.h"

namespace {

using cBlockGroup = cGroupCopy<cBlockDef>;

// Members copied from the template, by inherit flag.
const std::array<cBlockGroup, kBlockInheritGroups> kBlockGroups = {
    CopyPartName<cBlockDef>,
    CopyPartConditions<cBlockDef>,
    CopyPartGraphic<cBlockDef>,
    [](cBlockDef& part, const cBlockDef& source) { part.m_nLayer = source.m_nLayer; },
    CopyPartHidden<cBlockDef>,
    CopyPartMark<cBlockDef>,
    [](cBlockDef& part, const cBlockDef& source) { part.m_nHitClass = source.m_nHitClass; },
    [](cBlockDef& part, const cBlockDef& source) { part.m_nExemptGroup = source.m_nExemptGroup; },
    [](cBlockDef& part, const cBlockDef& source) {
      // Effect and value are one group, so a template's effect never pairs with the part's own
      // value; the item palette and index below are paired the same way.
      part.m_nFloorEffect = source.m_nFloorEffect;
      part.m_nFloorValue = source.m_nFloorValue;
    },
    [](cBlockDef& part, const cBlockDef& source) {
      part.m_nItemPalette = source.m_nItemPalette;
      part.m_nItemIndex = source.m_nItemIndex;
    },
    [](cBlockDef& part, const cBlockDef& source) { part.m_bNoReplace = source.m_bNoReplace; },
};

}  // namespace

cBlockDef::cBlockDef() { SetDefaults(); }

void cBlockDef::SetDefaults() {
  ClearFields();
  // Sized to kBlockInheritGroups so that each entry of kBlockGroups has a flag; assign also drops
  // flags left from an earlier load.
  m_Inherit.assign(kBlockInheritGroups, 0);
  m_nHitClass = kBlockSolid;
  m_nExemptGroup = kNoExemptGroup;
}

void cBlockDef::RegisterFields(int32_t) {
  ResetFieldTables();
  // 12 char, 5 short and 1 int fields make the 18 fields and 26 bytes of the stored record, plus
  // the one string.
  AddCharField(&m_nTemplateKind);
  AddShortField(&m_nTemplateIndex);
  AddStringField(&m_strName);
  AddCharField(&m_nCondMode);
  AddCharField(&m_bCondOnce);
  AddShortField(&m_nGraphic);
  AddCharField(&m_nGraphicSource);
  AddShortField(&m_nGraphicCell);
  AddCharField(&m_nLayer);
  AddCharField(&m_bHidden);
  AddCharField(&m_nMarkShow);
  AddShortField(&m_nMark);
  AddCharField(&m_nHitClass);
  AddCharField(&m_nExemptGroup);
  AddCharField(&m_nFloorEffect);
  AddIntField(&m_nFloorValue);
  AddCharField(&m_nItemPalette);
  AddShortField(&m_nItemIndex);
  AddCharField(&m_bNoReplace);
}

bool cBlockDef::Load(cRecordReader& reader) {
  if (!cRecord::Load(reader) || !LoadPartTail(reader, *this)) return false;
  // Takes the version of the file being read, and runs before ApplyTemplate, which may then
  // overwrite the graphic group with the template's values.
  MigrateShotGraphic(reader.FileVersion(), m_nGraphicSource, m_nGraphic);
  ApplyTemplate(CurrentTemplateSource());
  // Runs after the copy, so a template that brings graphic 0 still leaves the block passable and
  // replaceable.
  ValidateTemplate(CurrentValidateContext());
  return true;
}

void cBlockDef::Save(cRecordWriter& writer) {
  // This changes the object itself before writing, so a save can clear a template reference in
  // memory too.
  ValidateTemplate(CurrentValidateContext());
  cRecord::Save(writer);
  SavePartTail(writer, *this);
}

void cBlockDef::VisitAppended(cRecordVisitor& visitor) {
  VisitPartTail(visitor, *this);
}

void cBlockDef::ApplyTemplate(const cTemplateSource& source) {
  ApplyPartTemplate(*this, source.BlockTemplate(m_nTemplateKind, m_nTemplateIndex), kBlockGroups);
}

void cBlockDef::ValidateTemplate(const cValidateContext& context) {
  DropPaletteRefPast(m_nTemplateKind, m_nTemplateIndex, context, &cPaletteSizes::nBlocks);
  // An empty block is never solid and can always be replaced.
  if (m_nGraphic == 0) {
    m_nHitClass = kBlockPassable;
    m_bNoReplace = 0;
  }
}

void cBlockDef::ValidateItemRef(const cValidateContext& context) {
  DropPaletteRefPast(m_nItemPalette, m_nItemIndex, context, &cPaletteSizes::nItems);
}

bool cBlockDef::operator==(const cBlockDef& other) const {
  // The registered fields alone would miss the position, inherit flags and conditions kept in the
  // tail.
  return SameRegisteredFields(*this, other) && SamePartTail(*this, other);
}
