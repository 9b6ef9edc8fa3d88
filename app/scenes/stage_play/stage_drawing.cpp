/*
 * Draws the play screen from the draw lists the simulation filled: tiled and scrolled back layers,
 * block cells with their marks, characters, items and shots by layer, distance-range lines and
 * circles, light masks, the status bar, the time limit and the hint line. cStageDrawing reads
 * m_Play for the scroll, time and run facts, m_Draw for the frame's entries and m_Env for the
 * display kind. Free functions supply the graphic environment, the range colour, the gauge width
 * and the back layers' auto-scroll step. Within one object layer, the hero's entries are drawn
 * first, then items, then the other characters, and shots last, so shots lie on top.
 */
#include "app/scenes/stage_play/stage_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ini/system_ini.h"
#include "app/scenes/presentation/source_icon.h"
#include "app/scenes/stage_play/chara_effect_draw.h"
#include "app/scenes/stage_play/stage_images.h"
#include "core/math/truncate.h"
#include "core/text/sjis.h"
#include "core/thread/sound_request.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/device_config.h"
#include "platform/dd/blit.h"
#include "platform/dd/draw_batches.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/number_draw.h"
#include "platform/dd/surface_data.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/pixel_draw.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/game_object.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"

namespace stage_drawing {

constexpr int32_t kPlayScreenW = 640;
constexpr int32_t kPlayScreenH = 480;
// kCameraMargin is subtracted from the scroll position before it becomes a back layer's offset.
constexpr int32_t kCameraMargin = 320;
// Bounds the number of tile rows and columns drawn for one back layer.
constexpr int32_t kMaxTiles = 1000;
// The colour that fills the screen when no back-level layer drew anything.
constexpr uint32_t kNoLayerColour = 16;
constexpr int32_t kStageCell = 32;
constexpr int32_t kMarkCount = 120;   // 15 down each of 8 columns
constexpr int32_t kMarksPerColumn = 15;
constexpr int32_t kDarknessIndex = 65;
constexpr int32_t kGaugeWidth = 50;
constexpr int32_t kStatusLives = 4;
constexpr int32_t kStatusHp = 2;
constexpr int32_t kStatusSp = 3;
constexpr int32_t kWarningSound = 13;
constexpr int32_t kEditorHintText = 26;
constexpr int32_t kFreeStageHintText = 27;
constexpr int32_t kHintY = 456;
constexpr int32_t kHintCharDots = 16;
constexpr int32_t kRangeColours = 8;
constexpr int32_t kRangeFirstColour = 208;  // four shades a colour
constexpr int32_t kRangeShapeBands = 6;     // shapes 0..5 are bands, 6 a circle
constexpr int32_t kRangeVerticalFrom = 3;   // bands 3..5 lie across the y axis
constexpr int32_t kRangeCircle = 6;
constexpr int32_t kRangeDirectRadius = 64;  // larger circles are stretched from one of this radius
constexpr int32_t kRangeWorkSide = 2 * kRangeDirectRadius + 1;

DDSURFACEDATA* System(int32_t index) { return &g_SDTable[static_cast<std::size_t>(index)]; }

// Rectangles include both ends, so a rectangle from 0 to 31 is 32 dots wide.
int32_t Width(const cScreenRect& rc) { return rc.right - rc.left + 1; }
int32_t Height(const cScreenRect& rc) { return rc.bottom - rc.top + 1; }

// A cell of side w x h from src to rc: stretched when the sizes differ.
void BlitCell(DDSURFACEDATA* lpSD, const cScreenRect& rc, DDSURFACEDATA* src, int32_t sx, int32_t sy, int32_t sw,
              int32_t sh) {
  // A missing source or an empty source cell draws nothing.
  if (src == nullptr || sw <= 0 || sh <= 0) return;
  const int32_t w = Width(rc);
  const int32_t h = Height(rc);
  // When the sizes match, a plain blit copies the pixels exactly; any difference stretches the sw
  // x sh cell over rc.
  if (w == sw && h == sh) {
    DDBlt(lpSD, rc.left, rc.top, w, h, src, sx, sy, 1);
  } else {
    DDStretchBlt(lpSD, rc.left, rc.top, w, h, src, sx, sy, sw, sh, 1);
  }
}

// Mark n of the mark sheet at rc: the 32 x 32 cell, stretched over a giant
// chara's rectangle from the scaled sheet. Marks past the sheet draw nothing.
void DrawMark(DDSURFACEDATA* lpSD, const cScreenRect& rc, int32_t mark, int32_t scale) {
  if (mark < 0 || mark >= kMarkCount) return;
  // Marks run down columns of 15. Mark 37 is in column 2, row 7, so its cell starts at x 64, y
  // 224.
  const int32_t sx = mark / kMarksPerColumn * kStageCell;
  const int32_t sy = mark % kMarksPerColumn * kStageCell;
  // Above scale 1, the cell is stretched over the whole rectangle from the scaled sheet. At scale
  // 1, it is copied at 32 x 32 from the system mark sheet to rc's top-left corner.
  if (scale > 1) {
    DDStretchBlt(lpSD, rc.left, rc.top, Width(rc), Height(rc), ResolveSurface(g_lpMarkSheetScaled), sx, sy, kStageCell,
                 kStageCell, 1);
  } else {
    DDBlt(lpSD, rc.left, rc.top, kStageCell, kStageCell, System(kBmpMark), sx, sy, 1);
  }
}

// The side of the graphic cell a source's record names, at scale 1.
int32_t CellSide(const GRAPHICSRC& src) { return kStageCell * (src.bCellSize != 0 ? src.nCellSize : 1); }

// Characters of a CP932 label (a double-byte character counts once).
int32_t LabelCharacters(const std::string& text) {
  // A lead byte of 0x81-0x9F or 0xE0-0xFC takes its trail byte with it. So "A" followed by one
  // double-byte character counts 2, and a lead byte that is the last byte counts alone.
  int32_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++count) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < text.size()) ++i;
  }
  return count;
}

}  // namespace stage_drawing

