#include "platform/ui/message_box_dialog.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "core/mesbox/mesbox_types.h"
#include "core/text/cp932.h"
#include "platform/input/virtual_keys.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/dialog_window.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box_buttons.h"
#include "platform/ui/message_box_end.h"
#include "platform/ui/text_wrap.h"
#include "platform/ui/window_registry.h"

namespace message_box_dialog {

constexpr const char* kFace = "ＭＳ Ｐゴシック";
constexpr int32_t kPointSize = 9;
constexpr uint16_t kTextId = 0xFFFF;  // the text's label; no button has this id

// In dialog units.
constexpr int32_t kMargin = 7;
constexpr int32_t kButtonWidth = 50;
constexpr int32_t kButtonHeight = 14;
constexpr int32_t kButtonGap = 4;

// Dialog units that hold at least the dots: a unit is a quarter of the base
// width across and an eighth of the base height down. One unit more, since
// an item's two edges are each rounded down to whole dots.
int32_t UnitsAcross(int32_t dots, int32_t baseX) { return (dots * 4 + baseX - 1) / baseX + 1; }
int32_t UnitsDown(int32_t dots, int32_t baseY) { return (dots * 8 + baseY - 1) / baseY + 1; }

// The box's template, sized to the lines the label will draw, measured with
// the face it draws them in, and to the row of buttons.
cDialogTemplate Layout(std::string_view text, std::string_view caption, unsigned type) {
  const cDialogFont font(kFace, kPointSize);
  const auto charWidth = [&font](std::string_view ch) {
    return font.CharWidth(ch.data(), static_cast<int32_t>(ch.size()));
  };
  const std::vector<std::string_view> lines = WrapText(text, kMessageBoxTextWidth, charWidth);
  int32_t textWidth = 0;
  for (std::string_view line : lines) textWidth = std::max(textWidth, font.TextWidth(line));
  const int32_t textHeight = std::max<int32_t>(1, static_cast<int32_t>(lines.size())) * font.LineHeight();

  const std::span<const cMessageBoxButton> buttons = MessageBoxButtons(type);
  const auto count = static_cast<int32_t>(buttons.size());
  const int32_t rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  const int32_t labelWidth = UnitsAcross(textWidth, font.BaseX());
  const int32_t labelHeight = UnitsDown(textHeight, font.BaseY());
  // The caption bar shows the whole caption as well.
  const int32_t captionWidth = UnitsAcross(font.TextWidth(caption), font.BaseX()) + kMargin;
  const int32_t width = std::max({labelWidth, rowWidth, captionWidth}) + 2 * kMargin;
  const int32_t buttonTop = kMargin + labelHeight + kMargin;

  cDialogTemplate t{std::string(caption), WS_POPUP | WS_CAPTION | DS_MODALFRAME, width,
                    buttonTop + kButtonHeight + kMargin, kPointSize, kFace, {}};
  t.items.push_back({kTextId, eDialogItemKind::kLabel, std::string(text), kMargin, kMargin, labelWidth, labelHeight});
  const int32_t defaultIndex = MessageBoxDefaultIndex(type);
  int32_t x = (width - rowWidth) / 2;
  for (int32_t i = 0; i < count; ++i) {
    const cMessageBoxButton& button = buttons[static_cast<std::size_t>(i)];
    const eDialogItemKind kind = i == defaultIndex ? eDialogItemKind::kDefPushButton : eDialogItemKind::kPushButton;
    t.items.push_back({static_cast<uint16_t>(button.id), kind, button.label, x, buttonTop, kButtonWidth,
                       kButtonHeight, WS_TABSTOP});
    x += kButtonWidth + kButtonGap;
  }
  return t;
}

// The arrows walk the row of buttons as Tab does: a box has nothing else
// they could move.
int32_t ArrowStep(WPARAM key) {
  switch (key) {
    case VK_RIGHT:
    case VK_DOWN: return 1;
    case VK_LEFT:
    case VK_UP: return -1;
    default: return 0;
  }
}

}  // namespace message_box_dialog

cMessageBoxDialog::cMessageBoxDialog(const char* text, const char* caption, unsigned type)
    : cDialog(0, &g_MainWindow, &g_WindowRegistry),
      m_nType(type),
      m_Template(message_box_dialog::Layout(text != nullptr ? text : "", caption != nullptr ? caption : "", type)) {}

void cMessageBoxDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  const auto defaultIndex = static_cast<std::size_t>(MessageBoxDefaultIndex(m_nType));
  SetFocusItem(static_cast<uint16_t>(MessageBoxButtons(m_nType)[defaultIndex].id));
  m_bInitialized = 1;
}

void cMessageBoxDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (PreCommand(wParam) == 0) return;
  cDialog::OnCommand(wParam, lParam);
  if (HIWORD(wParam) != BN_CLICKED) return;
  const int id = static_cast<int>(LOWORD(wParam));
  // Escape asks for IDCANCEL, which not every type has a button for.
  if (id == IDCANCEL) {
    End(MesBoxSafeDefault(m_nType));
    return;
  }
  for (const cMessageBoxButton& button : MessageBoxButtons(m_nType)) {
    if (button.id == id) End(id);
  }
}

LRESULT cMessageBoxDialog::HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cDialog::HandleMessage(hWnd, message, wParam, lParam);
  if (message == WM_KEYDOWN) {
    if (const int32_t step = message_box_dialog::ArrowStep(wParam)) MoveFocus(step);
  }
  return result;
}

bool cMessageBoxDialog::IsCalledOff() const { return MessageBoxesEnded(); }

int ShowMessageBoxInWindow(const char* text, const char* caption, unsigned type) {
  cMessageBoxDialog box(text, caption, type);
  const int32_t answer = box.DoModal(0);
  // Ended without a button: closed, or the program closes.
  return answer != 0 ? answer : MesBoxSafeDefault(type);
}

int ShowMessageBoxInOwnWindow(const char* text, const char* caption, unsigned type) {
  cDialogWindow window;
  if (!window.Open(Cp932ToUtf8Lossy(caption != nullptr ? caption : ""))) return kMesBoxNotShown;
  cMessageBoxDialog box(text, caption, type);
  box.ShowInOwnWindow(&window);
  const int32_t answer = box.DoModal(0);
  // Ended unanswered because the program closes: logged as a box nobody saw.
  if (MessageBoxesEnded() || !window.WasShown()) return kMesBoxNotShown;
  return answer != 0 ? answer : MesBoxSafeDefault(type);
}
