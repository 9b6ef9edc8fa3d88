/*
 * Tests the modal dialog with three dialogs built on it: a name entry whose edit is bound to a
 * string, a start-up dialog whose radio buttons and check box are bound to integers, and a
 * template that only shows the marks. Each test builds a dialog, queues steps on a DialogScript
 * and then calls DoModal, which runs the steps from its loop whenever it idles. Afterwards the
 * test checks the result and the bound values. A step that pushes events and the step that checks
 * their effect are kept separate, so the loop dispatches the events in between. The tests share
 * the global main window and the registered templates, and the boot template can be registered by
 * either of two tests.
 */
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>

#include "core/mesbox/mesbox_types.h"
#include "platform/input/virtual_keys.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/edit.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/dialog_script.h"

namespace {

// The template id and its item ids; the controls below attach by these ids, so they must match the
// items registered in RegisterNameTemplate.
constexpr uint16_t kNameTemplate = 9102;
constexpr uint16_t kNameLabel = 1007;
constexpr uint16_t kNameEdit = 1003;
constexpr uint16_t kNameOk = 1000;
constexpr uint16_t kNamePicture = 1075;

// Called from NameDialogTest::SetUp and the hiding-registry test, so every dialog built from
// kNameTemplate finds its template; the picture item gives KeyRecorder an item to attach to.
void RegisterNameTemplate() {
  RegisterDialogTemplate(kNameTemplate,
                         {"", WS_POPUP | DS_MODALFRAME, 110, 65, 9, "ＭＳ Ｐゴシック",
                          {{kNameLabel, eDialogItemKind::kLabel, "登録名(3文字まで)", 7, 7, 96, 10},
                           {kNameEdit, eDialogItemKind::kEdit, "", 7, 20, 96, 14, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
                           {kNameOk, eDialogItemKind::kDefPushButton, "OK", 30, 42, 50, 14, WS_TABSTOP},
                           {kNamePicture, eDialogItemKind::kPicture, "", 0, 0, 10, 10}}});
}

// Keys the dialog passes to its controls, with the edit's caret at that time.
class KeyRecorder : public cControl {
 public:
  // A canvas control on the picture item, so it receives the keys the dialog passes on to its
  // controls.
  KeyRecorder() : cControl(kControlCanvas) {}
  void OnKeyDown(int32_t vk, LPARAM, bool) override {
    const cDialogItem* edit = m_lpOwner->GetDlgItem(kNameEdit);
    // -1 stands for a missing edit item; reading the caret here shows whether the edit handled the
    // key before this control saw it.
    keys.push_back({vk, edit != nullptr ? edit->nCaret : -1});
  }
  struct Seen {
    int32_t vk;
    int32_t caret;
  };
  std::vector<Seen> keys;
};

// The ranking name entry: three characters on one line, OK the only way out.
class NameDialog : public cDialog {
 public:
  explicit NameDialog(std::string* name) : cDialog(kNameTemplate, &g_MainWindow, &g_WindowRegistry) {
    // Binds the edit to the caller's string; the tests show it keeps at most three characters, a
    // double-byte one counting as one.
    m_Edit.SetParam({kNameEdit, name, 4, 3, 1, 1});
  }
  // The controls are attached and added before WriteControls, so the bound string reaches the
  // edit; focus and selection come after the text is in place, so the first typed character
  // replaces the whole old name.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnInitDialog(wParam, lParam);
    m_Edit.Attach(this);
    AddControl(&m_Edit);
    m_Keys.Attach(this, kNamePicture);
    AddControl(&m_Keys);
    WriteControls();
    SetFocusItem(kNameEdit);
    // INT_MAX selects to the end whatever the text's length.
    SetEditSel(kNameEdit, 0, INT_MAX);
    m_bInitialized = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // A zero from PreCommand drops the command before it is recorded.
    if (PreCommand(wParam) == 0) return;
    cDialog::OnCommand(wParam, lParam);
    // Every command that gets this far is recorded, including the edit's change notices, so tests
    // that check the list clear it first.
    commands.push_back(LOWORD(wParam));
    if (LOWORD(wParam) == kNameOk) {
      // Only OK reads the edit back into the string; every other way out ends with 0 and leaves
      // the string as it was.
      ReadControls();
      End(1);
    }
  }
  cEdit m_Edit;
  KeyRecorder m_Keys;
  std::vector<uint32_t> commands;
};

class NameDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    // The base setup creates the main window before the template is registered.
    DialogFixture::SetUp();
    RegisterNameTemplate();
  }
  static std::string EditText(cDialog& dialog) { return dialog.GetDlgItemText(kNameEdit); }
};

