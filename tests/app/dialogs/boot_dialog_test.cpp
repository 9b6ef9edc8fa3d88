// The start-up renderer choice: where it comes from (System.ini, Boot.dat or
// the dialog), what the dialog shows and stores, and how it ends.

#include "app/dialogs/boot_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dialogs/app_dialogs.h"
#include "app/dialogs/rank_name_dialog.h"
#include "app/ini/system_ini.h"
#include "core/log/report_log.h"
#include "platform/ui/dialog_script.h"
#include "platform/ui/frame_rect_host.h"
#include "records/options/boot_setting.h"
#include "records/settings/system_data.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Builds the exact Boot.dat bytes expected on disk: five int32 values copied raw in host byte
// order, 20 bytes in all. For example, BootFile(0, 1) holds {836, 2, 0, 1, 0}.
std::string BootFile(int32_t renderer, int32_t noAsk, int32_t version = 836) {
  const int32_t values[] = {version, 2, renderer, noAsk, 0};
  std::string bytes(sizeof values, '\0');
  std::memcpy(bytes.data(), values, sizeof values);
  return bytes;
}

class BootDialogTest : public DialogFixture {
 protected:
  // Opens the report log inside the temp folder so that Logged can find the renderer lines. It
  // sets Direct3D to 2, a value that, unlike 0 or 1, makes RunBootDialog go on to Boot.dat or the
  // dialog.
  void SetUp() override {
    DialogFixture::SetUp();
    before_ = fs::current_path();
    fs::create_directories(dir_.path() / "user_data");
    fs::current_path(dir_.path());
    ASSERT_EQ(OpenReportLog(dir_.file("Report_Game.txt").c_str()), 1);
    g_BootSetting.m_nRenderer = 1;
    g_BootSetting.m_bNoAsk = 0;
    g_SystemIni.Direct3D = 2;
    // The real title is kept here and restored in TearDown, so the caption check can compare
    // against a known value.
    savedTitle_ = g_SystemData.m_strTitle;
    g_SystemData.m_strTitle = "\x83\x51\x81\x5B\x83\x80";  // ゲーム
  }
  void TearDown() override {
    fs::current_path(before_);
    // A default-constructed cSystemIni undoes the English and Direct3D values that the tests set.
    g_SystemIni = cSystemIni{};
    g_BootSetting.m_nRenderer = 1;
    g_BootSetting.m_bNoAsk = 0;
    g_SystemData.m_strTitle = savedTitle_;
    DialogFixture::TearDown();
  }
  fs::path BootPath() const { return dir_.path() / "user_data" / "Boot.dat"; }
  // A trailing '\r' is dropped so that a log written with CRLF line ends compares the same as one
  // written with LF.
  std::vector<std::string> ReportLines() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_.file("Report_Game.txt"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // Uses a substring match, so a log line may hold more than the searched text.
  bool Logged(const std::string& text) const {
    for (const std::string& line : ReportLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TempDir dir_;
  fs::path before_;
  std::string savedTitle_;
};

// With no Boot.dat, the dialog opens on Direct3D with the no-ask box clear. Picking DirectDraw and
// no-ask then stores renderer 0 and noAsk 1.
TEST_F(BootDialogTest, AMissingFileShowsDirect3DAndTheChoiceIsStoredOnStart) {
  DialogScript script;
  script.Do([](cDialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(kBootDirect3D), 1);
    EXPECT_EQ(d.IsDlgButtonChecked(kBootDirectDraw), 0);
    EXPECT_EQ(d.IsDlgButtonChecked(kBootNoAsk), 0);
    EXPECT_EQ(d.FocusedId(), kBootStart) << "Start comes first";
    const auto* host = dynamic_cast<const cFrameRectHost*>(d.Host());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Title(), Utf8(u8"ゲーム")) << "the caption is the game's title";
    EXPECT_TRUE(PointerOverItem(d, kBootStart));
    // The window has the template's size, and every control lies inside it.
    RECT client{};
    ASSERT_TRUE(d.GetClientRect(&client));
    EXPECT_GT(client.right, 100);
    EXPECT_GT(client.bottom, 100);
    for (uint16_t id : {kBootStart, kBootCancel, kBootDirect3D, kBootDirectDraw, kBootNoAsk, kBootNote, kBootGroup}) {
      SCOPED_TRACE(id);
      const cDialogItem* item = d.GetDlgItem(id);
      ASSERT_NE(item, nullptr);
      EXPECT_LE(item->rect.right, client.right);
      EXPECT_LE(item->rect.bottom, client.bottom);
    }
  });
  script.ClickItem(kBootDirectDraw);
  script.ClickItem(kBootNoAsk);
  // Clicking DirectDraw cleared Direct3D, so the two radios form one exclusive group.
  script.Do([](cDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(kBootDirect3D), 0) << "one group"; });
  script.ClickItem(kBootStart);
  EXPECT_TRUE(RunBootDialog());
  EXPECT_EQ(g_SystemIni.Direct3D, 0);
  EXPECT_EQ(ReadFileBytes(BootPath()), BootFile(0, 1));
  EXPECT_TRUE(Logged("Renderer : DirectDraw (dialog)"));

