#include "tools/sample/data/sample_settings.h"

#include <string>

#include "tools/sample/sample_catalog.h"

cSystemData BuildSampleSettings() {
  cSystemData settings;
  settings.m_strTitle = kSampleTitle;
  settings.m_nChallengeStages = kSampleChallengeStages;
  // 256 colours: every picture is drawn with the program palette, and the
  // transparent colour is pixel (0, 0) of the palette picture.
  settings.m_nColourMode = 0;
  settings.m_bPaletteAnimation = 1;
  settings.m_bExtraLives = 1;
  settings.m_nExtraLifeScore = 1000;
  settings.m_StartLives = {3, 3, 3, 99};
  settings.m_InfiniteLives = {0, 0, 1, 1};
  for (int32_t i = 0; i < kSystemSoundCount; ++i) {
    settings.m_SystemSounds.CheckedVectorAt(i) = kSystemSounds[static_cast<std::size_t>(i)].lpFile;
  }
  settings.m_MenuBgm = {kBgmTitle, kBgmWorldMap, kBgmChallenge, kBgmOption};
  settings.m_MenuBgmKeep = {1, 1, 1, 1};
  // The pause menu's fourth row takes a cleared stage's run back to the map;
  // the editor's defaults leave its label empty, which shows a blank row.
  settings.m_TextList.CheckedVectorAt(22) = "マップへ戻る";
  // The option menu's labels by the command numbers the options scene acts on.
  const char* const optionLabels[] = {"パレット", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};
  settings.m_OptionMenu.clear();
  for (const char* label : optionLabels) settings.m_OptionMenu.push_back(cCmd(1, label));
  return settings;
}

std::vector<uint8_t> BuildSampleSystemIni(const cSystemData& settings) {
  // Positions in the ini key list: Direct3D, WindowMode, Bpp, VSync, ShowFps.
  const struct {
    int32_t key;
    int32_t value;
  } kLines[] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}, {7, 0}};
  std::string text;
  for (const auto& line : kLines) {
    text += settings.m_IniKeys.CheckedVectorAt(line.key).m_strKey + "=" + std::to_string(line.value) + "\n";
  }
  text += "Exit\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}
