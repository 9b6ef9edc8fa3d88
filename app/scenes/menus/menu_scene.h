#pragma once
// app/scenes/menus/ holds the menu scenes (title, world map, world map menu,
// stage select, options) and what they draw their menus with: the menu cursor,
// the command window, the text menus and the save-slot list, and the start of
// a new story's run. The scene manager creates the scenes through
// SceneCreators() (app/scenes/scene_types.h); each is a cScene that takes from
// this header what the menu scenes share. The stage-play scene borrows the
// cursor, the command window and the text menus for its own windows.
//
// What the menu scenes (title, world map and its menu, stage select, options)
// share: the commands a project menu shows, the fades, the pictures they load
// and release, their work surface and the way they leave.
//
//   m_nCmdCount = ListShownCommands(g_SystemData.m_OptionMenu, 6, m_aCmd);
//   LoadScenePictures({kBmpAccessory, kBmpWindow});
//   if (MakeSceneSurface(640, 480, 0)) DrawScreen();
//   ...
//   if (SceneFadeOutStep()) { ClearSceneScreen(); LeaveScene(kSceneOption); }

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "core/containers/checked_vector.h"
#include "platform/dd/surface_data.h"
#include "records/menu/cmd.h"

// The bits of the menu input (cInput of input record 0 after the menu filters).
inline constexpr int16_t kMenuLeft = 1;
inline constexpr int16_t kMenuRight = 2;
inline constexpr int16_t kMenuUp = 4;
inline constexpr int16_t kMenuDown = 8;
inline constexpr int16_t kMenuDecide = 1;   // button 1
inline constexpr int16_t kMenuCancel = 2;   // button 2
inline constexpr int16_t kMenuButton3 = 4;
inline constexpr int16_t kMenuButton4 = 8;

// The command numbers of menu's enabled entries that the scene knows (below
// known), in order, into lpCmd (room for known entries); command 0 alone when
// none is shown. The count, 1 to known. Entries a project file adds past the
// known ones are never shown, so no command outside the scene's range runs.
int32_t ListShownCommands(const cVector<cCmd>& menu, int32_t known, int32_t* lpCmd);

// One step of the scene fade from black (in) or to black (out) with the scene
// manager's fade step; 1 on the step that ends it.
int32_t SceneFadeInStep();
int32_t SceneFadeOutStep();

// 8-bit DirectDraw: the scenes redraw their work surfaces before a fade-in, as
// the palette may have changed.
bool ScenePaletteMode();

// (Re)loads pictures of g_SDTable; when that fails the program is asked to
// close (the scene goes on).
void LoadScenePictures(std::initializer_list<int32_t> pictures);
// Releases pictures of g_SDTable and every work surface of g_SDScene.
void ReleaseScenePictures(std::initializer_list<int32_t> pictures);

// g_SDScene emptied, then one work surface of w x h (transparent colour on or
// off) at its front. False when it cannot be made (the close is then asked).
bool MakeSceneSurface(int32_t w, int32_t h, int32_t bColorKey);
// The work surface MakeSceneSurface made; null when there is none.
DDSURFACEDATA* SceneSurface();

// The frame of a scene whose picture is its work surface: redrawn first when
// the display lost it, copied to the back buffer at (0, 0), the palette
// animated.
void ShowSceneSurface(const std::function<void()>& redraw);

// The back buffer filled with palette number 16, as a scene leaves it.
void ClearSceneScreen();
// The end of a fade-out: the cursor reset, the previous scene := type and the
// scene the scene chose (m_nNextScene) runs next.
void LeaveScene(int32_t type);
