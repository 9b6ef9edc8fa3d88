#pragma once
// Binders of the plain dialog controls to program variables, beside cEdit:
//
//   cRadioBinder d3d(&setting.m_nRenderer, 1), dd(&setting.m_nRenderer, 0);
//   cCheckBoxBinder noAsk(&setting.m_bNoAsk);
//   d3d.Attach(this, 1002); AddControl(&d3d);  // ... in OnInitDialog
//   WriteControls();   // checks the radio whose value the int holds
//   ReadControls();    // the checked radio's value and the box into the ints
//
// Reads are ignored while the dialog is writing its controls, so a control
// that reports a change while being set never writes a half-set state back.

#include <cstdint>

#include "platform/ui/control.h"

// A radio button standing for one value of an int: checked when the int holds
// it; when checked, it stores the value.
class cRadioBinder : public cControl {
 public:
  cRadioBinder(int32_t* value, int32_t own) : cControl(kControlRadio), m_lpValue(value), m_nValue(own) {}
  void WriteValue() override;
  void ReadValue() override;

  int32_t* m_lpValue;
  int32_t m_nValue;
};

// A check box bound to an int holding 0 or 1.
class cCheckBoxBinder : public cControl {
 public:
  explicit cCheckBoxBinder(int32_t* value) : cControl(kControlCheckBox), m_lpValue(value) {}
  void WriteValue() override;
  void ReadValue() override;

  int32_t* m_lpValue;
};

// A static text with no value, bound so that its text can be changed.
class cLabelBinder : public cControl {
 public:
  cLabelBinder() : cControl(kControlLabel) {}
};
