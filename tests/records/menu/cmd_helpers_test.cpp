/*
 * Tests the menu helpers on lists made by Menu, where an entry with a zero enable value is hidden.
 * CountEnabledCmds counts the shown entries, and GetCmdNum turns an index among them into the
 * entry's place in the whole list. An index that no shown entry has gives 0, with a debug box only
 * while the ec log is on; in every other case no box may appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/ec_log.h"
#include "core/log/log_fixture.h"
#include "records/menu/cmd.h"

namespace {

cVector<cCmd> Menu(const std::vector<int32_t>& enabled) {
  cVector<cCmd> cmds;
  // Entry i is built from enabled[i] and the name "item" followed by i.
  for (std::size_t i = 0; i < enabled.size(); ++i) cmds.push_back(cCmd(enabled[i], "item" + std::to_string(i)));
  return cmds;
}

using CmdHelpersTest = LogFixture;

TEST_F(CmdHelpersTest, HiddenEntriesKeepTheCommandNumbersOfTheOthers) {
  struct Case {
    const char* name;
    std::vector<int32_t> enabled;
    std::vector<int32_t> numbers;  // GetCmdNum of visible index 0, 1, ...
  };
  const Case cases[] = {
      {"all shown", {1, 1, 1}, {0, 1, 2}},
      {"the first hidden", {0, 1, 1}, {1, 2}},
      {"one in the middle hidden", {1, 0, 1, 1}, {0, 2, 3}},
      {"any non-zero shows", {5, 0, -1}, {0, 2}},
      {"all hidden", {0, 0}, {}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cVector<cCmd> cmds = Menu(c.enabled);
    EXPECT_EQ(CountEnabledCmds(cmds), static_cast<int32_t>(c.numbers.size()));
    for (std::size_t j = 0; j < c.numbers.size(); ++j) {
      EXPECT_EQ(GetCmdNum(static_cast<int32_t>(j), cmds), c.numbers[j]) << "visible " << j;
    }
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CmdHelpersTest, AVisibleIndexNoEntryHasGivesZeroAndADebugBoxOnlyWithTheEcLogOn) {
  const cVector<cCmd> cmds = Menu({1, 0, 1});
  for (int32_t ecLog : {0, 1}) {
    SCOPED_TRACE(ecLog);
    SetEcLog(ecLog, ecPath().c_str());
    // With {1, 0, 1} the shown indexes are only 0 and 1, so 2 is already out of range, like -1 and
    // 1000.
    for (int32_t n : {-1, 2, 1000}) {
      SCOPED_TRACE(n);
      const std::size_t before = Boxes().size();
      EXPECT_EQ(GetCmdNum(n, cmds), 0);
      ASSERT_EQ(Boxes().size(), before + (ecLog ? 1u : 0u));
      if (ecLog) {
        EXPECT_EQ(Boxes().back().text, "cCmd::GetCmdNum 番号が不正です！");
      }
    }
  }
}

}  // namespace
