// The sample project: generated twice it is the same bytes, every file that
// start-up, the bitmap table and the data name is there in the form the
// program expects, and the data loads with the program's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ini/system_ini.h"
#include "app/scenes/palette_option.h"
#include "core/mesbox/mesbox.h"
#include "core/text/cp932.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blend_table.h"
#include "platform/dd/dd_objects.h"
#include "records/database/database.h"
#include "records/palette/common_palette.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"
#include "records/script/cmd_kind_table.h"
#include "records/settings/system_data.h"
#include "records/stage/load_stage_file.h"
#include "records/stage/stage_globals.h"
#include "records/worldmap/world_map.h"
#include "support/temp_dir.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_settings.h"
#include "tools/sample/data/sample_stages.h"
#include "tools/sample/data/sample_world_map.h"
#include "tools/sample/pictures/blend_tables.h"
#include "tools/sample/pictures/program_palette.h"
#include "tools/sample/sample_catalog.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;

// Every regular file under root by its relative path, with its bytes.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  // Keys are paths relative to root in generic form, with forward slashes, so trees written to
  // different folders compare by the same names. std::map keeps them sorted by name.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = ReadFileBytes(entry.path());
  }
  return files;
}

// The host path of a data path (CP932, backslashes) under root.
fs::path HostOf(const fs::path& root, const std::string& dataPath) {
  // Data paths are CP932 with backslashes. A path that does not convert becomes the placeholder
  // text instead of an empty path, so the read or existence check that follows reports that name.
  std::string relative = Cp932ToUtf8(dataPath).value_or("<not CP932>");
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return root / relative;
}

// Copies the bytes into the byte-vector form that LoadRecordImage takes.
std::vector<uint8_t> Image(const std::string& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

// Reads a little-endian 32-bit value at offset at, so the caller must keep at + 4 within the
// string. For example, bytes 36 00 04 00 give 0x00040036 = 262198. The top byte is widened to
// uint32_t before its 24-bit shift, so a byte of 0x80 or more cannot shift into an int's sign bit.
uint32_t Le32(const std::string& b, std::size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// The project is written once for the whole suite into one temporary folder, and every test reads
// that same tree. Tests must therefore not change it. Tests that need their own copy write one
// into another TempDir.
class SampleProject : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Dir = std::make_unique<TempDir>();
    std::string error;
    s_bWritten = WriteSampleProject(s_Dir->path() / "sample", error);
    s_strError = error;
  }
  static void TearDownTestSuite() { s_Dir.reset(); }

  // If the one shared write failed, every test stops here with the writer's error message instead
  // of reporting missing files.
  void SetUp() override { ASSERT_TRUE(s_bWritten) << s_strError; }

  // Root is only meaningful between SetUpTestSuite and TearDownTestSuite, since s_Dir is reset in
  // teardown.
  static fs::path Root() { return s_Dir->path() / "sample"; }
  static std::string Bytes(const std::string& dataPath) { return ReadFileBytes(HostOf(Root(), dataPath)); }

  static std::unique_ptr<TempDir> s_Dir;
  static bool s_bWritten;
  static std::string s_strError;
};

std::unique_ptr<TempDir> SampleProject::s_Dir;
bool SampleProject::s_bWritten = false;
std::string SampleProject::s_strError;

// The same writer is run into a second, differently named folder. Names are compared before bytes,
// so a missing or extra file shows up as a name mismatch. The size floor of more than 50 files
// keeps two nearly empty trees from passing as equal.
TEST_F(SampleProject, GeneratingAgainElsewhereGivesTheSameFilesAndBytes) {
  TempDir other;
  std::string error;
  ASSERT_TRUE(WriteSampleProject(other.path() / "again", error)) << error;
  const std::map<std::string, std::string> first = ReadTree(Root());
  const std::map<std::string, std::string> second = ReadTree(other.path() / "again");
  ASSERT_GT(first.size(), 50u);
  std::vector<std::string> firstNames, secondNames;
  // Both maps iterate in key order, so the two name lists are sorted alike and compare element by
  // element.
  for (const auto& [name, bytes] : first) firstNames.push_back(name);
  for (const auto& [name, bytes] : second) secondNames.push_back(name);
  ASSERT_EQ(firstNames, secondNames);
  // second.at cannot throw here, because the name lists were already found equal.
  for (const auto& [name, bytes] : first) EXPECT_TRUE(bytes == second.at(name)) << name << " differs";
}