// The environment records DirectDraw unless Direct3D is in use, along with the video-stretch
// setting. It also holds the sizes of the 8 chara sheets, which are every second system surface
// from kBmpCharaFirst (offsets 0, 2, ..., 14).
cGraphicEnv SceneGraphicEnv() {
  cGraphicEnv env;
  env.bDirectDraw = g_bDirect3D != 0 ? 0 : 1;
  env.bVideoStretch = g_SystemIni.DD_VideoStretch != 0 ? 1 : 0;
  for (int32_t s = 0; s < 8; ++s) {
    const DDSURFACEDATA* sheet = stage_drawing::System(kBmpCharaFirst + 2 * s);
    env.nCharaSheetW[s] = sheet->nWidth;
    env.nCharaSheetH[s] = sheet->nHeight;
  }
  return env;
}

int32_t DistanceRangeColour(int32_t nColour, int32_t nPhase, int32_t bPaletteCycles) {
  using namespace stage_drawing;
  // An out-of-range colour gives -1, and DrawDistanceRange then draws nothing.
  if (nColour < 0 || nColour >= kRangeColours) return -1;
  const int32_t base = kRangeFirstColour + 4 * nColour;
  // With palette cycling, the base shade is returned and the palette animates it. Otherwise the
  // phase, clamped to 0..31 and divided by 8, picks one of the four shades: colour 2 at phase 20
  // gives 208 + 8 + 2 = 218.
  return bPaletteCycles != 0 ? base : base + std::clamp(nPhase, 0, 31) / 8;
}

int32_t StatusGaugeWidth(int64_t value, int64_t maximum) {
  // The bar is measured in dots out of 50. Value 30 of maximum 120 gives 1500 / 120 = 12. The
  // product is taken in 64 bits and clamped to 0..50, and a maximum of zero or below gives no bar.
  if (maximum <= 0) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(value * stage_drawing::kGaugeWidth / maximum, 0,
                                                  stage_drawing::kGaugeWidth));
}

