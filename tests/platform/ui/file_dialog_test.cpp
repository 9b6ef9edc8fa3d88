/*
 * Tests the in-window file browser and the open and save dialogs built on it, inside a temporary
 * project folder that the fixture makes current. A DialogScript is filled with keys, typed text,
 * clicks and checks before the dialog call, and those steps run against the live cDialog while the
 * call blocks. The result is then checked in the caller's buffer and output list. Message boxes
 * the dialogs raise are caught by the fixture's answerer, which records their text and caption. It
 * replies from the queued answers, or with the type's safe default once none are left.
 */
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/mesbox/mesbox.h"
#include "platform/ui/confirm_exit.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/dialog_script.h"
#include "platform/ui/file_browser.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Filter in the double-NUL style of a label followed by its pattern list; test 71 shows that
// FirstFilterPatterns takes the patterns of the first pair, which SplitPatterns then splits at
// ';'.
constexpr const char kStageFilter[] = "StageFile ( *.stg4_*;*.rpl4_* )\0*.stg4_*;*.rpl4_*\0";
constexpr const char kReplayFilter[] = "ReplayFile ( *.rpl4_836 )\0*.rpl4_836\0";
// Control ids of the browser's name edit and its file list, used to look the items up in the
// running dialog.
constexpr uint16_t kBrowserEdit = 1152;
constexpr uint16_t kBrowserList = 1120;

// A test project as the current folder: stage files in mixed case, a replay,
// a text file, a folder, a name with a 0x5C trail byte in CP932 and one that
// CP932 cannot spell.
class FileDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The old current folder is kept for TearDown, and the switch makes relative paths such as
    // "data\\stg4\\" resolve inside the temporary folder.
    before_ = fs::current_path();
    fs::current_path(dir_.path());
    // Nine files in two trees. The stage folder holds case variants, a replay extension in mixed
    // case, a .txt that no filter matches, the two non-ASCII names and a file in sub.
    // user_data/rpl4 holds the replay that the save tests overwrite.
    for (const char8_t* name : {u8"data/stg4/a.stg4_000", u8"data/stg4/B.STG4_001", u8"data/stg4/b.stg4_000",
                                u8"data/stg4/c.Rpl4_836", u8"data/stg4/readme.txt", u8"data/stg4/表.stg4_000",
                                u8"data/stg4/\U0001F600.stg4_000", u8"data/stg4/sub/d.stg4_002",
                                u8"user_data/rpl4/old.rpl4_836"}) {
      const fs::path path = dir_.path() / fs::path(name);
      fs::create_directories(path.parent_path());
      WriteFileBytes(path, "x");
    }
    // Every box is appended to boxes and captions in order. answers is used from the front, and an
    // empty queue falls back to MesBoxSafeDefault, so a test that queues nothing still gets an
    // answer.
    SetMesBoxAnswerer([this](const std::string& text, const std::string& caption, unsigned type) {
      boxes.push_back(text);
      captions.push_back(caption);
      return answers.empty() ? MesBoxSafeDefault(type) : Take();
    });
  }
  void TearDown() override {
    // The answerer is cleared before the folder is restored, so no later box reaches this
    // fixture's members through the captured this.
    SetMesBoxAnswerer({});
    fs::current_path(before_);
    DialogFixture::TearDown();
  }
  // Removes and returns the oldest queued answer; the answerer calls it only after checking that
  // answers is not empty.
  int Take() {
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  // True when any recorded box text contains the given bytes; the match is byte by byte, so the
  // needle must use the same encoding as the box text.
  bool BoxSaid(const char* cp932) const {
    for (const std::string& box : boxes) {
      if (box.find(cp932) != std::string::npos) return true;
    }
    return false;
  }
  static std::string EditText(cDialog& d) { return d.GetDlgItemText(kBrowserEdit); }

  TempDir dir_;
  fs::path before_;
  std::vector<std::string> boxes, captions;
  std::vector<int> answers;
};

