/*
 * Paints the running dialog into its layer in the classic face-and-bevel style. cDialog::Draw
 * starts from the layer of the dialog beneath (so a box shows over it) or from a cleared layer,
 * fills the outer rect, bevels the border and fills the caption bar when the style has them, then
 * walks the items in template order and hands each visible one to a helper for its kind, with its
 * rect moved from client to layer coordinates. The helpers take the item as const and only read
 * its text, caret, selection, scroll, checks and lines.
 */
#include <algorithm>

#include "core/text/cp932.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/edit_keys.h"
#include "platform/ui/text_wrap.h"

namespace dialog_draw {

// The classic dialog colours.
constexpr uint32_t kFace = 0xFFD4D0C8;
constexpr uint32_t kLight = 0xFFFFFFFF;
constexpr uint32_t kShadow = 0xFF808080;
constexpr uint32_t kDark = 0xFF404040;
constexpr uint32_t kText = 0xFF000000;
constexpr uint32_t kGrayText = 0xFF808080;
constexpr uint32_t kCaption = 0xFF0A246A;
constexpr uint32_t kCaptionText = 0xFFFFFFFF;
constexpr uint32_t kWindow = 0xFFFFFFFF;
constexpr uint32_t kHighlight = 0xFF0A246A;
constexpr uint32_t kHighlightText = 0xFFFFFFFF;

// Moves a client rect by the client origin into layer coordinates.
RECT Offset(const RECT& r, POINT by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }
// Shrinks a rect by n on every side: Inset({0, 0, 10, 10}, 2) gives {2, 2, 8, 8}.
RECT Inset(const RECT& r, int32_t n) { return {r.left + n, r.top + n, r.right - n, r.bottom - n}; }

// One-pixel edges. The bottom and right edges are painted last, so the top-right and bottom-left
// corners take bottomRight; light over dark looks raised, the reverse sunken.
void Bevel(cDialogLayer& layer, const RECT& r, uint32_t topLeft, uint32_t bottomRight) {
  layer.Fill({r.left, r.top, r.right, r.top + 1}, topLeft);
  layer.Fill({r.left, r.top, r.left + 1, r.bottom}, topLeft);
  layer.Fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  layer.Fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// A label's text in the lines WrapText gives for its width.
void DrawWrapped(cDialogLayer& layer, const cDialogFont& font, const RECT& r, std::string_view text, uint32_t colour) {
  const auto charWidth = [&font](std::string_view ch) {
    return font.CharWidth(ch.data(), static_cast<int32_t>(ch.size()));
  };
  int32_t y = r.top;
  // Each line starts one LineHeight below the last.
  for (std::string_view line : WrapText(text, r.right - r.left, charWidth)) {
    // A line that starts inside the rect but runs past its bottom is still drawn and clipped; the
    // next one is dropped.
    if (y >= r.bottom) break;
    font.Draw(layer, r, r.left, y, line, colour);
    y += font.LineHeight();
  }
}

// The focus mark: a dotted outline, every other pixel black, which shows on
// the face colour and on white alike.
void FocusFrame(cDialogLayer& layer, const RECT& r) {
  // Steps of 2: across a width of 5 from 0 the dots fall at 0, 2 and 4.
  for (int32_t x = r.left; x < r.right; x += 2) {
    layer.Put(x, r.top, kText);
    layer.Put(x, r.bottom - 1, kText);
  }
  for (int32_t y = r.top; y < r.bottom; y += 2) {
    layer.Put(r.left, y, kText);
    layer.Put(r.right - 1, y, kText);
  }
}

// The tick of a checked box: seven columns of three pixels, down then up.
void DrawTick(cDialogLayer& layer, int32_t left, int32_t top) {
  // Offsets of each column's top: column 2 sits lowest (rows 4 to 6) and column 6 highest (rows 0
  // to 2), so the mark spans 7 by 7 pixels.
  constexpr int32_t kColumnTop[] = {2, 3, 4, 3, 2, 1, 0};
  for (int32_t x = 0; x < 7; ++x) {
    for (int32_t y = 0; y < 3; ++y) layer.Put(left + x, top + kColumnTop[x] + y, kText);
  }
}

// isDefault: the button Return presses, framed in black.
void DrawButton(cDialogLayer& layer, const cDialogFont& font, const cDialogItem& item, const RECT& r, bool focused,
                bool isDefault) {
  layer.Fill(r, kFace);
  RECT body = r;
  // The black frame takes the outer pixel and the bevel moves one pixel inwards.
  if (isDefault) {
    layer.Frame(r, kText);
    body = Inset(r, 1);
  }
  // A pressed button is flat, shadow on all four edges, and its text moves one pixel down and
  // right.
  if (item.bPressed) Bevel(layer, body, kShadow, kShadow);
  else Bevel(layer, body, kLight, kDark);
  const int32_t w = font.TextWidth(item.text);
  const int32_t shift = item.bPressed ? 1 : 0;
  // Centred on the whole rect, not the body: a 75-pixel button from 0 with 30-pixel text starts it
  // at (0 + 75 - 30) / 2 = 22.
  font.Draw(layer, Inset(body, 1), (r.left + r.right - w) / 2 + shift, (r.top + r.bottom - font.LineHeight()) / 2 + shift,
            item.text, item.bEnabled ? kText : kGrayText);
  // The dotted focus mark lies 3 pixels inside the bevelled body.
  if (focused) FocusFrame(layer, Inset(body, 3));
}

// The sunken square of a check box, with its mark when checked.
void DrawCheckSquare(cDialogLayer& layer, const RECT& square, bool checked) {
  layer.Fill(square, kWindow);
  Bevel(layer, square, kShadow, kLight);
  // The 7 by 7 tick starts 3 pixels in, inside the 13-pixel square.
  if (checked) DrawTick(layer, square.left + 3, square.top + 3);
}

// The round radio button, 12 pixels across: a sunken two-pixel ring (shadow
// and dark above and to the left, light and face below and to the right)
// round a white disc, and a dot when checked. In doubled coordinates from the
// centre, so that each pixel's centre is at odd (dx, dy).
void DrawRadioCircle(cDialogLayer& layer, int32_t left, int32_t top, bool checked) {
  constexpr int32_t kSize = 12;
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      // With kSize 12, x runs 0 to 11 and dx -11 to 11, so the centre falls between pixels 5 and
      // 6.
      const int32_t dx = 2 * x - (kSize - 1), dy = 2 * y - (kSize - 1);
      const int32_t r2 = dx * dx + dy * dy;
      // The ring splits along the diagonal; pixels with dx + dy exactly 0 take the lower-right
      // colours.
      const bool upperLeft = dx + dy < 0;
      uint32_t colour;
      // Beyond radius 6 (r2 above 144) nothing is drawn, which leaves the square's corners as they
      // were.
      if (r2 > kSize * kSize) continue;
      if (r2 > 100) colour = upperLeft ? kShadow : kLight;
      else if (r2 > 64) colour = upperLeft ? kDark : kFace;
      else colour = checked && r2 <= 10 ? kText : kWindow;
      layer.Put(left + x, top + y, colour);
    }
  }
}

