/*
 * Defines each surface and bitmap container the header declares, wrapping every definition in
 * VP_GLOBAL with its own key from the global order header.
 */
#include "app/scenes/scene_surfaces.h"

#include "core/globals/global_order.h"

// Each surface container is followed by its bitmap container, so the header's pairs stay side by
// side.
VP_GLOBAL(kGlobalCharaSurfaces, cVector<DDSURFACEDATA> g_CharaExcSD);
VP_GLOBAL(kGlobalCharaBitmaps, cVector<BITMAPDATA> g_CharaExcBmp);
VP_GLOBAL(kGlobalShotSurfaces, cVector<DDSURFACEDATA> g_SwordSD);
VP_GLOBAL(kGlobalShotBitmaps, cVector<BITMAPDATA> g_SwordBmp);
VP_GLOBAL(kGlobalEffectSurfaces, cVector<DDSURFACEDATA> g_EffectSD);
VP_GLOBAL(kGlobalEffectBitmaps, cVector<BITMAPDATA> g_EffectBmp);
VP_GLOBAL(kGlobalMenuSurfaces, cVector<DDSURFACEDATA> g_SDScene);
VP_GLOBAL(kGlobalMenuBitmaps, cVector<BITMAPDATA> g_BmpScene);
VP_GLOBAL(kGlobalPictureSurfaces, cList<DDSURFACEDATA> g_PictureSD);
VP_GLOBAL(kGlobalPictureBitmaps, cList<BITMAPDATA> g_PictureBmp);
VP_GLOBAL(kGlobalMessageSurfaces, cList<DDSURFACEDATA> Off_Msg);
VP_GLOBAL(kGlobalMessageBitmaps, cList<BITMAPDATA> g_MsgBmp);