TEST_F(FileDialogTest, StageFilterListsStageAndReplayFilesInMixedCaseOnly) {
  cFileBrowser browser;
  browser.SetPatterns(SplitPatterns(FirstFilterPatterns(kStageFilter)));
  ASSERT_TRUE(browser.Open("data\\stg4\\"));
  std::vector<std::string> names;
  // Folders get a leading slash, so one expected list checks both kind and order.
  for (const cBrowserEntry& e : browser.Entries()) names.push_back((e.bFolder ? "/" : "") + e.name);
  // Folders come first, with ".." before sub, and then files in byte order, so 'B' sorts before
  // 'a'. readme.txt is filtered out and the name CP932 cannot spell is absent.
  EXPECT_EQ(names, (std::vector<std::string>{"/..", "/sub", "B.STG4_001", "a.stg4_000", "b.stg4_000", "c.Rpl4_836",
                                             "\x95\x5c.stg4_000"}));
  // The folder is reported relative to the current folder, without the trailing backslash that
  // Open was given.
  EXPECT_EQ(browser.RelativeFolder().value_or(""), "data\\stg4");
}

TEST_F(FileDialogTest, WildcardsMatchWithoutCaseAndByCharacter) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*.stg4_*", "A.STG4_001", true}, {"*.rpl4_*", "a.stg4_000", false}, {"?.txt", "\x95\x5c.txt", true},
               {"*", "", true},                  {"a*b", "ab", true},                 {"a?c", "ac", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match);
  }
  // Spaces around each piece are trimmed, and the empty pieces from ";;" and the trailing ';' are
  // dropped.
  EXPECT_EQ(SplitPatterns(" *.a ; *.b;;"), (std::vector<std::string>{"*.a", "*.b"}));
}

TEST_F(FileDialogTest, MissingInitialFolderOpensTheProjectFolder) {
  cFileBrowser browser;
  browser.SetPatterns({"*"});
  // A folder that does not exist still opens, falling back to the project folder ".".
  ASSERT_TRUE(browser.Open("nowhere\\"));
  EXPECT_EQ(browser.RelativeFolder().value_or(""), ".");
  ASSERT_TRUE(browser.Enter({"data", true, false}));
  // Going into data and back out through ".." must land on "." again, all without changing the
  // process's current folder.
  ASSERT_TRUE(browser.Enter({"..", true, true}));
  EXPECT_EQ(browser.RelativeFolder().value_or(""), ".");
  EXPECT_EQ(fs::current_path(), dir_.path()) << "the current folder never changes";
}

TEST_F(FileDialogTest, MultiSelectionGivesTheFolderAndNamesAndTheOutputList) {
  DialogScript script;
  script.Type("\"a.stg4_000\" \"b.stg4_000\"");
  script.Key(SDL_SCANCODE_RETURN);
  char buffer[260];
  std::vector<std::string> out;
  ASSERT_TRUE(OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, "data\\stg4\\", "open", kStageFilter,
                             "stg4_*;rpl4_*", true, &out));
  EXPECT_EQ(out, (std::vector<std::string>{"data\\stg4\\a.stg4_000", "data\\stg4\\b.stg4_000"}));
  // 33 bytes: "data\\stg4" (9) + NUL, "a.stg4_000" (10) + NUL, "b.stg4_000" (10) + NUL, and a
  // final NUL, so 9+1+10+1+10+1+1 = 33. In this layout the folder has no trailing backslash.
  EXPECT_EQ(std::string(buffer, 33), std::string("data\\stg4\0a.stg4_000\0b.stg4_000\0\0", 33));
}

TEST_F(FileDialogTest, ANameWithA5CTrailByteIsChosenIntactFromTheList) {
  DialogScript script;
  script.Key(SDL_SCANCODE_TAB, KMOD_LSHIFT);  // from the name edit back to the list
  script.Key(SDL_SCANCODE_END);
  // End selects the last line, which is the 0x5C-trail name because its lead byte sorts after
  // ASCII; selecting it copies the name to the edit whole.
  script.Do([](cDialog& d) { EXPECT_EQ(EditText(d), "\x95\x5c.stg4_000"); });
  script.Key(SDL_SCANCODE_RETURN);
  char buffer[260];
  std::vector<std::string> out;
  ASSERT_TRUE(OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, "data\\stg4\\", "open", kStageFilter,
                             "stg4_*;rpl4_*", false, &out));
  // The 0x5C byte must not be taken as a separator, so the buffer holds the folder and the whole
  // two-byte name.
  EXPECT_STREQ(buffer, "data\\stg4\\\x95\x5c.stg4_000");
  EXPECT_EQ(out, std::vector<std::string>{buffer});
}