void DrawCheckMark(cDialogLayer& layer, const cDialogFont& font, const cDialogItem& item, const RECT& r, bool focused) {
  const int32_t box = 13;
  // The 13-pixel box, and the 12-pixel circle at the same top, are centred on the item's height.
  const int32_t top = (r.top + r.bottom - box) / 2;
  if (item.kind == eDialogItemKind::kRadio) DrawRadioCircle(layer, r.left, top, item.nCheck != 0);
  else DrawCheckSquare(layer, {r.left, top, r.left + box, top + box}, item.nCheck != 0);
  // The label starts 4 pixels after the box.
  const RECT textRect{r.left + box + 4, r.top, r.right, r.bottom};
  const int32_t textY = (r.top + r.bottom - font.LineHeight()) / 2;
  font.Draw(layer, textRect, textRect.left, textY, item.text, item.bEnabled ? kText : kGrayText);
  // The focus mark surrounds only the label, one pixel out, with its right edge kept inside the
  // item.
  if (focused) FocusFrame(layer, {textRect.left - 1, textY - 1, std::min<int32_t>(textRect.left + font.TextWidth(item.text) + 1, r.right), textY + font.LineHeight() + 1});
}

void DrawEdit(cDialogLayer& layer, const cDialogFont& font, const cDialogItem& item, const RECT& r, bool focused) {
  layer.Fill(r, item.bEnabled ? kWindow : kFace);
  Bevel(layer, r, kShadow, kLight);
  const RECT inner = Inset(r, 2);
  // Where the text's first byte would start, moved left by the edit's horizontal scroll.
  const int32_t x0 = inner.left - item.nScroll;
  const int32_t y = (r.top + r.bottom - font.LineHeight()) / 2;
  const std::string_view text = item.text;
  // The selection is shown only in the focused edit.
  const cEditSelection sel = focused ? item.Selection() : cEditSelection{};
  const auto widthTo = [&](int32_t pos) { return font.TextWidth(text.substr(0, static_cast<std::size_t>(pos))); };
  // The text goes down in three pieces: up to the caret, then the open composition (underlined) at
  // the caret, then the rest moved right by the composition's width.
  font.Draw(layer, inner, x0, y, text.substr(0, static_cast<std::size_t>(item.nCaret)), kText);
  const std::string composition = TypedTextToCp932(item.strComposition);
  const int32_t compositionW = font.TextWidth(composition);
  font.Draw(layer, inner, x0 + widthTo(item.nCaret), y, composition, kText, true);
  font.Draw(layer, inner, x0 + widthTo(item.nCaret) + compositionW, y, text.substr(static_cast<std::size_t>(item.nCaret)), kText);
  if (sel.nStart != sel.nEnd) {
    // Selection edges at or after the caret move right past the composition, but an end exactly at
    // the caret does not. Caret 3, composition 20 pixels wide, selection 3 to 5: both edges gain
    // 20.
    const int32_t left = x0 + widthTo(sel.nStart) + (sel.nStart >= item.nCaret ? compositionW : 0);
    const int32_t right = x0 + widthTo(sel.nEnd) + (sel.nEnd > item.nCaret ? compositionW : 0);
    // The band is clipped to the inner rect and is RowHeight tall.
    const RECT band{std::max(left, inner.left), y, std::min(right, inner.right),
                    std::min(y + font.RowHeight(), inner.bottom)};
    layer.Fill(band, kHighlight);
    // The selected bytes are drawn again in the highlight text colour, clipped to the band.
    font.Draw(layer, band, left, y, text.substr(static_cast<std::size_t>(sel.nStart), static_cast<std::size_t>(sel.nEnd - sel.nStart)), kHighlightText);
  }
  if (focused) {
    const int32_t caretX = x0 + widthTo(item.nCaret) + compositionW;
    // The caret stands after the composition and is drawn only while it lies inside the inner
    // rect.
    if (caretX >= inner.left && caretX < inner.right) layer.Fill({caretX, y, caretX + 1, y + font.LineHeight()}, kText);
  }
}

