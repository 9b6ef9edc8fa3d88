#pragma once
// Ranking files: one per stage and play mode, under the play mode's folder of
// user_data, named after the stage.
//
//   // after a stage was chosen:
//   LoadRankingFile(g_Ranking, playMode, g_SaveData.m_strStageFile, g_SaveData.m_bUseKey,
//                   g_SaveData.m_nKey1, g_SaveData.m_nKey2);
//   // after the stage end inserted the run's places:
//   if (!SaveRankingFile(g_Ranking, ... the same ...)) { /* the run goes on */ }

#include <cstdint>
#include <string>
#include <string_view>

class cRanking;

// The ranking file of a stage: the folder of play mode 0 (story), 1 (challenge)
// or 2 (free play), the stage name's file-name part (in story mode with the
// challenge suffix of the keys when suffixFlag is set) and "rkg". The stage
// name keeps its final dot ("data\\stg4\\c07." -> "user_data\\challenge\\c07.rkg").
// 1 when built; 0 for any other play mode, and out is then empty.
int MakeRankingPath(std::string& out, int32_t playMode, std::string_view stageName, int32_t suffixFlag,
                    int32_t key1, int32_t key2);

// Loads the stage's ranking file into ranking: 1 when loaded. Otherwise (no
// ranking in this play mode, the file missing, too new, damaged or its name
// one the file system refuses) the ranking is reset to five empty tables and
// the result is 0.
int LoadRankingFile(cRanking& ranking, int32_t playMode, std::string_view stageName, int32_t suffixFlag,
                    int32_t key1, int32_t key2);

// Writes the stage's ranking file: 1 when written. 0 when the play mode has no
// ranking file, the file cannot be written (the old one is then kept) or the
// file there was written by a newer version of the program: that file is left
// exactly as it is and one report-log line names it.
int SaveRankingFile(cRanking& ranking, int32_t playMode, std::string_view stageName, int32_t suffixFlag,
                    int32_t key1, int32_t key2);