TEST_F(FileDialogTest, FoldersOpenByDoubleClickAndTheirFilesAreChosen) {
  DialogScript script;
  script.Then([](cDialog& d) {
    cDialogItem* list = d.GetDlgItem(kBrowserList);
    EXPECT_EQ(list->lines.at(1), "[sub]");
    list->nSelected = 1;
    return true;
  });
  script.Do([](cDialog& d) {
    // A double click on the second line.
    const cDialogItem* list = d.GetDlgItem(kBrowserList);
    const POINT origin = d.ClientOrigin();
    // The y value is the list top, plus 2 for the rows' top margin, plus one row height, plus 2
    // more, which falls inside the second row; the last argument makes it a double click.
    DialogScript::PushClick(origin.x + list->rect.left + 10, origin.y + list->rect.top + 2 + d.Font()->RowHeight() + 2, 2);
  });
  // After entering sub, the list shrinks to its two lines.
  script.Do([](cDialog& d) { EXPECT_EQ(d.GetDlgItem(kBrowserList)->lines.size(), 2u) << "[..] and d.stg4_002"; });
  script.Key(SDL_SCANCODE_TAB);  // from the list to the name edit
  // Typed in upper case, though the file is d.stg4_002. The buffer is expected to hold the typed
  // spelling, with sub joined to the starting folder.
  script.Type("D.STG4_002");
  script.Key(SDL_SCANCODE_RETURN);
  char buffer[260];
  ASSERT_TRUE(OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, "data\\stg4\\", "open", kStageFilter, "", false,
                             nullptr));
  EXPECT_STREQ(buffer, "data\\stg4\\sub\\D.STG4_002");
}

TEST_F(FileDialogTest, TheListScrollsToKeepTheSelectedLineInView) {
  fs::create_directories(dir_.path() / "many");
  // Forty files, f100 to f139, so with ".." the list has 41 lines, more than one page shows.
  for (int i = 0; i < 40; ++i) WriteFileBytes(dir_.path() / "many" / ("f" + std::to_string(100 + i) + ".stg4_000"), "x");
  DialogScript script;
  script.Key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
  script.Key(SDL_SCANCODE_END);
  script.Do([](cDialog& d) {
    const cDialogItem& list = *d.GetDlgItem(kBrowserList);
    // Rows shown: the list height less 4 pixels of margin, divided by the row height.
    const int32_t shown = (list.rect.bottom - list.rect.top - 4) / d.Font()->RowHeight();
    EXPECT_EQ(list.nSelected, 40) << "[..] and forty files";
    // End must have scrolled: index 40 lies past the first page and must fall within nTop to nTop
    // + shown.
    EXPECT_GT(list.nTop, 0);
    EXPECT_LT(list.nSelected, list.nTop + shown);
    EXPECT_EQ(EditText(d), "f139.stg4_000");
  });
  script.Key(SDL_SCANCODE_HOME);
  script.Do([](cDialog& d) { EXPECT_EQ(d.GetDlgItem(kBrowserList)->nTop, 0); });
  script.Key(SDL_SCANCODE_ESCAPE);
  char buffer[260];
  // Escape cancels, so the call returns false; the folder is given here without a trailing
  // backslash.
  EXPECT_FALSE(OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, "many", "open", kStageFilter, "", false, nullptr));
}