  // The next start takes the stored choice without asking.
  g_SystemIni.Direct3D = 2;
  // Resetting the globals stands in for a fresh start. Because Boot.dat now holds noAsk 1,
  // RunBootDialog succeeds with no script and logs "(Boot.dat)".
  g_BootSetting.m_nRenderer = 1;
  g_BootSetting.m_bNoAsk = 0;
  EXPECT_TRUE(RunBootDialog());
  EXPECT_EQ(g_SystemIni.Direct3D, 0);
  EXPECT_TRUE(Logged("Renderer : DirectDraw (Boot.dat)"));
}

TEST_F(BootDialogTest, KeysCancelAndCloseEndItAsTheyShould) {
  struct Case {
    const char* what;
    std::vector<SDL_Scancode> keys;
    bool close;
    bool started;
    int32_t renderer;
  };
  // Escape does not end the dialog, so the Return after it still starts with the default. The Tab,
  // Tab, Down case ends on DirectDraw and stores 0. Closing the window returns false.
  const Case cases[] = {
      {"Return is Start", {SDL_SCANCODE_RETURN}, false, true, 1},
      {"Escape keeps the choices", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}, false, true, 1},
      {"Down from Direct3D", {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, false, true, 0},
      {"close", {}, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is removed each round so that one case's saved choice cannot appear in the next
    // case.
    fs::remove(BootPath());
    g_SystemIni.Direct3D = 2;
    g_BootSetting.m_nRenderer = 1;
    DialogScript script;
    for (SDL_Scancode key : c.keys) script.Key(key);
    if (c.close) script.CloseWindow();
    EXPECT_EQ(RunBootDialog(), c.started);
    if (!c.started) {
      // A run that did not start must not create Boot.dat.
      EXPECT_FALSE(fs::exists(BootPath()));
      continue;
    }
    EXPECT_EQ(g_SystemIni.Direct3D, c.renderer);
    // noAsk is 0 because no case ticks the box.
    EXPECT_EQ(ReadFileBytes(BootPath()), BootFile(c.renderer, 0));
  }
}

// Cancel returns false even after the radio was changed, and the stored bytes stay exactly as they
// were.
TEST_F(BootDialogTest, CancelQuitsAndLeavesTheFileAsItWas) {
  const std::string old = BootFile(0, 0);
  WriteFileBytes(BootPath(), old);
  DialogScript script;
  // The stored renderer 0 pre-checks DirectDraw instead of the Direct3D default.
  script.Do([](cDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(kBootDirectDraw), 1) << "the stored choice"; });
  script.ClickItem(kBootDirect3D);
  script.ClickItem(kBootCancel);
  EXPECT_FALSE(RunBootDialog());
  EXPECT_EQ(ReadFileBytes(BootPath()), old);
}

TEST_F(BootDialogTest, EnglishChangesTheTextsButNotTheRadios) {
  g_SystemIni.English = 1;
  DialogScript script;
  script.Do([](cDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(kBootGroup), "Drawing mode");
    EXPECT_EQ(d.GetDlgItemText(kBootStart), "Start");
    EXPECT_EQ(d.GetDlgItemText(kBootCancel), "Cancel");
    EXPECT_EQ(d.GetDlgItemText(kBootNote), "Configure the detail settings at \"System.ini\".");
    EXPECT_EQ(d.GetDlgItemText(kBootNoAsk), "Do not ask this dialog again");
    EXPECT_EQ(d.GetDlgItemText(kBootDirect3D), "Direct3D");
    EXPECT_EQ(d.GetDlgItemText(kBootDirectDraw), "DirectDraw");
  });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(RunBootDialog());
}

