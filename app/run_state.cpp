/*
 * Definitions of the shared run flags, each starting at zero.
 */
#include "app/run_state.h"

std::atomic<uint8_t> g_bRunning{0};
std::atomic<int32_t> g_bActive{0};
int32_t g_bFromEditor = 0;
int32_t g_bWindowed = 0;
int32_t g_bBltPresent = 0;
int32_t g_bFreeStage = 0;
std::atomic<int32_t> g_bNameDialogDone{0};
