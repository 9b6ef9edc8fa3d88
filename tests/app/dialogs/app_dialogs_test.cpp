// RunFileSelectDialog's replay save: the suggested name is offered in the
// replay folder and kept after a cancel.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/dialogs/app_dialogs.h"
#include "app/ini/system_ini.h"
#include "platform/ui/dialog_script.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test runs with an empty temporary folder as its working directory, and user_data/rpl4 is
// made beforehand, so relative paths such as "user_data\\rpl4\\..." resolve inside it.
class AppDialogsSaveTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    before_ = fs::current_path();
    fs::create_directories(dir_.path() / "user_data/rpl4");
    fs::current_path(dir_.path());
  }
  void TearDown() override {
    // The previous working directory is put back so that later tests do not run inside this test's
    // folder.
    fs::current_path(before_);
    DialogFixture::TearDown();
  }
  TempDir dir_;
  fs::path before_;
};

TEST_F(AppDialogsSaveTest, TheSuggestedReplayNameIsOfferedAndKeptAfterACancel) {
  struct Case {
    SDL_Scancode key;
    int32_t result;
  };
  // Escape cancels and returns 0, and Return accepts the offered name and returns 1. In both cases
  // the caller's path comes back exactly as given.
  for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, 0}, Case{SDL_SCANCODE_RETURN, 1}}) {
    SCOPED_TRACE(c.result);
    DialogScript script;
    // The edit shows only the name part of the suggested path, without the user_data\\rpl4
    // folders.
    script.Do([](cDialog& d) { EXPECT_EQ(d.GetDlgItemText(1152), "a_20000101.rpl4_836"); });
    script.Key(c.key);
    std::string path = "user_data\\rpl4\\a_20000101.rpl4_836";
    EXPECT_EQ(RunFileSelectDialog(kFileSelectSaveReplay, path), c.result);
    EXPECT_EQ(path, "user_data\\rpl4\\a_20000101.rpl4_836");
  }
}

}  // namespace
