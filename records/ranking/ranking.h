#pragma once
// The rankings of one stage: five tables of 20 places, one per result category
// (score, remaining time, clear time, remaining HP, remaining SP), best first.
// g_Ranking holds the ranking of the stage last selected or started; the stage
// end finds the places a run earns, inserts them under the player's name and
// writes the file back (ranking_file.h).
//
//   cRankingTable& scores = g_Ranking.m_Tables.CheckedVectorAt(0);
//   const int32_t place = scores.FindRank(score);   // -1: not good enough
//   if (place != -1) scores.Insert(name, score);    // the table keeps 20 places
//
// File form (after the data version): the root record (no fields, no strings),
// the table count and the tables; each table is its order flag, then the entry
// count and the entries; each entry is m_bValid, m_nValue and the name. Every
// load leaves exactly kRankingTableCount tables of kRankingPlaces places, so
// the stage end and the drawing may index any table and place.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/containers/checked_vector.h"
#include "records/record/record.h"
#include "records/settings/flag_list.h"

// Places of one table.
inline constexpr int32_t kRankingPlaces = 20;
// Files up to this version held fewer tables; their last two rank higher first.
inline constexpr int32_t kRankingFiveTablesVersion = 180;

// One place.
class cRankingEntry : public cRecordOf<cRankingEntry> {
 public:
  int32_t m_bValid = 0;  // the place is taken
  std::string m_strName;
  int32_t m_nValue = 0;

  cRankingEntry();
  void RegisterFields(int32_t nVersion) override;
};

// One category: its places, best first.
class cRankingTable : public cRecordOf<cRankingTable> {
 public:
  cVector<cRankingEntry> m_Entries = cVector<cRankingEntry>(kRankingPlaces);
  int32_t m_bHigher = 0;  // 1: higher values rank first; 0: lower values do

  cRankingTable();
  void RegisterFields(int32_t nVersion) override;
  bool Load(cRecordReader& reader) override;
  void Save(cRecordWriter& writer) override;
  void VisitAppended(cRecordVisitor& visitor) override;

  // The place value would take: the first place that is empty or whose value
  // it beats. Equal values never beat a place, so a tie goes after them. -1
  // when the value does not rank.
  int32_t FindRank(int32_t value) const;
  // Enters name and value at FindRank's place; the last place drops out, so
  // the table keeps its length and a value that does not rank changes nothing.
  void Insert(std::string_view name, int32_t value);
  // Order flag 0 and exactly kRankingPlaces places: those beyond are cut,
  // missing ones are added empty. Places already held are kept.
  void Reset();
  // Cuts or pads the places to kRankingPlaces, keeping the ones held.
  void FitPlaces();
};

// The ranking file's root: one table per category.
class cRanking : public cRecordOf<cRanking> {
 public:
  cVector<cRankingTable> m_Tables;

  // Registered at the current version, then Reset.
  cRanking();
  // The base record, the tables, the migration of files up to version 180,
  // then the shape every reader relies on (kRankingTableCount x kRankingPlaces).
  bool Load(cRecordReader& reader) override;
  void Save(cRecordWriter& writer) override;
  void VisitAppended(cRecordVisitor& visitor) override;

  // Five tables of empty places; scores, remaining time, HP and SP rank higher
  // first, the clear time lower first.
  void Reset();

 private:
  // Missing tables come as Reset makes them, extra ones are cut, every table
  // gets exactly kRankingPlaces places.
  void RepairShape();
};

// The ranking of the stage being played.
extern cRanking g_Ranking;