// With the old name "old" selected as 0..3, typing "abcd" replaces it, and the fourth letter is
// refused, leaving the caret and anchor at 3.
TEST_F(NameDialogTest, StartsSelectedAndKeepsThreeCharactersWithTheCaret) {
  std::string name = "old";
  NameDialog dialog(&name);
  DialogScript script;
  script.Do([](cDialog& d) {
    EXPECT_EQ(d.FocusedId(), kNameEdit);
    const cEditSelection sel = d.GetDlgItem(kNameEdit)->Selection();
    EXPECT_EQ(sel.nStart, 0);
    EXPECT_EQ(sel.nEnd, 3) << "typing replaces the old name";
    EXPECT_TRUE(SDL_IsTextInputActive()) << "text input is on while the edit has the focus";
  });
  script.Type("abcd");
  script.Do([](cDialog& d) {
    EXPECT_EQ(EditText(d), "abc");
    EXPECT_EQ(d.GetDlgItem(kNameEdit)->nCaret, 3);
    EXPECT_EQ(d.GetDlgItem(kNameEdit)->nAnchor, 3);
  });
  script.Key(SDL_SCANCODE_RETURN);
  // Return presses the default OK button, so DoModal gives 1 and the string holds the edit's text.
  EXPECT_EQ(dialog.DoModal(0), 1);
  EXPECT_EQ(name, "abc");
  EXPECT_FALSE(dialog.IsRunning());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(NameDialogTest, TypedJapaneseIsStoredAsCp932) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Type(Utf8(u8"あいう"));
  // After three characters the edit is full, so this commit changes nothing.
  script.Type(Utf8(u8"え"));  // a fourth character is refused
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
  EXPECT_EQ(name, "\x82\xa0\x82\xa2\x82\xa4");
}

// A name stored elsewhere longer than the three characters: the edit's
// limits hold for the text the dialog writes into it, as for a typed one.
TEST_F(NameDialogTest, AStoredNameTooLongShowsAndStoresCut) {
  const struct {
    const char* stored;
    const char* kept;
  } cases[] = {
      {"ABCDEFG", "ABC"},
      {"\x96\xbc\x91\x4f" "ABC", "\x96\xbc\x91\x4f" "A"},  // double-byte characters count one
  };
  // Each case gets a fresh dialog and script, because a script's steps are consumed by one
  // DoModal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    std::string name = c.stored;
    NameDialog dialog(&name);
    DialogScript script;
    script.Do([&](cDialog& d) { EXPECT_EQ(EditText(d), c.kept); });
    script.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(dialog.DoModal(0), 1);
    EXPECT_EQ(name, c.kept);
  }
}

TEST_F(NameDialogTest, CharactersCp932LacksAreRefused) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  // Type keeps the continuation bytes together, so the four-byte emoji arrives as one text event
  // between "a" and "b".
  script.Type("a\xf0\x9f\x98\x80" "b");  // an emoji between two letters
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
  EXPECT_EQ(name, "ab");
}

// "q" replaces the selected "xyz" in the edit only; since the window's close ends the dialog with
// 0, nothing is read back.
TEST_F(NameDialogTest, EscapeLeavesItOpenAndCloseEndsWithZeroLeavingTheString) {
  std::string name = "xyz";
  NameDialog dialog(&name);
  DialogScript script;
  // The edit's notices of the texts set while it opened come first.
  script.Do([&](cDialog&) { dialog.commands.clear(); });
  script.Type("q");
  script.Key(SDL_SCANCODE_ESCAPE);
  script.Do([&](cDialog& d) {
    EXPECT_TRUE(d.IsRunning()) << "no control has IDCANCEL";
    EXPECT_EQ(dialog.commands, (std::vector<uint32_t>{kNameEdit, IDCANCEL}));
  });
  script.CloseWindow();
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_EQ(name, "xyz");
}

// While a composition is open, Return goes to the input method and does not press OK; once the
// commit ends the composition, the next Return does.
TEST_F(NameDialogTest, ReturnWhileComposingBelongsToTheInputMethod) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Compose(Utf8(u8"か"));
  script.Key(SDL_SCANCODE_RETURN);
  script.Do([](cDialog& d) {
    EXPECT_TRUE(d.IsRunning()) << "OK was not pressed";
    EXPECT_TRUE(d.IsComposing());
  });
  script.Commit(Utf8(u8"か"));
  script.Do([](cDialog& d) { EXPECT_FALSE(d.IsComposing()); });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
  EXPECT_EQ(name, "\x82\xa9");
}