void ScrollBackLayers(int32_t nPhase) {
  // In phase 3 no layer advances. In every other phase, each back layer's automatic scroll steps
  // once, given the width and height of its image.
  if (nPhase == 3) return;
  // Only as many layers as both the stage list and the kBackLayerImages system images hold are
  // touched, and layer i uses image kBmpBackFirst + i.
  const int32_t layers = std::min(g_Stage.m_BackLayers.VectorSize(), kBackLayerImages);
  for (int32_t i = 0; i < layers; ++i) {
    const DDSURFACEDATA* image = stage_drawing::System(kBmpBackFirst + i);
    g_Stage.m_BackLayers.CheckedVectorAt(i).AdvanceAutoScroll(image->nWidth, image->nHeight);
  }
}

void cStageDrawing::DrawBackLayers(DDSURFACEDATA* lpSD, int32_t front) const {
  using namespace stage_drawing;
  const int32_t layers = std::min(g_Stage.m_BackLayers.VectorSize(), kBackLayerImages);
  int32_t drawn = 0;
  for (int32_t i = 0; i < layers; ++i) {
    const cBackLayer& layer = g_Stage.m_BackLayers.CheckedVectorAt(i);
    // A front of 0 draws the layers whose m_nPass is 0, and a front of 1 draws those with any
    // other pass, so each visible layer is drawn in exactly one of the two calls.
    if (layer.m_bVisible == 0 || (layer.m_nPass != 0 ? 1 : 0) != front) continue;
    // A fill layer covers the whole screen with its colour and counts as drawn.
    if (layer.m_bFill != 0) {
      DDFillRect(lpSD, 0, 0, kPlayScreenW, kPlayScreenH, static_cast<uint32_t>(layer.m_nFillColor));
      ++drawn;
      continue;
    }
    DDSURFACEDATA* image = System(kBmpBackFirst + i);
    // A layer whose image has no pixels or no size is skipped and does not count as drawn.
    if (image->Pixels() == nullptr || image->nWidth <= 0 || image->nHeight <= 0) continue;
    const double scrollX = m_Play.m_ScrollX.m_dPos;
    const double scrollY = m_Play.m_ScrollY.m_dPos;
    // An auto-scrolling layer follows the scroll position plus its own offset. Any other layer
    // moves at its speed times the rounded scroll position: speed 0.5 with the scroll at 420 gives
    // (420 - 320) * 0.5 = 50.
    const int32_t ox = layer.m_bAutoX != 0 ? TruncToInt(scrollX + layer.m_dOffsetX - kCameraMargin)
                                            : TruncToInt((std::round(scrollX) - kCameraMargin) * layer.m_dSpeedX);
    const int32_t oy = layer.m_bAutoY != 0 ? TruncToInt(scrollY + layer.m_dOffsetY - kCameraMargin)
                                            : TruncToInt((std::round(scrollY) - kCameraMargin) * layer.m_dSpeedY);
    const int32_t w = image->nWidth;
    const int32_t h = image->nHeight;
    // The offset is wrapped into 0..w-1 even when it is negative. An ox of -50 with a 256-wide
    // image gives ((-50 % 256) + 256) % 256 = 206, the image column where the first tile starts.
    const int32_t firstX = ((ox % w) + w) % w;
    const int32_t firstY = ((oy % h) + h) % h;
    // Only the back level's first layer covers the screen with every pixel.
    const int32_t flags = front == 0 && drawn == 0 ? 0 : 1;
    DDBeginSpriteBatch(0);
    int32_t y = 0;
    // The first row and column start inside the image at the wrapped offset, and later ones start
    // at 0. Tiles continue until the screen is covered, with at most kMaxTiles in each direction.
    for (int32_t row = 0, sy = firstY; row < kMaxTiles && y < kPlayScreenH; ++row, sy = 0) {
      int32_t x = 0;
      for (int32_t column = 0, sx = firstX; column < kMaxTiles && x < kPlayScreenW; ++column, sx = 0) {
        DDBlt(lpSD, x, y, w - sx, h - sy, image, sx, sy, flags);
        x += w - sx;
      }
      y += h - sy;
    }
    DDEndSpriteBatch();
    ++drawn;
  }
  // When no back-level layer drew, the screen is filled with colour 16, so the back level always
  // covers the whole screen.
  if (front == 0 && drawn == 0) DDFillRect(lpSD, 0, 0, kPlayScreenW, kPlayScreenH, kNoLayerColour);
}