// Two writes into the same folder must leave exactly the tree one fresh write gives. Stale or
// appended content from the first write would show up as a difference.
TEST_F(SampleProject, WritingOverAnExistingProjectKeepsTheSameBytes) {
  TempDir other;
  std::string error;
  ASSERT_TRUE(WriteSampleProject(other.path(), error)) << error;
  ASSERT_TRUE(WriteSampleProject(other.path(), error)) << error;
  EXPECT_EQ(ReadTree(other.path()), ReadTree(Root()));
}

TEST_F(SampleProject, EveryPictureTheBitmapTableRequiresIsAnEightBitBmpWithTheProgramPalette) {
  // A BMP has a 14-byte file header and a 40-byte info header, so the 256 four-byte colour entries
  // occupy bytes 54 to 1077. Palette.bmp's table is the reference that every other picture must
  // match.
  const std::string palette = Bytes("bmp\\plt\\Palette.bmp");
  ASSERT_GE(palette.size(), 54u + 1024u);
  const std::string colourTable = palette.substr(54, 1024);
  for (int32_t entry = 0; entry < kBitmapCount; ++entry) {
    const BITMAPDATA& data = g_BitmapTable[static_cast<std::size_t>(entry)];
    const std::string name = data.szFileName;
    // Entries with the empty name, and entries whose bNoError is non-zero, are not required to
    // exist.
    if (name == kEmptyBitmapName || data.bNoError != 0) continue;
    SCOPED_TRACE(Cp932ToUtf8Lossy(name));
    const std::string bmp = Bytes(name);
    ASSERT_GE(bmp.size(), 54u + 1024u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Offset 2 holds the file size, so any truncation or padding beyond the recorded size shows up
    // here. Offset 28 holds the bits per dot.
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 8);  // 256 colours: the pictures hold palette indices
    EXPECT_EQ(bmp.substr(54, 1024), colourTable);
  }
}

TEST_F(SampleProject, SheetsHaveTheSizesTheirCellsAreAddressedBy) {
  struct Sheet {
    const char* path;
    uint32_t width;
    uint32_t height;
  };
  // Sheets of 15 rows of 32 dots; the shot sheet 30 rows of 16; the item icons
  // half the item sheet; screens 640 x 480; the palette 16 wide with the 16 x 16
  // block of entries below row 8.
  const Sheet sheets[] = {{"bmp\\Block.bmp", 256, 480},     {"bmp\\Character1.bmp", 512, 480},
                          {"bmp\\Item.bmp", 256, 480},      {"bmp\\Item_Mini.bmp", 128, 240},
                          {"bmp\\Shot.bmp", 128, 480},      {"bmp\\Mark.bmp", 64, 480},
                          {"bmp\\Title.bmp", 640, 480},     {"bmp\\StatusWindow.bmp", 640, 20},
                          {"bmp\\GameMode.bmp", 192, 224},  {"bmp\\plt\\Palette.bmp", 16, 24},
                          {"bmp\\WorldMapChip.bmp", 160, 32}, {"bmp\\Accessory.bmp", 128, 224}};
  // Offsets 18 and 22 of the file are the info header's width and height fields.
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.path);
    const std::string bmp = Bytes(sheet.path);
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(Le32(bmp, 18), sheet.width);
    EXPECT_EQ(Le32(bmp, 22), sheet.height);
  }
}

TEST_F(SampleProject, PalettePictureHoldsTheKeyColourAndEveryEntryInItsBlock) {
  const std::string bmp = Bytes("bmp\\plt\\Palette.bmp");
  // The exact size allows no padding. A row 16 dots wide at one byte a dot is already a multiple
  // of 4 bytes, so 24 rows take exactly 384 bytes.
  ASSERT_EQ(bmp.size(), 54u + 1024u + 16u * 24u);
  const std::size_t pixels = 54 + 1024;
  // Rows are stored bottom-up; dot (x, y) is at row 23 - y.
  const auto dot = [&](int x, int y) { return static_cast<uint8_t>(bmp[pixels + (23 - y) * 16 + x]); };
  EXPECT_EQ(dot(0, 0), kClear);
  // Entry n must be at column n % 16, row 8 + n / 16. For example, entry 37 is at (5, 10), which
  // is stored as file row 13.
  for (int entry = 0; entry < 256; ++entry) ASSERT_EQ(dot(entry % 16, 8 + entry / 16), entry);
  // The colour table is the program palette.
  const cPalette256& palette = ProgramPalette();
  for (int entry = 0; entry < 256; ++entry) {
    // Colour-table entries are stored blue, green, red, reserved, so byte 0 is compared with b and
    // byte 2 with r.
    EXPECT_EQ(static_cast<uint8_t>(bmp[54 + 4 * entry]), palette[static_cast<std::size_t>(entry)].b);
    EXPECT_EQ(static_cast<uint8_t>(bmp[54 + 4 * entry + 2]), palette[static_cast<std::size_t>(entry)].r);
  }
}

