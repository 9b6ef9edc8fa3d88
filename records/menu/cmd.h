#pragma once
// cCmd: one entry of a menu that the project defines (title, world-map and option
// menus). Menus are plain vectors of entries; an entry's command number is its
// position in the whole vector, so hiding an entry never changes what the
// others do.

#include <cstdint>
#include <string>

#include "core/containers/checked_vector.h"
#include "records/record/record.h"

class cCmd : public cRecordOf<cCmd> {
 public:
  int32_t bEnable = 1;   // the entry is shown
  std::string strName;   // its label

  // A new entry is shown and has an empty label.
  cCmd();
  cCmd(int32_t enable, std::string name);

  // One int and one string, the same in every data version.
  void RegisterFields(int32_t nVersion) override;
};

// The entries shown: those whose bEnable is not 0.
int32_t CountEnabledCmds(const cVector<cCmd>& cmds);
// The command number of the entry shown n-th (from 0) among the enabled ones.
// No such entry: a debug box (only with the EC log on) and command number 0.
int32_t GetCmdNum(int32_t n, const cVector<cCmd>& cmds);
