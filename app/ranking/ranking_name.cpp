#include "app/ranking/ranking_name.h"

cEditLimits RankingNameLimits() {
  // The total, one above the characters, is the room the edit reads into.
  return cEditLimits{kRankingNameChars + 1, kRankingNameChars, 1, 1};
}

std::string FitRankingName(const std::string& name) {
  // An edit given a text cuts it as it attaches: the same cut here keeps the
  // dialog and the names it never saw alike.
  return ApplyEditChange(name, {}, std::string(), {}, RankingNameLimits(), true).text;
}