TEST_F(SampleProject, EverySoundAndMusicTheDataNamesIsAPcmWaveOrAStandardMidiFile) {
  std::vector<std::string> sounds;
  // Every system sound must exist; database sounds with an empty file name are skipped.
  for (const cSoundEntry& entry : kSystemSounds) sounds.push_back(entry.lpFile);
  for (const cSoundEntry& entry : kDatabaseSounds) {
    if (entry.lpFile[0] != '\0') sounds.push_back(entry.lpFile);
  }
  for (const std::string& path : sounds) {
    SCOPED_TRACE(path);
    const std::string wav = Bytes(path);
    // 46 bytes is the 44-byte canonical header plus at least one data byte pair, with the data
    // size read at offset 40.
    ASSERT_GE(wav.size(), 46u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // With the canonical 44-byte header, the RIFF size at offset 4 is 36 plus the data size plus
    // one pad byte when the data size is odd. For example, 1001 data bytes give a RIFF size of
    // 1038, and 1038 - 36 - 1 = 1001.
    EXPECT_EQ(Le32(wav, 40), Le32(wav, 4) - 36 - (Le32(wav, 40) & 1));
    EXPECT_GT(Le32(wav, 40), 0u);
  }
  for (const cSongEntry& song : kSongs) {
    if (song.lpFile[0] == '\0') continue;
    SCOPED_TRACE(song.lpFile);
    const std::string mid = Bytes(song.lpFile);
    // Songs named with ".ogg" are checked as Ogg Vorbis; every other named song is checked as a
    // Standard MIDI File.
    if (std::string(song.lpFile).ends_with(".ogg")) {
      EXPECT_EQ(mid.substr(0, 4), "OggS");
      // Offset 29 assumes a first page with one segment: 27 page-header bytes, one lacing byte,
      // and then the packet-type byte at 28.
      EXPECT_EQ(mid.substr(29, 6), "vorbis");  // the identification header's packet
      continue;
    }
    // The MThd chunk is 14 bytes (id, length and 6 bytes of data), so the first MTrk chunk starts
    // at 14. The file must end with the end-of-track meta event FF 2F 00.
    ASSERT_GE(mid.size(), 22u);
    EXPECT_EQ(mid.substr(0, 4), "MThd");
    EXPECT_EQ(mid.substr(14, 4), "MTrk");
    EXPECT_EQ(mid.substr(mid.size() - 3), std::string("\xFF\x2F\x00", 3));
  }
}

// The default folder must be a byte-for-byte copy of data. The non-empty check stops two missing
// folders from comparing equal.
TEST_F(SampleProject, DefaultFolderHoldsTheSameDataAsTheDataFolder) {
  const std::map<std::string, std::string> data = ReadTree(Root() / "data");
  const std::map<std::string, std::string> copy = ReadTree(Root() / "default");
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data, copy);
}

TEST_F(SampleProject, DatabaseLoadsWithItsLoaderAndNamesOnlyFilesThatExist) {
  cDatabase database;
  // LoadFiles is expected to return 1 here for a successful load of the data under Root.
  ASSERT_EQ(database.LoadFiles(Root()), 1);
  const cDatabase built = BuildSampleDatabase();
  EXPECT_EQ(database.m_AnimeSets.size(), built.m_AnimeSets.size());
  EXPECT_EQ(database.m_Sounds.size(), kDatabaseSounds.size());
  EXPECT_EQ(database.m_Bgms.size(), kSongs.size());
  EXPECT_EQ(database.m_CharaEffects.CheckedVectorAt(0).m_nKind, 0);
  std::set<std::string> named;
  for (const cEffect& effect : database.m_Effects) named.insert(effect.m_strFile);
  for (const cBmpCharaExc& bitmap : database.m_BmpCharaExcs) named.insert(bitmap.m_strFile);
  // A sword type names two files, and both are collected.
  for (const cSwordType& sword : database.m_SwordTypes) named.insert({sword.m_strFile, sword.m_strFile2});
  for (const cPicture& picture : database.m_Pictures) named.insert(picture.m_strFile);
  // Entry 0 of the sounds and the music is the "none" entry.
  for (int32_t i = 1; i < database.m_Sounds.VectorSize(); ++i) named.insert(database.m_Sounds.CheckedVectorAt(i).m_strFile);
  for (int32_t i = 1; i < database.m_Bgms.VectorSize(); ++i) named.insert(database.m_Bgms.CheckedVectorAt(i).m_strFile);
  // Every collected name must be non-empty and must name an existing file under the project root.
  for (const std::string& path : named) {
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(fs::is_regular_file(HostOf(Root(), path))) << Cp932ToUtf8Lossy(path);
  }
}