void cStageDrawing::DrawBlockMap(DDSURFACEDATA* lpSD, int32_t layer) const {
  using namespace stage_drawing;
  DDBeginSpriteBatch(1);
  for (const BLOCKDRAW& block : m_Draw.Blocks) {
    // Blocks on other layers, blocks not yet shown and hidden blocks are skipped. Each drawn block
    // is a 32 x 32 cell at its screen position, with its mark on top.
    if (block.nLayer != layer || block.bShown == 0 || block.bHidden != 0) continue;
    GRAPHICSRC src;
    ResolveGraphicSource(&src, kGraphicOwnerBlock, block.nSource, block.nGraphic, block.nCell, nullptr, 0, m_Env);
    const cScreenRect rc{block.nScreenX, block.nScreenY, block.nScreenX + kStageCell - 1, block.nScreenY + kStageCell - 1};
    DDBlt(lpSD, rc.left, rc.top, kStageCell, kStageCell, ResolveSurface(src.chosenOwn), src.nSrcX, src.nSrcY, 1);
    DrawMark(lpSD, rc, block.nMark, 1);
  }
  DDEndSpriteBatch();
}

void cStageDrawing::DrawObjects(DDSURFACEDATA* lpSD) const {
  // Without object layers, everything is drawn in one pass and the entries' layers are ignored.
  // With them, each of the kObjectDrawLayers layers gets its own pass in ascending order, so a
  // higher layer covers a lower one.
  if (g_Stage.m_bObjectLayers == 0) {
    DrawObjectLayer(lpSD, false, 0);
    return;
  }
  for (int32_t layer = 0; layer < kObjectDrawLayers; ++layer) DrawObjectLayer(lpSD, true, layer);
}

void cStageDrawing::DrawObjectLayer(DDSURFACEDATA* lpSD, bool layered, int32_t layer) const {
  const int32_t heroId = g_Heroes.empty() ? -1 : g_Heroes.front().m_nId;
  // Range and light-mask entries are left out here; DrawOverlays draws them after the objects.
  const auto onLayer = [layered, layer](int32_t entryLayer) { return !layered || entryLayer == layer; };
  const auto isObject = [](const CHARADRAW& entry) {
    return entry.nKind != kDrawDistanceRange && entry.nKind != kDrawLightMask;
  };
  for (const CHARADRAW& entry : m_Draw.Entries) {
    if (entry.nCharaId == heroId && isObject(entry) && onLayer(entry.nLayer)) DrawEntry(lpSD, entry);
  }
  DDBeginSpriteBatch(1);
  for (const ITEMDRAW& item : m_Draw.Items) {
    if (onLayer(item.nLayer)) DrawItem(lpSD, item);
  }
  DDEndSpriteBatch();
  for (const CHARADRAW& entry : m_Draw.Entries) {
    if (entry.nCharaId != heroId && isObject(entry) && onLayer(entry.nLayer)) DrawEntry(lpSD, entry);
  }
  DDBeginSpriteBatch(1);
  for (const SHOTDRAW& shot : m_Draw.Shots) {
    if (onLayer(shot.nLayer)) DrawShot(lpSD, shot);
  }
  DDEndSpriteBatch();
}

void cStageDrawing::DrawOverlays(DDSURFACEDATA* lpSD) const {
  // All range shapes are drawn in one fill batch, and the light masks follow, so the masks are
  // drawn over the range lines.
  DDBeginFillBatch();
  for (const CHARADRAW& entry : m_Draw.Entries) {
    if (entry.nKind == kDrawDistanceRange) DrawDistanceRange(lpSD, entry);
  }
  DDEndFillBatch();
  for (const CHARADRAW& entry : m_Draw.Entries) {
    if (entry.nKind == kDrawLightMask) DrawLightMask(lpSD, entry);
  }
}

