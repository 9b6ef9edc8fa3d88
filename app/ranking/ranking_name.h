#pragma once
// A ranking name is three characters long at most (a double-byte character
// counts one): the name dialog's edit refuses a fourth, and every screen that
// shows a name leaves room for three. A name stored longer (an Option.dat or
// save written elsewhere, a ranking file of an older run) is cut the way the
// dialog cuts it when it is given that name, wherever it is taken into a
// ranking or shown; the files keep what they hold.
//
//   m_strRankName = FitRankingName(g_OptionData.m_strRankingName);

#include <cstdint>
#include <string>

#include "platform/ui/edit_limits.h"

constexpr int32_t kRankingNameChars = 3;

// The name dialog's edit limits: three characters on one line.
cEditLimits RankingNameLimits();

// The name as the name dialog's edit takes it: its first line, at most three
// characters, never ending inside a double-byte character.
std::string FitRankingName(const std::string& name);
