/*
 * Moves values between bound ints and the owner dialog's buttons; each method does nothing without
 * an owner or an int.
 */
#include "platform/ui/control_binders.h"

#include "platform/ui/dialog.h"

void cRadioBinder::WriteValue() {
  if (m_lpOwner == nullptr || m_lpValue == nullptr) return;
  m_lpOwner->CheckDlgButton(m_wId, *m_lpValue == m_nValue ? 1 : 0);
}

void cRadioBinder::ReadValue() {
  if (m_lpOwner == nullptr || m_lpValue == nullptr || m_lpOwner->IsWritingControls()) return;
  // An unchecked radio leaves the int alone: the group's checked radio writes its own value.
  if (m_lpOwner->IsDlgButtonChecked(m_wId) != 0) *m_lpValue = m_nValue;
}

void cCheckBoxBinder::WriteValue() {
  if (m_lpOwner == nullptr || m_lpValue == nullptr) return;
  m_lpOwner->CheckDlgButton(m_wId, *m_lpValue);
}

void cCheckBoxBinder::ReadValue() {
  if (m_lpOwner == nullptr || m_lpValue == nullptr || m_lpOwner->IsWritingControls()) return;
  *m_lpValue = m_lpOwner->IsDlgButtonChecked(m_wId);
}
