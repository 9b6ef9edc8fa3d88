// The file selection by kind over a test project: which files each kind
// lists, the title it shows, the suggested name the save offers, and the path
// the caller gets back after a choice or a cancel.

#include "app/dialogs/file_select_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ini/system_ini.h"
#include "core/mesbox/mesbox.h"
#include "core/text/cp932.h"
#include "platform/ui/dialog_script.h"
#include "platform/ui/frame_rect_host.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Ids of the file list and the name edit in the selection dialog.
constexpr uint16_t kSelectList = 1120;
constexpr uint16_t kSelectEdit = 1152;

// A replay copied among the stage files, a replay of an older data version
// beside the current one, and files of neither kind.
constexpr const char* kSelectProjectFiles[] = {
    "data/stg4/f01-1.stg4_000",         "data/stg4/c01-1.stg4_000",     "data/stg4/copied.rpl4_836",
    "data/stg4/readme.txt",             "user_data/rpl4/run.rpl4_836",  "user_data/rpl4/older.rpl4_835",
    "user_data/rpl4/note.txt",
};

// What the suggested replay name is made as: an absolute CP932 path, here
// 400 bytes under folders named 表 (0x95 0x5C: a trail byte that looks like a
// separator).
std::string LongSuggestion(const std::string& name) {
  // Worked example for a 32-byte name: 3-byte folder steps are added while the length stays at
  // most 363, which ends at 364. Then 400-32-1-364 = 3 'd' bytes and "/" give 368, and the name
  // brings the total to exactly 400.
  std::string path = "/";
  while (path.size() + 3 + name.size() + 2 <= 400) path += "\x95\x5C/";
  path += std::string(400 - name.size() - 1 - path.size(), 'd') + "/";
  return path + name;
}

class FileSelectDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    before_ = fs::current_path();
    fs::current_path(dir_.path());
    for (const char* name : kSelectProjectFiles) {
      fs::create_directories((dir_.path() / name).parent_path());
      WriteFileBytes(dir_.path() / name, "x");
    }
    // Each message box is recorded with its caption. It is answered from answers_ in order, and
    // once those run out, MesBoxSafeDefault decides the answer.
    SetMesBoxAnswerer([this](const std::string& text, const std::string& caption, unsigned type) {
      boxes_.push_back(text);
      boxCaptions_.push_back(caption);
      if (answers_.empty()) return MesBoxSafeDefault(type);
      const int answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    });
  }
  void TearDown() override {
    // The answerer captures this, so it is removed before the fixture goes away.
    SetMesBoxAnswerer({});
    g_SystemIni = cSystemIni{};
    fs::current_path(before_);
    DialogFixture::TearDown();
  }

  TempDir dir_;
  fs::path before_;
  std::vector<std::string> boxes_, boxCaptions_;
  std::vector<int> answers_;
};

// The files of the list (folders and ".." left out), in its order.
std::vector<std::string> ListedFiles(cDialog& dialog) {
  std::vector<std::string> files;
  const cDialogItem* list = dialog.GetDlgItem(kSelectList);
  if (list == nullptr) return files;
  for (const std::string& line : list->lines) {
    if (!line.starts_with("[")) files.push_back(line);
  }
  return files;
}

// The host is cast without a check, on the assumption that it is a cFrameRectHost. The boot dialog
// test checks the same thing with dynamic_cast.
std::string Caption(cDialog& dialog) { return static_cast<const cFrameRectHost*>(dialog.Host())->Title(); }

