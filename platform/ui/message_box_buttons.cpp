/*
 * Looks up a message box type's buttons in one fixed table, so both boxes share ids, labels and
 * the default; an unknown type falls to the OK row, and a default the row lacks falls to its first
 * button.
 */
#include "platform/ui/message_box_buttons.h"

#include <array>

#include "core/mesbox/mesbox_types.h"

namespace {

struct ButtonRow {
  std::array<cMessageBoxButton, 3> buttons;
  // How many of the three slots the row fills; the span is cut to it.
  int count;
};

// Indexed by the type's low four bits.
constexpr std::array<ButtonRow, 7> kButtonRows = {{
    {{{{IDOK, "OK"}}}, 1},
    {{{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}}, 2},
    {{{{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}}}, 3},
    {{{{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}}}, 3},
    {{{{IDYES, "Yes"}, {IDNO, "No"}}}, 2},
    {{{{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}}}, 2},
    {{{{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}}}, 3},
}};

const ButtonRow& RowOf(unsigned type) {
  const unsigned kind = type & MB_TYPEMASK;
  return kButtonRows[kind < kButtonRows.size() ? kind : 0];
}

}  // namespace

std::span<const cMessageBoxButton> MessageBoxButtons(unsigned type) {
  const ButtonRow& row = RowOf(type);
  return {row.buttons.data(), static_cast<std::size_t>(row.count)};
}

int MessageBoxDefaultIndex(unsigned type) {
  const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
  // A third button asked of a Yes/No row (count 2) becomes the first.
  return index < RowOf(type).count ? index : 0;
}