// The label and picture are not tab stops, so Tab from the edit reaches OK, and Shift+Tab goes
// back to the edit.
TEST_F(NameDialogTest, TabMovesTheFocusAndShiftTabBack) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Key(SDL_SCANCODE_TAB);
  script.Do([](cDialog& d) { EXPECT_EQ(d.FocusedId(), kNameOk); });
  script.Key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
  script.Do([&](cDialog& d) {
    EXPECT_EQ(d.FocusedId(), kNameEdit);
    EXPECT_TRUE(dialog.m_Keys.keys.empty()) << "Tab only moves the focus";
  });
  script.Key(SDL_SCANCODE_TAB);
  // With OK focused, Space presses it and DoModal returns 1.
  script.Key(SDL_SCANCODE_SPACE);  // presses the focused button
  EXPECT_EQ(dialog.DoModal(0), 1);
}

// After "ab" the caret is at 2; Left moves it to 1 before KeyRecorder sees the key, and Home moves
// it to 0.
TEST_F(NameDialogTest, NavigationKeysReachTheControlsAfterTheEdit) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Type("ab");
  script.Key(SDL_SCANCODE_LEFT);
  script.Key(SDL_SCANCODE_PAGEUP);
  script.Key(SDL_SCANCODE_PAGEDOWN);
  script.Key(SDL_SCANCODE_HOME);
  script.Do([&](cDialog&) {
    const auto& keys = dialog.m_Keys.keys;
    // Return is pressed only after this step, so exactly the four navigation keys are recorded.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].vk, VK_LEFT);
    EXPECT_EQ(keys[0].caret, 1) << "the edit moved its caret first";
    EXPECT_EQ(keys[1].vk, VK_PRIOR);
    EXPECT_EQ(keys[2].vk, VK_NEXT);
    EXPECT_EQ(keys[3].vk, VK_HOME);
    EXPECT_EQ(keys[3].caret, 0);
  });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
}

// The edit holds CP932 bytes, so in "aあ" the second character spans offsets 1 to 3; Left from 3
// lands on 1 rather than 2, and Shift+Right selects the whole character.
TEST_F(NameDialogTest, EditKeysKeepCaretOnCharacterStarts) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Type(Utf8(u8"aあ"));
  script.Key(SDL_SCANCODE_LEFT);
  script.Do([](cDialog& d) { EXPECT_EQ(d.GetDlgItem(kNameEdit)->nCaret, 1); });
  script.Key(SDL_SCANCODE_RIGHT, KMOD_LSHIFT);
  script.Do([](cDialog& d) {
    EXPECT_EQ(d.GetDlgItem(kNameEdit)->Selection().nStart, 1);
    EXPECT_EQ(d.GetDlgItem(kNameEdit)->Selection().nEnd, 3);
  });
  script.Key(SDL_SCANCODE_BACKSPACE);
  script.Do([](cDialog& d) { EXPECT_EQ(EditText(d), "a"); });
  script.Key(SDL_SCANCODE_HOME);
  script.Key(SDL_SCANCODE_DELETE);
  script.Do([](cDialog& d) { EXPECT_EQ(EditText(d), ""); });
  script.Type("xy");
  // Ctrl+A selects "xy", Ctrl+X cuts it, the first Ctrl+V restores it, and the second would exceed
  // three characters.
  script.Key(SDL_SCANCODE_A, KMOD_LCTRL);
  script.Key(SDL_SCANCODE_X, KMOD_LCTRL);
  script.Do([](cDialog& d) { EXPECT_EQ(EditText(d), ""); });
  script.Key(SDL_SCANCODE_V, KMOD_LCTRL);
  script.Key(SDL_SCANCODE_V, KMOD_LCTRL);
  script.Do([](cDialog& d) { EXPECT_EQ(EditText(d), "xy") << "a paste needing a second line is refused whole"; });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
  EXPECT_EQ(name, "xy");
}

TEST_F(NameDialogTest, AClickPutsTheCaretAtTheNearestCharacterStart) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Type("abc");
  script.Do([](cDialog& d) {
    const cDialogItem& edit = *d.GetDlgItem(kNameEdit);
    const POINT origin = d.ClientOrigin();
    // Box glyphs are half a line high in width; with a line height of 12, a letter is 6 wide.
    const int32_t letter = d.Font()->LineHeight() / 2;  // box glyphs
    // Just before the middle of "c": the caret goes before it.
    DialogScript::PushClick(origin.x + edit.rect.left + 2 + 2 * letter + letter / 2 - 1, origin.y + edit.rect.top + 4);
  });
  // With letters 6 wide, "c" spans 14 to 20 past the edit's 2-pixel inset and the click lands at
  // 16, left of its middle at 17, so the caret and anchor both go to 2.
  script.Do([](cDialog& d) {
    EXPECT_EQ(d.GetDlgItem(kNameEdit)->nCaret, 2);
    EXPECT_EQ(d.GetDlgItem(kNameEdit)->nAnchor, 2);
  });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
}