void cStageDrawing::DrawDistanceRange(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const {
  using namespace stage_drawing;
  const int32_t colour = DistanceRangeColour(entry.nRangeColour, entry.nRangePhase, m_Draw.bPaletteCycles);
  if (colour < 0 || entry.nRangeShape < 0 || entry.nRangeShape > kRangeCircle) return;
  const auto c = static_cast<uint32_t>(colour);
  // Band shapes draw two one-dot lines at nRangeFrom and nRangeTo. Shapes 0-2 draw vertical lines
  // at those x positions, and shapes 3-5 draw horizontal lines at those y positions.
  if (entry.nRangeShape < kRangeShapeBands) {
    for (const int32_t edge : {entry.nRangeFrom, entry.nRangeTo}) {
      if (entry.nRangeShape >= kRangeVerticalFrom) {
        DDFillRect(lpSD, 0, edge, kPlayScreenW, 1, c);
      } else {
        DDFillRect(lpSD, edge, 0, 1, kPlayScreenH, c);
      }
    }
    return;
  }
  // For the circle, nRangeFrom and nRangeTo give the centre and nRangeLength gives the radius.
  const int32_t cx = entry.nRangeFrom;
  const int32_t cy = entry.nRangeTo;
  const int32_t d = entry.nRangeLength;
  if (d <= 0) return;
  // Circles up to radius 64, and every circle outside DirectDraw, are drawn directly.
  if (d <= kRangeDirectRadius || m_Env.bDirectDraw == 0) {
    DDDrawCircle(lpSD, cx, cy, d, c);
    return;
  }
  // DirectDraw draws a large circle as a stretched small one.
  DDSURFACEDATA* work = ResolveSurface(g_lpCharaEffectWork);
  DDResolveShareSD(&work);
  // The 129 x 129 work circle is stretched over the square of side 2d around the centre. A d of
  // 100 at (300, 200) covers 200 dots a side from (200, 100). The sums are taken in 64 bits, and
  // the draw is dropped when they leave the int32 range.
  const int64_t side = 2 * static_cast<int64_t>(d);
  const int64_t left = static_cast<int64_t>(cx) - d;
  const int64_t top = static_cast<int64_t>(cy) - d;
  if (work == nullptr || work->Pixels() == nullptr || side > INT32_MAX || left < INT32_MIN || top < INT32_MIN) return;
  // The work area is cleared to 0 first, so nothing from an earlier use remains around the circle.
  DDFillRect(work, 0, 0, kRangeWorkSide, kRangeWorkSide, 0);
  DDDrawCircle(work, kRangeDirectRadius, kRangeDirectRadius, kRangeDirectRadius, c);
  DDStretchBlt(lpSD, static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(side),
               static_cast<int32_t>(side), work, 0, 0,
               kRangeWorkSide, kRangeWorkSide, 1);
}

void cStageDrawing::DrawEntry(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const {
  // Item hints draw their icon at the rectangle's top-left corner, and unknown kinds draw nothing.
  switch (entry.nKind) {
    case kDrawLivingChara:
    case kDrawDeadChara: DrawChara(lpSD, entry); break;
    case kDrawHpGauge:
    case kDrawSpGauge: DrawGauge(lpSD, entry); break;
    case kDrawHeroBox: DrawHeroBox(lpSD, entry); break;
    case kDrawLightMask: DrawLightMask(lpSD, entry); break;
    case kDrawDistanceRange: DrawDistanceRange(lpSD, entry); break;
    case kDrawItemHint:
      DrawSourceIcon(lpSD, entry.rcScreen.left, entry.rcScreen.top, entry.nSource, entry.nGraphic, entry.nCell,
                     ResolveSurface);
      break;
    default: break;
  }
}

void cStageDrawing::DrawChara(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const {
  DrawCharaWithEffect(lpSD, entry, CharaCellOf(entry, m_Env));
  // Only living characters carry a mark; dead ones are drawn without it.
  if (entry.nKind == kDrawLivingChara) stage_drawing::DrawMark(lpSD, entry.rcScreen, entry.nMark, entry.nScale);
}

void cStageDrawing::DrawGauge(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const {
  using namespace stage_drawing;
  const bool hp = entry.nKind == kDrawHpGauge;
  DDSURFACEDATA* sheet = System(kBmpAccessory);
  // The gauge rows depend on the accessory sheet's height. Over 208 dots, they start at 208 and
  // lie 2 apart; otherwise they start at 128 and lie 16 apart.
  const int32_t rowBase = sheet->nHeight > 208 ? 208 : 128;
  const int32_t rowStep = sheet->nHeight > 208 ? 2 : 16;
  const int32_t sx = hp ? 0 : 64;
  // The 50-dot gauge is centred on the character: a rectangle from 100 to 131 gives x = 100 + 16 -
  // 25 = 91. HP sits 3 dots above the character and SP sits 7.
  const int32_t x = entry.rcScreen.left + Width(entry.rcScreen) / 2 - kGaugeWidth / 2;
  const int32_t y = entry.rcScreen.top - (hp ? 3 : 7);
  const auto row = [rowBase, rowStep](int32_t n) { return rowBase + rowStep * n; };
  DDBlt(lpSD, x, y, kGaugeWidth, 2, sheet, sx, row(0), 1);
  const int32_t fill = std::clamp(entry.Gauge.nFill, 0, kGaugeWidth);
  const bool low = g_SystemData.IsGaugeLow(hp ? kStatusHp : kStatusSp, entry.nValue, entry.nMax);
  if (fill > 0) DDBlt(lpSD, x, y, fill, 2, sheet, sx, row(low ? 2 : 1), 1);
  const double change = entry.Gauge.dChange;
  // A positive change marks the last part of the fill with row 4. A negative change marks the part
  // just past the fill with row 3. Each mark is at most 64 dots and stays within the bar.
  if (change >= 0) {
    const int32_t w = std::clamp(static_cast<int32_t>(std::min(change, 64.0)), 0, fill);
    if (w > 0) DDBlt(lpSD, x + fill - w, y, w, 2, sheet, sx + fill - w, row(4), 1);
  } else {
    const int32_t w = std::clamp(static_cast<int32_t>(std::min(-change, 64.0)), 0, kGaugeWidth - fill);
    if (w > 0) DDBlt(lpSD, x + fill, y, w, 2, sheet, sx + fill, row(3), 1);
  }
}

void cStageDrawing::DrawHeroBox(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const {
  const HEROBOXRECT& box = entry.Box;
  const auto colour = static_cast<uint32_t>(HeroBoxColour(box, m_Draw.bPaletteCycles));
  // An empty box draws nothing. Mode 1 fills the box, and any other mode draws a one-dot outline
  // of its four edges.
  if (box.nWidth <= 0 || box.nHeight <= 0) return;
  if (box.nMode == 1) {
    DDFillRect(lpSD, box.nX, box.nY, box.nWidth, box.nHeight, colour);
    return;
  }
  DDFillRect(lpSD, box.nX, box.nY, box.nWidth, 1, colour);
  DDFillRect(lpSD, box.nX, box.nY + box.nHeight - 1, box.nWidth, 1, colour);
  DDFillRect(lpSD, box.nX, box.nY, 1, box.nHeight, colour);
  DDFillRect(lpSD, box.nX + box.nWidth - 1, box.nY, 1, box.nHeight, colour);
}

void cStageDrawing::DrawLightMask(DDSURFACEDATA* lpSD, const CHARADRAW& entry) const {
  using namespace stage_drawing;
  DDSURFACEDATA* mask = System(kDarknessIndex);
  if (mask->Pixels() == nullptr) return;
  int32_t sx = 0, sy = 0;
  // A screen-sized part of the darkness surface is copied, starting at the origin LightMaskOrigin
  // gives for this entry.
  LightMaskOrigin(entry, mask->nWidth, mask->nHeight, &sx, &sy);
  DDBlt(lpSD, 0, 0, kPlayScreenW, kPlayScreenH, mask, sx, sy, 1);
}

void cStageDrawing::DrawItem(DDSURFACEDATA* lpSD, const ITEMDRAW& item) const {
  using namespace stage_drawing;
  GRAPHICSRC src;
  ResolveGraphicSource(&src, kGraphicOwnerItem, item.nSource, item.nGraphic, item.nCell, nullptr, item.nPattern, m_Env);
  // Items use the cell size their graphic record gives, 32 times nCellSize, and BlitCell stretches
  // that cell when the item's rectangle differs.
  const int32_t side = CellSide(src);
  BlitCell(lpSD, item.rcScreen, ResolveSurface(src.chosenOwn), src.nSrcX, src.nSrcY, side, side);
  DrawMark(lpSD, item.rcScreen, item.nMark, item.nScale);
}

void cStageDrawing::DrawShot(DDSURFACEDATA* lpSD, const SHOTDRAW& shot) const {
  DDSURFACEDATA* sheet = ResolveSurface(shot.sheet);
  DDSURFACEDATA* copy = ResolveSurface(shot.sheetCopy);
  const auto has = [](DDSURFACEDATA* sd) { return sd != nullptr && sd->Pixels() != nullptr; };
  DDSURFACEDATA* src = sheet;
  // Only DirectDraw uses the copy: when the shot asks for it and the copy has pixels, or when the
  // sheet itself has none. Other displays always use the sheet.
  if (m_Env.bDirectDraw != 0) {
    if ((shot.bUseCopy != 0 && has(copy)) || !has(sheet)) src = copy;
  }
  if (src == nullptr) return;
  const int32_t w = shot.rcDest.right - shot.rcDest.left + 1;
  const int32_t h = shot.rcDest.bottom - shot.rcDest.top + 1;
  // A stretched shot fills rcDest from the nSrcW x nSrcH source. Any other shot copies the source
  // at its own size to rcDest's top-left corner.
  if (shot.bStretch != 0) {
    DDStretchBlt(lpSD, shot.rcDest.left, shot.rcDest.top, w, h, src, shot.nSrcX, shot.nSrcY, shot.nSrcW, shot.nSrcH,
                 1);
  } else {
    DDBlt(lpSD, shot.rcDest.left, shot.rcDest.top, shot.nSrcW, shot.nSrcH, src, shot.nSrcX, shot.nSrcY, 1);
  }
}

void cStageDrawing::DrawStatusBar(DDSURFACEDATA* lpSD) const {
  using namespace stage_drawing;
  // A scene setting of 0 hides the status bar.
  if (m_Play.m_nSceneSetting == 0) return;
  const cVector<cStatusGauge>& gauges = g_SystemData.m_GaugeList;
  // Only the first five gauge entries are used, and their index gives their meaning: 0 the result
  // score, 1 the score, 2 HP, 3 SP, 4 lives.
  const int32_t entries = std::min(gauges.VectorSize(), 5);
  int32_t shown = 0;
  int32_t widths[5] = {};
  int32_t total = 0;
  for (int32_t i = 0; i < entries; ++i) {
    const cStatusGauge& gauge = gauges.CheckedVectorAt(i);
    if (gauge.m_bShow == 0) continue;
    // An icon label is 16 dots wide and a text label 16 per character. HP and SP values take the
    // 50-dot gauge, and the others take 16 dots per digit.
    const int32_t label = gauge.m_bIcon != 0 ? 16 : 16 * LabelCharacters(gauge.m_strName);
    const int32_t value = i == kStatusHp || i == kStatusSp ? kGaugeWidth : 16 * std::max(gauge.m_nDigits, 0);
    widths[i] = label + value;
    total += widths[i];
    ++shown;
  }
  if (shown == 0) return;
  // The width left over from 638 is split into shown + 1 equal gaps. Entries of 100, 80 and 150
  // dots leave 308, which gives gaps of 77.
  const int32_t gap = (638 - total) / (shown + 1);
  DDBlt(lpSD, 0, 0, kPlayScreenW, 20, System(kBmpStatusWindow), 0, 0, 1);
  DDSURFACEDATA* accessory = System(kBmpAccessory);
  Font& font = g_Fonts[1];
  const cHero* hero = g_Heroes.empty() ? nullptr : &g_Heroes.front();
  int32_t x = gap;
  // Two gaps follow the first entry: all n + 1 gaps then come before the
  // last entry's end, which lands near the window's right edge, dot 638.
  int32_t after = 2 * gap;
  constexpr int32_t y = 3;
  for (int32_t i = 0; i < entries; ++i) {
    const cStatusGauge& gauge = gauges.CheckedVectorAt(i);
    if (gauge.m_bShow == 0) continue;
    int32_t valueX = x;
    if (gauge.m_bIcon != 0) {
      // The icon is cell i of the accessory sheet's 16 x 16 row at y 32, and the value is drawn
      // right after it.
      DDBlt(lpSD, x, y, 16, 16, accessory, 16 * i, 32, 1);
      valueX = x + 16;
    }
    const char* label = gauge.m_bIcon != 0 ? "" : gauge.m_strName.c_str();
    if (i == kStatusHp || i == kStatusSp) {
      if (gauge.m_bIcon == 0) {
        font.DrawTextF(lpSD, x, y, "%s", label);
        valueX = x + 16 * LabelCharacters(gauge.m_strName);
      }
      const bool hp = i == kStatusHp;
      const int64_t value = hero == nullptr ? 0 : (hp ? hero->m_nHp : hero->m_nSp);
      const int64_t maximum = hero == nullptr ? 0 : (hp ? hero->m_Def.m_nMaxHp : hero->m_Def.m_nMaxSp);
      const int32_t sx = hp ? 0 : 64;
      // The bar uses 16-dot accessory rows in the HP or SP column: the frame at 128, and the fill
      // at 144, or at 160 when the value counts as low.
      DDBlt(lpSD, valueX, y, kGaugeWidth, 16, accessory, sx, 128, 1);
      const bool low = g_SystemData.IsGaugeLow(i, static_cast<int32_t>(value), static_cast<int32_t>(maximum));
      const int32_t bar = StatusGaugeWidth(value, maximum);
      if (bar > 0) DDBlt(lpSD, valueX, y, bar, 16, accessory, sx, low ? 160 : 144, 1);
      if (gauge.m_bShowValue != 0) g_Fonts[0].DrawTextF(lpSD, valueX, 6, "%lld", static_cast<long long>(value));
    } else if (i == kStatusLives) {
      // Infinite lives show as a dash after the label.
      if (g_SaveData.m_nLives == kInfiniteLives) {
        font.DrawTextF(lpSD, valueX, y, "%s-", label);
      } else {
        font.DrawTextF(lpSD, valueX, y, "%s%d", label, g_SaveData.m_nLives);
      }
    } else {
      const int32_t value = i == 0 ? g_SaveData.m_nResultScore : g_SaveData.m_nScore;
      font.DrawTextF(lpSD, valueX, y, "%s%d", label, value);
    }
    x += widths[i] + after;
    after = gap;
  }
}

void cStageDrawing::DrawTimeLimit(DDSURFACEDATA* lpSD, int32_t bSound) const {
  // Stages without a time limit draw no counter.
  if (m_Play.m_bNoTimeLimit != 0) return;
  const int32_t remain = m_Play.m_nRemainTime;
  DDDrawNumber(lpSD, 272, 24, 32, 32, stage_drawing::System(kBmpWord), 0, 160, 1, remain, 3, 1);
  // The warning sounds on the frames the time limit's own counter has just
  // wrapped, once per counted second.
  if (bSound != 0 && remain >= 1 && remain <= g_Stage.m_nTimeWarning && m_Play.m_nTimeCycle == 0) {
    // The warning only sounds from 1 up to the stage's m_nTimeWarning, never at 0.
    PlaySE(stage_drawing::kWarningSound);
  }
}

void cStageDrawing::DrawHint(DDSURFACEDATA* lpSD) const {
  using namespace stage_drawing;
  int32_t text = -1;
  // A FreeStage run takes precedence over a test play from the editor, and other runs draw no
  // hint.
  if (m_Play.m_Run.bFreeStage != 0) {
    text = kFreeStageHintText;
  } else if (m_Play.m_Run.bFromEditor != 0) {
    text = kEditorHintText;
  }
  const cVector<std::string>& texts = g_SystemData.m_TextList;
  // A text index beyond the system text list draws nothing.
  if (text < 0 || text >= texts.VectorSize()) return;
  const std::string& line = texts.CheckedVectorAt(text);
  // The line is centred on 16-dot characters counted by SjisCharCount, so 20 characters start at
  // 320 - 160 = 160.
  const int32_t x = kPlayScreenW / 2 - SjisCharCount(line.c_str()) * kHintCharDots / 2;
  g_Fonts[1].DrawText(lpSD, x, kHintY, line.c_str());
}
