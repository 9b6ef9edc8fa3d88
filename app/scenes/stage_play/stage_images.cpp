/*
 * Loads the pictures a running stage needs besides the program's own table, and builds some
 * surfaces it derives from that table. Each database list loader works in four steps: Reset
 * empties the list and reserves room; then, for each entry from 1, it appends that entry's
 * descriptors, appends its empty surfaces, and loads them with CreateEntry. Later variants of an
 * entry may take their picture from an earlier one through pointers into the same vector. The
 * stage's layer images, the padded shot sheets and the darkness surfaces are written into fixed
 * entries of g_SDTable. ResolveSurface maps a table and index reference back to one of these
 * surfaces.
 */
#include "app/scenes/stage_play/stage_images.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/scenes/scene_surfaces.h"
#include "core/log/ec_log.h"
#include "core/mesbox/error_mesbox.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/circle_blit.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_data.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_tables.h"
#include "records/database/database.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"

namespace stage_images {

constexpr int32_t kShotCell = 16;
constexpr int32_t kPaddedCell = 32;
// (32 - 16) / 2 = 8, so shot column c lands at x = 8 + 32c, centred in its padded cell.
constexpr int32_t kPadding = (kPaddedCell - kShotCell) / 2;
constexpr int32_t kShotRows = 30;
constexpr int32_t kShotColumns = 8;
constexpr int32_t kDarknessIndex = 65;
constexpr int32_t kSpotIndex = 66;
constexpr int32_t kPaddedShotIndex = 63;
constexpr uint32_t kDarkColour = 16;
constexpr int32_t kImageScreenW = 640;
constexpr int32_t kImageScreenH = 480;

// Direct3D counts as running exactly when its context exists.
bool IsDirect3D() { return lpDTCon != nullptr; }

// One descriptor of a per-stage list: the file with the colour key, in
// system memory or not, sharing its picture (in Direct3D) or not.
BITMAPDATA Descriptor(const std::string& file, int32_t systemMemory, int32_t share, int32_t mirrorCellW) {
  BITMAPDATA data;
  // The name is copied only when it fits with its terminator; a longer name is not copied at all.
  if (file.size() < sizeof data.szFileName) std::memcpy(data.szFileName, file.c_str(), file.size() + 1);
  data.bTransparent = 1;
  data.bSystemMemory = systemMemory;
  // Sharing a picture is asked for only under Direct3D, so under DirectDraw each variant loads its
  // own.
  data.bShare = IsDirect3D() && share != 0 ? 1 : 0;
  data.nMirrorCellW = mirrorCellW;
  return data;
}

// The table's surfaces and descriptors emptied, then room for perEntry
// surfaces of every database entry from 1, so pointers between them (the
// share sources) stay valid while they are made.
void Reset(cVector<DDSURFACEDATA>& surfaces, cVector<BITMAPDATA>& bitmaps, int32_t entries, int32_t perEntry) {
  for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
  surfaces.clear();
  bitmaps.clear();
  // With 0 or 1 entries, only the release and clear happen, which is how ReleaseStageImages
  // empties a list.
  if (entries <= 1) return;  // nothing beyond the empty entry
  // Reserving everything up front keeps emplace_back from reallocating, so the lpShareSD pointers
  // taken in CreateEntry stay valid. For example, 5 entries with 4 surfaces each reserves 16.
  const std::size_t count = static_cast<std::size_t>(entries - 1) * static_cast<std::size_t>(perEntry);
  surfaces.reserve(count);
  bitmaps.reserve(count);
}

// Makes the surfaces of one entry from its descriptors (already appended);
// shareOf[k] is the variant variant k takes its picture from (-1 its own).
// A picture that does not load leaves the entry's surfaces empty and writes
// message with the file name to the error log.
void CreateEntry(cVector<DDSURFACEDATA>& surfaces, const cVector<BITMAPDATA>& bitmaps, int32_t first,
                 const int32_t* shareOf, int32_t perEntry, const char* message) {
  bool reported = false;
  for (int32_t k = 0; k < perEntry; ++k) {
    DDSURFACEDATA& sd = surfaces.CheckedVectorAt(first + k);
    const BITMAPDATA& bd = bitmaps.CheckedVectorAt(first + k);
    // The share source is set before loading, but it is passed to the loader only when the
    // descriptor asked to share.
    sd.lpShareSD = shareOf[k] >= 0 ? &surfaces.CheckedVectorAt(first + shareOf[k]) : nullptr;
    const int32_t code =
        DDCreateSurfaceFromFile(&sd, bd.szFileName, bd.bTransparent, g_nBpp.load(), bd.bSystemMemory, bd.nMemoryType,
                                bd.bShare != 0 ? sd.lpShareSD : nullptr, bd.bPalMap, bd.nMirrorCellW, bd.nMirrorCellH, 0);
    // An entry logs at most one line, however many of its variants fail.
    if (code != kCreateOk && !reported) {
      EcLog(message, bd.szFileName);
      reported = true;
    }
  }
}

void AppendSurfaces(cVector<DDSURFACEDATA>& surfaces, int32_t count) {
  for (int32_t k = 0; k < count; ++k) surfaces.emplace_back();
}

}  // namespace stage_images

