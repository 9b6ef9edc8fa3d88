// A chara drawn through each kind of chara effect, in every display mode:
// where its pixels land, what the effect's toggle hides, a giant drawn
// through the work copy, and the invincible tint of Direct3D.

#include "app/scenes/stage_play/chara_effect_draw.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/scenes/palette_animation.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "records/database/database.h"
#include "support/display/display_fixture.h"

namespace {

constexpr uint32_t kEffectCharaColour = 41;
constexpr int32_t kCharaLeft = 100;
constexpr int32_t kCharaTop = 100;

// The display in one mode, a 640 x 480 render target of the ground colour,
// the block sheet (the chara's graphic) in one colour and the effects' work
// surfaces as the program's table makes them.
class CharaEffectDraw {
 public:
  explicit CharaEffectDraw(const cDisplayMode& mode) : display_(mode) {
    EXPECT_TRUE(display_.ok());
    SetTestPalette();
    SetTransparentColour(mode);
    Make(dst, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT);
    Make(g_SDTable[kBmpBlock], 64, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT);
    DDFillSurface(&g_SDTable[kBmpBlock], kEffectCharaColour);
    // In Direct3D the system-memory copies show their video picture's texture.
    DDSURFACEDATA* share = mode.bDirect3D != 0 ? &g_SDTable[kBmpBlock] : nullptr;
    Make(g_SDTable[kBmpBlockSystem], 64, 480, 1, 1, DTMEMORYTYPE_SYSTEM, share);
    if (share == nullptr) DDFillSurface(&g_SDTable[kBmpBlockSystem], kEffectCharaColour);
    Make(g_SDTable[67], 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT);
    Make(g_SDTable[68], 640, 480, 1, 1, DTMEMORYTYPE_SYSTEM, mode.bDirect3D != 0 ? &g_SDTable[67] : nullptr);
    Make(g_SDTable[69], 1024, 1024, 1, 0, DTMEMORYTYPE_VIDEO_NORT);
    Make(g_SDTable[70], 1024, 1024, 1, 1, DTMEMORYTYPE_SYSTEM);
    env.bDirectDraw = mode.bDirect3D != 0 ? 0 : 1;
    SelectCharaEffectSurfaces(env);
    g_Database.m_CharaEffects.resize(2);
    ground = PixelAt(dst, 0, 0);
  }
  ~CharaEffectDraw() {
    for (DDSURFACEDATA& sd : g_SDTable) DDReleaseSurface(&sd);
    DDReleaseSurface(&dst);
    g_Database.m_CharaEffects.clear();
    g_AnimTintTable = {};
  }

  static void Make(DDSURFACEDATA& sd, int32_t w, int32_t h, int32_t key, int32_t system, int32_t type,
                   DDSURFACEDATA* share = nullptr) {
    sd.lpShareSD = share;
    ASSERT_TRUE(DDCreateSurface(&sd, w, h, key, system, type, share, 0));
    if (share == nullptr) DDFillSurface(&sd, kGround);
  }

  void Clear() { DDFillSurface(&dst, kGround); }

  // A chara from the block sheet (graphic 0) at (kCharaLeft, kCharaTop), side dots a side.
  static CHARADRAW Entry(int32_t kind, double value, int32_t side = 32) {
    CHARADRAW entry;
    entry.nSource = 0;
    entry.rcScreen = {kCharaLeft, kCharaTop, kCharaLeft + side - 1, kCharaTop + side - 1};
    entry.nScale = side / 32;
    entry.nEffectKind = kind;
    entry.dEffectValue = value;
    entry.nEffect = kind != 0 ? 1 : 0;
    return entry;
  }

  void SetParams(int32_t p4, int32_t p5) {
    cCharaEffect& record = g_Database.m_CharaEffects.CheckedVectorAt(1);
    record.m_nParams[3] = p4;
    record.m_nParams[4] = p5;
  }

  void Draw(const CHARADRAW& entry) { DrawCharaWithEffect(&dst, entry, CharaCellOf(entry, env)); }

