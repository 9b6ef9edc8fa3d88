#pragma once
// The start-up renderer question: Direct3D or DirectDraw, whether to ask
// again, start or cancel. It edits g_BootSetting and saves it on Start.
//
//   LoadBootSetting(g_BootSetting);
//   if (cBootDialog().DoModal(0) == 0) { /* the user quit */ }

#include "platform/ui/control_binders.h"
#include "platform/ui/dialog.h"

constexpr uint16_t kBootTemplate = 103;
constexpr uint16_t kBootStart = 1000;
constexpr uint16_t kBootCancel = 1001;
constexpr uint16_t kBootDirect3D = 1002;
constexpr uint16_t kBootDirectDraw = 1003;
constexpr uint16_t kBootNoAsk = 1004;
constexpr uint16_t kBootNote = 1005;
constexpr uint16_t kBootGroup = 1006;
constexpr uint16_t kBootPicture = 1075;

// Registers the dialog's template; idempotent.
void RegisterBootTemplate();

class cBootDialog : public cDialog {
 public:
  cBootDialog();
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  cRadioBinder m_Direct3D;
  cRadioBinder m_DirectDraw;
  cCheckBoxBinder m_NoAsk;
  cLabelBinder m_Note;
};