TEST_F(SampleProject, SettingsLoadWithTheirFilesAndMenuMusicInRange) {
  cDatabase database;
  ASSERT_EQ(database.LoadFiles(Root()), 1);
  cSystemData settings;
  // The music count comes from the loaded database and is set before the settings load. The same
  // count is the upper bound in the menu-music range check below.
  settings.SetBgmCount(database.m_Bgms.VectorSize());
  ASSERT_EQ(LoadRecordImage(settings, Image(Bytes(g_PathTable[kPathSystemDat]))), eRecordFile::Ok);
  EXPECT_EQ(settings.m_strTitle, kSampleTitle);
  EXPECT_EQ(settings.m_nChallengeStages, kSampleChallengeStages);
  ASSERT_EQ(settings.m_SystemSounds.VectorSize(), kSystemSoundCount);
  for (const std::string& sound : settings.m_SystemSounds) {
    EXPECT_TRUE(fs::is_regular_file(HostOf(Root(), sound))) << sound;
  }
  // The first menu music is the title song. Every entry must lie above 0, the none entry, and
  // below the music count.
  EXPECT_EQ(settings.m_MenuBgm.CheckedVectorAt(0), kBgmTitle);
  for (int32_t bgm : settings.m_MenuBgm) {
    EXPECT_GT(bgm, 0);
    EXPECT_LT(bgm, database.m_Bgms.VectorSize());
  }
}

TEST_F(SampleProject, SystemIniAsksForADirect3DWindowWithTheSettingsKeys) {
  // The file's exact bytes, including the closing Exit line, are fixed here; the read below then
  // checks that the settings' key names find each value.
  EXPECT_EQ(ReadFileBytes(Root() / "System.ini"), "Direct3D=1\nWindowMode=1\nBpp=0\nVSync=1\nShowFps=0\nExit\n");
  cSystemData settings;
  ASSERT_EQ(LoadRecordImage(settings, Image(Bytes(g_PathTable[kPathSystemDat]))), eRecordFile::Ok);
  cSystemIni ini;
  LoadIniDefaults(ini, settings.m_IniKeys);
  // Defaults unlike the file's values, so each key is seen to match.
  ini.Direct3D = 7;
  ini.WindowMode = 7;
  ini.Bpp = 7;
  ini.VSync = 7;
  ini.ShowFps = 7;
  // ReadSystemIni is expected to return 1 and to overwrite all five fields set to 7 above.
  ASSERT_EQ(ReadSystemIni((Root() / "System.ini").string(), ini, settings.m_IniKeys), 1);
  EXPECT_EQ(ini.Direct3D, 1);
  EXPECT_EQ(ini.WindowMode, 1);
  EXPECT_EQ(ini.Bpp, 0);
  EXPECT_EQ(ini.VSync, 1);
  EXPECT_EQ(ini.ShowFps, 0);
}

