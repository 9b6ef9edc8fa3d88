/*
 * Runs a dialog's modal loop on the window thread. DoModal sends a worker's call over to the
 * window thread, hides or disables the registry's windows as its flags ask, and RunModal pushes
 * the dialog onto the Running stack, opens it, sends WM_INITDIALOG and turns TurnLoop until End or
 * a stop, then closes it and pops it. Each turn redraws when dirty, dispatches one post, or
 * handles one SDL event, and otherwise runs the test idle hook or waits briefly. SDL events become
 * text, composition, key and mouse handling over m_Items, where the focus and the pressed button
 * are kept, and controls hear of changes through SendCommand.
 */
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "core/mesbox/mesbox_types.h"
#include "core/thread/window_queue.h"
#include "platform/input/sdl_input_intake.h"
#include "platform/input/virtual_keys.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/dialog_window.h"
#include "platform/ui/edit_keys.h"
#include "platform/ui/list_keys.h"
#include "platform/ui/window_pump.h"
#include "platform/ui/window_registry.h"

namespace dialog_modal {

// A function-local static, built on first use.
DialogIdleHook& IdleHook() {
  static DialogIdleHook hook;
  return hook;
}

// The dialogs whose modal loops run, innermost last (window thread only).
std::vector<cDialog*>& Running() {
  // RunModal pushes and pops it, so nested DoModal calls stack here; TopModalDialog and
  // DialogBeneath read it.
  static std::vector<cDialog*> running;
  return running;
}

DialogEndHook& EndHook() {
  static DialogEndHook hook;
  return hook;
}

// How long the loop sleeps in SDL's event wait; posts and sends wake it.
constexpr int kWaitMs = 10;

}  // namespace dialog_modal

void SetDialogIdleHook(DialogIdleHook hook) { dialog_modal::IdleHook() = std::move(hook); }

cDialog* TopModalDialog() {
  const std::vector<cDialog*>& running = dialog_modal::Running();
  return running.empty() ? nullptr : running.back();
}

void SetDialogEndHook(DialogEndHook hook) { dialog_modal::EndHook() = std::move(hook); }

cDialog* DialogBeneath(const cDialog* dialog) {
  const std::vector<cDialog*>& running = dialog_modal::Running();
  const auto at = std::find(running.begin(), running.end(), dialog);
  // With {A, B} running, DialogBeneath(B) is A and DialogBeneath(A) is null; a dialog not in the
  // list also gives null.
  return at == running.end() || at == running.begin() ? nullptr : *(at - 1);
}

void EndModalDialogs() {
  // A copy: a dialog's close may reach code that looks at the list.
  const std::vector<cDialog*> running = dialog_modal::Running();
  // Walked in reverse, so the innermost dialog gets WM_CLOSE first.
  for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->WndProc((*it)->m_hWnd, WM_CLOSE, 0, 0);
}

int32_t cDialog::DoModal(int32_t flags) {
  // Dialogs live on the window thread; a worker's call runs there.
  if (!IsWindowThread() && g_hWnd->IsServing()) {
    // The result comes back through the window thread as an LRESULT and is narrowed again.
    return static_cast<int32_t>(CallOnWindowThread([this, flags] { return LRESULT{DoModal(flags)}; }));
  }
  // A second DoModal on a dialog that is still running, nested or not, returns 0 without touching
  // it.
  if (HasWindow()) return 0;
  m_Controls.clear();
  m_bModeless = 0;
  m_nModalFlags = flags;
  if (m_lpRegistry != nullptr && (flags & kModalHideWindows) != 0) m_lpRegistry->ShowAll(false);
  if (m_lpRegistry != nullptr && (flags & kModalDisableWindows) != 0) m_lpRegistry->EnableAll(false);
  const int32_t result = RunModal();
  // Cleared after the loop, so the dialog counts as not running and can be shown again.
  m_hWnd = nullptr;
  // Restored after the loop from the same flags: flags 6 hides and disables the windows, then
  // shows and enables them again.
  if (m_lpRegistry != nullptr && (flags & kModalHideWindows) != 0) m_lpRegistry->ShowAll(true);
  if (m_lpRegistry != nullptr && (flags & kModalDisableWindows) != 0) m_lpRegistry->EnableAll(true);
  return result;
}