void LoadCharaExcBitmaps() {
  using namespace stage_images;
  const int32_t entries = g_Database.m_BmpCharaExcs.VectorSize();
  Reset(g_CharaExcSD, g_CharaExcBmp, entries, kCharaExcSurfaces);
  // Variants 1 to 3 point at variant 0 as their share source; variant 0 loads the file itself.
  constexpr int32_t kShareOf[kCharaExcSurfaces] = {-1, 0, 0, 0};
  for (int32_t n = 1; n < entries; ++n) {
    const cBmpCharaExc& record = g_Database.m_BmpCharaExcs.CheckedVectorAt(n);
    // Taken before appending, so entry n starts at 4 x (n - 1); entry 2, for instance, starts at
    // 4.
    const int32_t first = g_CharaExcSD.VectorSize();
    const int32_t cell = record.CellDots();
    g_CharaExcBmp.push_back(Descriptor(record.m_strFile, 0, 0, 0));
    // The mirrored variants use the record's cell size in dots as the mirror cell width.
    g_CharaExcBmp.push_back(Descriptor(record.m_strFile, 0, 1, cell));
    g_CharaExcBmp.push_back(Descriptor(record.m_strFile, 1, 1, 0));
    g_CharaExcBmp.push_back(Descriptor(record.m_strFile, 1, 1, cell));
    AppendSurfaces(g_CharaExcSD, kCharaExcSurfaces);
    CreateEntry(g_CharaExcSD, g_CharaExcBmp, first, kShareOf, kCharaExcSurfaces, "専用bmp %s 読み込み失敗！");
  }
}

void LoadSwordImages() {
  using namespace stage_images;
  const int32_t entries = g_Database.m_SwordTypes.VectorSize();
  Reset(g_SwordSD, g_SwordBmp, entries, kSwordSurfaces);
  // The system-memory copies 2 and 3 take their pictures from variants 0 and 1, one per file.
  constexpr int32_t kShareOf[kSwordSurfaces] = {-1, -1, 0, 1};
  for (int32_t n = 1; n < entries; ++n) {
    const cSwordType& record = g_Database.m_SwordTypes.CheckedVectorAt(n);
    const int32_t first = g_SwordSD.VectorSize();
    g_SwordBmp.push_back(Descriptor(record.m_strFile, 0, 0, 0));
    g_SwordBmp.push_back(Descriptor(record.m_strFile2, 0, 0, 0));
    g_SwordBmp.push_back(Descriptor(record.m_strFile, 1, 1, 0));
    g_SwordBmp.push_back(Descriptor(record.m_strFile2, 1, 1, 0));
    AppendSurfaces(g_SwordSD, kSwordSurfaces);
    CreateEntry(g_SwordSD, g_SwordBmp, first, kShareOf, kSwordSurfaces, "ソード %s 読み込み失敗！");
  }
}