// Kinds 0, 1 and 2 are stage open, replay open and replay save. Cancelling an open clears a
// "stale" start path, while cancelling a save keeps the suggestion as given.
TEST_F(FileSelectDialogTest, EachKindListsItsFilesAndGivesBackARelativePath) {
  const std::vector<std::string> stages = {"c01-1.stg4_000", "f01-1.stg4_000"};
  const std::vector<std::string> replays = {"older.rpl4_835", "run.rpl4_836"};
  const std::vector<std::string> current = {"run.rpl4_836"};
  // With the 300-byte name, the edit opens empty and a cancel returns "/p/" plus the name
  // unchanged.
  const std::string tooLongName(300, 'n');
  ASSERT_EQ(LongSuggestion("f01__2000__01_01__00_00.rpl4_836").size(), 400u);
  struct Case {
    const char* what;
    int32_t kind;
    int32_t english;
    std::string start;
    std::string title;                  // UTF-8
    std::vector<std::string> listed;
    std::string offered;                // the edit's text when it opens
    const char8_t* typed;               // replaces the offered name; null: nothing typed
    std::vector<SDL_Scancode> keys;
    std::vector<int> answers;           // to the boxes, in turn
    int32_t result;
    std::string path;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"open stage: stage files only although a replay is there; cancel", 0, 0, "stale", Utf8(u8"ステージファイルの読み込み"),
       stages, "", nullptr, {SDL_SCANCODE_ESCAPE}, {}, 0, "", 0},
      {"open stage: chosen", 0, 0, "", Utf8(u8"ステージファイルの読み込み"), stages, "", u8"f01-1.stg4_000",
       {SDL_SCANCODE_RETURN}, {}, 1, "data\\stg4\\f01-1.stg4_000", 0},
      {"open replay: every replay version; cancel", 1, 0, "stale", Utf8(u8"リプレイファイルの読み込み"), replays, "",
       nullptr, {SDL_SCANCODE_ESCAPE}, {}, 0, "", 0},
      {"open replay: chosen", 1, 0, "", Utf8(u8"リプレイファイルの読み込み"), replays, "", u8"older.rpl4_835",
       {SDL_SCANCODE_RETURN}, {}, 1, "user_data\\rpl4\\older.rpl4_835", 0},
      {"save: the name part of a 400-byte absolute path", 2, 0, LongSuggestion("f01__2000__01_01__00_00.rpl4_836"),
       Utf8(u8"リプレイファイルの保存"), current, "f01__2000__01_01__00_00.rpl4_836", nullptr, {SDL_SCANCODE_RETURN},
       {}, 1, "user_data\\rpl4\\f01__2000__01_01__00_00.rpl4_836", 0},
      {"save: an existing name asks, yes", 2, 0, LongSuggestion("run.rpl4_836"), Utf8(u8"リプレイファイルの保存"),
       current, "run.rpl4_836", nullptr, {SDL_SCANCODE_RETURN}, {IDYES}, 1, "user_data\\rpl4\\run.rpl4_836", 1},
      {"save: an existing name asks, no, then cancel", 2, 0, LongSuggestion("run.rpl4_836"),
       Utf8(u8"リプレイファイルの保存"), current, "run.rpl4_836", nullptr, {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE},
       {IDNO}, 0, LongSuggestion("run.rpl4_836"), 1},
      {"save: a bare name gets the replay extension", 2, 0, LongSuggestion("run.rpl4_836"),
       Utf8(u8"リプレイファイルの保存"), current, "run.rpl4_836", u8"mine", {SDL_SCANCODE_RETURN}, {}, 1,
       "user_data\\rpl4\\mine.rpl4_836", 0},
      {"save: a name part that does not fit is not offered", 2, 0, "/p/" + tooLongName, Utf8(u8"リプレイファイルの保存"),
       current, "", nullptr, {SDL_SCANCODE_ESCAPE}, {}, 0, "/p/" + tooLongName, 0},
      {"English: open stage", 0, 1, "", "load stage file", stages, "", nullptr, {SDL_SCANCODE_ESCAPE}, {}, 0, "", 0},
      {"English: open replay", 1, 1, "", "load replay file", replays, "", nullptr, {SDL_SCANCODE_ESCAPE}, {}, 0, "", 0},
      {"English: save, asked under the English title", 2, 1, "run.rpl4_836", "save replay file", current,
       "run.rpl4_836", nullptr, {SDL_SCANCODE_RETURN}, {IDYES}, 1, "user_data\\rpl4\\run.rpl4_836", 1},
  };
  // Language, boxes and answers are reset each round so that no case sees another's boxes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_SystemIni.English = c.english;
    boxes_.clear();
    boxCaptions_.clear();
    answers_ = c.answers;
    DialogScript script;
    script.Do([&c](cDialog& d) {
      EXPECT_EQ(Caption(d), c.title);
      EXPECT_EQ(ListedFiles(d), c.listed);
      EXPECT_EQ(d.GetDlgItemText(kSelectEdit), c.offered);
    });
    // Typed text replaces the offered name. For example, "mine" becomes mine.rpl4_836 in the
    // replay folder.
    if (c.typed != nullptr) script.Type(Utf8(c.typed));
    for (SDL_Scancode key : c.keys) script.Key(key);
    std::string path = c.start;
    EXPECT_EQ(cFileSelectDialog(&path, c.kind).DoModal(), c.result);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(boxes_.size(), c.boxes);
    // Every box is asked under the dialog's own title, compared after converting CP932 to UTF-8.
    for (const std::string& caption : boxCaptions_) EXPECT_EQ(Cp932ToUtf8Lossy(caption), c.title);
  }
}

// Kinds -1 and 3 lie outside 0 to 2. DoModal returns 0 and leaves the path untouched. The script
// is marked dry, and RanDry must stay false, which the message reads as no dialog having run.
TEST_F(FileSelectDialogTest, AnUnknownKindOpensNothingAndKeepsThePath) {
  DialogScript script;
  script.ExpectDry();
  for (const int32_t kind : {-1, 3}) {
    SCOPED_TRACE(kind);
    std::string path = "user_data\\rpl4\\a.rpl4_836";
    EXPECT_EQ(cFileSelectDialog(&path, kind).DoModal(), 0);
    EXPECT_EQ(path, "user_data\\rpl4\\a.rpl4_836");
  }
  EXPECT_FALSE(script.RanDry()) << "no dialog ran";
}

}  // namespace
