// The message box drawn in the game window: what each key and the closes
// answer for each type, where it lies, and a box over a running dialog.

#include "platform/ui/message_box_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/mesbox/mesbox_types.h"
#include "platform/ui/dialog_script.h"
#include "platform/ui/window_registry.h"

namespace {

class MessageBoxDialogTest : public DialogFixture {};

// Where the layer is not transparent.
RECT DrawnArea(const cDialogLayer& layer) {
  // Starts inverted (left at the width, right at 0), so the first opaque pixel sets all four
  // edges; a blank layer returns this inverted rect.
  RECT area{cDialogLayer::kWidth, cDialogLayer::kHeight, 0, 0};
  for (int32_t y = 0; y < cDialogLayer::kHeight; ++y) {
    for (int32_t x = 0; x < cDialogLayer::kWidth; ++x) {
      if (layer.At(x, y) == 0) continue;
      area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), std::max(area.bottom, y + 1)};
    }
  }
  return area;
}

TEST_F(MessageBoxDialogTest, KeysClicksAndClosesAnswerAsTheTypeSays) {
  struct Case {
    const char* name;
    unsigned type;
    std::function<void(DialogScript&)> act;
    int answer;
  };
  // key() builds an action that presses one key with an optional modifier.
  const auto key = [](SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    return [code, mod](DialogScript& s) { s.Key(code, mod); };
  };
  const Case cases[] = {
      {"Return on a yes/no box: its default, Yes", MB_YESNO, key(SDL_SCANCODE_RETURN), IDYES},
      {"Escape on a yes/no box: the safe No", MB_YESNO, key(SDL_SCANCODE_ESCAPE), IDNO},
      {"Space presses the focused button", MB_YESNO, key(SDL_SCANCODE_SPACE), IDYES},
      {"Tab to No, then Return", MB_YESNO,
       [](DialogScript& s) {
         s.Key(SDL_SCANCODE_TAB);
         s.Key(SDL_SCANCODE_RETURN);
       },
       IDNO},
      {"Shift+Tab wraps round to No", MB_YESNO,
       [](DialogScript& s) {
         s.Key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
         s.Key(SDL_SCANCODE_RETURN);
       },
       IDNO},
      {"a second default button", MB_YESNO | MB_DEFBUTTON2, key(SDL_SCANCODE_RETURN), IDNO},
      {"a default button the type lacks is the first", MB_OK | MB_DEFBUTTON3, key(SDL_SCANCODE_RETURN), IDOK},
      {"keys of the game do nothing", MB_YESNO,
       [](DialogScript& s) {
         s.Key(SDL_SCANCODE_DOWN);
         s.Key(SDL_SCANCODE_Z);
         s.Key(SDL_SCANCODE_ESCAPE);
       },
       IDNO},
      {"Escape on an OK box", MB_OK, key(SDL_SCANCODE_ESCAPE), IDOK},
      {"Escape on OK/Cancel", MB_OKCANCEL, key(SDL_SCANCODE_ESCAPE), IDCANCEL},
      {"Escape on Yes/No/Cancel", MB_YESNOCANCEL, key(SDL_SCANCODE_ESCAPE), IDCANCEL},
      {"Escape on Abort/Retry/Ignore: Abort, never retry", MB_ABORTRETRYIGNORE, key(SDL_SCANCODE_ESCAPE), IDABORT},
      {"a click on Retry", MB_RETRYCANCEL, [](DialogScript& s) { s.ClickItem(IDRETRY); }, IDRETRY},
      {"the game window's close box", MB_YESNO, [](DialogScript& s) { s.CloseWindow(); }, IDNO},
  };
  // Each case gets a fresh script, whose steps run while the box waits; only the type changes,
  // never the text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogScript script;
    c.act(script);
    EXPECT_EQ(ShowMessageBoxInWindow("終了しますか？\n", "終了確認", c.type), c.answer);
  }
}