TEST_F(FileDialogTest, OpenNeedsAnExistingFileAndCancelGivesFalseAndAnEmptyBuffer) {
  DialogScript script;
  script.Type("missing.stg4_000");
  script.Key(SDL_SCANCODE_RETURN);
  // Return on a name that does not exist keeps the dialog running and raises a box, which gets the
  // safe default because no answers are queued.
  script.Do([&](cDialog& d) {
    EXPECT_TRUE(d.IsRunning());
    EXPECT_TRUE(BoxSaid("ファイルが見つかりません"));
  });
  script.Key(SDL_SCANCODE_ESCAPE);
  char buffer[260] = "junk";
  EXPECT_FALSE(OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, "data\\stg4\\", "open", kStageFilter, "", false,
                              nullptr));
  // The buffer held "junk" before the call; a cancelled open clears it.
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(FileDialogTest, APathLongerThanTheBufferIsRefusedNeverCut) {
  DialogScript script;
  script.Type("a.stg4_000");
  script.Key(SDL_SCANCODE_RETURN);
  // The 20-byte buffer cannot hold the path with its NUL, so the dialog stays open and shows a box
  // instead of storing a shortened path.
  script.Do([&](cDialog& d) {
    EXPECT_TRUE(d.IsRunning());
    EXPECT_TRUE(BoxSaid("パスが長すぎます"));
  });
  script.Key(SDL_SCANCODE_ESCAPE);
  char buffer[20];  // "data\stg4\a.stg4_000" needs 21
  std::vector<std::string> out;
  EXPECT_FALSE(OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, "data\\stg4\\", "open", kStageFilter, "", false,
                              &out));
  // A refused path leaves both the output list and the buffer empty.
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(FileDialogTest, SaveKeepsTheNameAppendsTheExtensionAndAsksBeforeOverwriting) {
  DialogScript script;
  script.Do([](cDialog& d) { EXPECT_EQ(EditText(d), "old.rpl4_836") << "keep-name fills the edit"; });
  script.Key(SDL_SCANCODE_RETURN);  // exists: asked, answered No
  script.Do([&](cDialog& d) {
    EXPECT_TRUE(d.IsRunning());
    EXPECT_EQ(boxes.size(), 1u);
  });
  script.Key(SDL_SCANCODE_RETURN);  // asked again, answered Yes
  // The answers are set after the script but before the call, and the answerer reads them only
  // while the dialog runs.
  answers = {IDNO, IDYES};
  // The start name is used because the last argument keeps it: the whole path is given, and only
  // the name reaches the edit.
  char buffer[kSaveFileBufferSize] = "user_data\\rpl4\\old.rpl4_836";
  ASSERT_TRUE(SaveFileDialog(&g_MainWindow, buffer, "user_data\\rpl4\\", "save", kReplayFilter, "rpl4_836", true));
  EXPECT_STREQ(buffer, "user_data\\rpl4\\old.rpl4_836");
  EXPECT_EQ(boxes.size(), 2u);

  DialogScript fresh;
  fresh.Do([](cDialog& d) { EXPECT_EQ(EditText(d), ""); });
  fresh.Type("run1");
  fresh.Key(SDL_SCANCODE_RETURN);
  // "run1" gets ".rpl4_836" from the default extension, and since no such file exists no box is
  // shown.
  ASSERT_TRUE(SaveFileDialog(&g_MainWindow, buffer, "user_data\\rpl4\\", "save", kReplayFilter, "rpl4_836", false));
  EXPECT_STREQ(buffer, "user_data\\rpl4\\run1.rpl4_836");
  EXPECT_EQ(boxes.size(), 2u) << "a new file is not asked about";
}

// A face whose every character is an underscore: a mark on the line's last row
// only, where the installed Japanese fonts draw theirs.
class cUnderscoreFace final : public cGlyphFace {
 public:
  // The height is at least 2, so the mark row is never the glyph's only row.
  explicit cUnderscoreFace(int32_t height) : m_nHeight(std::max(2, height)) {}
  int32_t LineHeight() const override { return m_nHeight; }

 protected:
  bool Render(const char*, int32_t n, cGlyphMask* out) override {
    // Each character is half the height wide: height 16 and 3 characters give a 24-by-16 mask, and
    // only row 15 is covered.
    out->nWidth = n * m_nHeight / 2;
    out->nHeight = m_nHeight;
    out->covered.assign(static_cast<std::size_t>(out->nWidth * out->nHeight), 0);
    for (int32_t x = 0; x < out->nWidth; ++x) out->covered[static_cast<std::size_t>((m_nHeight - 1) * out->nWidth + x)] = 1;
    return true;
  }

 private:
  int32_t m_nHeight;
};

// The highlighted text's lowest row and the row under it, at the text's first
// column: the mark is the highlight's text colour and the highlight (or the
// focus frame) goes on below it, never the white of the background.
void ExpectMarkOnHighlight(const cDialog& d, int32_t x, int32_t textTop, const char* what) {
  SCOPED_TRACE(what);
  // The text's lowest pixel row: textTop 100 and line height 16 give row 115.
  const int32_t last = textTop + d.Font()->LineHeight() - 1;
  EXPECT_EQ(d.Layer().At(x, last), 0xFFFFFFFFu) << "the mark in the highlight's text colour";
  EXPECT_NE(d.Layer().At(x, last + 1), 0xFFFFFFFFu) << "the highlight ends right under the mark";
}

