#pragma once
// The surfaces the scenes load and draw from, each beside the bitmap
// descriptors it was loaded with, position for position. They are empty until
// their users fill them; after a lost display the scene manager restores every
// one of them in the order declared here.

#include "core/containers/checked_list.h"
#include "core/containers/checked_vector.h"
#include "platform/dd/bitmap_data.h"
#include "platform/dd/surface_data.h"

// The running stage's chara-exclusive sheets, sword sheets and effect sheets.
extern cVector<DDSURFACEDATA> g_CharaExcSD;
extern cVector<BITMAPDATA> g_CharaExcBmp;
extern cVector<DDSURFACEDATA> g_SwordSD;
extern cVector<BITMAPDATA> g_SwordBmp;
extern cVector<DDSURFACEDATA> g_EffectSD;
extern cVector<BITMAPDATA> g_EffectBmp;
// The current menu scene's work surfaces; every menu scene releases them when
// it ends.
extern cVector<DDSURFACEDATA> g_SDScene;
extern cVector<BITMAPDATA> g_BmpScene;
// The pictures and message windows of stage play. Lists, because the pictures
// and messages keep pointers to their elements, which never move.
extern cList<DDSURFACEDATA> g_PictureSD;
extern cList<BITMAPDATA> g_PictureBmp;
extern cList<DDSURFACEDATA> Off_Msg;
extern cList<BITMAPDATA> g_MsgBmp;