// The nearest index (plain RGB distance, lowest on a tie) to the half mix of
// entries a and b, searched the slow way.
uint8_t NearestToMix(const std::array<PALETTEENTRY, 256>& p, int a, int b) {
  // The half mix rounds down: red values 255 and 0 mix to 127.
  const int r = (p[a].peRed + p[b].peRed) >> 1;
  const int g = (p[a].peGreen + p[b].peGreen) >> 1;
  const int bl = (p[a].peBlue + p[b].peBlue) >> 1;
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    // Squared distance, so no square root is needed. The strict < keeps the first, lowest index on
    // a tie.
    const int d = (p[i].peRed - r) * (p[i].peRed - r) + (p[i].peGreen - g) * (p[i].peGreen - g) +
                  (p[i].peBlue - bl) * (p[i].peBlue - bl);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

TEST_F(SampleProject, EachBlendTableMixesColoursOfThePaletteItsOptionShows) {
  std::vector<std::string> tables;
  // Each of the 24 option tables on disk must be exactly kBlendTableSize bytes long and byte-equal
  // to SampleBlendTable for its option. Tables are kept by option number for the checks below.
  for (int32_t option = 0; option < 24; ++option) {
    char path[32];
    std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", option);
    tables.push_back(Bytes(path));
    ASSERT_EQ(tables.back().size(), kBlendTableSize) << path;
    const std::vector<uint8_t>& computed = SampleBlendTable(option);
    ASSERT_TRUE(std::equal(computed.begin(), computed.end(), tables.back().begin(),
                           [](uint8_t x, char y) { return x == static_cast<uint8_t>(y); }))
        << path;
  }
  // A sample of options, including the first and last, is checked against the slow search, using
  // the program palette recoloured for that option.
  for (const int32_t option : {0, 1, 7, 11, 12, 18, 23}) {
    SCOPED_TRACE(option);
    std::array<PALETTEENTRY, 256> palette{};
    for (std::size_t i = 0; i < 256; ++i) {
      palette[i] = {ProgramPalette()[i].r, ProgramPalette()[i].g, ProgramPalette()[i].b, 0};
    }
    RecolourPalette(palette.data(), option);
    const std::string& table = tables[static_cast<std::size_t>(option)];
    for (int a = 0; a < 256; ++a) {
      // Every pair with a few b per a, the ramps' neighbours and the animated
      // entries among them, and both orders.
      for (int b = a % 7; b < 256; b += 7) {
        // The table is indexed a * 256 + b. For example, a = 3 gives b = 3, 10, 17 and so on, and
        // the pair (3, 10) is at byte 778. The mirror check makes the mix independent of order.
        ASSERT_EQ(static_cast<uint8_t>(table[a * 256 + b]), NearestToMix(palette, a, b)) << a << " " << b;
        ASSERT_EQ(table[a * 256 + b], table[b * 256 + a]) << a << " " << b;
      }
    }
  }
  // The schemes recolour: a scheme whose table matched another's would mix
  // with the wrong colours.
  for (std::size_t option = 1; option < tables.size(); ++option) EXPECT_NE(tables[option], tables[0]) << option;
}

TEST_F(SampleProject, WorldMapLoadsWithAStartOnTheRoadAndAStageAtEveryPlayNode) {
  cWorldMap map;
  ASSERT_EQ(LoadRecordImage(map, Image(Bytes(g_PathTable[kPathWorldMap]))), eRecordFile::Ok);
  // The map is 20 by 15 cells, and the start cell must hold a node.
  EXPECT_EQ(map.m_nWidth, 20);
  EXPECT_EQ(map.m_nHeight, 15);
  ASSERT_NE(map.FindNode(map.m_nStartX, map.m_nStartY), nullptr);
  std::vector<std::string> stages;
  for (const cWorldNode& node : map.m_Nodes) {
    // Every node must sit on a chip whose blocked flag is 0.
    const int32_t chip = map.Cell(node.m_nX, node.m_nY);
    EXPECT_EQ(map.m_Chips.CheckedVectorAt(chip).m_bBlocked, 0) << node.m_strName;
    for (const cWorldStage& entry : node.m_Stages) {
      if (entry.m_nKind != kWorldStagePlay) continue;
      stages.push_back(entry.m_strStageFile);
      // The player reads the newest numbered version of the named stage.
      EXPECT_TRUE(fs::is_regular_file(HostOf(Root(), entry.m_strStageFile + "_000"))) << entry.m_strStageFile;
    }
  }
  // Play entries, in node order, must list exactly the story stage files in their order.
  EXPECT_EQ(stages, std::vector<std::string>(kStoryStageFiles.begin(), kStoryStageFiles.end()));
  // The last entry of the last node leads back to the title after it is cleared.
  EXPECT_EQ(map.m_Nodes.back().m_Stages.back().m_nAfterClear, kAfterClearTitle);
}

TEST_F(SampleProject, CommonPaletteLoadsWithEveryPartItsBuilderMade) {
  cDatabase database;
  ASSERT_EQ(database.LoadFiles(Root()), 1);
  // The validation context is built from the loaded database and held by the scope object while
  // the palette loads.
  const cValidateContext context = SampleValidateContext(database);
  cValidateContextScope scope(context);
  cCommonPalette palette;
  ASSERT_EQ(LoadRecordImage(palette, Image(Bytes(g_PathTable[kPathCommonPalette]))), eRecordFile::Ok);
  const cCommonPalette built = BuildSamplePalette();
  ASSERT_EQ(palette.m_CharaPalette.size(), built.m_CharaPalette.size());
  ASSERT_EQ(palette.m_BlockPalette.size(), built.m_BlockPalette.size());
  ASSERT_EQ(palette.m_ItemPalette.size(), built.m_ItemPalette.size());
  // Validation on the way kept every reference: nothing was cut.
  for (int32_t i = 0; i < built.m_CharaPalette.VectorSize(); ++i) {
    EXPECT_TRUE(palette.m_CharaPalette.CheckedVectorAt(i) == built.m_CharaPalette.CheckedVectorAt(i)) << "chara " << i;
  }
  const cCharaDef& hero = palette.m_CharaPalette.CheckedVectorAt(kCharaHero);
  EXPECT_EQ(hero.m_nControl, cCharaDef::kControlPlayer);
  EXPECT_EQ(hero.m_Flows.size(), 4u);
  std::set<int32_t> hitClasses;
  // Blocks with graphic 0 are left out. The drawn blocks must use exactly the passable, solid and
  // deadly hit classes, each at least once.
  for (const cBlockDef& block : palette.m_BlockPalette) {
    if (block.m_nGraphic != 0) hitClasses.insert(block.m_nHitClass);
  }
  EXPECT_EQ(hitClasses, (std::set<int32_t>{kBlockPassable, kBlockSolid, kBlockDeadly}));
  const cItemDef& goal = palette.m_ItemPalette.CheckedVectorAt(kItemGoal);
  ASSERT_EQ(goal.m_Commands.size(), 1u);
  const cFlowCmd& clear = goal.m_Commands.CheckedVectorAt(0);
  EXPECT_EQ(clear.m_nSet, kCmdSetItem);
  // SharedFlowKind maps the item set's command kind onto the shared flow kinds, where it must be
  // the stage clear.
  EXPECT_EQ(SharedFlowKind(clear.m_nSet, clear.m_nKind), kFlowCmdStageClear);
}

// The globals a stage load writes, put back afterwards.
class cStageGlobalsGuard {
 public:
  // Members copy the globals when the guard is built, so it must be created before anything
  // changes them. The destructor also removes the message-box answerer that the test installs.
  ~cStageGlobalsGuard() {
    SetMesBoxAnswerer(nullptr);
    g_Stage = m_Stage;
    g_StageInitial = m_Initial;
    g_HeroDef = m_Hero;
    g_CommonPalette = m_Common;
  }

 private:
  cStageData m_Stage = g_Stage;
  cStageData m_Initial = g_StageInitial;
  cCharaDef m_Hero = g_HeroDef;
  cCommonPalette m_Common = g_CommonPalette;
};

// The stage name the numbered search takes: the file without "_000".
std::string StageName(const std::string& numberedPath) {
  // Drops everything from the last underscore: "s1_000" becomes "s1". A path with no underscore
  // gives npos, and substr then keeps the whole string.
  return numberedPath.substr(0, numberedPath.rfind('_'));
}

TEST_F(SampleProject, StagesLoadWithTheStageLoaderWithAHeroEnemiesItemsAndAGoal) {
  cStageGlobalsGuard guard;
  std::vector<std::string> boxes;
  // Any message box the load raises is recorded and answered with 1. Each load below expects the
  // list to stay empty.
  SetMesBoxAnswerer([&](const std::string& text, const std::string&, unsigned) {
    boxes.push_back(text);
    return 1;
  });
  cDatabase database;
  ASSERT_EQ(database.LoadFiles(Root()), 1);
  const cValidateContext context = SampleValidateContext(database);
  cValidateContextScope scope(context);
  // The palette is loaded into the global g_CommonPalette with validation in force; the guard
  // restores the global afterwards.
  ASSERT_EQ(LoadRecordImage(g_CommonPalette, Image(Bytes(g_PathTable[kPathCommonPalette]))), eRecordFile::Ok);
  AllowStageLoads();

  const std::vector<cSampleStage> built = BuildSampleStages(BuildSamplePalette());
  ASSERT_EQ(built.size(), 9u);
  for (std::size_t i = 0; i < built.size(); ++i) {
    const std::string name = StageName(built[i].strPath);
    SCOPED_TRACE(name);
    // The load is given the name without its "_000" suffix. The checks that follow read g_Stage
    // after the call.
    ASSERT_EQ(LoadStageFile(HostOf(Root(), name).string(), 1, &g_StageInitial, &g_HeroDef), 1);
    EXPECT_TRUE(boxes.empty());
    const std::vector<std::string>& map = SampleStageMap(i);
    EXPECT_EQ(g_Stage.m_nWidth, static_cast<int32_t>(map.front().size()));
    EXPECT_EQ(g_Stage.m_nHeight, static_cast<int32_t>(map.size()));
    // The hero must be the first placed chara, and g_HeroDef must carry that chara's name.
    ASSERT_EQ(g_Stage.FindHero(), 0);
    EXPECT_EQ(g_HeroDef.m_strName, g_Stage.m_PlacedCharas.CheckedVectorAt(0).m_strName);
    int32_t enemies = 0;
    for (const cCharaDef& chara : g_Stage.m_PlacedCharas) {
      if (chara.m_nControl == cCharaDef::kControlComputer) ++enemies;
    }
    EXPECT_GT(enemies, 0);
    // Exactly one goal, standing on a solid block of the map.
    int32_t goals = 0;
    for (const cItemDef& item : g_Stage.m_PlacedItems) {
      if (item.m_nGraphic != kItemGoal) continue;
      ++goals;
      ASSERT_EQ(item.m_Commands.size(), 1u);
      const cFlowCmd& clear = item.m_Commands.CheckedVectorAt(0);
      EXPECT_EQ(SharedFlowKind(clear.m_nSet, clear.m_nKind), kFlowCmdStageClear);
      // The goal must not be on the bottom row, so the row below it exists in the map text.
      ASSERT_LT(item.m_nY + 1, g_Stage.m_nHeight);
      // The map text is indexed by row, then column; '#' and 'B' are the characters accepted as
      // standing ground.
      const char below = map[static_cast<std::size_t>(item.m_nY + 1)][static_cast<std::size_t>(item.m_nX)];
      EXPECT_TRUE(below == '#' || below == 'B') << "the goal stands on '" << below << "'";
    }
    EXPECT_EQ(goals, 1);
  }
}

TEST_F(SampleProject, EveryChallengeStageTheSettingsCountHasItsNumberedFile) {
  cSystemData settings;
  ASSERT_EQ(LoadRecordImage(settings, Image(Bytes(g_PathTable[kPathSystemDat]))), eRecordFile::Ok);
  ASSERT_GT(settings.m_nChallengeStages, 0);
  for (int32_t n = 1; n <= settings.m_nChallengeStages; ++n) {
    char name[64];
    // Builds prefix, two-digit number, "-1.", stage extension and "_000"; for example, n = 3 gives
    // the prefix followed by "03-1." and the extension.
    std::snprintf(name, sizeof name, "%s%02d-1.%s_000", g_PathTable[kPathChallengeStagePrefix], n, g_ExtTable[kExtStage]);
    EXPECT_TRUE(fs::is_regular_file(HostOf(Root(), name))) << name;
  }
}

}  // namespace