int32_t cDialog::RunModal() {
  // Pushed before WM_INITDIALOG, so during initialisation TopModalDialog returns this dialog.
  dialog_modal::Running().push_back(this);
  Open();
  WndProc(g_hWnd, WM_INITDIALOG, 0, 0);
  // OnInitDialog may End the dialog or set the focus; otherwise the focus goes to the first item
  // that takes it.
  if (m_lpFocus == nullptr && !m_bEnded) MoveFocus(1);
  // Stops on End, or when a turn returns false.
  while (!m_bEnded && TurnLoop()) {
  }
  Close();
  dialog_modal::Running().pop_back();
  // The end hook runs after the pop, when this dialog is no longer in the running list.
  if (dialog_modal::EndHook()) dialog_modal::EndHook()(*this, m_nResult);
  return m_nResult;
}

void cDialog::Open() {
  // Every run starts from a clean state, so one object can be shown again.
  m_bEnded = false;
  m_nResult = 0;
  m_lpFocus = m_lpCaptured = nullptr;
  m_bLaidOut = m_bInitialized = 0;
  BuildItems();
  // The window is made at the template's size; OnInitDialog reads it back, and
  // a dialog that asks for no size of its own keeps it.
  m_Host.SetClientSize(m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top);
  m_Host.Open(true);
  m_Host.Show(true);
  AttachHost(&m_Host);
  // Where a dialog without an initial position shows: the frame's middle.
  CenterOnDesktop();
  m_hWnd = g_hWnd;
  Invalidate();
}

void cDialog::Close() {
  // The dialog has ended: its controls are not told of the focus they lose.
  m_lpFocus = nullptr;
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
  // WM_DESTROY goes through WndProc while the items still exist; they are cleared after it.
  WndProc(m_hWnd, WM_DESTROY, 0, 0);
  m_Host.Open(false);
  m_Items.clear();
  m_lpCaptured = nullptr;
  m_Layer.Clear();
  // A box a dialog asked for gives the dialog back; the last dialog the frame.
  if (cDialog* beneath = DialogBeneath(this)) beneath->Invalidate();
  else if (m_lpOwnWindow == nullptr) PresentWithoutDialog();
}

bool cDialog::TurnLoop() {
  if (m_bDirty) {
    // Cleared before drawing, so an Invalidate made during this turn's work gives another redraw.
    m_bDirty = false;
    Draw();
    if (m_lpOwnWindow == nullptr) {
      PresentDialogLayer(m_Layer);
    } else {
      const POINT pos = m_Host.OuterPos();
      // A dialog nobody can see is not waited on.
      if (!m_lpOwnWindow->Present(m_Layer, RECT{pos.x, pos.y, pos.x + OuterWidth(), pos.y + OuterHeight()})) {
        End(0);
        return false;
      }
    }
  }
  CloseOnDisplayLoss();
  // Checked on every turn, so a dialog that is called off ends with 0 even while events keep
  // arriving.
  if (IsCalledOff()) {
    End(0);
    return false;
  }
  MSG msg;
  // Looking at the queue serves pending sends first. A post made before the
  // main window has its procedure (a close during the very first box) waits
  // for it: dispatched now, it would be lost.
  const bool posted = PeekMessage(&msg, g_hWnd, false);
  // Quitting ends the dialog; the quit stays for the outer loop.
  if (posted && msg.message == WM_QUIT) {
    End(0);
    return false;
  }
  // Only when the main window has its procedure is the post taken from the queue and dispatched;
  // each turn handles one post.
  if (posted && g_hWnd->Proc()) {
    PeekMessage(&msg, g_hWnd, true);
    DispatchMessage(&msg);
    return true;
  }
  SDL_Event event;
  // One SDL event per turn, so posts and sends are looked at again between events.
  if (SDL_PollEvent(&event) != 0) {
    HandleSdlEvent(event);
    return true;
  }
  // With an idle hook the loop never sleeps; a false return ends the dialog with 0.
  if (dialog_modal::IdleHook()) {
    if (!dialog_modal::IdleHook()(*this)) {
      End(0);
      return false;
    }
    SDL_PumpEvents();
    return true;
  }
  // Waits at most 10 ms; the loop goes round whether or not an event came.
  if (SDL_WaitEventTimeout(&event, dialog_modal::kWaitMs) != 0) HandleSdlEvent(event);
  return true;
}

