#pragma once
// The scripts of a fuzz stage drawn from a fuzz input (fuzz_bytes.h): flows,
// flow commands, item commands and conditions of every kind, each with its
// parameters and settings inside the ranges the editor offers, so the
// validation that a load runs leaves them as they were drawn. Numbers keep
// mostly to ranges where objects meet within a run, and one draw in five is
// at an end of the editor's range (variable numbers, counts, clones, targets,
// offsets, angles, speeds, lives, powers); the code of "コードの実行" comes
// from the language's grammar (fuzz_code.h).
//
//   cFuzzScriptWorld world{context, drawn};      // the project and the stage palette
//   cFlow flow = FuzzFlow(in, world);
//   cFlowCmd take = FuzzItemCmd(in, world);
//
// Flow IDs and chara IDs are drawn from the first few values only, and three
// times in four are the stage's link IDs (cFuzzLinks), so that the commands
// that find charas by ID and act on flows by ID find some. Objects meet only
// when scripts run, make and find them, so the draws lean towards that: three
// flows in four fire without the hero (every frame, before the start, by an
// operation, on a block) and one in four has conditions; a quarter each are
// - a chain that makes an object, finds a chara (after a chara summon, often
//   a child) and acts on the chara found (one target slot throughout, often
//   all in one instant);
// - a call: finds a chara by its ID (or the nearest) and starts or operates
//   its flows of an ID, which a before-start flow of it answers at once,
//   inside the caller's run;
// - a take: "アイテムの取得" of one of the stage palette's drawn items, most
//   often in a before-start flow (concurrent, so it runs before the start
//   and when called) or an every-frame one;
// and the rest commands of any kind. Half the summons and item takes name the
// stage palette's drawn parts, and one item command in three is "フローの変更"
// (add sub-flows, change or delete the flows of an ID), so that a chara
// called from the hero's run changes the hero's flows beneath it.

#include <cstdint>

#include "records/script/condition.h"
#include "records/script/flow.h"
#include "records/script/flow_cmd.h"
#include "records/script/validate_context.h"
#include "fuzz/stage_gen/fuzz_bytes.h"

// Flow IDs drawn: 0 (none) and "A" to this letter, and one draw in five at
// an end of the editor's range (0, "Z"); chara IDs likewise: 0 to
// kFuzzCharaIds, or 0 or 99.
inline constexpr int32_t kFuzzFlowIds = 3;
inline constexpr int32_t kFuzzCharaIds = 3;
inline constexpr int32_t kFlowIdLast = 26;
inline constexpr int32_t kCharaIdLast = 99;
// A volley's members at most: the count, times the columns of a 落雷, times
// a shot's clone formations. Every chara of a play may fire in the same
// frame, and the crowd bounds of fuzz_play.h end a play only after it: 250
// charas firing volleys of 127 shots took 6 s in one frame under the fuzz
// build, of 127 items 3 s, and summoning 127 charas each 24 s (16 each, 2
// s). Shots, items and blocks still reach each factor's ends alone; a chara
// summon keeps to the few members a volley held before the ends were drawn.
inline constexpr int32_t kFuzzVolleyMembers = 128;
inline constexpr int32_t kFuzzCharaVolleyMembers = 16;

// What the scripts may name: the project's databases and both palettes
// (the stage palette as the stage will hold it, whose last parts are the
// drawn ones); and whether their code may be code the language reports as
// faulty.
// The IDs a stage's scripts share: every chara ID and flow ID drawn is one of
// these three times in four, so a call by ID finds a chara and a flow of it.
struct cFuzzLinks {
  int8_t nCharaId = 1;
  int8_t nFlowId = 1;
};
cFuzzLinks FuzzLinks(cFuzzBytes& in);

// bSummoned: the scripts are a stage palette chara's, which summons make; its
// chara summons name the common palette's charas only. Charas made in a
// frame are walked in that frame's pass, so a summoned chara that summons one
// of the stage palette's charas, which summons in turn, grows without end
// within one frame, where the crowd bounds (fuzz_play.h) cannot end it: a
// chara summoning sixteen of itself had made no frame in 15 minutes.
struct cFuzzScriptWorld {
  const cValidateContext& context;
  cPaletteSizes drawn;
  bool bFaultyCode = false;
  cFuzzLinks links;
  bool bSummoned = false;
};

// A chara ID or a flow ID: the stage's link ID three times in four.
int8_t FuzzCharaId(cFuzzBytes& in, const cFuzzScriptWorld& world);
int8_t FuzzFlowId(cFuzzBytes& in, const cFuzzScriptWorld& world);

cCondition FuzzCondition(cFuzzBytes& in);
// A flow command (set 0) of any kind.
cFlowCmd FuzzFlowCmd(cFuzzBytes& in, const cFuzzScriptWorld& world);
// An item command (set 1) of any kind; "フローの変更" carries flows of
// flow commands.
cFlowCmd FuzzItemCmd(cFuzzBytes& in, const cFuzzScriptWorld& world);
// A flow: its trigger, conditions, key steps and up to maxCommands commands
// (a flow of trigger 21 with its loops flat).
cFlow FuzzFlow(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t maxCommands = 4);
// A flow of the hero: a call one time in two, any flow otherwise, so that
// the hero's run is often the one a called flow nests in.
cFlow FuzzCallerFlow(cFuzzBytes& in, const cFuzzScriptWorld& world);

// Cuts every loop of commands (and of their sub-flows) short of the next
// loop, so that no loop covers another. Loops that cover loops may unroll to
// the 65,536-command limit, which takes a tenth of a second under the fuzz
// build, and as many megabytes, each time a chara or item is made or a
// sub-flow handed out: a palette item of them, summoned a thousand times in
// 49 frames, took 255 s and 19 GB (0.14 s flat). A part that summons or
// items make again and again (a stage palette's part) keeps its loops flat;
// the placed parts, made once, still unroll to the limit. Every flow of
// trigger 21 (FuzzFlow) keeps its loops flat too: it runs at once each time
// it starts and may start itself a thousand deep before the stage starts. A
// flow of the limit so repeated is work that ends, but it took 11 s under
// the fuzz build (17 s for the play), and a play made twice outlasts the
// hang bound.
void FlattenLoops(cVector<cFlowCmd>& commands);