namespace {

// The w x h area at (x, y) of an 8-bit bottom-up BMP, one byte a dot.
std::string BmpArea(const std::string& bmp, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Reads width and height from offsets 18 and 22, and the start of the dot data from offset 10.
  // The method assumes a positive, bottom-up height.
  const int32_t width = static_cast<int32_t>(Le32(bmp, 18));
  const int32_t height = static_cast<int32_t>(Le32(bmp, 22));
  // Rows are padded to a multiple of 4 bytes: a width of 50 gives a stride of 52.
  const int32_t stride = (width + 3) & ~3;
  const std::size_t pixels = Le32(bmp, 10);
  std::string area;
  for (int32_t row = y; row < y + h; ++row) {
    // Row y is stored as file row height - 1 - y, so areas are returned top row first.
    area += bmp.substr(pixels + static_cast<std::size_t>((height - 1 - row) * stride + x), static_cast<std::size_t>(w));
  }
  return area;
}

std::string BmpCell(const std::string& bmp, int32_t x, int32_t y) { return BmpArea(bmp, x, y, 32, 32); }

}  // namespace

TEST_F(SampleProject, MenuScenesFindTheirLabelsTitlesBackgroundAndHeroFrames) {
  cDatabase database;
  ASSERT_EQ(database.LoadFiles(Root()), 1);
  cSystemData settings;
  settings.SetBgmCount(database.m_Bgms.VectorSize());
  ASSERT_EQ(LoadRecordImage(settings, Image(Bytes(g_PathTable[kPathSystemDat]))), eRecordFile::Ok);
  // The options scene acts on command numbers: the labels must say the same.
  const std::vector<std::string> labels = {"パレット", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};
  // The number of option-menu commands must match the label list exactly, and every command must
  // be enabled.
  ASSERT_EQ(settings.m_OptionMenu.VectorSize(), static_cast<int32_t>(labels.size()));
  for (int32_t i = 0; i < settings.m_OptionMenu.VectorSize(); ++i) {
    EXPECT_EQ(settings.m_OptionMenu.CheckedVectorAt(i).strName, labels[static_cast<std::size_t>(i)]);
    EXPECT_EQ(settings.m_OptionMenu.CheckedVectorAt(i).bEnable, 1);
  }

  cWorldMap map;
  ASSERT_EQ(LoadRecordImage(map, Image(Bytes(g_PathTable[kPathWorldMap]))), eRecordFile::Ok);
  // The back-picture flag is set, and the file it names exists.
  EXPECT_EQ(map.m_bBackPicture, 1);
  EXPECT_TRUE(fs::is_regular_file(HostOf(Root(), map.m_strBackPicture)));
  int32_t titled = 0;
  for (const cWorldNode& node : map.m_Nodes) {
    for (const cWorldStage& entry : node.m_Stages) {
      if (entry.m_nKind != kWorldStagePlay) continue;
      EXPECT_FALSE(entry.m_strText.empty()) << entry.m_strStageFile;
      ++titled;
    }
  }
  // Exactly four play entries are counted, each with non-empty text.
  EXPECT_EQ(titled, 4);

  // Two steps a facing, each cell drawn and different from every other.
  const std::string accessory = Bytes("bmp\\Accessory.bmp");
  std::set<std::string> cells;
  // The cells at rows 64 and 96 and columns 0 to 96 form eight 32 by 32 cells. Each must have a
  // non-zero dot, and the set must end up holding eight distinct cells.
  for (int32_t y : {64, 96}) {
    for (int32_t x : {0, 32, 64, 96}) {
      SCOPED_TRACE(::testing::Message() << x << ", " << y);
      const std::string cell = BmpCell(accessory, x, y);
      // Index 0 counts as undrawn, so a cell of only zero bytes is reported as empty.
      EXPECT_NE(cell.find_first_not_of('\0'), std::string::npos);
      cells.insert(cell);
    }
  }
  EXPECT_EQ(cells.size(), 8u);
}

