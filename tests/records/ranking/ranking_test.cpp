// The ranking records: the order rules of a table, the file layout, the
// migration of old files and the shape every load leaves.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "records/ranking/ranking.h"
#include "support/record_fixtures.h"

namespace {

// One taken place for TableOf: a name and the value it holds, listed in the order the places
// should hold them.
struct Place {
  const char* name;
  int32_t value;
};

// A table whose first places hold these entries, the rest empty.
cRankingTable TableOf(int32_t higher, const std::vector<Place>& places) {
  cRankingTable table;
  table.m_bHigher = higher;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Entries go into places 0, 1, 2 and on exactly as listed, with no sorting, so each caller
    // lists them already in the table's order. Places past the list keep their default, empty
    // state.
    cRankingEntry& entry = table.m_Entries.CheckedVectorAt(static_cast<int32_t>(i));
    entry.m_bValid = 1;
    entry.m_strName = places[i].name;
    entry.m_nValue = places[i].value;
  }
  return table;
}

// Gives the values of the valid entries in place order and skips empty places, so the rows below
// compare only the order of what is taken, not where the gaps sit.
std::vector<int32_t> TakenValues(const cRankingTable& table) {
  std::vector<int32_t> values;
  for (const cRankingEntry& entry : table.m_Entries) {
    if (entry.m_bValid) values.push_back(entry.m_nValue);
  }
  return values;
}

// The ranking is written at the given version, the current one by default. A lower version lets
// the migration test write files as of that version.
std::string Image(cRanking ranking, int32_t version = g_nDataVersion) {
  return RecordImageAt(ranking, version);
}

// Every table has five places and every place is as the ranking's shape needs.
void ExpectFiveByTwenty(const cRanking& ranking) {
  ASSERT_EQ(ranking.m_Tables.VectorSize(), kRankingTableCount);
  for (const cRankingTable& table : ranking.m_Tables) EXPECT_EQ(table.m_Entries.VectorSize(), kRankingPlaces);
}

// The bytes of a reset ranking written by hand from the file layout, with
// optional names for place 0 of each table.
std::string ResetRankingFile(const std::string& firstName = "") {
  // Each Int32 takes four bytes, which the count offsets 12 and 28 in the damage test rely on. The
  // header is the current version 836, two zeros and the table count 5. The checked size of 2096 =
  // 16 + 5 × (16 + 20 × 20) makes each entry 20 bytes, so an empty Text takes four.
  cRecordBytes bytes;
  bytes.Int32(836).Int32(0).Int32(0).Int32(5);
  // This is the order each table has after cRanking::Reset: table 2 ranks lower first and the
  // others higher first. The migration and shape tests expect the same defaults.
  const int32_t higher[] = {1, 1, 0, 1, 1};
  for (int32_t table = 0; table < 5; ++table) {
    // Each table opens with 1, its order flag, 0 and its place count 20, so table 0's count sits
    // at byte 16 + 12 = 28.
    bytes.Int32(1).Int32(higher[table]).Int32(0).Int32(20);
    for (int32_t place = 0; place < 20; ++place) {
      // Only place 0 of table 0 can carry a name. With one, it is valid and holds 7, the entry
      // that Insert("abc", 7) makes in the reset, empty table 0.
      const bool named = table == 0 && place == 0 && !firstName.empty();
      bytes.Int32(2).Int32(named ? 1 : 0).Int32(named ? 7 : 0).Int32(1).Text(named ? firstName : "");
    }
  }
  return bytes.Bytes();
}

}  // namespace

