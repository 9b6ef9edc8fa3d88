/*
 * Turns a loaded database and project settings into the validation context that flows, parts and
 * stages check references against. It records each database list's size, a table of sword-type
 * step durations and the flagged-flow switch. HeldPalettesContext then adds the held palettes
 * before the context is returned.
 */
#include "app/startup/project_validate_context.h"

#include <cstdint>

#include "records/stage/stage_palette_source.h"

namespace {

template <class List>
uint32_t SizeOf(const List& list) {
  return static_cast<uint32_t>(list.size());
}

}  // namespace

cValidateContext ProjectValidateContext(const cDatabase& database, const cSystemData& settings) {
  cValidateContext context;
  using L = eDatabaseList;
  context.SetListSize(L::AnimeSet, SizeOf(database.m_AnimeSets));
  context.SetListSize(L::Anime, SizeOf(database.m_Animes));
  context.SetListSize(L::BmpCharaExc, SizeOf(database.m_BmpCharaExcs));
  context.SetListSize(L::Effect, SizeOf(database.m_Effects));
  context.SetListSize(L::CharaEffect, SizeOf(database.m_CharaEffects));
  context.SetListSize(L::ScrEffect, SizeOf(database.m_ScrEffects));
  context.SetListSize(L::Picture, SizeOf(database.m_Pictures));
  context.SetListSize(L::Sound, SizeOf(database.m_Sounds));
  context.SetListSize(L::Bgm, SizeOf(database.m_Bgms));
  // The sword types are the rows of their swings' step durations.
  context.swordStepDurations.clear();
  // Row i is sword type i, and column j is the duration of its entry j. Two types with 3 and 1
  // entries give rows of length 3 and 1.
  for (const cSwordType& sword : database.m_SwordTypes) {
    std::vector<int32_t>& steps = context.swordStepDurations.emplace_back();
    for (const cSwordTypeEntry& entry : sword.m_Entries) steps.push_back(entry.m_nDuration);
  }
  // Any nonzero setting value means true.
  context.bKeepFlaggedFlows = settings.m_bKeepFlaggedFlows != 0;
  return HeldPalettesContext(context);
}