TEST_F(SampleProject, AccessoryHasADrawingInEveryCellTheScreensRead) {
  const std::string accessory = Bytes("bmp\\Accessory.bmp");
  ASSERT_GE(accessory.size(), 54u + 1024u);
  struct Cell {
    const char* what;
    int32_t x, y, w, h;
  };
  const Cell cells[] = {
      {"menu cursor", 0, 0, 32, 32},      {"small cursor", 64, 0, 16, 16},     {"chosen before", 80, 0, 16, 16},
      {"clear sign", 96, 0, 32, 32},      {"score icon", 0, 32, 16, 16},       {"stage score icon", 16, 32, 16, 16},
      {"HP icon", 32, 32, 16, 16},        {"SP icon", 48, 32, 16, 16},         {"lives icon", 64, 32, 16, 16},
      {"life icon", 0, 48, 16, 16},       {"ranking pointer", 16, 48, 16, 16}, {"HP frame", 0, 128, 50, 16},
      {"HP bar", 0, 144, 50, 16},         {"HP low bar", 0, 160, 50, 16},      {"SP frame", 64, 128, 50, 16},
      {"SP bar", 64, 144, 50, 16},        {"SP low bar", 64, 160, 50, 16},
  };
  for (const Cell& cell : cells) {
    SCOPED_TRACE(cell.what);
    EXPECT_NE(BmpArea(accessory, cell.x, cell.y, cell.w, cell.h).find_first_not_of('\0'), std::string::npos);
  }
  // The bars over a chara are 2 dots high, placed by the sheet's height; each
  // of their five rows is drawn across its whole width, as a gap would show
  // the stage through the bar.
  const int32_t height = static_cast<int32_t>(Le32(accessory, 22));
  for (int32_t x : {0, 64}) {
    for (int32_t part = 0; part < 5; ++part) {
      // On a sheet taller than 208, the five gauge rows are stacked 2 dots apart from 208 down.
      // Otherwise they use the top 2 rows of the 16-dot cells from 128. Part 3, for example, is at
      // 214 or 176.
      const int32_t y = height > 208 ? 208 + 2 * part : 128 + 16 * part;
      SCOPED_TRACE(::testing::Message() << "chara gauge at " << x << ", " << y);
      ASSERT_LE(y + 2, height);
      // No zero byte may appear anywhere in the 50 by 2 area, since one would leave a gap in the
      // bar.
      EXPECT_EQ(BmpArea(accessory, x, y, 50, 2).find('\0'), std::string::npos);
    }
  }
}
