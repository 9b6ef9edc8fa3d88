/*
 * Runs a dialog built from a template: BuildItems makes the font and the items, scaling template
 * dialog units into pixels, and the item accessors find items by id and redraw after each change.
 * WndProc passes every message through HandleMessage, which lets the window base act first and
 * then handles init, keys and destroy. Bound controls in m_Controls move values through
 * WriteControls and ReadControls; OnInitDialog empties that list and End empties it again while
 * storing the result.
 */
#include "platform/ui/dialog.h"

#include <algorithm>

#include "core/mesbox/mesbox_types.h"
#include "core/text/cp932.h"
#include "platform/input/key_state_table.h"
#include "platform/input/virtual_keys.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/edit_keys.h"
#include "platform/ui/window_registry.h"

cDialog::cDialog(uint16_t templateId, cWindow* owner, cWindowRegistry* registry) : cWindow(1) {
  Setup(templateId, owner, registry);
}

cDialog::~cDialog() = default;

void cDialog::Setup(uint16_t templateId, cWindow* owner, cWindowRegistry* registry) {
  m_wTemplateId = templateId;
  m_lpOwner = owner;
  m_hWndOwner = owner != nullptr ? owner->m_hWnd : nullptr;
  cWindow::Setup(templateId, m_hWndOwner, registry);
}

void cDialog::End(int32_t result) {
  m_nResult = result;
  // Once ended, ReadControls and the key walk find no control.
  m_Controls.clear();
  // Without a window only the result is kept.
  if (HasWindow()) m_bEnded = true;
}

void cDialog::OnDestroy() {
  if (m_lpRegistry == nullptr) return;
  // Each flag undoes what a modal run hid or disabled across the registry.
  if (m_bModeless != 0) m_lpRegistry->RemoveWindow(this);
  if ((m_nModalFlags & kModalHideWindows) != 0) m_lpRegistry->ShowAll(true);
  if ((m_nModalFlags & kModalDisableWindows) != 0) m_lpRegistry->EnableAll(true);
}

void cDialog::WriteControls() {
  m_bWritingControls = 1;
  for (cControl* control : m_Controls) control->WriteValue();
  m_bWritingControls = 0;
}

void cDialog::ReadControls() {
  for (cControl* control : m_Controls) control->ReadValue();
}

int32_t cDialog::PreCommand(WPARAM) { return 1; }

LRESULT cDialog::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = HandleMessage(hWnd, message, wParam, lParam);
  // Destroy and close report handled whatever the handlers returned; close ends the dialog with 0.
  if (message == WM_DESTROY) return 1;
  if (message == WM_CLOSE) {
    End(0);
    return 1;
  }
  // Any other result is reduced to 0 or 1.
  return result != 0 ? 1 : 0;
}

LRESULT cDialog::HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cWindow::HandleMessage(hWnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: OnDestroy(); break;
    case WM_KEYDOWN: {
      // Ctrl counts when the key is held at this moment, read from the high bit.
      const bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
      // A control may end the dialog and empty the list: walk a copy.
      const std::vector<cControl*> controls = m_Controls;
      for (cControl* control : controls) control->OnKeyDown(static_cast<int32_t>(wParam), lParam, ctrl);
      break;
    }
    case WM_INITDIALOG: OnInitDialog(wParam, lParam); break;
    default: break;
  }
  return result;
}

void cDialog::OnCommand(WPARAM wParam, LPARAM) {
  const uint16_t id = static_cast<uint16_t>(LOWORD(wParam));
  const UINT code = HIWORD(wParam);
  // Only an edit control with this id reacts; the first one that takes EN_UPDATE or EN_KILLFOCUS
  // ends the search, other codes go on to the next control.
  for (cControl* control : m_Controls) {
    if (control->m_wId != id) continue;
    if (control->m_nType != kControlEditPlain && control->m_nType != kControlEdit) continue;
    if (code == EN_UPDATE) {
      control->OnChange();
      return;
    }
    if (code == EN_KILLFOCUS) {
      control->OnKillFocus();
      return;
    }
  }
}

void cDialog::OnInitDialog(WPARAM, LPARAM) {
  // Controls from an earlier run are dropped; controls are added after this point.
  m_Controls.clear();
  if (m_bModeless != 0 && m_lpRegistry != nullptr) m_lpRegistry->AddWindow(this);
  RefreshStyle();
  PlaceInWorkArea();
  UpdateMouse(0, 7);
  // The pointer position as the dialog opens, kept apart from later moves.
  m_MouseAtStart = m_Mouse;
  const int32_t requestedW = m_rcRequested.right - m_rcRequested.left;
  const int32_t requestedH = m_rcRequested.bottom - m_rcRequested.top;
  // The requested size applies only when both sides are positive.
  if (requestedW > 0 && requestedH > 0) SetClientSize(requestedW, requestedH);
}

