#pragma once
// The options scene (scene type 5): the list of the player's options
// (g_OptionData) by the project's option menu, a value editor for the palette
// variant, the music switch, the sound-effect volume and the ranking entry
// mode, the fixed ranking name through the name dialog, and back to the
// title. The palette and the volume take effect while edited; the music
// switch and Option.dat when the scene is left.
//
// Commands (the positions in cSystemData::m_OptionMenu): 0 palette, 1 music,
// 2 volume, 3 ranking entry mode, 4 ranking name, 5 back.

#include <cstdint>
#include <string>

#include "app/scenes/scene.h"

class cOptionData;
class cSystemData;

inline constexpr int32_t kOptionCommandCount = 6;

// The option command c edits: the value and its range. False for the commands
// that edit no number (4, 5 and unknown ones).
bool OptionValueRange(int32_t c, cOptionData& options, int32_t** lplpValue, int32_t* lpMin, int32_t* lpMax);
// value + delta, wrapped into min..max: past the top to min, below min to max.
int32_t StepOptionValue(int32_t value, int32_t delta, int32_t min, int32_t max);
// What the list shows beside command c: the number, "ON"/"OFF", the entry
// mode's name, the fixed name, or nothing.
std::string OptionValueText(int32_t c, const cOptionData& options, const cSystemData& settings);

// The sound-effect volume of step on every buffer of every sound slot.
void ApplySeVolume(int32_t step);
// Music on or off as m_bBgm says: a running music manager is released when it
// was switched off, a stopped one made again when switched on; either change
// forgets the last music request so the next menu's music plays.
void ApplyBgmSwitch();

class cSceneOption : public cScene {
 public:
  cSceneOption();
  ~cSceneOption() override;

  void Enter() override;
  int32_t FadeIn() override;
  int32_t FadeOut() override;
  int32_t PhaseList();

  // The screen surface: the window, the heading, each shown entry's label and
  // value.
  void BuildScreenSurface();
  void DrawScreen();
  void Draw();
  // The immediate effect of the edited value (palette, volume).
  void ApplyOption();

  int32_t m_nCmdCount = 0;
  int32_t m_aCmd[kOptionCommandCount] = {};
  int32_t m_nSel = 0;        // the command being edited
  int32_t m_nOldValue = 0;   // its value when the editor opened
  int32_t* m_lpValue = nullptr;
  int32_t m_nMin = 0;
  int32_t m_nMax = 0;

 private:
  int32_t ListStep();
  int32_t EditStep();
};

cScene* MakeSceneOption();