// A nested DoModal on the running dialog gives 0 at once, and the outer loop goes on to the
// Return.
TEST_F(NameDialogTest, DoModalWhileRunningGivesZero) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Do([](cDialog& d) { EXPECT_EQ(d.DoModal(0), 0); });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
}

// With no steps queued, the first idle ask finds the script dry and the dialog ends with 0;
// ExpectDry keeps the script's destructor from reporting it.
TEST_F(NameDialogTest, AScriptThatRunsDryEndsTheDialog) {
  std::string name = "keep";
  NameDialog dialog(&name);
  DialogScript script;
  script.ExpectDry();
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_TRUE(script.RanDry());
  EXPECT_EQ(name, "keep");
}

// Each dialog and script lives in its own block, so the first script is unhooked before the second
// is made.
TEST_F(NameDialogTest, TheEndHookSeesTheClosedDialogAndItsResult) {
  struct Seen {
    uint16_t id;
    int32_t result;
    bool running;
  };
  std::vector<Seen> seen;
  SetDialogEndHook([&](cDialog& d, int32_t result) { seen.push_back({d.m_wId, result, d.IsRunning()}); });
  std::string name;
  {
    NameDialog dialog(&name);
    DialogScript script;
    script.Type("ab");
    script.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(dialog.DoModal(0), 1);
  }
  {
    NameDialog dialog(&name);
    DialogScript script;
    script.CloseWindow();
    EXPECT_EQ(dialog.DoModal(0), 0);
  }
  SetDialogEndHook(nullptr);
  ASSERT_EQ(seen.size(), 2u);
  // The hook gets the dialog's m_wId, which is the template id the dialog was built from.
  EXPECT_EQ(seen[0].id, kNameTemplate);
  EXPECT_EQ(seen[0].result, 1);
  EXPECT_EQ(seen[1].result, 0);
  EXPECT_TRUE(!seen[0].running && !seen[1].running) << "the loop has ended when the hook runs";
}

// A quit posted during the dialog ends it with 0; the WM_QUIT message, with its exit code 5, stays
// queued for the outer loop.
TEST_F(NameDialogTest, QuitEndsTheDialogAndStaysForTheOuterLoop) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Do([](cDialog&) { PostQuitMessage(5); });
  EXPECT_EQ(dialog.DoModal(0), 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, false));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
}

// The window procedure returns twice its wParam, so a send with 21 must come back as 42; handled
// is captured by reference, and the fixture's TearDown clears the procedure.
TEST_F(NameDialogTest, AWorkersSendIsServedAndPostsDispatchedDuringTheDialog) {
  std::vector<UINT> handled;
  SetWindowProc([&](HWND, UINT message, WPARAM wParam, LPARAM) {
    handled.push_back(message);
    return static_cast<LRESULT>(wParam * 2);
  });
  std::string name;
  NameDialog dialog(&name);
  std::atomic<LRESULT> sendResult{-1};
  std::thread worker;
  DialogScript script;
  script.Do([&](cDialog&) {
    worker = std::thread([&] {
      PostMessage(g_hWnd, WM_APP_BGM, 1, 0);
      sendResult = SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 21, 0);
    });
  });
  // This step returns false until the send is answered, so the script keeps the dialog open until
  // its loop has served the worker's send.
  script.Then([&](cDialog&) { return sendResult.load() != -1; });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
  // The worker is joined only after DoModal, since its send blocks until the dialog's loop serves
  // it.
  worker.join();
  EXPECT_EQ(sendResult.load(), 42);
  // Sends are served before posts, so the order depends on when the loop looked.
  std::sort(handled.begin(), handled.end());
  EXPECT_EQ(handled, (std::vector<UINT>{WM_APP_PLAY_SOUND, WM_APP_BGM}));
}

