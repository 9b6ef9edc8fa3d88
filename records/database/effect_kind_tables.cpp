/*
 * Defines the label and parameter tables of the chara-effect and screen-effect kinds. Rows run in
 * kind order from kind 1, so kind k sits at k - 1, and each parameter is given as label, minimum,
 * maximum, default, which is the order Duration fills. A row lists only the parameters its kind
 * uses, from P0 on.
 */
#include "records/database/effect_kind_tables.h"

// The parameter tables hold strings, so they are built when the program
// starts, after every ordered global; no global's constructor reads them.

namespace {

// P0 of every kind, with the kind's default.
cParamDesc Duration(int16_t def) { return {"実行時間(1/10s)", 1, 9999, def}; }

}  // namespace

// Sixteen labels for kinds 1 to 16, then the empty entry; the array is sized from
// cCharaEffect::kMaxKind, so a longer list than that does not compile.
const char* const g_CharaEffectKindLabels[kCharaEffectKinds + 1] = {
    "破裂",     "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅",
    "回転A",    "回転B",      "回転（奥）", "円",       "拡大",     "レンズ",
    "色変化",   "半透明",     "モザイク",   "ぼかし",   "",
};

// For every kind but 6 and 14 the chara run animates from P1 to P2, so those two are the start and
// end values here. Kind 10, for example, shrinks its radius from 32 to 0 over 5 tenths by default.
// Kinds 6 and 14 have only an interval besides the duration.
const cParamDesc g_CharaEffectParams[kCharaEffectKinds][cEffectSettings::kParams] = {
    // 1 burst
    {Duration(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}},
    // 2, 3 split
    {Duration(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}},
    {Duration(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}},
    // 4, 5 wave
    {Duration(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
     {"波の粗さ(dot)", 1, 4, 2}},
    {Duration(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
     {"波の粗さ(dot)", 1, 4, 2}},
    // 6 blink
    {Duration(10), {"点滅間隔(1/60s)", 1, 9999, 2}},
    // 7, 8 rotation
    {Duration(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}},
    {Duration(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}},
    // 9 rotation in depth
    {Duration(10), {"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}},
    // 10 circle
    {Duration(5), {"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0}, {"円の粗さ(dot)", 1, 4, 2}},
    // 11 zoom
    {Duration(10), {"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}},
    // 12 lens
    {Duration(10), {"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0},
     {"ズレY(dot)", -16, 16, 0}},
    // 13 colour change
    {Duration(10), {"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}},
    // 14 translucent
    {Duration(10), {"点滅間隔(1/60s)", 1, 9999, 9999}},
    // 15 mosaic
    {Duration(10), {"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}},
    // 16 blur
    {Duration(10), {"開始強度", 1, 4, 1}, {"終了強度", 1, 4, 4}},
};

// Thirteen kinds, numbered apart from the chara kinds: move is kind 1 here, and blink is 8 here
// but 6 there. There is no colour change, translucent or blur.
const char* const g_ScrEffectKindLabels[kScrEffectKinds + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転",       "円",         "拡大",       "レンズ",     "モザイク", "",
};

// X-direction rows bound positions by 640 and Y-direction rows by 480. Kind 1 takes P1, P2 as its
// start point and P3, P4 as its end point, and these are the pairs a reversed run exchanges; by
// default it moves from (0, 0) to (640, 0). Kind 8's P1 is an interval, not a start.
const cParamDesc g_ScrEffectParams[kScrEffectKinds][cEffectSettings::kParams] = {
    // 1 move
    {Duration(10), {"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0},
     {"終了座標X(dot)", -640, 640, 640}, {"終了座標Y(dot)", -480, 480, 0}},
    // 2, 3 shake
    {Duration(10), {"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}},
    {Duration(10), {"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}},
    // 4, 5 split
    {Duration(10), {"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640}, {"分割数", 2, 240, 15}},
    {Duration(10), {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"分割数", 2, 320, 20}},
    // 6, 7 wave
    {Duration(10), {"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 4},
     {"波の粗さ(dot)", 1, 48, 8}},
    {Duration(10), {"開始幅(dot)", 0, 480, 0}, {"終了幅(dot)", 0, 480, 480}, {"波の数", 2, 320, 4},
     {"波の粗さ(dot)", 1, 64, 10}},
    // 8 blink
    {Duration(10), {"点滅間隔(1/60s)", 1, 9999, 10}},
    // 9 rotation
    {Duration(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}},
    // 10 circle
    {Duration(10), {"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0}, {"円の粗さ(dot)", 1, 48, 8}},
    // 11 zoom
    {Duration(10), {"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}},
    // 12 lens
    {Duration(10), {"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5}, {"ズレX(dot)", -320, 320, 0},
     {"ズレY(dot)", -240, 240, 0}},
    // 13 mosaic
    {Duration(10), {"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}},
};
