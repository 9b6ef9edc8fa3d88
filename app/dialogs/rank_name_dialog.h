#pragma once
// The ranking name entry: one edit of up to three characters and OK, drawn
// over the game's frame. OK is the only way out (Escape does nothing); a close
// of the window ends it with 0 and the name untouched.
//
//   cRankNameDialog dialog;             // binds RankNameTarget ()
//   if (dialog.DoModal(0) == 1) { ... } // the bound name holds what was typed

#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

// Template ids and the items the dialog uses.
constexpr uint16_t kRankNameTemplate = 102;
constexpr uint16_t kRankNameLabel = 1007;
constexpr uint16_t kRankNameEdit = 1003;
constexpr uint16_t kRankNameOk = 1000;
constexpr uint16_t kRankNamePicture = 1075;

// Registers the dialog's template; idempotent.
void RegisterRankNameTemplate();

// The name the dialog edits: the options' fixed name while the options scene
// asks (game mode 5), else the running stage's entry name, else none.
std::string* RankNameTarget();

class cRankNameDialog : public cDialog {
 public:
  cRankNameDialog();
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  std::string* Target() const { return m_lpTarget; }

 private:
  std::string* m_lpTarget = nullptr;
  cEdit m_Edit;
};