// The window thread is the test's thread, so DoModal called from a worker must have its loop run
// here; WaitServingSends keeps this thread serving until the worker has its result.
TEST_F(NameDialogTest, DoModalFromAWorkerRunsOnTheWindowThread) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  std::thread::id ranOn;
  script.Do([&](cDialog&) { ranOn = std::this_thread::get_id(); });
  script.Type("w");
  script.Key(SDL_SCANCODE_RETURN);
  std::atomic<int32_t> result{-1};
  std::thread worker([&] { result = dialog.DoModal(0); });
  WaitServingSends([&] { return result.load() != -1; });
  worker.join();
  EXPECT_EQ(result.load(), 1);
  // The first step records the thread the loop runs on, which must be the test's own thread.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(name, "w");
}

// Invalidate and the pixel checks are separate steps, so the layer is redrawn before it is read.
TEST_F(NameDialogTest, TheLayerShowsTheFrameAndTheCaret) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Type("ab");
  script.Do([](cDialog& d) { d.Invalidate(); });
  script.Do([&](cDialog& d) {
    const cDialogLayer& layer = d.Layer();
    int32_t pos[2] = {};
    d.GetWindowPos(pos);
    EXPECT_EQ(layer.At(pos[0] - 1, pos[1] + 5), 0u) << "nothing outside the dialog";
    // Only the top byte, which holds the alpha, is checked, so any opaque frame colour passes.
    EXPECT_EQ(layer.At(pos[0], pos[1] + 5) >> 24, 0xFFu) << "the frame";
    const cDialogItem& edit = *d.GetDlgItem(kNameEdit);
    const POINT origin = d.ClientOrigin();
    // Box glyphs: a letter is half the line height wide.
    const int32_t caretX = origin.x + edit.rect.left + 2 + 2 * (d.Font()->LineHeight() / 2);
    const int32_t midY = origin.y + (edit.rect.top + edit.rect.bottom) / 2;
    EXPECT_EQ(layer.At(caretX, midY), 0xFF000000u) << "the caret";
    EXPECT_EQ(layer.At(edit.rect.right + origin.x - 4, midY), 0xFFFFFFFFu) << "the edit's background";
  });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
}

// Bound radio buttons and a check box, as the start-up dialog binds them.
class RadioBinder : public cControl {
 public:
  // Both radio binders point at one integer: each checks its button when the value equals its own
  // number.
  RadioBinder(int32_t* value, int32_t own) : cControl(kControlRadio), m_lpValue(value), m_nOwn(own) {}
  void WriteValue() override { m_lpOwner->CheckDlgButton(m_wId, *m_lpValue == m_nOwn ? 1 : 0); }
  void ReadValue() override {
    // Only a checked button writes, so the unchecked one never overwrites the value; nothing is
    // read while the controls are being written.
    if (!m_lpOwner->IsWritingControls() && m_lpOwner->IsDlgButtonChecked(m_wId) != 0) *m_lpValue = m_nOwn;
  }
  int32_t* m_lpValue;
  int32_t m_nOwn;
};

class CheckBinder : public cControl {
 public:
  explicit CheckBinder(int32_t* value) : cControl(kControlCheckBox), m_lpValue(value) {}
  // The check box is written straight from the value, which the tests keep at 0 or 1.
  void WriteValue() override {
    m_lpOwner->CheckDlgButton(m_wId, *m_lpValue);
    ReadValue();  // does nothing while the controls are written
  }
  void ReadValue() override {
    if (!m_lpOwner->IsWritingControls()) *m_lpValue = m_lpOwner->IsDlgButtonChecked(m_wId);
  }
  int32_t* m_lpValue;
};

constexpr uint16_t kBootTemplate = 9103;

class BootDialog : public cDialog {
 public:
  // Direct3D stands for 1 and DirectDraw for 0 in the shared renderer value.
  BootDialog(int32_t* renderer, int32_t* noAsk)
      : cDialog(kBootTemplate, &g_MainWindow, &g_WindowRegistry), m_D3D(renderer, 1), m_DD(renderer, 0), m_NoAsk(noAsk) {}
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnInitDialog(wParam, lParam);
    m_D3D.Attach(this, 1002);
    m_DD.Attach(this, 1003);
    m_NoAsk.Attach(this, 1004);
    for (cControl* c : std::initializer_list<cControl*>{&m_D3D, &m_DD, &m_NoAsk}) AddControl(c);
    WriteControls();
    m_bInitialized = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (PreCommand(wParam) == 0) return;
    cDialog::OnCommand(wParam, lParam);
    // Start (1000) reads the controls before ending with 1; Stop (1001) ends with 0 without
    // reading, so the bound values keep what the last Start read.
    if (LOWORD(wParam) == 1000) {
      ReadControls();
      End(1);
    } else if (LOWORD(wParam) == 1001) {
      End(0);
    }
  }
  RadioBinder m_D3D, m_DD;
  CheckBinder m_NoAsk;
};