void LoadEffectImages() {
  using namespace stage_images;
  const int32_t entries = g_Database.m_Effects.VectorSize();
  Reset(g_EffectSD, g_EffectBmp, entries, kEffectSurfaces);
  constexpr int32_t kShareOf[kEffectSurfaces] = {-1, 0};
  for (int32_t n = 1; n < entries; ++n) {
    const cEffect& record = g_Database.m_Effects.CheckedVectorAt(n);
    const int32_t first = g_EffectSD.VectorSize();
    g_EffectBmp.push_back(Descriptor(record.m_strFile, 0, 0, 0));
    g_EffectBmp.back().bNoError = 1;
    g_EffectBmp.push_back(Descriptor(record.m_strFile, 1, 1, 0));
    AppendSurfaces(g_EffectSD, kEffectSurfaces);
    CreateEntry(g_EffectSD, g_EffectBmp, first, kShareOf, kEffectSurfaces, "エフェクト %s 読み込み失敗！");
  }
}

void ReleaseStageImages() {
  using namespace stage_images;
  // Zero entries only releases and clears each list.
  Reset(g_CharaExcSD, g_CharaExcBmp, 0, 0);
  Reset(g_SwordSD, g_SwordBmp, 0, 0);
  Reset(g_EffectSD, g_EffectBmp, 0, 0);
}

void LoadBackLayerImages() {
  for (int32_t i = 0; i < kBackLayerImages; ++i) {
    const int32_t index = kBmpBackFirst + i;
    DDSURFACEDATA& sd = g_SDTable[static_cast<std::size_t>(index)];
    // Every one of the eight entries is released first. A layer with a fill colour, with no name,
    // or past the stage's layer count is then left empty, rather than keeping the previous stage's
    // image.
    DDReleaseSurface(&sd);
    if (i >= g_Stage.m_BackLayers.VectorSize()) continue;
    const cBackLayer& layer = g_Stage.m_BackLayers.CheckedVectorAt(i);
    if (layer.m_bFill != 0 || layer.m_strImage.empty()) continue;
    // A name no surface can hold names no picture: the layer stays undrawn.
    if (layer.m_strImage.size() >= static_cast<std::size_t>(kSurfaceNameSize)) {
      EcLog("背景 %d の画像名が長すぎます", i + 1);
      continue;
    }
    const BITMAPDATA& bd = g_BitmapTable[static_cast<std::size_t>(index)];
    int32_t tooLarge = 0;
    const bool checked = DDCheckBitmapSize(&tooLarge, layer.m_strImage.c_str(), stage_images::kImageScreenW,
                                           stage_images::kImageScreenH) != 0;
    // The picture goes to system memory when the table asks for it, or when a successful size
    // check reports it larger than 640 x 480. A failed check leaves tooLarge unused.
    const int32_t systemMemory = bd.bSystemMemory != 0 || (checked && tooLarge != 0) ? 1 : 0;
    DDCreateSurfaceFromFile(&sd, layer.m_strImage.c_str(), bd.bTransparent, g_nBpp.load(), systemMemory,
                            bd.nMemoryType, nullptr, bd.bPalMap, 0, 0, 0);
  }
}

void BuildPaddedShotSheets() {
  using namespace stage_images;
  for (int32_t twin = 0; twin < 2; ++twin) {
    // Twin 0 fills entry 63 from the first shot sheet, and twin 1 fills entry 64 from the next.
    DDSURFACEDATA* dst = &g_SDTable[static_cast<std::size_t>(kPaddedShotIndex + twin)];
    DDSURFACEDATA* src = &g_SDTable[static_cast<std::size_t>(kBmpShot + twin)];
    // Clearing the flag before refilling means PaddedShotSheetsLost stays false until the display
    // loses the pixels again.
    dst->bLost = 0;
    DDFillSurface(dst, 0);
    for (int32_t r = 0; r < kShotRows; ++r) {
      for (int32_t c = 0; c < kShotColumns; ++c) {
        // For example, row 2, column 3 copies source (48, 32) to destination (8 + 96, 8 + 64) =
        // (104, 72).
        DDBlt(dst, kPadding + kPaddedCell * c, kPadding + kPaddedCell * r, kShotCell, kShotCell, src, kShotCell * c,
              kShotCell * r, 1);
      }
    }
  }
}

