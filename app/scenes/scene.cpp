#include "app/scenes/scene.h"

#include <exception>

#include "core/input/input_state.h"
#include "core/log/ec_log.h"
#include "core/thread/messages.h"
#include "platform/input/menu_filters.h"

namespace {

// Buttons 1 to 4 report a push once; the others pass while held.
constexpr int32_t kMenuEdgeButtons = 15;

}  // namespace

int32_t cScene::Run() {
  cInput& input = g_InputList.CheckedVectorAt(0);
  RepeatDirection(input);
  EdgeButtons(input, kMenuEdgeButtons);
  return RunPhase();
}

int32_t cScene::RunPhase() {
  if (m_nPhase == -1) {
    try {
      Enter();
    } catch (const std::exception& error) {
      EcLogClose(g_hWnd, "%s", error.what());
    }
    m_nPhase = 0;
  }
  const Phase phase = m_Phase.CheckedVectorAt(m_nPhase);
  // A scene without phases runs nothing (its bad index is already reported).
  if (phase == nullptr) return 0;
  return (this->*phase)();
}