// renderer 1 checks 1002 at open; the clicks change only the buttons until Start reads them, and
// Escape does nothing because no item has IDCANCEL.
TEST_F(DialogFixture, RadioAndCheckBindingsWriteAndReadTheirValues) {
  RegisterDialogTemplate(kBootTemplate,
                         {"Game", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 222, 171, 9, "ＭＳ Ｐゴシック",
                          {{1000, eDialogItemKind::kDefPushButton, "ゲーム開始", 40, 150, 60, 14, WS_TABSTOP},
                           {1001, eDialogItemKind::kPushButton, "ゲーム中止", 120, 150, 60, 14, WS_TABSTOP},
                           {1006, eDialogItemKind::kGroupBox, "描画モード", 7, 7, 208, 50},
                           {1002, eDialogItemKind::kRadio, "Direct3D", 20, 20, 80, 10, WS_GROUP | WS_TABSTOP},
                           {1003, eDialogItemKind::kRadio, "DirectDraw", 20, 35, 80, 10},
                           {1004, eDialogItemKind::kCheckBox, "次回から表示しない", 7, 130, 150, 10,
                            WS_GROUP | WS_TABSTOP}}});
  int32_t renderer = 1, noAsk = 0;
  BootDialog dialog(&renderer, &noAsk);
  DialogScript script;
  script.Do([](cDialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(1002), 1);
    EXPECT_EQ(d.IsDlgButtonChecked(1003), 0);
    EXPECT_EQ(d.IsDlgButtonChecked(1004), 0);
  });
  script.ClickItem(1003);
  script.ClickItem(1004);
  script.Do([&](cDialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(1002), 0) << "one button of the group";
    EXPECT_EQ(d.IsDlgButtonChecked(1003), 1);
    EXPECT_EQ(d.IsDlgButtonChecked(1004), 1);
    EXPECT_EQ(renderer, 1) << "read only on Start";
  });
  script.Key(SDL_SCANCODE_ESCAPE);
  script.Do([](cDialog& d) { EXPECT_TRUE(d.IsRunning()); });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
  EXPECT_EQ(renderer, 0);
  EXPECT_EQ(noAsk, 1);

  // The same dialog object runs again, and OnInitDialog writes the updated values, 0 and 1, back
  // into the buttons.
  DialogScript cancel;
  cancel.Do([](cDialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(1003), 1) << "written from the values";
    EXPECT_EQ(d.IsDlgButtonChecked(1004), 1);
  });
  cancel.ClickItem(1001);
  EXPECT_EQ(dialog.DoModal(0), 0);
}