  bool DrawnAt(int32_t x, int32_t y) { return PixelAt(dst, x, y) != ground; }
  int32_t Drawn(int32_t x, int32_t y, int32_t w, int32_t h) {
    int32_t n = 0;
    for (int32_t j = y; j < y + h; ++j) {
      for (int32_t i = x; i < x + w; ++i) n += DrawnAt(i, j) ? 1 : 0;
    }
    return n;
  }

  ScopedDisplay display_;
  DDSURFACEDATA dst;
  cGraphicEnv env;
  uint32_t ground = 0;
};

// Where the effect puts the chara's 32 x 32 (or, scaled, 64 x 64) cell: the
// number of pixels drawn in the screen around it, the centre and the
// top-left corner drawn or not, and one more point the effect must reach
// (or leave alone).
struct EffectCase {
  const char* name;
  int32_t kind;
  double value;
  int32_t toggle, p4, p5, side;
  int32_t minDrawn, maxDrawn;
  bool centre, corner;
  int32_t px, py;
  bool point;
};

TEST(CharaEffectDrawTest, EachKindPlacesTheChara) {
  const EffectCase cases[] = {
      {"plain", 0, 0, 0, 0, 0, 32, 1024, 1024, true, true, 100, 131, true},
      {"burst: quarters 4 dots apart", 1, 4.9, 0, 0, 0, 32, 1024, 1024, false, true, 96, 96, true},
      {"split rows", 2, 3, 0, 4, 0, 32, 1024, 1024, true, false, 132, 100, true},
      {"split columns", 3, 3, 0, 4, 0, 32, 1024, 1024, true, false, 100, 132, true},
      {"split without a count: whole", 2, 3, 0, 0, 0, 32, 1024, 1024, true, true, 131, 131, true},
      // Three stripes of 11 rows: the second (rows 11..21) moves left.
      {"split rows of 11", 2, 3, 0, 3, 0, 32, 704, 1024, true, false, 97, 111, true},
      {"split rows of 11, first", 2, 3, 0, 3, 0, 32, 704, 1024, true, false, 132, 110, true},
      {"wave rows", 4, 5, 90, 1, 1, 32, 900, 1024, true, false, 140, 140, false},
      {"wave columns", 5, 5, 90, 1, 1, 32, 900, 1024, true, false, 140, 140, false},
      {"blink off", 6, 0, 0, 0, 0, 32, 0, 0, false, false, 116, 116, false},
      {"blink on", 6, 0, 1, 0, 0, 32, 1024, 1024, true, true, 131, 131, true},
      {"rotate A", 7, 45, 0, 0, 0, 32, 900, 1300, true, false, 116, 96, true},
      {"rotate B", 8, 45, 0, 0, 0, 32, 900, 1300, true, false, 116, 96, true},
      {"depth turn", 9, 8, 0, 0, 0, 32, 1, 1023, true, false, 116, 116, true},
      {"circle", 10, 10, 0, 1, 0, 32, 200, 450, true, false, 116, 107, true},
      {"circle of radius 0", 10, 0, 0, 1, 0, 32, 0, 0, false, false, 116, 116, false},
      {"enlarge by 16", 11, 48, 0, 0, 0, 32, 2304, 2304, true, true, 92, 92, true},
      {"shrink past nothing", 11, -10, 0, 0, 0, 32, 0, 0, false, false, 116, 116, false},
      {"lens", 12, 20, 0, 0, 0, 32, 900, 1300, true, false, 116, 116, true},
      // A middle 500 dots to the left: a lens of radius 729, wider than any
      // work surface; strong enough to show the chara about where it stands,
      // pushed a few dots away from the middle.
      {"lens with a far middle", 12, 3000, 0, -500, 0, 32, 900, 1300, true, false, 135, 116, true},
      {"lens with a far middle below", 12, 3000, 0, 0, 500, 32, 900, 1300, true, true, 116, 128, false},
      {"colour change", 13, 1, 0, 15, 0, 32, 1024, 1024, true, true, 131, 131, true},
      {"translucent shown", 14, 0, 0, 0, 0, 32, 1024, 1024, true, true, 131, 131, true},
      {"translucent hidden", 14, 0, 1, 0, 0, 32, 0, 0, false, false, 116, 116, false},
      {"mosaic", 15, 4, 0, 0, 0, 32, 1024, 1024, true, true, 131, 131, true},
      {"blur", 16, 2, 0, 0, 0, 32, 1024, 1024, true, true, 131, 131, true},
      {"unknown kind: plain", 40, 0, 0, 0, 0, 32, 1024, 1024, true, true, 131, 131, true},
      // A giant twice the cell, through the work copy.
      {"giant plain", 0, 0, 0, 0, 0, 64, 4096, 4096, true, true, 163, 163, true},
      {"giant burst: 2 x 4 dots", 1, 4, 0, 0, 0, 64, 4096, 4096, false, true, 92, 92, true},
      {"giant circle: radius 2 x 10", 10, 10, 0, 1, 0, 64, 1000, 1400, true, false, 132, 113, true},
      {"giant enlarge: (2 x 16) / 2", 11, 48, 0, 0, 0, 64, 6400, 6400, true, true, 92, 92, true},
      {"giant translucent", 14, 0, 0, 0, 0, 64, 4096, 4096, true, true, 163, 163, true},
      {"giant mosaic", 15, 4, 0, 0, 0, 64, 4096, 4096, true, true, 163, 163, true},
      {"giant rotate", 8, 45, 0, 0, 0, 64, 3600, 5200, true, false, 132, 92, true},
      // In DirectDraw rotation A turns a giant's cell at scale 1 and stretches
      // the turned square, so its edges step by two dots where B's step by one.
      {"giant rotate A", 7, 45, 0, 0, 0, 64, 3600, 5200, true, false, 129, 89, true},
  };
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    CharaEffectDraw world(mode);
    for (const EffectCase& c : cases) {
      SCOPED_TRACE(c.name);
      world.Clear();
      world.SetParams(c.p4, c.p5);
      CHARADRAW entry = CharaEffectDraw::Entry(c.kind, c.value, c.side);
      entry.nEffectToggle = c.toggle;
      entry.nEffectCounter = c.toggle;
      const int32_t drawn = world.Drawn(kCharaLeft - 40, kCharaTop - 40, c.side + 80, c.side + 80);
      EXPECT_EQ(drawn, 0);
      world.Draw(entry);
      const int32_t after = world.Drawn(kCharaLeft - 40, kCharaTop - 40, c.side + 80, c.side + 80);
      EXPECT_GE(after, c.minDrawn);
      EXPECT_LE(after, c.maxDrawn);
      EXPECT_EQ(world.Drawn(0, 0, 640, 480), after);  // nothing lands far away
      EXPECT_EQ(world.DrawnAt(kCharaLeft + c.side / 2, kCharaTop + c.side / 2), c.centre);
      EXPECT_EQ(world.DrawnAt(kCharaLeft, kCharaTop), c.corner);
      EXPECT_EQ(world.DrawnAt(c.px, c.py), c.point);
    }
  }
}