void cDialog::HandleSdlEvent(const SDL_Event& sdlEvent) {
  SDL_Event event = sdlEvent;
  // Copied so that the own window can adapt it; events that window does not take are dropped.
  if (m_lpOwnWindow != nullptr && !m_lpOwnWindow->Adopt(event)) return;
  // The input intake sees every taken event, including text and composition.
  SdlInputIntake().HandleEvent(event);
  if (event.type == SDL_TEXTINPUT) {
    OnText(event.text.text);
    return;
  }
  if (event.type == SDL_TEXTEDITING) {
    OnComposition(event.edit.text);
    return;
  }
  // Shift and Ctrl come only from key-down events.
  const uint16_t mods = event.type == SDL_KEYDOWN ? event.key.keysym.mod : 0;
  for (const MSG& msg : TranslateSdlEvent(event)) {
    // One event can give several messages; once one has ended the dialog, the rest are dropped.
    if (m_bEnded) return;
    OnDialogMessage(msg, mods);
  }
  SdlInputIntake().PublishJoysticks();
}

void cDialog::OnDialogMessage(const MSG& msg, uint16_t keyMods) {
  switch (msg.message) {
    case WM_KEYDOWN:
      OnDialogKey(static_cast<int32_t>(msg.wParam), msg.lParam, (keyMods & KMOD_SHIFT) != 0,
                  (keyMods & KMOD_CTRL) != 0);
      return;
    // Key-ups do nothing in a dialog.
    case WM_KEYUP: return;
    case WM_CLOSE: WndProc(m_hWnd, WM_CLOSE, 0, 0); return;
    // A paint request only marks the dialog for redraw on the next turn.
    case WM_PAINT: Invalidate(); return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: OnDialogMouse(msg); return;
    default:
      // Activation, moves and sizes of the game window are the main window's.
      g_hWnd->CallProc(msg.message, msg.wParam, msg.lParam);
      Invalidate();
      return;
  }
}

void cDialog::OnDialogKey(int32_t vk, LPARAM lParam, bool shift, bool ctrl) {
  // Tab never reaches the focused control or WndProc.
  if (vk == VK_TAB) {
    MoveFocus(shift ? -1 : 1);
    return;
  }
  // Return during a composition is swallowed whole: neither the control nor the dialog sees it.
  if (vk == VK_RETURN && IsComposing()) return;
  // The focused control gets the key first, and the dialog gets WM_KEYDOWN whether or not the
  // control used it.
  FocusedKey(vk, shift, ctrl);
  // Any step may End the dialog; the rest are skipped then.
  if (m_bEnded) return;
  WndProc(m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(vk), lParam);
  if (m_bEnded) return;
  if (vk == VK_RETURN) {
    // A disabled default button is not pressed by Return either.
    const cDialogItem* button = GetDlgItem(DefaultButtonId());
    if (button == nullptr || button->bEnabled) SendCommand(DefaultButtonId(), BN_CLICKED);
  }
  else if (vk == VK_ESCAPE) SendCommand(IDCANCEL, BN_CLICKED);
}