TEST(RankingTable, FindsThePlaceAndInsertsKeepingTheLength) {
  // A lower-first table with every place taken: place p holds 100 × (p + 31), from 3100 at place 0
  // to 5000 at place 19.
  cRankingTable full = TableOf(0, {});
  for (int32_t place = 0; place < kRankingPlaces; ++place) {
    cRankingEntry& entry = full.m_Entries.CheckedVectorAt(place);
    entry.m_bValid = 1;
    entry.m_nValue = 100 * (place + 31);  // the last place holds 5000
  }
  struct Row {
    const char* what;
    cRankingTable table;
    int32_t value;
    int32_t place;
    std::vector<int32_t> after;  // the taken values after inserting
  };
  std::vector<int32_t> fullValues = TakenValues(full);
  std::vector<int32_t> fullWith4950 = fullValues;
  // 4950 goes in front of the last value, 5000, and pop_back drops 5000. A full table keeps its
  // length, so the old last value falls out.
  fullWith4950.insert(fullWith4950.end() - 1, 4950);
  fullWith4950.pop_back();
  // A place of -1 means the value does not make the table. Ties rank after the equal values in
  // both orders, so 5000 against a full table ending in 5000 gets no place.
  const Row rows[] = {
      {"empty, higher first", TableOf(1, {}), 100, 0, {100}},
      {"tie goes after the equal values", TableOf(1, {{"a", 100}, {"b", 90}, {"c", 90}, {"d", 80}}), 90, 3,
       {100, 90, 90, 90, 80}},
      {"best of a higher-first table", TableOf(1, {{"a", 100}}), 101, 0, {101, 100}},
      {"lower first: a smaller value beats", TableOf(0, {{"a", 500}, {"b", 700}}), 600, 1, {500, 600, 700}},
      {"lower first: a tie goes after", TableOf(0, {{"a", 500}, {"b", 700}}), 500, 1, {500, 500, 700}},
      {"full lower-first table, equal to the last", full, 5000, -1, fullValues},
      {"full lower-first table, worse than the last", full, 6000, -1, fullValues},
      {"full lower-first table, beats the last", full, 4950, 19, fullWith4950},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    cRankingTable table = row.table;
    EXPECT_EQ(table.FindRank(row.value), row.place);
    table.Insert("abc", row.value);
    EXPECT_EQ(TakenValues(table), row.after);
    // The table stays at kRankingPlaces entries whether Insert filled an empty place or pushed the
    // last one out.
    EXPECT_EQ(table.m_Entries.VectorSize(), kRankingPlaces);
    if (row.place != -1) {
      const cRankingEntry& entry = table.m_Entries.CheckedVectorAt(row.place);
      EXPECT_EQ(entry.m_strName, "abc");
      EXPECT_EQ(entry.m_nValue, row.value);
    } else {
      // With no place, the whole record image must match a fresh copy, so names and flags are
      // checked as well as the taken values.
      cRankingTable original = row.table;
      EXPECT_EQ(RecordImageAt(table), RecordImageAt(original));
    }
  }
}

TEST(RankingTable, ResetClearsTheOrderAndFitsThePlaces) {
  cRankingTable table = TableOf(1, {{"a", 5}});
  // 25 entries is more than a table holds; Reset must cut them back here and grow an empty vector
  // below.
  table.m_Entries.resize(25);
  table.Reset();
  // cRankingTable::Reset leaves the order at 0 even for a higher-first table; the per-table
  // defaults come only from cRanking::Reset.
  EXPECT_EQ(table.m_bHigher, 0);
  EXPECT_EQ(table.m_Entries.VectorSize(), kRankingPlaces);
  table.m_Entries.clear();
  table.Reset();
  ASSERT_EQ(table.m_Entries.VectorSize(), kRankingPlaces);
  EXPECT_EQ(table.m_Entries.CheckedVectorAt(19).m_bValid, 0);
}

TEST(Ranking, ResetRankingSavesInTheFileLayoutAndLoadsBack) {
  cRanking ranking;
  // An entry placed in table 3 before Reset proves that Reset empties taken places, because the
  // image must match the all-empty file.
  ranking.m_Tables.CheckedVectorAt(3).Insert("x", 1);
  ranking.Reset();
  const std::string saved = Image(ranking);
  EXPECT_EQ(saved.size(), 2096u);
  EXPECT_EQ(saved, ResetRankingFile());

  // Table 0 ranks higher first and is empty, so "abc" with 7 takes place 0, and the name makes the
  // file four bytes longer.
  ranking.m_Tables.CheckedVectorAt(0).Insert("abc", 7);
  const std::string named = Image(ranking);
  EXPECT_EQ(named.size(), 2100u);
  EXPECT_EQ(named, ResetRankingFile("abc"));

  cRanking loaded;
  ASSERT_EQ(LoadRecordImage(loaded, ToImage(named)), eRecordFile::Ok);
  // Loading and writing again must give the same bytes, so a round trip neither loses nor changes
  // anything.
  EXPECT_EQ(Image(loaded), named);
  EXPECT_EQ(loaded.m_Tables.CheckedVectorAt(0).m_Entries.CheckedVectorAt(0).m_strName, "abc");
}

// Files up to version 180 held three tables, all ranked by the table's own
// order; the two added ones rank higher first.
TEST(Ranking, OldFileWithThreeTablesLoadsAsFive) {
  cRanking old;
  // resize keeps the first three tables of a new ranking with their orders 1, 1 and 0 and drops
  // the others.
  old.m_Tables.resize(3);
  old.m_Tables.CheckedVectorAt(0).Insert("abc", 700);
  old.m_Tables.CheckedVectorAt(2).Insert("def", 1500);
  for (const int32_t version : {170, 180}) {
    SCOPED_TRACE(version);
    cRanking loaded;
    loaded.m_Tables.CheckedVectorAt(3).Insert("old", 1);  // not kept from before the load
    ASSERT_EQ(LoadRecordImage(loaded, ToImage(Image(old, version))), eRecordFile::Ok);
    ExpectFiveByTwenty(loaded);
    const int32_t higher[] = {1, 1, 0, 1, 1};
    for (int32_t table = 0; table < kRankingTableCount; ++table) {
      EXPECT_EQ(loaded.m_Tables.CheckedVectorAt(table).m_bHigher, higher[table]) << table;
    }
    // Stored entries keep their places, and the two tables the migration adds start empty.
    EXPECT_EQ(TakenValues(loaded.m_Tables.CheckedVectorAt(0)), std::vector<int32_t>{700});
    EXPECT_EQ(TakenValues(loaded.m_Tables.CheckedVectorAt(2)), std::vector<int32_t>{1500});
    EXPECT_TRUE(TakenValues(loaded.m_Tables.CheckedVectorAt(3)).empty());
    EXPECT_TRUE(TakenValues(loaded.m_Tables.CheckedVectorAt(4)).empty());
  }
  // The migration adds plain tables: a file of one table gets lower-first ones.
  cRanking one;
  // From a single table at version 170, the added tables do not all take the reset defaults: table
  // 1 comes back lower first while table 4 ranks higher first.
  one.m_Tables.resize(1);
  cRanking loaded;
  ASSERT_EQ(LoadRecordImage(loaded, ToImage(Image(one, 170))), eRecordFile::Ok);
  EXPECT_EQ(loaded.m_Tables.CheckedVectorAt(1).m_bHigher, 0);
  EXPECT_EQ(loaded.m_Tables.CheckedVectorAt(4).m_bHigher, 1);
}