TEST(CharaEffectDrawTest, TheInvincibleTintBlendsInDirect3DOnly) {
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    CharaEffectDraw world(mode);
    g_AnimTintTable[3] = {0xFF606060, D3DTOP_SUBTRACT};
    // Kinds that draw the cell whole: plain, turned by 0, enlarged by 0, and the
    // colour effects, which read a tinted copy or tint their result.
    const std::pair<int32_t, double> kinds[] = {{0, 0}, {8, 0}, {11, 32}, {13, 1}, {14, 0}, {15, 4}, {16, 2}};
    for (const auto& [kind, value] : kinds) {
      SCOPED_TRACE(kind);
      world.Clear();
      CHARADRAW entry = CharaEffectDraw::Entry(kind, value);
      world.Draw(entry);
      const uint32_t plain = ArgbAt(world.dst, 116, 116);
      for (const int32_t group : {3, 0, 10, -1}) {
        SCOPED_TRACE(group);
        world.Clear();
        entry.nTintGroup = group;
        world.Draw(entry);
        const bool tinted = mode.bDirect3D != 0 && group == 3;
        EXPECT_EQ(ArgbAt(world.dst, 116, 116) != plain, tinted);
        EXPECT_EQ(world.Drawn(0, 0, 640, 480), 1024);
      }
    }
  }
}

}  // namespace
