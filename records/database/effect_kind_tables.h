#pragma once
// The names, ranges and defaults of the chara-effect and screen-effect kinds
// and their five parameters, as the editor offers them. The player reads the
// defaults: an old file's missing roughness parameter takes its kind's default.
//
//   g_ScrEffectKindLabels[kind - 1]           // "移動" for kind 1; an empty entry ends the list
//   g_ScrEffectParams[kind - 1][1].nDefault   // P1's default of kind
//
// Kind 0 (none) has no entry and no parameters. A parameter a kind does not
// use has an empty label.

#include <cstdint>

#include "records/database/chara_effect.h"
#include "records/database/effect_settings.h"
#include "records/database/scr_effect.h"
#include "records/script/param_desc.h"

inline constexpr int32_t kCharaEffectKinds = cCharaEffect::kMaxKind;
inline constexpr int32_t kScrEffectKinds = cScrEffect::kMaxKind;

// Kind k's label at k - 1, then an empty entry.
extern const char* const g_CharaEffectKindLabels[kCharaEffectKinds + 1];
extern const char* const g_ScrEffectKindLabels[kScrEffectKinds + 1];

// Kind k's parameters P0 to P4 at k - 1. P0 is always the duration in tenths of
// a second.
extern const cParamDesc g_CharaEffectParams[kCharaEffectKinds][cEffectSettings::kParams];
extern const cParamDesc g_ScrEffectParams[kScrEffectKinds][cEffectSettings::kParams];
