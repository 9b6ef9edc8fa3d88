/*
 * Tests HostPathResolver, which turns a CP932 data path with backslashes into the host's UTF-8
 * path. It matches each component against the folder listings on disk, ignoring case. Found parts
 * take the disk's spelling, and parts not found keep the given one. Resolve caches listings,
 * counted by cache().ListingsRead(), and Invalidate drops a cached folder after a rename.
 * ResolveDataPath and InvalidatePathCache work without a resolver object and are called from
 * several threads at once. ListFolder returns a folder's entries with their kind. ProjectDirTest
 * supplies root(), MakeFile and MakeFolder.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/path/host_path.h"
#include "core/text/cp932.h"
#include "project_dir_fixture.h"

namespace {

class HostPathTest : public ProjectDirTest {
 protected:
  HostPathResolver resolver_;
};

// One data path and the host path Resolve must give for it.
struct ResolveCase {
  const char* dataPath;  // CP932
  const char8_t* host;   // expected, UTF-8
};

// Case is ignored as the data's file system ignores it: ASCII, and the
// full-width Latin, Greek and Cyrillic letters CP932 spells.
TEST_F(HostPathTest, MatchesEachComponentIgnoringCase) {
  // The tests rely on MakeFile creating the folders on the way.
  MakeFile("Data/Stg4/Level.STG4_012");
  MakeFile(U8(u8"表/ソ.txt"));
  MakeFile(U8(u8"ＳＴＡＧＥ/Ａｂｃ.txt"));
  MakeFile(U8(u8"ΑΒΓ/Ωμεγα"));
  MakeFile(U8(u8"Ёлка/ЖУК.dat"));
  MakeFile(U8(u8"ソフト表/ｚ"));
  // Repeated separators collapse to one and a trailing one is kept, so "data\\\\stg4\\" gives
  // "Data/Stg4/". A ".." stays as a component, and the part below a file keeps its own spelling.
  const ResolveCase cases[] = {
      {"data\\stg4\\level.stg4_012", u8"Data/Stg4/Level.STG4_012"},
      {"DATA/STG4/LEVEL.stg4_012", u8"Data/Stg4/Level.STG4_012"},
      {"表\\ソ.txt", u8"表/ソ.txt"},  // trail bytes 0x5C are not separators
      {"表\\ソ.TXT", u8"表/ソ.txt"},
      {"data\\\\stg4\\", u8"Data/Stg4/"},
      {"data\\..\\data\\stg4", u8"Data/../Data/Stg4"},
      // Missing parts keep their spelling; found folders take the disk's.
      {"data\\stg4\\new.stg4_013", u8"Data/Stg4/new.stg4_013"},
      {"data\\NewDir\\x.dat", u8"Data/NewDir/x.dat"},
      {"data\\stg4\\level.stg4_012\\below", u8"Data/Stg4/Level.STG4_012/below"},
      {"", u8""},
      {"ｓｔａｇｅ\\ａＢＣ.TXT", u8"ＳＴＡＧＥ/Ａｂｃ.txt"},
      {"αβγ\\ωΜΕΓΑ", u8"ΑΒΓ/Ωμεγα"},
      {"ёЛКА\\жук.DAT", u8"Ёлка/ЖУК.dat"},
      {"ソフト表\\Ｚ", u8"ソフト表/ｚ"},
      // Letters of another alphabet, width or kana are other names.
      {"ＡＢＧ", u8"ＡＢＧ"},
      {"ＳＴＡＧE\\x", u8"ＳＴＡＧE/x"},
      {"ゾフト表\\ｚ", u8"ゾフト表/ｚ"},
  };
  for (const ResolveCase& c : cases) {
    // On failure, the data path is shown in UTF-8, decoded leniently.
    EXPECT_EQ(resolver_.Resolve(c.dataPath), U8(c.host)) << Cp932ToUtf8Lossy(c.dataPath);
  }
}

// Needs a host file system where these two names are two files.
TEST_F(HostPathTest, ExactSpellingWinsOverAnotherCase) {
  MakeFile("abc");
  MakeFile("ABC");
  EXPECT_EQ(resolver_.Resolve("abc"), "abc");
  EXPECT_EQ(resolver_.Resolve("ABC"), "ABC");
  // "Abc" matches both files ignoring case. The one first in byte order wins, since 'A' (0x41)
  // sorts before 'a' (0x61).
  EXPECT_EQ(resolver_.Resolve("Abc"), "ABC");  // first in byte order
}

TEST_F(HostPathTest, AbsolutePathsAreMatchedToo) {
  MakeFile("Data/Level.STG4");
  // The root is converted to CP932 to act as a data path. In the result, the root is unchanged and
  // only the matched tail takes the disk's spelling.
  std::string root = *Utf8ToCp932(this->root().string());
  EXPECT_EQ(resolver_.Resolve(root + "\\data\\level.stg4"), this->root().string() + "/Data/Level.STG4");
}

TEST_F(HostPathTest, InvalidCp932GivesNoPath) {
  // A lone lead byte 0x81 at the end is not valid CP932. The result is an empty string, not a
  // partial path.
  EXPECT_EQ(resolver_.Resolve("data\\\x81"), "");
}

TEST_F(HostPathTest, ListingsAreCachedAndReadAgainOnAMiss) {
  MakeFile("Data/A.txt");
  // Spelled as on disk: nothing to list.
  EXPECT_EQ(resolver_.Resolve("Data\\A.txt"), "Data/A.txt");
  // Every component is spelled as on disk, so nothing is listed.
  EXPECT_EQ(resolver_.cache().ListingsRead(), 0u);

  EXPECT_EQ(resolver_.Resolve("data\\a.txt"), "Data/A.txt");
  // The first case-blind lookup lists folders. Repeating it reads no more listings.
  uint64_t afterFirst = resolver_.cache().ListingsRead();
  EXPECT_EQ(resolver_.Resolve("data\\a.txt"), "Data/A.txt");
  EXPECT_EQ(resolver_.cache().ListingsRead(), afterFirst);

  // A file made after the folder was listed is found without any call.
  EXPECT_EQ(resolver_.Resolve("data\\b.txt"), "Data/b.txt");
  MakeFile("Data/B.TXT");
  // No Invalidate came between the two lookups, yet the newly made B.TXT is found.
  EXPECT_EQ(resolver_.Resolve("data\\b.txt"), "Data/B.TXT");
}

TEST_F(HostPathTest, InvalidateForgetsRenamedEntries) {
  MakeFile("Data/Old.txt");
  EXPECT_EQ(resolver_.Resolve("data\\old.txt"), "Data/Old.txt");
  std::filesystem::rename(root() / "Data/Old.txt", root() / "Data/OLD.TXT");
  // Old.txt is gone from disk, but the cached listing still gives its spelling.
  EXPECT_EQ(resolver_.Resolve("data\\old.txt"), "Data/Old.txt");  // still cached
  resolver_.Invalidate("Data/");
  EXPECT_EQ(resolver_.Resolve("data\\old.txt"), "Data/OLD.TXT");

  // The absolute spelling names the same folder.
  std::filesystem::rename(root() / "Data/OLD.TXT", root() / "Data/old.Txt");
  // The absolute host path, without a trailing slash, drops the same cached folder as "Data/" did.
  resolver_.Invalidate(root().string() + "/Data");
  EXPECT_EQ(resolver_.Resolve("data\\OLD.txt"), "Data/old.Txt");
}

TEST_F(HostPathTest, SharedResolverAnswersFromSeveralThreads) {
  // With i=(round+t)%8, the four threads ask for different folders in the same round.
  for (int i = 0; i < 8; ++i) MakeFile("Data/Sub" + std::to_string(i) + "/F.bin");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&wrong, t] {
      for (int round = 0; round < 200; ++round) {
        int i = (round + t) % 8;
        std::string got = ResolveDataPath("data\\sub" + std::to_string(i) + "\\f.bin");
        if (got != "Data/Sub" + std::to_string(i) + "/F.bin") ++wrong;
        // Every 16th round a thread drops the Data listing while the others are resolving under
        // it. No answer may go wrong.
        if (round % 16 == 0) InvalidatePathCache("Data");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(HostPathTest, ListFolderGivesFreshEntriesWithTheirKind) {
  MakeFile("Data/f.bin");
  MakeFolder("Data/sub");
  // "DATA\\" is matched ignoring case. The test expects f.bin before sub, which is also their byte
  // order.
  auto entries = resolver_.ListFolder("DATA\\");
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].name, "f.bin");
  EXPECT_TRUE((*entries)[0].isFile);
  EXPECT_TRUE((*entries)[1].isFolder);
  MakeFile("Data/g.bin");
  // g.bin, made after the first listing, is counted, so ListFolder reads the folder again.
  EXPECT_EQ(resolver_.ListFolder("data")->size(), 3u);
  // A missing folder gives no value, and so does a path naming a file.
  EXPECT_FALSE(resolver_.ListFolder("missing").has_value());
  EXPECT_FALSE(resolver_.ListFolder("data\\f.bin").has_value());
}

}  // namespace
