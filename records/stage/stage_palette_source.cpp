/*
 * Serves a stage's own palettes as the templates of kTemplateStage, and builds validation contexts
 * from a caller's base with the common palette's sizes and a stage's palette sizes.
 */
#include "records/stage/stage_palette_source.h"

#include "records/palette/common_palette.h"
#include "records/stage/stage_data.h"
#include "records/stage/stage_globals.h"

// Reads the stage's palette at each call, so it sees the palette as it stands mid-load; any other
// kind gives nullptr.
const cBlockDef* cStagePaletteSource::BlockTemplate(int32_t kind, int32_t index) const {
  return kind == kTemplateStage ? TemplateAt(m_Stage.m_BlockPalette, index) : nullptr;
}

const cCharaDef* cStagePaletteSource::CharaTemplate(int32_t kind, int32_t index) const {
  return kind == kTemplateStage ? TemplateAt(m_Stage.m_CharaPalette, index) : nullptr;
}

const cItemDef* cStagePaletteSource::ItemTemplate(int32_t kind, int32_t index) const {
  return kind == kTemplateStage ? TemplateAt(m_Stage.m_ItemPalette, index) : nullptr;
}

cValidateContext StageValidateContext(const cValidateContext& base, const cStageData& stage) {
  cValidateContext context = base;
  context.commonPalette = g_CommonPalette.Sizes();
  context.stagePalette = stage.PaletteSizes();
  return context;
}

cValidateContext HeldPalettesContext(const cValidateContext& base) { return StageValidateContext(base, g_Stage); }