bool PaddedShotSheetsLost() {
  for (int32_t twin = 0; twin < 2; ++twin) {
    const DDSURFACEDATA& sd = g_SDTable[static_cast<std::size_t>(stage_images::kPaddedShotIndex + twin)];
    if (sd.bLost != 0) return true;
  }
  return false;
}

void BuildDarknessSurfaces(int32_t nSightDots, int32_t nShape) {
  using namespace stage_images;
  DDSURFACEDATA* dark = &g_SDTable[kDarknessIndex];
  DDSURFACEDATA* spot = &g_SDTable[kSpotIndex];
  DDReleaseSurface(dark);
  DDReleaseSurface(spot);
  // A damaged file's negative sight would make negative sizes; the surface
  // library takes sides up to 32767, so the light is held to what fits.
  const int32_t r = std::clamp(nSightDots, 0, (32767 - kImageScreenW * 2) / 2);
  if (!DDCreateSurface(dark, kImageScreenW * 2 + 2 * r, kImageScreenH * 2 + 2 * r, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0)) {
    // On failure both surfaces remain released.
    OutOfMemoryClose();
    return;
  }
  DDFillSurface(dark, kDarkColour);
  // With no light, the screen-sized darkness has no hole and the spot surface stays released.
  if (r == 0) return;
  // The darkness is 1280 + 2r wide, so its centre sits at 640 + r. For r = 100 that is (740, 580)
  // on a 1480 x 1160 surface.
  const int32_t cx = dark->nWidth / 2;
  const int32_t cy = dark->nHeight / 2;
  // The hole is the transparent colour: with the project's RGB transparent
  // colour that is not palette colour 0, and a square hole of colour 0 would
  // leave the screen dark.
  const bool rgbKey = g_SystemData.m_nColourMode == 1;
  if (nShape == 1 || nShape == 2) {
    // A 2r x 2r spot filled entirely with the transparent colour is circle-blitted into the
    // darkness at its centre, which cuts a round hole of radius r.
    if (!DDCreateSurface(spot, 2 * r, 2 * r, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0)) {
      OutOfMemoryClose();
      return;
    }
    if (rgbKey) {
      DDFillSurfaceRGB(spot, g_dwColorKey);
    } else {
      DDFillSurface(spot, 0);
    }
    DDBltCircle(dark, cx, cy, r, r, r, 1, spot, r, r, 0);
    return;
  }
  // Any other shape cuts a square hole. For r = 100 it starts at (640, 480) and is 200 x 200.
  if (rgbKey) {
    DDFillRectRGB(dark, cx - r, cy - r, 2 * r, 2 * r, g_dwColorKey);
  } else {
    DDFillRect(dark, cx - r, cy - r, 2 * r, 2 * r, 0);
  }
}

DDSURFACEDATA* ResolveSurface(const SURFACEREF& ref) {
  const auto pick = [&ref](cVector<DDSURFACEDATA>& list) -> DDSURFACEDATA* {
    // An index outside the list gives null instead of reaching CheckedVectorAt.
    return ref.nIndex >= 0 && ref.nIndex < list.VectorSize() ? &list.CheckedVectorAt(ref.nIndex) : nullptr;
  };
  switch (ref.nTable) {
    case kSurfaceSystem:
      // The system table is bounded by kBitmapCount rather than by a vector size.
      return ref.nIndex >= 0 && ref.nIndex < kBitmapCount ? &g_SDTable[static_cast<std::size_t>(ref.nIndex)] : nullptr;
    case kSurfaceCharaExc: return pick(g_CharaExcSD);
    case kSurfaceSword: return pick(g_SwordSD);
    // Any table other than the system, chara-exclusive and sword tables resolves to null.
    default: return nullptr;
  }
}