// Returns whether the focused control used the key.
bool cDialog::FocusedKey(int32_t vk, bool shift, bool ctrl) {
  cDialogItem* item = m_lpFocus;
  if (item == nullptr) return false;
  if (item->kind == eDialogItemKind::kEdit) {
    bool changed = false;
    // Keys the edit does not take are left unhandled; taken ones scroll to the caret and redraw,
    // and EN_UPDATE goes out only when the text changed.
    if (!EditKey(*item, vk, shift, ctrl, &changed)) return false;
    ScrollToCaret(*item);
    Invalidate();
    if (changed) NotifyEditChanged(*item);
    return true;
  }
  if (item->kind == eDialogItemKind::kFileList) {
    if (!FileListKey(*item, vk, m_lpFont->RowHeight())) return false;
    Invalidate();
    SendCommand(item->wId, LBN_SELCHANGE);
    return true;
  }
  if (vk == VK_SPACE && item->IsButtonKind()) {
    Click(*item);
    return true;
  }
  if (item->kind == eDialogItemKind::kRadio &&
      (vk == VK_DOWN || vk == VK_RIGHT || vk == VK_UP || vk == VK_LEFT)) {
    // The arrows move the choice round the radios of the focused one's group.
    auto self = std::find_if(m_Items.begin(), m_Items.end(), [&](const auto& p) { return p.get() == item; });
    // The group starts at the nearest WS_GROUP item at or before the focused radio and runs up to
    // the next WS_GROUP item.
    auto first = self;
    while (first != m_Items.begin() && ((*first)->dwStyle & WS_GROUP) == 0) --first;
    std::vector<cDialogItem*> group;
    for (auto it = first; it != m_Items.end(); ++it) {
      if (it != first && ((*it)->dwStyle & WS_GROUP) != 0) break;
      // Only enabled, visible radios are stepped over.
      if ((*it)->kind == eDialogItemKind::kRadio && (*it)->bEnabled && (*it)->bVisible) group.push_back(it->get());
    }
    const auto at = std::find(group.begin(), group.end(), item);
    // A lone radio, or one left out of its group, still consumes the arrow.
    if (group.size() < 2 || at == group.end()) return true;
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t step = (vk == VK_DOWN || vk == VK_RIGHT) ? 1 : -1;
    // Wraps both ways: in a group of 3, Up from index 0 gives (0 - 1 + 3) % 3 = 2, the last.
    cDialogItem* next = group[static_cast<std::size_t>(((at - group.begin()) + step + n) % n)];
    SetFocus(next, false);
    Click(*next);
    return true;
  }
  return false;
}

void cDialog::OnText(const char* utf8) {
  cDialogItem* item = m_lpFocus;
  if (item == nullptr || item->kind != eDialogItemKind::kEdit) return;
  // Committed text ends the composition.
  item->strComposition.clear();
  const std::string typed = TypedTextToCp932(utf8 != nullptr ? utf8 : "");
  Invalidate();
  // Nothing is notified when the text converts to nothing or the edit refuses it.
  if (typed.empty() || !EditReplaceSelection(*item, typed)) return;
  ScrollToCaret(*item);
  NotifyEditChanged(*item);
}

void cDialog::OnComposition(const char* utf8) {
  cDialogItem* item = m_lpFocus;
  if (item == nullptr || item->kind != eDialogItemKind::kEdit) return;
  // Kept as UTF-8 and converted to CP932 only when measured or drawn.
  item->strComposition = utf8 != nullptr ? utf8 : "";
  ScrollToCaret(*item);
  // Moves the input method's candidate window along with the caret.
  UpdateTextInput();
  Invalidate();
}

void cDialog::NotifyEditChanged(cDialogItem& edit) {
  SendCommand(edit.wId, EN_UPDATE);
  Invalidate();
}

