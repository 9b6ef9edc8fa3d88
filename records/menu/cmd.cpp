/*
 * Menu entries as records with one int and one string field; GetCmdNum turns the n-th shown entry
 * into its index in the whole vector by skipping hidden ones.
 */
#include "records/menu/cmd.h"

#include <utility>

#include "core/mesbox/error_mesbox.h"

cCmd::cCmd() {
  ClearFields();
  bEnable = 1;
}

cCmd::cCmd(int32_t enable, std::string name) : bEnable(enable), strName(std::move(name)) {}

void cCmd::RegisterFields(int32_t) {
  ResetFieldTables();
  AddIntField(&bEnable);
  AddStringField(&strName);
}

int32_t CountEnabledCmds(const cVector<cCmd>& cmds) {
  int32_t count = 0;
  for (const cCmd& cmd : cmds) {
    if (cmd.bEnable != 0) ++count;
  }
  return count;
}

int32_t GetCmdNum(int32_t n, const cVector<cCmd>& cmds) {
  int32_t shown = 0;
  for (int32_t i = 0; i < cmds.VectorSize(); ++i) {
    if (cmds.CheckedVectorAt(i).bEnable == 0) continue;
    // With bEnable {1, 0, 1} and n 1, index 1 is skipped and index 2 is returned.
    if (shown == n) return i;
    ++shown;
  }
  DebugMesBoxF("cCmd::GetCmdNum 番号が不正です！");
  return 0;
}
