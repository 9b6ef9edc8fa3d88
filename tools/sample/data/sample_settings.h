#pragma once
// The sample project's settings (data\System.dat): its title, 256 colours with
// the program palette, the system sounds and the menu music of the catalogue,
// four challenge stages.

#include <cstdint>
#include <vector>

#include "records/settings/system_data.h"

// The title of the sample game, also the window caption.
inline constexpr char kSampleTitle[] = "ピコの小さな冒険";
inline constexpr int32_t kSampleChallengeStages = 4;

cSystemData BuildSampleSettings();

// The sample's System.ini: Direct3D in a window at the desktop's depth with
// vertical sync and no FPS box, the keys named as the settings' ini keys name
// them ("Direct3D=1\nWindowMode=1\nBpp=0\nVSync=1\nShowFps=0\nExit\n").
std::vector<uint8_t> BuildSampleSystemIni(const cSystemData& settings);