void DrawFileList(cDialogLayer& layer, const cDialogFont& font, const cDialogItem& item, const RECT& r, bool focused) {
  layer.Fill(r, kWindow);
  Bevel(layer, r, kShadow, kLight);
  const RECT inner = Inset(r, 2);
  // At least 1, so the row arithmetic never works with zero.
  const int32_t lineH = std::max(1, font.RowHeight());
  for (int32_t i = item.nTop; i < static_cast<int32_t>(item.lines.size()); ++i) {
    const int32_t y = inner.top + (i - item.nTop) * lineH;
    // The first row that would not fit wholly ends the drawing.
    if (y + lineH > inner.bottom) break;
    const bool selected = i == item.nSelected;
    // marks may be shorter than lines; rows past its end count as unmarked.
    const bool marked = static_cast<std::size_t>(i) < item.marks.size() && item.marks[static_cast<std::size_t>(i)];
    // The selected row takes the highlight, a marked one the shadow colour; the selection wins
    // when both apply.
    if (selected || marked) layer.Fill({inner.left, y, inner.right, y + lineH}, selected ? kHighlight : kShadow);
    font.Draw(layer, inner, inner.left + 2, y, item.lines[static_cast<std::size_t>(i)], selected || marked ? kHighlightText : kText);
    // The focused list outlines its selected row in black.
    if (selected && focused) layer.Frame({inner.left, y, inner.right, y + lineH}, kText);
  }
}

}  // namespace dialog_draw