void cDialog::Click(cDialogItem& item) {
  // A disabled item neither changes nor sends BN_CLICKED.
  if (!item.bEnabled) return;
  if (item.kind == eDialogItemKind::kCheckBox) {
    item.nCheck = item.nCheck != 0 ? 0 : 1;
  } else if (item.kind == eDialogItemKind::kRadio) {
    // The group: from the nearest WS_GROUP item at or before this one to the next.
    auto self = std::find_if(m_Items.begin(), m_Items.end(), [&](const auto& p) { return p.get() == &item; });
    auto first = self;
    while (first != m_Items.begin() && ((*first)->dwStyle & WS_GROUP) == 0) --first;
    for (auto it = first; it != m_Items.end(); ++it) {
      if (it != first && ((*it)->dwStyle & WS_GROUP) != 0) break;
      // Clears every radio of the group, disabled or hidden ones too, before checking this one.
      if ((*it)->kind == eDialogItemKind::kRadio) (*it)->nCheck = 0;
    }
    item.nCheck = 1;
  }
  Invalidate();
  // BN_CLICKED goes out for every kind of enabled item, after its check has changed.
  SendCommand(item.wId, BN_CLICKED);
}

uint16_t cDialog::DefaultButtonId() const {
  // The focused push button comes first, then the first default push button in template order,
  // then IDOK, even when no item has that id.
  if (m_lpFocus != nullptr &&
      (m_lpFocus->kind == eDialogItemKind::kPushButton || m_lpFocus->kind == eDialogItemKind::kDefPushButton)) {
    return m_lpFocus->wId;
  }
  for (const auto& item : m_Items) {
    if (item->kind == eDialogItemKind::kDefPushButton) return item->wId;
  }
  return IDOK;
}

void cDialog::MoveFocus(int32_t step) {
  const auto count = static_cast<int32_t>(m_Items.size());
  if (count == 0) return;
  // -1 when nothing has the focus: a forward step then starts from index 0.
  int32_t at = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (m_Items[static_cast<std::size_t>(i)].get() == m_lpFocus) at = i;
  }
  // Backwards with no focus, the first step from 0 lands on the last item.
  if (at < 0 && step < 0) at = 0;
  for (int32_t n = 1; n <= count; ++n) {
    // The double modulo keeps the index in range for negative steps: count 4, at 0, step -1 gives
    // 3.
    cDialogItem* item = m_Items[static_cast<std::size_t>(((at + step * n) % count + count) % count)].get();
    if (!item->CanFocus()) continue;
    // Within a radio group only the checked button (or the first) takes the focus.
    if (item->kind == eDialogItemKind::kRadio && item->nCheck == 0 && (item->dwStyle & WS_GROUP) == 0) continue;
    // When no item qualifies within count tries, the focus stays where it was.
    SetFocus(item, true);
    return;
  }
}

void cDialog::SetFocus(cDialogItem* item, bool selectAll) {
  // Setting the current focus again sends nothing.
  if (item == m_lpFocus) return;
  cDialogItem* old = m_lpFocus;
  m_lpFocus = item;
  if (old != nullptr && old->kind == eDialogItemKind::kEdit) {
    old->strComposition.clear();
    // EN_KILLFOCUS goes out after the new focus is set, and the old edit's open composition is
    // dropped.
    SendCommand(old->wId, EN_KILLFOCUS);
  }
  // Tab's moves select all the text; a click (selectAll false) keeps the caret the mouse sets.
  if (item != nullptr && item->kind == eDialogItemKind::kEdit && selectAll) {
    item->SetSelection(0, static_cast<int32_t>(item->text.size()));
    ScrollToCaret(*item);
  }
  UpdateTextInput();
  Invalidate();
}

