// System.ini's parser on whole files: what each line sets, where a file ends
// properly, and the limits on keys, values and the number of parts.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "app/ini/system_ini.h"
#include "records/settings/ini_key.h"
#include "records/settings/system_data.h"
#include "support/temp_dir.h"

// Gtest calls this to print a cSystemIni when an EXPECT_EQ fails. FreeStage is printed with its
// byte count so that a kept zero byte or CR, which prints as nothing, still shows in the size.
void PrintTo(const cSystemIni& ini, std::ostream* out) {
  *out << "{Direct3D " << ini.Direct3D << ", WindowMode " << ini.WindowMode << ", Bpp " << ini.Bpp
       << ", VSync " << ini.VSync << ", D3D_FontCache " << ini.D3D_FontCache << ", DD_FontCache "
       << ini.DD_FontCache << ", DD_VideoStretch " << ini.DD_VideoStretch << ", ShowFps "
       << ini.ShowFps << ", English " << ini.English << ", FreeStage \"" << ini.FreeStage
       << "\" (" << ini.FreeStage.size() << " bytes)}";
}

namespace {

namespace fs = std::filesystem;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// A fresh copy of a new project's key list, so each case can edit its own keys without touching
// the next case's.
cVector<cIniKey> ProjectKeys() { return cSystemData().m_IniKeys; }

// What a parse starts from: the new project's defaults, with a FreeStage already
// set so that a refused value shows as kept.
cSystemIni StartingIni() {
  cSystemIni ini;
  LoadIniDefaults(ini, ProjectKeys());
  ini.FreeStage = "old.stg4";
  return ini;
}

// A literal with its zero bytes.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N - 1 drops only the literal's closing zero and keeps any zero inside it, so Bytes("a\0b") is
  // the 3 bytes a, zero, b.
  return std::string(text, N - 1);
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

// One parse: the file's bytes, the value ParseSystemIni must return, the edits that turn
// StartingIni into the expected result, and an edit to the key list before parsing, which by
// default does nothing.
struct cParseCase {
  const char* name;
  std::string file;
  int result;
  std::function<void(cSystemIni&)> expect;  // the changes from StartingIni
  std::function<void(cVector<cIniKey>&)> project = [](cVector<cIniKey>&) {};
};

TEST(SystemIniTest, ParsesEachFileAsItsBytesSay) {
  // 252 'p' plus ".stg4\\" is 258 bytes, so appending "9" gives 259 bytes and path260 plus "9"
  // gives 260, the pair on either side of the limit the two FreeStage cases test.
  const std::string path259 = std::string(252, 'p') + ".stg4\\";
  const std::string path260 = path259 + "x";
  ASSERT_EQ(path259.size(), 258u);
  const std::string longName(kIniPartMax, 'K');
  const cParseCase cases[] = {
      {"only Exit", "Exit\n", 1, [](cSystemIni&) {}},
      {"English is read though its default is never used", "English=1\nExit\n", 1,
       [](cSystemIni& i) { i.English = 1; }},
      {"a one-byte FreeStage keeps the field", "FreeStage=a\nExit\n", 1, [](cSystemIni&) {}},
      {"a longer FreeStage sets it", "FreeStage=ab.stg4\nExit\n", 1,
       [](cSystemIni& i) { i.FreeStage = "ab.stg4"; }},
      {"'/' ends a value", "Bpp=16/32\nExit\n", 1, [](cSystemIni& i) { i.Bpp = 16; }},
      {"a zero byte in a key ends the file there", Bytes("Bpp=16\nWin\0dowMode=1\nShowFps=2"),
       1, [](cSystemIni& i) { i.Bpp = 16; }},
      {"a zero byte in a value ends only the value",
       Bytes("Bpp=1\0" "6\nShowFps=2\nExit\n"), 1,
       [](cSystemIni& i) {
         // The zero byte cuts the value "16" to "1", but the line feed after it is still found, so
         // ShowFps on the next line is read.
         i.Bpp = 1;
         i.ShowFps = 2;
       }},
      {"Exit without its line feed is no end; what was read stays", "Bpp=16\nExit", 0,
       [](cSystemIni& i) { i.Bpp = 16; }},
      {"the file ending inside a value", "Bpp=16\nVSync=0", 0, [](cSystemIni& i) { i.Bpp = 16; }},
      {"no Exit at all", "Bpp=16\n", 0, [](cSystemIni& i) { i.Bpp = 16; }},
      {"an empty file", "", 0, [](cSystemIni&) {}},
      {"reading stops after 10000 parts", Lines(kIniMaxParts - 1, "; note\n") + "Bpp=16\nEnglish=1\n", 1,
       [](cSystemIni& i) { i.Bpp = 16; }},
      {"a comment after a value", "Direct3D=1 // x\nExit\n", 1, [](cSystemIni& i) { i.Direct3D = 1; }},
      {"blanks inside a key", "Show Fps=2\nExit\n", 1, [](cSystemIni& i) { i.ShowFps = 2; }},
      {"CRLF lines: numbers, and FreeStage without the CR",
       "Bpp=16\r\nVSync=0\r\nFreeStage=ab.stg4\r\nExit\r\n", 1,
       [](cSystemIni& i) {
         i.Bpp = 16;
         i.VSync = 0;
         i.FreeStage = "ab.stg4";
       }},
      {"CRLF: a one-byte FreeStage still keeps the field", "FreeStage=a\r\nExit\r\n", 1,
       [](cSystemIni&) {}},
      {"keys are case-sensitive", "direct3d=1\nExit\n", 1, [](cSystemIni&) {}},
      {"a later key wins", "Bpp=16\nBpp=32\nExit\n", 1, [](cSystemIni& i) { i.Bpp = 32; }},
      {"FreeStage of 259 bytes is taken", "FreeStage=" + path259 + "9\nExit\n", 1,
       [&](cSystemIni& i) { i.FreeStage = path259 + "9"; }},
      {"FreeStage of 260 bytes keeps the field", "FreeStage=" + path260 + "9\nExit\n", 1,
       [](cSystemIni&) {}},
      {"3000-byte values: a number saturates, a path is refused, the next line is read",
       "Bpp=" + std::string(3000, '3') + "\nFreeStage=" + std::string(3000, 's') + "\nEnglish=1\nExit\n",
       1,
       [](cSystemIni& i) {
         // Bpp's 3000 threes clamp to the int32 maximum, while the 3000-byte FreeStage is refused
         // so "old.stg4" stays, and English on the following line is still set.
         i.Bpp = kIntMax;
         i.English = 1;
       }},
      {"a 3000-byte key matches no key it begins with; the next line is read",
       std::string(3000, 'K') + "=2\nBpp=16\nExit\n", 1, [](cSystemIni& i) { i.Bpp = 16; },
       [&](cVector<cIniKey>& keys) { keys.CheckedVectorAt(kIniKeyShowFps).m_strKey = longName; }},
      {"a 2047-byte key still matches", longName + "=2\nExit\n", 1, [](cSystemIni& i) { i.ShowFps = 2; },
       [&](cVector<cIniKey>& keys) { keys.CheckedVectorAt(kIniKeyShowFps).m_strKey = longName; }},
      {"numbers saturate at the int32 limits and keep atoi's leading digits",
       "Bpp=99999999999\nVSync=-99999999999\nWindowMode=+7\nDD_VideoStretch=12abc\n"
       "DD_FontCache=abc\nD3D_FontCache=-2147483648\nShowFps=\nExit\n",
       1,
       [](cSystemIni& i) {
         // 99999999999 is past both int32 limits and clamps to them; "+7" reads as 7, "12abc"
         // keeps its leading 12, and "abc" and an empty value both give 0.
         i.Bpp = kIntMax;
         i.VSync = kIntMin;
         i.WindowMode = 7;
         i.DD_VideoStretch = 12;
         i.DD_FontCache = 0;
         i.D3D_FontCache = kIntMin;
         i.ShowFps = 0;
       }},
      {"key 0 renamed by the project; its old name and keys past position 9 do nothing",
       "Direct3D=0\nRenderer=1\nExtra=7\nExit\n", 1, [](cSystemIni& i) { i.Direct3D = 1; },
       [](cVector<cIniKey>& keys) {
         // Once position 0 is named "Renderer", "Direct3D=0" matches nothing and "Renderer=1" sets
         // Direct3D; "Extra" is appended past the ten known positions and sets no field.
         keys.CheckedVectorAt(kIniKeyDirect3D).m_strKey = "Renderer";
         keys.push_back(NumberIniKey("Extra", 0));
       }},
      {"a name given twice in the list sets its first position only", "Bpp=16\nExit\n", 1,
       [](cSystemIni& i) { i.Bpp = 16; },
       [](cVector<cIniKey>& keys) { keys.CheckedVectorAt(kIniKeyEnglish).m_strKey = "Bpp"; }},
  };
  // Each case starts from its own copies: the key list edited by the case, and an expected ini
  // made from the starting one. Comparing the whole struct also catches a field that changed when
  // it should not have.
  for (const cParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    cVector<cIniKey> keys = ProjectKeys();
    c.project(keys);
    cSystemIni ini = StartingIni();
    cSystemIni expected = ini;
    c.expect(expected);
    EXPECT_EQ(ParseSystemIni(c.file, ini, keys), c.result);
    EXPECT_EQ(ini, expected);
  }
}

TEST(SystemIniTest, DefaultsComeFromTheKeyListByPosition) {
  cVector<cIniKey> keys = ProjectKeys();
  // Positions 0 to kIniKeyShowFps get defaults 11, 12 and so on, which is where the eight numbers
  // in `numbers` come from.
  for (int32_t position = 0; position <= kIniKeyShowFps; ++position) {
    keys.CheckedVectorAt(position).m_nDefault = 11 + position;
  }
  keys.CheckedVectorAt(kIniKeyEnglish).m_nDefault = 1;
  // English is expected to be 0 even though ini held 1 and its key's default was set to 1, and
  // FreeStage is expected to be empty.
  const cSystemIni numbers{11, 12, 13, 14, 15, 16, 17, 18, 0, ""};

  cSystemIni ini;
  ini.English = 1;
  ini.FreeStage = "old.stg4";
  LoadIniDefaults(ini, keys);
  EXPECT_EQ(ini, numbers) << "an empty position-8 default empties FreeStage";

  // A non-empty string default at the FreeStage position is copied into FreeStage on the next
  // load.
  keys.CheckedVectorAt(kIniKeyFreeStage).m_strDefault = "data\\stg4\\a.stg4";
  LoadIniDefaults(ini, keys);
  cSystemIni withStage = numbers;
  withStage.FreeStage = "data\\stg4\\a.stg4";
  EXPECT_EQ(ini, withStage);
}

TEST(SystemIniTest, ReadsTheProjectFoldersFileInAnyCase) {
  TempDir dir;
  // The relative names below resolve against the temporary folder; the previous working folder is
  // put back at the end.
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  const cVector<cIniKey> keys = ProjectKeys();

  cSystemIni ini = StartingIni();
  // With no file present, the read returns 0 and leaves every field as it was.
  EXPECT_EQ(ReadSystemIni("System.ini", ini, keys), 0) << "missing";
  EXPECT_EQ(ini, StartingIni());

  // The file is written as SYSTEM.INI and asked for as System.ini, so the read has to match the
  // name regardless of case.
  WriteFileBytes(dir.path() / "SYSTEM.INI", "WindowMode=1\nExit\n");
  EXPECT_EQ(ReadSystemIni("System.ini", ini, keys), 1);
  EXPECT_EQ(ini.WindowMode, 1);

  fs::create_directory(dir.path() / "sub");
  fs::create_directory(dir.path() / "sub" / "System.ini");
  // The backslash path names a folder here, and the read returns 0 for it.
  EXPECT_EQ(ReadSystemIni("sub\\System.ini", ini, keys), 0) << "a folder is no file";
  fs::current_path(previous);
}

}  // namespace