// A System.ini value of 0 or 1 skips both the file and the dialog. The file holds noAsk 1, so
// m_bNoAsk staying 0 proves the file was not read.
TEST_F(BootDialogTest, ARendererFromSystemIniNeverReadsBootDat) {
  WriteFileBytes(BootPath(), BootFile(0, 1));
  for (int32_t renderer : {0, 1}) {
    SCOPED_TRACE(renderer);
    g_SystemIni.Direct3D = renderer;
    EXPECT_TRUE(RunBootDialog());  // no dialog: no script
    EXPECT_EQ(g_SystemIni.Direct3D, renderer);
    EXPECT_EQ(g_BootSetting.m_bNoAsk, 0) << "Boot.dat was not read";
  }
  EXPECT_TRUE(Logged("Renderer : DirectDraw (System.ini)"));
  EXPECT_TRUE(Logged("Renderer : Direct3D (System.ini)"));
}

TEST_F(BootDialogTest, AStrayRendererShowsAndRunsDirectDraw) {
  // 7 is neither 0 nor 1. It is shown as DirectDraw, run as 0 and written back as 0.
  WriteFileBytes(BootPath(), BootFile(7, 0));
  DialogScript script;
  script.Do([](cDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(kBootDirectDraw), 1); });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(RunBootDialog());
  EXPECT_EQ(g_SystemIni.Direct3D, 0);
  EXPECT_EQ(ReadFileBytes(BootPath()), BootFile(0, 0));
}

TEST_F(BootDialogTest, AFileOfANewerVersionIsKeptAndTheStartGoesOn) {
  // A file with version 837 is neither read nor overwritten. The dialog therefore starts from the
  // default 1, and exactly two log lines are added.
  const std::string newer = BootFile(0, 0, 837);
  WriteFileBytes(BootPath(), newer);
  const std::size_t before = ReportLines().size();
  DialogScript script;
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(RunBootDialog());
  EXPECT_EQ(g_SystemIni.Direct3D, 1) << "the newer file's choice is not read";
  EXPECT_EQ(ReadFileBytes(BootPath()), newer);
  EXPECT_EQ(ReportLines().size(), before + 2) << "the refused save, then the renderer";
}

// The renderer choice leaves no more room under its lowest control than above
// its highest (the picture shows nothing and does not count).
TEST(DialogTemplatesTest, TheRendererChoiceEndsAMarginBelowItsControls) {
  // FindDialogTemplate only finds templates that were registered first.
  RegisterBootTemplate();
  const cDialogTemplate& t = *FindDialogTemplate(kBootTemplate);
  // highest starts at the full height and lowest at 0, so any control narrows them. Example:
  // controls spanning y 7 to 120 in a height of 127 leave a bottom margin of 7, which must be at
  // most the top margin of 7.
  int32_t highest = t.cy, lowest = 0;
  for (const cDialogItemTemplate& item : t.items) {
    if (item.kind == eDialogItemKind::kPicture) continue;
    highest = std::min(highest, item.y);
    lowest = std::max(lowest, item.y + item.cy);
  }
  EXPECT_GE(t.cy - lowest, 0) << "every control inside";
  EXPECT_LE(t.cy - lowest, highest) << "the margin under the controls";
}

TEST(DialogTemplatesTest, HoldEveryIdTheirDialogsUse) {
  RegisterRankNameTemplate();
  RegisterBootTemplate();
  struct Case {
    uint16_t templateId;
    std::vector<uint16_t> ids;
  };
  const Case cases[] = {
      {kRankNameTemplate, {kRankNameLabel, kRankNameEdit, kRankNameOk, kRankNamePicture}},
      {kBootTemplate,
       {kBootStart, kBootCancel, kBootGroup, kBootDirect3D, kBootDirectDraw, kBootNote, kBootNoAsk, kBootPicture}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateId);
    const cDialogTemplate* t = FindDialogTemplate(c.templateId);
    ASSERT_NE(t, nullptr);
    for (uint16_t id : c.ids) {
      const bool found = std::any_of(t->items.begin(), t->items.end(),
                                     [id](const cDialogItemTemplate& item) { return item.wId == id; });
      EXPECT_TRUE(found) << id;
    }
    // Every listed id is found and the counts match, so with distinct listed ids each template
    // holds exactly these items and no others.
    EXPECT_EQ(t->items.size(), c.ids.size());
  }
  // The first test expects Start to have the focus when the dialog opens; here Start must be the
  // template's first item.
  EXPECT_EQ(FindDialogTemplate(kBootTemplate)->items.front().wId, kBootStart) << "Start has the focus";
}

}  // namespace