// A current file with the wrong number of tables or places would make the
// stage end and the drawing index past them: every load repairs the shape.
TEST(Ranking, CurrentFileOfAnyShapeLoadsAsFiveTablesOfTwentyPlaces) {
  struct Row {
    const char* what;
    int32_t tables;
    int32_t places;  // of every table
  };
  const Row rows[] = {{"three tables", 3, 20}, {"six tables", 6, 20}, {"no table", 0, 20},
                      {"tables of 0 places", 5, 0}, {"tables of 25 places", 5, 25}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    cRanking file;
    file.m_Tables.resize(row.tables);
    for (int32_t table = 0; table < row.tables; ++table) {
      cRankingTable& t = file.m_Tables.CheckedVectorAt(table);
      // Every stored table is lower first, so the check below can tell a stored table from a
      // default one; tables 0, 1, 3 and 4 default to higher first.
      t.m_bHigher = 0;
      t.m_Entries.resize(row.places);
      for (int32_t place = 0; place < row.places; ++place) {
        cRankingEntry& entry = t.m_Entries.CheckedVectorAt(place);
        entry.m_bValid = 1;
        // Each value names its table and place (table 2, place 7 holds 207), so an entry moved to
        // another place or table fails.
        entry.m_nValue = table * 100 + place;
      }
    }
    cRanking loaded;
    ASSERT_EQ(LoadRecordImage(loaded, ToImage(Image(file))), eRecordFile::Ok);
    ExpectFiveByTwenty(loaded);
    const int32_t defaults[] = {1, 1, 0, 1, 1};
    for (int32_t table = 0; table < kRankingTableCount; ++table) {
      SCOPED_TRACE(table);
      const cRankingTable& t = loaded.m_Tables.CheckedVectorAt(table);
      // Tables past the stored count take the default order and empty places, and a sixth stored
      // table is dropped.
      const bool stored = table < row.tables;
      // Stored tables keep their order and their places (up to 20).
      EXPECT_EQ(t.m_bHigher, stored ? 0 : defaults[table]);
      for (int32_t place = 0; place < kRankingPlaces; ++place) {
        const cRankingEntry& entry = t.m_Entries.CheckedVectorAt(place);
        // Places past 20 are dropped, and missing places, all 20 of them in the 0-place row, are
        // filled empty.
        const bool kept = stored && place < row.places;
        EXPECT_EQ(entry.m_bValid, kept ? 1 : 0) << place;
        if (kept) {
          EXPECT_EQ(entry.m_nValue, table * 100 + place);
        }
      }
    }
  }
}

TEST(Ranking, DamagedCountsAndEveryTruncationAreRefused) {
  const std::string good = ResetRankingFile("abc");
  // Offsets of the counts: the table count, table 0's entry count.
  const std::size_t tableCount = 12;
  const std::size_t entryCount = 16 + 12;
  std::vector<std::string> damaged;
  for (const std::size_t offset : {tableCount, entryCount}) {
    // A negative count, the largest int32 and one far above the real counts are each written over
    // the good bytes in host byte order.
    for (const int32_t count : {-1, INT32_MAX, 100000}) {
      std::string bytes = good;
      std::memcpy(bytes.data() + offset, &count, sizeof(count));
      damaged.push_back(bytes);
    }
  }
  // Every prefix of the good file, from empty up to one byte short, must also be refused.
  for (std::size_t size = 0; size < good.size(); ++size) damaged.push_back(good.substr(0, size));
  cRanking ranking;
  // The target already holds an entry, and every refused load must leave it byte for byte as it
  // was, not even partly changed.
  ranking.m_Tables.CheckedVectorAt(1).Insert("old", 3);
  const std::string before = Image(ranking);
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    EXPECT_NE(LoadRecordImage(ranking, ToImage(bytes)), eRecordFile::Ok);
    EXPECT_EQ(Image(ranking), before);
  }
}
