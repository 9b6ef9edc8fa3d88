/*
 * Implements the stage rankings: entries, tables of places, and the root holding one table per
 * category. A table finds the place a value earns by walking its places from the best. Inserting
 * shifts the later places down and drops the last one. The root's load and reset both end in
 * RepairShape, which restores the table count, each added table's order flag and each table's
 * place count.
 */
#include "records/ranking/ranking.h"

#include "core/globals/global_order.h"
#include "records/record/record_visitor.h"

VP_GLOBAL(kGlobalRanking, cRanking g_Ranking);

namespace {

// The order of each category after a reset: only the clear time ranks the
// lower value first.
constexpr int32_t kDefaultHigher[kRankingTableCount] = {1, 1, 0, 1, 1};

}  // namespace

cRankingEntry::cRankingEntry() { ClearFields(); }

// Field order is the stored order: valid flag, value, then the name.
void cRankingEntry::RegisterFields(int32_t) {
  ResetFieldTables();
  AddIntField(&m_bValid);
  AddIntField(&m_nValue);
  AddStringField(&m_strName);
}

cRankingTable::cRankingTable() { ClearFields(); }

void cRankingTable::RegisterFields(int32_t) {
  ResetFieldTables();
  AddIntField(&m_bHigher);
}

bool cRankingTable::Load(cRecordReader& reader) {
  return cRecord::Load(reader) && LoadRecordList(reader, m_Entries);
}

void cRankingTable::Save(cRecordWriter& writer) {
  cRecord::Save(writer);
  SaveRecordList(writer, m_Entries);
}

void cRankingTable::VisitAppended(cRecordVisitor& visitor) { visitor.List("m_Entries", m_Entries); }

// Assumes taken places come before empty ones, so the first empty place ends the walk. Example
// with m_bHigher 1 and places 500, 300, 300, then empty: 300 beats none of them because ties do
// not count, so it gets place 3, while 400 gets place 1.
int32_t cRankingTable::FindRank(int32_t value) const {
  for (int32_t place = 0; place < m_Entries.VectorSize(); ++place) {
    const cRankingEntry& entry = m_Entries.CheckedVectorAt(place);
    if (!entry.m_bValid) return place;
    if (m_bHigher ? entry.m_nValue < value : entry.m_nValue > value) return place;
  }
  return -1;
}

// The insert makes the list one longer and pop_back removes the last entry. With 20 places, a
// value at place 5 moves places 5 to 18 down one, and the old place 19 drops out.
void cRankingTable::Insert(std::string_view name, int32_t value) {
  const int32_t place = FindRank(value);
  cRankingEntry entry;
  entry.m_bValid = 1;
  entry.m_strName = name;
  entry.m_nValue = value;
  m_Entries.VectorInsertAt(place, entry);
  m_Entries.pop_back();
}

void cRankingTable::Reset() {
  ClearFields();
  FitPlaces();
}

void cRankingTable::FitPlaces() { m_Entries.resize(kRankingPlaces); }

// Fields are registered at the current data version before Reset builds the tables.
cRanking::cRanking() {
  RegisterFields(g_nDataVersion);
  Reset();
}

bool cRanking::Load(cRecordReader& reader) {
  if (!cRecord::Load(reader) || !LoadRecordList(reader, m_Tables)) return false;
  // Files up to version 180 are resized to kRankingTableCount tables, with tables 3 and 4 ranking
  // higher first. RepairShape then only has to fit the places.
  if (reader.FileVersion() <= kRankingFiveTablesVersion) {
    m_Tables.resize(kRankingTableCount);
    m_Tables.CheckedVectorAt(3).m_bHigher = 1;
    m_Tables.CheckedVectorAt(4).m_bHigher = 1;
  }
  RepairShape();
  return true;
}

void cRanking::Save(cRecordWriter& writer) {
  cRecord::Save(writer);
  SaveRecordList(writer, m_Tables);
}

void cRanking::VisitAppended(cRecordVisitor& visitor) { visitor.List("m_Tables", m_Tables); }

// Clearing the list first makes RepairShape rebuild every table with its order flag from
// kDefaultHigher.
void cRanking::Reset() {
  ClearFields();
  m_Tables.clear();
  RepairShape();
}

void cRanking::RepairShape() {
  // Appends only the missing tables, each with its category's default order, while loaded tables
  // keep their stored flag. Example: a newer file with 3 tables gets tables 3 and 4 with flag 1.
  for (int32_t table = m_Tables.VectorSize(); table < kRankingTableCount; ++table) {
    cRankingTable added;
    added.m_bHigher = kDefaultHigher[table];
    m_Tables.push_back(added);
  }
  // Cuts any tables past kRankingTableCount.
  m_Tables.resize(kRankingTableCount);
  for (cRankingTable& table : m_Tables) table.FitPlaces();
}