cDialogItem* cDialog::GetDlgItem(uint16_t id) {
  // First match wins; an unknown id gives nullptr, which each accessor below then ignores.
  for (auto& item : m_Items) {
    if (item->wId == id) return item.get();
  }
  return nullptr;
}

void cDialog::SetDlgItemText(uint16_t id, const char* cp932) {
  cDialogItem* item = GetDlgItem(id);
  if (item == nullptr) return;
  // A null text clears the item.
  item->text = cp932 != nullptr ? cp932 : "";
  SettleEditSelection(*item);
  Invalidate();
  // An edit tells its dialog of a text the program sets as of one typed: the
  // bound edit's limits then hold for a text read from a file as well.
  if (item->kind == eDialogItemKind::kEdit) SendCommand(id, EN_UPDATE);
}

std::string cDialog::GetDlgItemText(uint16_t id) {
  const cDialogItem* item = GetDlgItem(id);
  return item != nullptr ? item->text : std::string();
}

void cDialog::CheckDlgButton(uint16_t id, int32_t check) {
  cDialogItem* item = GetDlgItem(id);
  if (item == nullptr) return;
  item->nCheck = check;
  Invalidate();
}

int32_t cDialog::IsDlgButtonChecked(uint16_t id) {
  const cDialogItem* item = GetDlgItem(id);
  // An unknown id reads as unchecked.
  return item != nullptr ? item->nCheck : 0;
}

void cDialog::EnableItem(uint16_t id, bool enable) {
  cDialogItem* item = GetDlgItem(id);
  if (item == nullptr) return;
  item->bEnabled = enable;
  // Disabling the focused item moves the focus on.
  if (!enable && item == m_lpFocus) MoveFocus(1);
  Invalidate();
}

void cDialog::SetFocusItem(uint16_t id) { SetFocus(GetDlgItem(id), false); }

uint16_t cDialog::FocusedId() const { return m_lpFocus != nullptr ? m_lpFocus->wId : 0; }

void cDialog::SetEditSel(uint16_t id, int32_t start, int32_t end) {
  cDialogItem* item = GetDlgItem(id);
  if (item == nullptr) return;
  const auto size = static_cast<int32_t>(item->text.size());
  // Each end is clamped on its own: on "abc", (-1, 99) becomes (0, 3).
  item->SetSelection(std::clamp(start, 0, size), std::clamp(end, 0, size));
  SettleEditSelection(*item);
  ScrollToCaret(*item);
  Invalidate();
}

// Dispatched at once through WndProc, with the id in the low word and the code in the high word.
void cDialog::SendCommand(uint16_t id, UINT code) { WndProc(m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), 0); }

bool cDialog::IsComposing() const { return m_lpFocus != nullptr && !m_lpFocus->strComposition.empty(); }

cDialogItem* cDialog::AddItem(const cDialogItemTemplate& t) {
  auto item = std::make_unique<cDialogItem>();
  item->wId = t.wId;
  item->kind = t.kind;
  item->text = t.text;
  item->dwStyle = t.dwStyle;
  // Enabled unless the template style carries WS_DISABLED.
  item->bEnabled = (t.dwStyle & WS_DISABLED) == 0;
  const int32_t bx = m_lpFont->BaseX(), by = m_lpFont->BaseY();
  // Dialog units scale x by BaseX/4 and y by BaseY/8, truncating: with BaseX 8, x 10 and cx 40
  // give left 20, right 100.
  item->rect = RECT{t.x * bx / 4, t.y * by / 8, (t.x + t.cx) * bx / 4, (t.y + t.cy) * by / 8};
  m_Items.push_back(std::move(item));
  // The item stays owned by m_Items, valid until BuildItems clears it.
  return m_Items.back().get();
}

const cDialogTemplate* cDialog::Template() const { return FindDialogTemplate(m_wTemplateId); }

void cDialog::BuildItems() {
  const cDialogTemplate* t = Template();
  // A missing template yields an empty dialog that still has a font.
  static const cDialogTemplate kEmpty{};
  if (t == nullptr) t = &kEmpty;
  // The font must exist before AddItem, which scales by it.
  m_lpFont = std::make_unique<cDialogFont>(t->face.c_str(), t->nPointSize);
  m_Items.clear();
  for (const cDialogItemTemplate& item : t->items) AddItem(item);
  m_dwStyle = t->dwStyle;
  m_Host.SetTitle(Cp932ToUtf8Lossy(t->caption));
  // The client size uses the same unit scaling as the items.
  m_rcClient = RECT{0, 0, t->cx * m_lpFont->BaseX() / 4, t->cy * m_lpFont->BaseY() / 8};
}
