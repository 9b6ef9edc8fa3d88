/*
 * Reads scroll and frame count from the stage play when one is set, or otherwise from a still
 * camera at 0. Also resolves system-table surface references and reports low video memory.
 */
#include "app/scenes/presentation/play_screen_env.h"

#include "core/log/system_info.h"
#include "core/math/truncate.h"
#include "platform/dd/surface_tables.h"
#include "stage/objects/stage_play.h"

DDSURFACEDATA* ResolveSystemSurfaceRef(const SURFACEREF& ref) {
  // Any other table, or an index outside g_SDTable, gives null.
  if (ref.nTable != kSurfaceSystem || ref.nIndex < 0 || ref.nIndex >= static_cast<int32_t>(g_SDTable.size())) {
    return nullptr;
  }
  return &g_SDTable[static_cast<std::size_t>(ref.nIndex)];
}

namespace {

const cScroll& StillAxis() {
  // A function-local static, so every env without a stage shares one default camera.
  static const cScroll kStill;
  return kStill;
}

}  // namespace

const cScroll& cPlayScreenEnv::AxisX() const { return lpPlay != nullptr ? lpPlay->m_ScrollX : StillAxis(); }
const cScroll& cPlayScreenEnv::AxisY() const { return lpPlay != nullptr ? lpPlay->m_ScrollY : StillAxis(); }
double cPlayScreenEnv::ScrollPosX() const { return AxisX().m_dPos; }
double cPlayScreenEnv::ScrollPosY() const { return AxisY().m_dPos; }
int32_t cPlayScreenEnv::ScrollX() const { return TruncToInt(ScrollPosX()); }
int32_t cPlayScreenEnv::ScrollY() const { return TruncToInt(ScrollPosY()); }
int32_t cPlayScreenEnv::FrameCount() const { return lpPlay != nullptr ? lpPlay->m_nFrameCount : 0; }

bool IsVideoMemoryLow() {
  int32_t total = 0;
  int32_t free = 0;
  GetVramMB(&total, &free);
  if (total <= 0) return false;
  // Widened to 64 bits so free times 100 cannot overflow. 19 MB free of 100 counts as low; 20 does
  // not.
  return static_cast<int64_t>(free) * 100 / total < 20;
}