// Centred in the frame, the caption in its bar and every button inside it; a
// text too wide for one line is wrapped, not cut.
TEST_F(MessageBoxDialogTest, LiesCentredInTheFrameWithItsTextWrapped) {
  // 120 'W' characters, wider than the 640-pixel frame but short enough to fit in two lines.
  const std::string longText(120, 'W');  // wider than the frame, narrower than two lines
  struct Case {
    const char* name;
    std::string text;
    int lines;
  };
  const Case cases[] = {{"a short question", "終了しますか？", 1}, {"a long error", longText, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogScript script;
    // The layer is redrawn first, so the next step measures the drawn box.
    script.Do([](cDialog& d) { d.Invalidate(); });
    script.Do([&](cDialog& d) {
      const RECT box = DrawnArea(d.Layer());
      // The centre of the drawn area must be within one pixel of (320, 240), the middle of the
      // 640-by-480 frame.
      EXPECT_NEAR((box.left + box.right) / 2, 320, 1);
      EXPECT_NEAR((box.top + box.bottom) / 2, 240, 1);
      EXPECT_GT(box.left, 0);
      EXPECT_LT(box.right, 640);
      int32_t pos[2] = {};
      d.GetWindowPos(pos);
      EXPECT_EQ(pos[0], box.left);
      EXPECT_EQ(d.Layer().At(box.left + 10, box.top + 8), 0xFF0A246Au) << "the caption bar";
      const POINT origin = d.ClientOrigin();
      for (uint16_t id : {IDOK, IDYES, IDNO}) {
        const cDialogItem* button = d.GetDlgItem(id);
        if (button == nullptr) continue;
        EXPECT_GT(origin.x + button->rect.left, box.left);
        EXPECT_LT(origin.x + button->rect.right, box.right);
        EXPECT_LT(origin.y + button->rect.bottom, box.bottom);
      }
      // Item 0xFFFF holds the box's text.
      const cDialogItem* text = d.GetDlgItem(0xFFFF);
      ASSERT_NE(text, nullptr);
      EXPECT_LE(origin.x + text->rect.right, box.right);
      // The height must be at least lines rows and less than lines + 1: line height 12 with two
      // lines gives 24 to 35.
      EXPECT_GE(text->rect.bottom - text->rect.top, c.lines * d.Font()->LineHeight());
      EXPECT_LT(text->rect.bottom - text->rect.top, (c.lines + 1) * d.Font()->LineHeight());
    });
    script.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(ShowMessageBoxInWindow(c.text.c_str(), "題", MB_OK), IDOK);
  }
}

constexpr uint16_t kOuterTemplate = 9201;
constexpr uint16_t kOuterAsk = 1000;

// A dialog whose button asks a question, as the file browser asks before it
// overwrites.
class AskingDialog : public cDialog {
 public:
  AskingDialog() : cDialog(kOuterTemplate, &g_MainWindow, &g_WindowRegistry) {
    // The template is registered in the constructor body under the same id the cDialog base was
    // given.
    RegisterDialogTemplate(kOuterTemplate, {"外", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 300, 200, 9, "ＭＳ Ｐゴシック",
                                            {{kOuterAsk, eDialogItemKind::kDefPushButton, "Ask", 10, 170, 50, 14,
                                              WS_TABSTOP}}});
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // When PreCommand returns 0, handling stops before the base class sees the command.
    if (PreCommand(wParam) == 0) return;
    cDialog::OnCommand(wParam, lParam);
    // The box is shown from inside the outer dialog's command handler, so it runs while the outer
    // dialog is still modal.
    if (LOWORD(wParam) == kOuterAsk) answer = ShowMessageBoxInWindow("上書きしますか?", "確認", MB_YESNO);
  }
  int answer = 0;
};

// The box shows over the dialog that asked, which is drawn again once the box
// has gone; the program's close while both wait ends both.
TEST_F(MessageBoxDialogTest, ABoxOverADialogShowsItAndTheProgramsCloseEndsBoth) {
  AskingDialog outer;
  uint32_t outerDot = 0;
  POINT outerAt{};
  DialogScript script;
  script.Do([&](cDialog& d) {
    int32_t pos[2] = {};
    d.GetWindowPos(pos);
    // A point 4 pixels inside the outer dialog's corner is kept with its colour, to check again
    // once the box is drawn over it.
    outerAt = {pos[0] + 4, pos[1] + 4};
    outerDot = d.Layer().At(outerAt.x, outerAt.y);
    EXPECT_NE(outerDot, 0u);
  });
  script.Key(SDL_SCANCODE_RETURN);  // the outer dialog's Ask
  script.Do([&](cDialog& d) {
    EXPECT_NE(&d, &outer) << "the box runs";
    EXPECT_EQ(DialogBeneath(&d), &outer);
    d.Invalidate();
  });
  script.Do([&](cDialog& d) {
    EXPECT_EQ(d.Layer().At(outerAt.x, outerAt.y), outerDot) << "the dialog beneath shows round the box";
    // Ends every modal dialog at once while the box and the outer dialog both wait.
    EndModalDialogs();
  });
  script.ExpectDry();
  // The outer dialog's DoModal gives 0 when ended this way, and the box inside it returns its safe
  // IDNO.
  EXPECT_EQ(outer.DoModal(0), 0);
  EXPECT_EQ(outer.answer, IDNO) << "the box ended with its safe answer";
  EXPECT_EQ(TopModalDialog(), nullptr);
}

}  // namespace