// Templates stay registered for the rest of the process, so this registers the boot template only
// when the other test has not; only the ids and styles matter here, not the texts.
TEST_F(DialogFixture, ArrowKeysMoveTheChoiceRoundTheFocusedRadioGroupOnly) {
  // The template of the test above, registered by it or here.
  if (FindDialogTemplate(kBootTemplate) == nullptr) {
    RegisterDialogTemplate(kBootTemplate,
                           {"Game", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 222, 171, 9, "ＭＳ Ｐゴシック",
                            {{1000, eDialogItemKind::kDefPushButton, "a", 40, 150, 60, 14, WS_TABSTOP},
                             {1001, eDialogItemKind::kPushButton, "b", 120, 150, 60, 14, WS_TABSTOP},
                             {1002, eDialogItemKind::kRadio, "c", 20, 20, 80, 10, WS_GROUP | WS_TABSTOP},
                             {1003, eDialogItemKind::kRadio, "d", 20, 35, 80, 10},
                             {1004, eDialogItemKind::kCheckBox, "e", 7, 130, 150, 10, WS_GROUP | WS_TABSTOP}}});
  }
  struct Case {
    const char* what;
    std::vector<SDL_Scancode> keys;
    int32_t renderer;
  };
  // Starting from 1002 checked, one step in either direction or Up selects 1003 (renderer 0), and
  // two steps return to 1002.
  const Case cases[] = {
      {"down", {SDL_SCANCODE_DOWN}, 0},
      {"right", {SDL_SCANCODE_RIGHT}, 0},
      {"up wraps round", {SDL_SCANCODE_UP}, 0},
      {"down twice wraps back", {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN}, 1},
      {"left after down", {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t renderer = 1, noAsk = 0;
    BootDialog dialog(&renderer, &noAsk);
    DialogScript script;
    // The dialog sets no focus item, and two Tabs bring the focus to 1002, as the next step
    // checks.
    script.Key(SDL_SCANCODE_TAB);
    script.Key(SDL_SCANCODE_TAB);
    script.Do([](cDialog& d) { EXPECT_EQ(d.FocusedId(), 1002); });
    for (SDL_Scancode key : c.keys) script.Key(key);
    script.Do([&](cDialog& d) {
      EXPECT_EQ(d.FocusedId(), c.renderer == 1 ? 1002 : 1003) << "the focus goes with the choice";
      EXPECT_EQ(d.IsDlgButtonChecked(1004), 0) << "the check box is another group";
    });
    script.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(dialog.DoModal(0), 1);
    EXPECT_EQ(renderer, c.renderer);
    EXPECT_EQ(noAsk, 0);
  }
}

// The marks as the layer shows them: the corner of a mark's 13-pixel cell is
// the check box's sunken edge but lies outside the radio button's circle; the
// centre is the mark of a checked one and white in an unchecked radio.
TEST_F(DialogFixture, RadioButtonsAreRoundAndCheckBoxesSquare) {
  // Built with kMarksTemplate on the same BootDialog, whose binders attach to 1002, 1003 and 1004
  // here too.
  constexpr uint16_t kMarksTemplate = 9104;
  RegisterDialogTemplate(kMarksTemplate, {"", WS_POPUP | DS_MODALFRAME, 120, 60, 9, "ＭＳ Ｐゴシック",
                                          {{1000, eDialogItemKind::kDefPushButton, "OK", 60, 40, 50, 14, WS_TABSTOP},
                                           {1002, eDialogItemKind::kRadio, "a", 7, 7, 50, 10, WS_GROUP | WS_TABSTOP},
                                           {1003, eDialogItemKind::kRadio, "b", 7, 20, 50, 10},
                                           {1004, eDialogItemKind::kCheckBox, "c", 7, 33, 50, 10, WS_GROUP}}});
  // noAsk is 1 so the check box shows its mark; renderer 1 checks 1002 and leaves 1003 white.
  int32_t renderer = 1, noAsk = 1;
  BootDialog dialog(&renderer, &noAsk);
  // Setup swaps in the marks template; it has to happen before DoModal opens the dialog.
  dialog.Setup(kMarksTemplate, &g_MainWindow, &g_WindowRegistry);
  DialogScript script;
  script.Do([](cDialog& d) {
    d.Invalidate();
  });
  script.Do([](cDialog& d) {
    constexpr uint32_t kFace = 0xFFD4D0C8, kShadow = 0xFF808080, kMark = 0xFF000000, kWhite = 0xFFFFFFFF;
    const struct {
      uint16_t id;
      uint32_t corner;
      uint32_t centre;
    } marks[] = {{1002, kFace, kMark}, {1003, kFace, kWhite}, {1004, kShadow, kMark}};
    const POINT origin = d.ClientOrigin();
    for (const auto& m : marks) {
      SCOPED_TRACE(m.id);
      const RECT& r = d.GetDlgItem(m.id)->rect;
      // The 13-pixel cell sits at the item's left edge, centred in its height; for an item from 16
      // to 26, top is (42 - 13) / 2 = 14.
      const int32_t left = origin.x + r.left, top = origin.y + (r.top + r.bottom - 13) / 2;
      EXPECT_EQ(d.Layer().At(left, top), m.corner) << "the cell's corner";
      EXPECT_EQ(d.Layer().At(left + 6, top + 6), m.centre) << "the centre";
    }
    const RECT& radio = d.GetDlgItem(1002)->rect;
    const int32_t top = origin.y + (radio.top + radio.bottom - 13) / 2;
    // The midpoints of the cell's top row and left column lie on the circle, so neither shows the
    // face colour.
    EXPECT_NE(d.Layer().At(origin.x + radio.left + 5, top), kFace) << "the circle's top";
    EXPECT_NE(d.Layer().At(origin.x + radio.left, top + 5), kFace) << "the circle's left";
  });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
}

TEST_F(NameDialogTest, ControlsPlaceRelabelAndDisableTheirItems) {
  std::string name;
  NameDialog dialog(&name);
  DialogScript script;
  script.Do([](cDialog& d) {
    // A temporary control attached by id exposes the item's window and its screen and client
    // positions.
    cControl label(kControlLabel);
    label.Attach(&d, kNameLabel);
    ASSERT_NE(label.m_hWnd, nullptr);
    const POINT origin = d.ClientOrigin();
    EXPECT_EQ(label.m_ptScreen.x, origin.x + label.m_hWnd->rect.left);
    EXPECT_EQ(label.m_ptRelative.x, label.m_hWnd->rect.left);
    label.SetSize(40, 12);
    EXPECT_EQ(label.m_hWnd->rect.right - label.m_hWnd->rect.left, 40);
    label.SetText("     Name");
    EXPECT_EQ(d.GetDlgItemText(kNameLabel), "     Name");
    // A read takes at most the limit and never half a character: by default
    // 4096 characters, 8191 bytes, of which the last would split "あ".
    // The dialog's own three-character edit would cut the set text: only
    // this one is bound meanwhile.
    const std::vector<cControl*> bound3 = d.m_Controls;
    // The stashed list is put back before OK is pressed, so the dialog's own edit is bound again
    // when ReadControls runs.
    d.m_Controls.clear();
    std::string bound;
    cEdit big;
    big.Attach(&d, {kNameEdit, &bound, 0, 0, 0, 1});
    d.SetDlgItemText(kNameEdit, (std::string(8190, 'a') + "\x82\xa0" + "bbb").c_str());
    big.ReadValue();
    EXPECT_EQ(bound, std::string(8190, 'a'));
    // The edit is emptied before the three-character edit is bound again, so it never holds the
    // long text.
    d.SetDlgItemText(kNameEdit, "");
    d.m_Controls = bound3;
    cControl ok(kControlLabel);
    ok.Attach(&d, kNameOk);
    // Disabling OK through the control makes Tab skip it and Return leave it unpressed, until
    // EnableItem turns it back on.
    ok.Enable(false);
    EXPECT_FALSE(ok.m_hWnd->bEnabled);
  });
  script.Key(SDL_SCANCODE_TAB);
  script.Do([](cDialog& d) { EXPECT_EQ(d.FocusedId(), kNameEdit) << "a disabled button takes no focus"; });
  script.Key(SDL_SCANCODE_RETURN);
  script.Do([](cDialog& d) {
    EXPECT_TRUE(d.IsRunning()) << "a disabled default button is not pressed";
    d.EnableItem(kNameOk, true);
  });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(0), 1);
}

class HidingRegistryTest : public DialogFixture {};

// The dialog's registry is replaced with a local one holding one other window, whose host is
// checked hidden and whose window is checked disabled while the dialog runs; both are back after
// DoModal returns.
TEST_F(HidingRegistryTest, FlagsHideAndDisableTheRegistrysWindowsForTheDialog) {
  RegisterNameTemplate();
  cWindowRegistry registry;
  cFrameRectHost otherHost;
  otherHost.Open(true);
  cWindow other(1);
  other.AttachHost(&otherHost);
  registry.AddWindow(&other);
  std::string name;
  class Registered : public NameDialog {
   public:
    // m_lpRegistry is set after the NameDialog constructor, replacing the global registry given
    // there.
    Registered(std::string* n, cWindowRegistry* r) : NameDialog(n) { m_lpRegistry = r; }
  } dialog(&name, &registry);
  DialogScript script;
  script.Do([&](cDialog&) {
    EXPECT_FALSE(otherHost.IsVisible());
    EXPECT_NE(other.m_dwStyle & WS_DISABLED, 0u);
  });
  script.Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(dialog.DoModal(kModalHideWindows | kModalDisableWindows), 1);
  EXPECT_TRUE(otherHost.IsVisible());
  EXPECT_EQ(other.m_dwStyle & WS_DISABLED, 0u);
}

TEST(DialogFontTest, TheInstalledFaceGivesBaseUnitsThatFitTheLargestTemplateInTheFrame) {
  // Unlike the fixture tests, this one uses the real font rather than box glyphs, so only ranges
  // are checked.
  SetGlyphFaceFactory({});  // the installed fonts, through fontconfig
  const cDialogFont font("ＭＳ Ｐゴシック", 9);
  EXPECT_GE(font.BaseY(), 8);
  EXPECT_LE(font.BaseY(), 12) << "9 points at 96 dots per inch";
  EXPECT_GE(font.BaseX(), 3);
  EXPECT_LE(font.BaseX(), 12);
  // The start-up dialog's 222 x 171 units with its caption and frame.
  EXPECT_LT(222 * font.BaseX() / 4 + 2 * kDialogFrame, 640);
  EXPECT_LT(171 * font.BaseY() / 8 + kCaptionHeight + 2 * kDialogFrame, 480);
  EXPECT_GT(font.TextWidth("\x82\xa0"), font.TextWidth("a")) << "a double-byte character is wider";
}

}  // namespace