TEST_F(FileDialogTest, HighlightedTextKeepsItsLowestRow) {
  // Every font the dialogs make from here on draws only underscores, so the only text pixels sit
  // on each line's last row.
  SetGlyphFaceFactory([](const char*, int32_t height) { return std::make_unique<cUnderscoreFace>(height); });
  // The list's first line selected, the name in the edit selected whole.
  const auto listRowTop = [](cDialog& d) {
    const cDialogItem& list = *d.GetDlgItem(kBrowserList);
    return d.ClientOrigin().y + list.rect.top + 2;
  };
  const auto listTextX = [](cDialog& d) { return d.ClientOrigin().x + d.GetDlgItem(kBrowserList)->rect.left + 4; };
  DialogScript script;
  script.Do([&](cDialog& d) {
    const cDialogItem& edit = *d.GetDlgItem(kBrowserEdit);
    // Twelve characters are selected, the whole of "old.rpl4_836" taken from the kept name.
    ASSERT_EQ(edit.Selection().nEnd - edit.Selection().nStart, 12);
    const POINT origin = d.ClientOrigin();
    // The edit's text is centred vertically: an edit from 10 to 30 with line height 16 puts its
    // top at (40 - 16) / 2 = 12, plus the client origin.
    const int32_t textTop = origin.y + (edit.rect.top + edit.rect.bottom - d.Font()->LineHeight()) / 2;
    ExpectMarkOnHighlight(d, origin.x + edit.rect.left + 2, textTop, "the edit's selection");
    ExpectMarkOnHighlight(d, listTextX(d), listRowTop(d), "the list's selected line");
  });
  // Once the list has focus, its selected line also gets the focus frame, which the helper accepts
  // below the mark.
  script.Key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
  script.Do([&](cDialog& d) {
    ASSERT_EQ(d.FocusedId(), kBrowserList);
    ExpectMarkOnHighlight(d, listTextX(d), listRowTop(d), "the focused list's selected line");
  });
  script.Key(SDL_SCANCODE_ESCAPE);
  char buffer[kSaveFileBufferSize] = "user_data\\rpl4\\old.rpl4_836";
  EXPECT_FALSE(SaveFileDialog(&g_MainWindow, buffer, "user_data\\rpl4\\", "save", kReplayFilter, "rpl4_836", true));
}

TEST_F(FileDialogTest, ACancelledSaveKeepsTheStartName) {
  DialogScript script;
  script.Key(SDL_SCANCODE_ESCAPE);
  char buffer[kSaveFileBufferSize] = "start.rpl4_836";
  EXPECT_FALSE(SaveFileDialog(&g_MainWindow, buffer, "user_data\\rpl4\\", "save", kReplayFilter, "rpl4_836", true));
  // A cancelled save leaves the caller's buffer as it was, unlike a cancelled open, which clears
  // it.
  EXPECT_STREQ(buffer, "start.rpl4_836");
}

TEST_F(FileDialogTest, WildcardDefaultExtensionIsNotAppended) {
  // An unquoted name is trimmed, quoted names are split with their inner spaces kept, and a blank
  // string gives no names.
  EXPECT_EQ(ParseChosenNames("  name  "), std::vector<std::string>{"name"});
  EXPECT_EQ(ParseChosenNames("\"a b\" \"c\""), (std::vector<std::string>{"a b", "c"}));
  EXPECT_TRUE(ParseChosenNames("   ").empty());
  DialogScript script;
  script.Type("fresh");
  script.Key(SDL_SCANCODE_RETURN);
  char buffer[kSaveFileBufferSize] = {};
  // A default extension containing '*' is not appended, so "fresh" stays as typed.
  ASSERT_TRUE(SaveFileDialog(&g_MainWindow, buffer, "user_data\\rpl4\\", "save", kReplayFilter, "rpl4_*", false));
  EXPECT_STREQ(buffer, "user_data\\rpl4\\fresh");
}

TEST_F(FileDialogTest, ConfirmExitIsTrueOnYesOnly) {
  // One answer per call, in order: Yes, then No.
  answers = {IDYES, IDNO};
  EXPECT_TRUE(ConfirmExit(&g_MainWindow));
  EXPECT_FALSE(ConfirmExit(&g_MainWindow));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "終了しますか？\n");
  EXPECT_EQ(captions[0], "終了確認");
}

}  // namespace
