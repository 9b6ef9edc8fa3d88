// The ranking name entry: which name it edits, what typing stores, and that
// its items fit the small client it is given, with OK under the pointer.

#include "app/dialogs/rank_name_dialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/dialogs/app_dialogs.h"
#include "app/ini/system_ini.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "platform/ui/dialog_script.h"
#include "records/options/option_data.h"
#include "stage/objects/stage_play.h"

namespace {

// The fixture saves the game mode and the options name, then sets mode 5 and the name "old", so
// each test starts from the same target and the same text. TearDown puts both back.
class RankNameDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    savedMode_ = g_SceneManager.m_nGameMode;
    savedName_ = g_OptionData.m_strRankingName;
    // Mode 5 makes RankNameTarget pick the options name, as the first case below shows. Tests that
    // set no mode therefore edit g_OptionData.
    g_SceneManager.m_nGameMode = 5;
    g_OptionData.m_strRankingName = "old";
  }
  void TearDown() override {
    g_SceneManager.m_nGameMode = savedMode_;
    g_OptionData.m_strRankingName = savedName_;
    // English is not saved, only reset to 0, because the layout test sets it to 1.
    g_SystemIni.English = 0;
    DialogFixture::TearDown();
  }
  int32_t savedMode_ = 0;
  std::string savedName_;
};

TEST_F(RankNameDialogTest, TheTargetIsTheOptionsNameTheSceneNameOrNone) {
  auto scene = std::make_unique<cSceneStagePlay>();
  scene->m_strRankName = "scn";
  struct Case {
    const char* what;
    int32_t gameMode;
    bool live;
    std::string* expected;
  };
  // Mode 5 picks the options name even while a scene is live. Mode 2 with a live scene picks the
  // scene's name. Mode 2 with no scene gives no target at all.
  const Case cases[] = {
      {"options", 5, true, &g_OptionData.m_strRankingName},
      {"stage", 2, true, &scene->m_strRankName},
      {"neither", 2, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_SceneManager.m_nGameMode = c.gameMode;
    // Both scene pointers are set together. The manager's pointer and the global one are read as a
    // pair.
    g_SceneManager.m_lpStagePlay = c.live ? scene.get() : nullptr;
    g_lpSceneStagePlay = c.live ? scene.get() : nullptr;
    EXPECT_EQ(RankNameTarget(), c.expected);
    // OK with nothing typed keeps every name as it was.
    DialogScript script;
    script.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(RunRankNameDialog(), 1);
    EXPECT_EQ(g_OptionData.m_strRankingName, "old");
    EXPECT_EQ(scene->m_strRankName, "scn");
  }
  // The scene is freed when the test ends, so both globals are cleared here. Otherwise later tests
  // would see a dangling scene.
  g_SceneManager.m_lpStagePlay = nullptr;
  g_lpSceneStagePlay = nullptr;
}

TEST_F(RankNameDialogTest, StartsWithTheOldNameSelectedAndStoresWhatIsTyped) {
  DialogScript script;
  script.Do([](cDialog& d) {
    EXPECT_EQ(d.FocusedId(), kRankNameEdit);
    EXPECT_EQ(d.GetDlgItemText(kRankNameEdit), "old");
    const cEditSelection sel = d.GetDlgItem(kRankNameEdit)->Selection();
    EXPECT_EQ(sel.nStart, 0);
    // All three bytes of "old" are selected (0 to 3), so typing replaces the old name instead of
    // appending to it.
    EXPECT_EQ(sel.nEnd, 3);
  });
  script.Type("xyzw");  // the fourth character is refused
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(RunRankNameDialog(), 1);
  // "xyz" replaced the selected "old", and the 3-character limit dropped the "w".
  EXPECT_EQ(g_OptionData.m_strRankingName, "xyz");
}

TEST_F(RankNameDialogTest, TypedTextIsStoredAsCp932AndUnspellableCharactersAreRefused) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  // The three hiragana are stored as two CP932 bytes each, 6 bytes in all, yet only 3 characters.
  // The Hangul syllable has no CP932 form, so it is refused and only "ab" is stored.
  const Case cases[] = {
      {Utf8(u8"あいう"), "\x82\xa0\x82\xa2\x82\xa4"},
      {Utf8(u8"a가b"), "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The name is reset on each pass because the previous case's OK stored a new one.
    g_OptionData.m_strRankingName = "old";
    DialogScript script;
    script.Type(c.typed);
    script.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(RunRankNameDialog(), 1);
    EXPECT_EQ(g_OptionData.m_strRankingName, c.stored);
  }
}

TEST_F(RankNameDialogTest, EscapeStaysAndACloseEndsWithZeroAndTheNameUntouched) {
  DialogScript script;
  script.Type("q");
  // Escape does not end the dialog. Only closing the window ends it, with 0 and without storing
  // the typed "q".
  script.Key(SDL_SCANCODE_ESCAPE);
  script.Do([](cDialog& d) { EXPECT_TRUE(d.IsRunning()); });
  script.CloseWindow();
  EXPECT_EQ(RunRankNameDialog(), 0);
  EXPECT_EQ(g_OptionData.m_strRankingName, "old");
}

TEST_F(RankNameDialogTest, ItemsFitTheClientOkIsUnderThePointerAndEnglishRelabels) {
  for (int32_t english : {0, 1}) {
    SCOPED_TRACE(english);
    g_SystemIni.English = english;
    DialogScript script;
    script.Do([english](cDialog& d) {
      RECT client{};
      ASSERT_TRUE(d.GetClientRect(&client));
      // The client is 100 by 100 in both languages. Each item's rectangle must lie inside it.
      EXPECT_EQ(client.right - client.left, 100);
      EXPECT_EQ(client.bottom - client.top, 100);
      for (uint16_t id : {kRankNameLabel, kRankNameEdit, kRankNameOk, kRankNamePicture}) {
        SCOPED_TRACE(id);
        const cDialogItem* item = d.GetDlgItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_GE(item->rect.left, 0);
        EXPECT_GE(item->rect.top, 0);
        EXPECT_LE(item->rect.right, 100);
        EXPECT_LE(item->rect.bottom, 100);
      }
      EXPECT_TRUE(PointerOverItem(d, kRankNameOk));
      EXPECT_EQ(d.GetDlgItemText(kRankNameLabel), english == 1 ? "     Name" : "登録名(3文字まで)");
    });
    script.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(RunRankNameDialog(), 1);
  }
}

}  // namespace