void cDialog::UpdateTextInput() {
  // Text input runs only while an edit of a running dialog has the focus.
  const bool wanted = m_lpFocus != nullptr && m_lpFocus->kind == eDialogItemKind::kEdit && HasWindow();
  if (!wanted) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    return;
  }
  // The candidates of the input method show at the caret.
  const POINT origin = ClientOrigin();
  const int32_t caretX =
      m_lpFont->TextWidth(std::string_view(m_lpFocus->text).substr(0, static_cast<std::size_t>(m_lpFocus->nCaret)));
  // 2 pixels in past the edit's bevel, as the text is drawn, and as tall as the edit; the width of
  // an open composition is not added here.
  SDL_Rect rect{origin.x + m_lpFocus->rect.left + 2 + caretX - m_lpFocus->nScroll, origin.y + m_lpFocus->rect.top,
                1, m_lpFocus->rect.bottom - m_lpFocus->rect.top};
  SDL_SetTextInputRect(&rect);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

cDialogItem* cDialog::ItemAt(POINT client) {
  // Later items lie on top, and group boxes lie under what they group.
  for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
    cDialogItem& item = **it;
    // Walked backwards so the topmost item wins; group boxes are never hit, so clicks reach what
    // they enclose.
    if (!item.bVisible || item.kind == eDialogItemKind::kGroupBox) continue;
    const RECT& r = item.rect;
    if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return &item;
  }
  return nullptr;
}

void cDialog::OnDialogMouse(const MSG& msg) {
  // WndProc sees the pointer in client coordinates.
  const POINT client = m_Host.FrameToClient({GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
  WndProc(m_hWnd, msg.message, msg.wParam, MAKELPARAM(client.x, client.y));
  if (m_bEnded) return;
  cDialogItem* item = ItemAt(client);
  // A double-click counts as a press.
  const bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK;
  if (down && item != nullptr && item->bEnabled) {
    if (item->CanFocus()) SetFocus(item, false);
    if (item->IsButtonKind()) {
      item->bPressed = true;
      // The press is held until the button goes up, and it clicks only if the pointer is still
      // over the same item then.
      m_lpCaptured = item;
    } else if (item->kind == eDialogItemKind::kEdit) {
      // The x position in the text: client x less the edit's left and its 2-pixel inset, plus the
      // scroll.
      const int32_t at = EditCaretAt(*item, *m_lpFont, client.x - item->rect.left - 2 + item->nScroll);
      item->SetSelection(at, at);
      UpdateTextInput();
    } else if (item->kind == eDialogItemKind::kFileList) {
      const int32_t line = item->nTop + (client.y - item->rect.top - 2) / std::max(1, m_lpFont->RowHeight());
      if (line >= 0 && line < static_cast<int32_t>(item->lines.size())) {
        item->nSelected = line;
        SendCommand(item->wId, msg.message == WM_LBUTTONDBLCLK ? LBN_DBLCLK : LBN_SELCHANGE);
      }
    }
    Invalidate();
    return;
  }
  // A release anywhere lets the button up; only a release over it clicks.
  if (msg.message == WM_LBUTTONUP && m_lpCaptured != nullptr) {
    cDialogItem* captured = m_lpCaptured;
    m_lpCaptured = nullptr;
    captured->bPressed = false;
    Invalidate();
    if (captured == item) Click(*captured);
  }
}

void cDialog::ScrollToCaret(cDialogItem& edit) {
  if (edit.kind != eDialogItemKind::kEdit || !m_lpFont) return;
  // The edit's width less 2 pixels on each side, at least 1.
  const int32_t inner = std::max(1, static_cast<int32_t>(edit.rect.right - edit.rect.left) - 4);
  int32_t caretX = m_lpFont->TextWidth(std::string_view(edit.text).substr(0, static_cast<std::size_t>(edit.nCaret)));
  caretX += m_lpFont->TextWidth(TypedTextToCp932(edit.strComposition));
  // Inner 100, caret at 130, scroll 0: 130 > 99, so the scroll becomes 31 and the caret sits on
  // the last column.
  if (caretX - edit.nScroll > inner - 1) edit.nScroll = caretX - (inner - 1);
  // A caret left of the view scrolls the text so it stands at the left edge.
  if (caretX < edit.nScroll) edit.nScroll = caretX;
  edit.nScroll = std::max(0, edit.nScroll);
}
