#pragma once
// The private messages the workers send to the main window: dialogs (ranking
// name, open a stage, open a replay, save a replay), sound effects, music and
// the restore of a lost device. Each dialog request runs with the workers
// parked, handles its result, and sets its done flag last, after all data is
// written; the sender polls that flag.

#include <cstdint>
#include <string_view>

#include "core/thread/messages.h"

// What a chosen stage file starts; set by the program, replaced by tests. A
// null entry starts nothing (the request reports no file handled).
struct cAppRequestHooks {
  int32_t (*lpStartFreePlay)(std::string_view path) = nullptr;
};
extern cAppRequestHooks g_AppRequestHooks;

// True when message is one of the private messages (it has been handled).
bool HandleAppRequest(UINT message, WPARAM wParam, LPARAM lParam);