void cDialog::Draw() {
  using namespace dialog_draw;
  // A box a dialog asked for shows over that dialog.
  if (const cDialog* beneath = DialogBeneath(this)) m_Layer = beneath->Layer();
  else m_Layer.Clear();
  // The layer is reset first, so a dialog that is closed, hidden or without a font shows only what
  // lies beneath it.
  if (!HasWindow() || !m_Host.IsVisible() || !m_lpFont) return;
  const cDialogFont& font = *m_lpFont;
  const POINT pos = m_Host.OuterPos();
  const RECT outer{pos.x, pos.y, pos.x + OuterWidth(), pos.y + OuterHeight()};
  m_Layer.Fill(outer, kFace);
  const cFrameExtents ext = m_Host.Extents(m_dwStyle);
  // Two bevels, face over dark outside and light over shadow inside, only when the frame has a
  // border width.
  if (ext.left > 0) {
    Bevel(m_Layer, outer, kFace, kDark);
    Bevel(m_Layer, Inset(outer, 1), kLight, kShadow);
  }
  // WS_CAPTION has two bits; both must be set.
  if ((m_dwStyle & WS_CAPTION) == WS_CAPTION) {
    // Inset by the left border width on top as well, and ending one pixel above the client area.
    const RECT bar{outer.left + ext.left, outer.top + ext.left, outer.right - ext.right, outer.top + ext.top - 1};
    m_Layer.Fill(bar, kCaption);
    // A title that does not convert to CP932 shows as empty.
    const std::string title = Utf8ToCp932(m_Host.Title()).value_or("");
    font.Draw(m_Layer, bar, bar.left + 3, (bar.top + bar.bottom - font.LineHeight()) / 2, title, kCaptionText);
  }
  const POINT origin = ClientOrigin();
  // A focused push button is the one Return presses, and takes the frame.
  const uint16_t defaultId = DefaultButtonId();
  for (const auto& p : m_Items) {
    const cDialogItem& item = *p;
    if (!item.bVisible) continue;
    const RECT r = Offset(item.rect, origin);
    const bool focused = &item == m_lpFocus;
    const uint32_t textColour = item.bEnabled ? kText : kGrayText;
    switch (item.kind) {
      case eDialogItemKind::kLabel: DrawWrapped(m_Layer, font, r, item.text, textColour); break;
      // Pictures draw nothing here.
      case eDialogItemKind::kPicture: break;
      case eDialogItemKind::kGroupBox: {
        // The frame starts half a line down, so the caption sits on its top edge.
        const int32_t half = font.LineHeight() / 2;
        const RECT box{r.left, r.top + half, r.right, r.bottom};
        Bevel(m_Layer, box, kShadow, kLight);
        const int32_t w = font.TextWidth(item.text);
        // Face colour behind the caption hides the frame line, 2 pixels to each side of the text,
        // which starts at left + 8.
        m_Layer.Fill({r.left + 6, r.top, r.left + 10 + w, r.top + font.LineHeight()}, kFace);
        font.Draw(m_Layer, r, r.left + 8, r.top, item.text, textColour);
        break;
      }
      case eDialogItemKind::kPushButton:
      case eDialogItemKind::kDefPushButton:
        DrawButton(m_Layer, font, item, r, focused, item.wId == defaultId);
        break;
      case eDialogItemKind::kRadio:
      case eDialogItemKind::kCheckBox: DrawCheckMark(m_Layer, font, item, r, focused); break;
      case eDialogItemKind::kEdit: DrawEdit(m_Layer, font, item, r, focused); break;
      case eDialogItemKind::kFileList: DrawFileList(m_Layer, font, item, r, focused); break;
    }
  }
}
