#pragma once
// The six scene types and what creates each one's object. The scene manager
// creates through SceneCreators(); an empty entry creates nothing, so a frame of
// that type runs no scene.

#include <cstdint>

class cScene;
class cSceneStagePlay;

// The values of cSceneManager::m_nScene; any other value runs no scene.
enum eSceneType : int32_t {
  kSceneTitle = 0,
  kSceneWorldMap = 1,
  kSceneWorldMapMenu = 2,
  kSceneStageSelect = 3,
  kSceneStagePlay = 4,
  kSceneOption = 5,
};
inline constexpr int32_t kSceneTypeCount = 6;

// Each function returns a new scene object (owned by the caller).
struct cSceneCreators {
  cScene* (*lpTitle)() = nullptr;
  cScene* (*lpWorldMap)() = nullptr;
  cScene* (*lpWorldMapMenu)() = nullptr;
  cScene* (*lpStageSelect)() = nullptr;
  cSceneStagePlay* (*lpStagePlay)() = nullptr;
  cScene* (*lpOption)() = nullptr;
};

// The program's table, or the one a test installed.
const cSceneCreators& SceneCreators();
// Tests: the table to create through; null puts the program's back.
void SetSceneCreators(const cSceneCreators* lpCreators);
